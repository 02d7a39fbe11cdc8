# Installing the game the way Debian installs games, and `make package`'s .deb.
# Included from the top CMakeLists.txt once the game and its icon exist.

set(VELMORA_INSTALL_SOURCES ${CMAKE_SOURCE_DIR}/resources/install)
set(VELMORA_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-files)
# The AppStream id; the web addresses in the metadata are stand-ins until the
# game has a public home.
set(VELMORA_APPSTREAM_ID org.example.velmora)
set(VELMORA_RELEASE_DATE 2026-12-15)
set(VELMORA_MAINTAINER "The Velmora developers <velmora@example.org>")

# Debian wants every directory 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

configure_file(${VELMORA_INSTALL_SOURCES}/velmora.metainfo.xml
  ${VELMORA_INSTALL_STAGE}/${VELMORA_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${VELMORA_INSTALL_SOURCES}/velmora.6 ${VELMORA_INSTALL_STAGE}/velmora.6 @ONLY)

# Manual page and changelog go compressed, without a time stamp (gzip -n) so
# that the same sources give the same package.
set(VELMORA_GZIPPED "")
foreach(pair "velmora.6.gz|${VELMORA_INSTALL_STAGE}/velmora.6" "changelog.gz|${VELMORA_INSTALL_SOURCES}/changelog")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 gzName)
  list(GET pair 1 gzSource)
  add_custom_command(OUTPUT ${VELMORA_INSTALL_STAGE}/${gzName}
    COMMAND gzip -9 -n -c ${gzSource} > ${VELMORA_INSTALL_STAGE}/${gzName}
    DEPENDS ${gzSource}
    VERBATIM)
  list(APPEND VELMORA_GZIPPED ${VELMORA_INSTALL_STAGE}/${gzName})
endforeach()
add_custom_target(velmora-install-files ALL DEPENDS ${VELMORA_GZIPPED})

install(TARGETS velmora RUNTIME DESTINATION games)
install(FILES ${VELMORA_INSTALL_SOURCES}/velmora.desktop DESTINATION share/applications)
foreach(size IN LISTS ICON_SIZES)
  install(FILES ${GEN_DIR}/icon-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME velmora.png)
endforeach()
install(FILES ${VELMORA_INSTALL_STAGE}/${VELMORA_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VELMORA_INSTALL_STAGE}/velmora.6.gz DESTINATION share/man/man6)
install(FILES ${VELMORA_INSTALL_SOURCES}/copyright ${VELMORA_INSTALL_STAGE}/changelog.gz
  DESTINATION share/doc/velmora)

# ---------------------------------------------------------------- the .deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "action game of three realms and a broken tusk")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmora.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary on the first line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "You steer a hero, seen from behind, through a dark level drawn in a
pseudo-3-D view, and move between three realms, each with its own life.
A companion Beast lost three pieces of its tusk to three guardians: find
them, defeat them and bring the pieces back.
.
The game needs an X display with OpenGL shader support.")
include(CPack)
