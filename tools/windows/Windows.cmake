# The Windows game, its unit tests and the player's download, cross-built
# with MinGW-w64 against the libraries of tools/windows/build-deps.sh.
# Included by the top-level CMakeLists.txt when the target system is Windows.
#
# Cache variables (make windows sets them):
#   VELMORA_WINDOWS_PREFIX  the built libraries (build-deps.sh prints it)
#   VELMORA_HOST_BUILD      the Linux build, whose generators drew the assets

enable_language(RC)

set(VELMORA_HOST_BUILD "" CACHE PATH "The Linux build directory holding the generated assets")
if(NOT EXISTS "${VELMORA_HOST_BUILD}/generated/velmora.ico")
  message(FATAL_ERROR "VELMORA_HOST_BUILD must name a finished Linux build (make build); got '${VELMORA_HOST_BUILD}'")
endif()
set(GEN_DIR ${VELMORA_HOST_BUILD}/generated)
set(WIN_DIR ${CMAKE_SOURCE_DIR}/tools/windows)

set(SFML_STATIC_LIBRARIES TRUE)
find_package(SFML 2.5 COMPONENTS graphics window audio system REQUIRED)
find_package(GTest REQUIRED)
# The sound mixer asks OpenAL whether a device opened.
find_package(OpenAL REQUIRED)
find_file(VELMORA_OPENAL_DLL OpenAL32.dll PATHS ${VELMORA_WINDOWS_PREFIX}/bin NO_DEFAULT_PATH REQUIRED)

# ---------------------------------------------------------------- resource script
# Every id of resources/resources.list as raw data under language 1053, and
# the icon in the two groups the desktop shows for the program file.
set(RESOURCE_FILES ${GEN_DIR}/velmora.ico ${GEN_DIR}/icon-64.png)
set(RC_BODY "")
foreach(line IN LISTS RESOURCE_LINES)
  velmora_resource("${line}" rid path)
  list(APPEND RESOURCE_FILES ${path})
  string(APPEND RC_BODY "${rid} RCDATA \"${path}\"\n")
endforeach()
string(CONCAT RC_HEAD "/* Made by CMake from resources/resources.list. */\nLANGUAGE 0x1D, 0x01\n"
  "107 ICON \"${GEN_DIR}/velmora.ico\"\n108 ICON \"${GEN_DIR}/velmora.ico\"\n"
  "VELMORA_WINDOW_ICON RCDATA \"${GEN_DIR}/icon-64.png\"\n")
file(WRITE ${CMAKE_BINARY_DIR}/velmora.rc.in "${RC_HEAD}${RC_BODY}")
configure_file(${CMAKE_BINARY_DIR}/velmora.rc.in ${CMAKE_BINARY_DIR}/velmora.rc COPYONLY)
# The tests' copy adds an empty resource, for the message box of an empty one.
file(WRITE ${CMAKE_BINARY_DIR}/empty.bin "")
file(WRITE ${CMAKE_BINARY_DIR}/velmora_tests.rc.in
  "${RC_HEAD}${RC_BODY}900 RCDATA \"${CMAKE_BINARY_DIR}/empty.bin\"\n")
configure_file(${CMAKE_BINARY_DIR}/velmora_tests.rc.in ${CMAKE_BINARY_DIR}/velmora_tests.rc COPYONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/velmora.rc ${CMAKE_BINARY_DIR}/velmora_tests.rc
  PROPERTIES OBJECT_DEPENDS "${RESOURCE_FILES}")

# Who the program is (Properties > Details, the task list) and its manifest,
# both from the one project version. The tests carry the same manifest, so
# they run under the settings the game runs under.
set(VELMORA_COMPANY "The Velmora developers")
set(VELMORA_COPYRIGHT "Copyright 2026 The Velmora developers")
set(VELMORA_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," VELMORA_VERSION_COMMAS ${VELMORA_VERSION4})
configure_file(${WIN_DIR}/velmora.manifest.in ${CMAKE_BINARY_DIR}/velmora.manifest @ONLY)
configure_file(${WIN_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)
file(WRITE ${CMAKE_BINARY_DIR}/manifest.rc.in
  "/* Made by CMake: the application manifest. */\nLANGUAGE 0, 0\n1 24 \"${CMAKE_BINARY_DIR}/velmora.manifest\"\n")
configure_file(${CMAKE_BINARY_DIR}/manifest.rc.in ${CMAKE_BINARY_DIR}/manifest.rc COPYONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/manifest.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/velmora.manifest)

# ---------------------------------------------------------------- the game
# The Win32 forms of the calls in src/platform, and the tests of them.
set(VELMORA_PLATFORM_DIR win32)
set(VELMORA_PLATFORM_ENTRY WinMain.cpp)
set(VELMORA_PLATFORM_DEFINITIONS UNICODE _UNICODE)
# Every program carries the C and C++ runtimes and the libraries inside it.
set(VELMORA_PLATFORM_LINK_OPTIONS -static -static-libgcc -static-libstdc++)
# opengl32: the renderer's name is read once at start-up; OpenAL: whether a sound device opened;
# shell32: where the settings live.
set(VELMORA_PLATFORM_LIBS opengl32 OpenAL::OpenAL shell32)
set(VELMORA_PLATFORM_TEST_LIBS "")
velmora_game_library(velmora_core)
velmora_game_program(velmora WIN32
  ${CMAKE_BINARY_DIR}/velmora.rc ${CMAKE_BINARY_DIR}/version.rc ${CMAKE_BINARY_DIR}/manifest.rc)
# wWinMain is the entry; stripped: the player's download carries no debugging data.
target_link_options(velmora PRIVATE -municode -s)
velmora_autopilot_library(velmora_autopilot)
# OpenAL Soft is the one library that ships beside the program, as a DLL.
add_custom_command(TARGET velmora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_OPENAL_DLL} ${CMAKE_BINARY_DIR}/OpenAL32.dll
  COMMAND ${CMAKE_STRIP} --strip-debug ${CMAKE_BINARY_DIR}/OpenAL32.dll)

# ---------------------------------------------------------------- the player's download
set(ZIP_NAME Velmora-${PROJECT_VERSION}-win64)
set(ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${ZIP_NAME})
set(LICENSES ${VELMORA_WINDOWS_PREFIX}/share/licenses)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_STAGE}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmora> ${CMAKE_BINARY_DIR}/OpenAL32.dll ${ZIP_STAGE}
  COMMAND ${CMAKE_COMMAND} -DIN=${WIN_DIR}/README-windows.txt -DOUT=${ZIP_STAGE}/README.txt
    -P ${WIN_DIR}/crlf.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LICENSES} ${ZIP_STAGE}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-dejavu-core/copyright ${ZIP_STAGE}/licenses/DejaVu-fonts.txt
  # The runtime MinGW-w64 links into velmora.exe and OpenAL32.dll, winpthreads included.
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/mingw-w64-x86-64-dev/copyright ${ZIP_STAGE}/licenses/MinGW-w64.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${ZIP_STAGE}/LICENSE.txt -P ${WIN_DIR}/crlf.cmake
  COMMAND ${CMAKE_COMMAND} -DDIR=${ZIP_STAGE}/licenses -P ${WIN_DIR}/crlf.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
    ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip --format=zip ${ZIP_NAME}
  DEPENDS velmora ${WIN_DIR}/README-windows.txt ${WIN_DIR}/crlf.cmake ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Packing ${ZIP_NAME}.zip")
add_custom_target(velmora-zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip)

# The installer holds the zip's files: Debian's wixl builds it (per user, into
# the user's own Programs folder, with a Start-menu shortcut).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ZIP_NAME}.msi
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${ZIP_STAGE} -DICON=${GEN_DIR}/velmora.ico -DVERSION=${PROJECT_VERSION}
    "-DCOMPANY=${VELMORA_COMPANY}" -DTEMPLATE=${WIN_DIR}/velmora.wxs.in -DWXS=${CMAKE_BINARY_DIR}/msi/velmora.wxs
    -DMSI=${CMAKE_BINARY_DIR}/${ZIP_NAME}.msi -P ${WIN_DIR}/msi.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip ${GEN_DIR}/velmora.ico ${WIN_DIR}/velmora.wxs.in ${WIN_DIR}/msi.cmake
  COMMENT "Building ${ZIP_NAME}.msi")
add_custom_target(velmora-msi ALL DEPENDS ${CMAKE_BINARY_DIR}/${ZIP_NAME}.msi)
# After the zip's target, so that its packing runs once.
add_dependencies(velmora-msi velmora-zip)

# ---------------------------------------------------------------- tests under Wine
# The unit tests, all of them one test of ctest, run beside the game with the
# OpenAL32.dll its build puts there.
velmora_test_program(velmora_tests ${CMAKE_BINARY_DIR}/velmora_tests.rc ${CMAKE_BINARY_DIR}/manifest.rc)
add_dependencies(velmora_tests velmora)
add_test(NAME windows.unit COMMAND ${WIN_DIR}/wine-run.sh $<TARGET_FILE:velmora_tests>)
set_tests_properties(windows.unit PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" TIMEOUT 900)
add_test(NAME windows.e2e COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_game.sh
  $<TARGET_FILE:velmora> ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip ${GEN_DIR})
set_tests_properties(windows.e2e PROPERTIES TIMEOUT 600)
add_test(NAME windows.full_screen COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_full_screen.sh
  $<TARGET_FILE:velmora>)
set_tests_properties(windows.full_screen PROPERTIES TIMEOUT 300 ENVIRONMENT "ALSOFT_DRIVERS=null")
add_test(NAME windows.settings COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_settings.sh
  $<TARGET_FILE:velmora>)
set_tests_properties(windows.settings PROPERTIES TIMEOUT 300 ENVIRONMENT "ALSOFT_DRIVERS=null")
add_test(NAME windows.keyboard_layout COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_keyboard_layout.sh
  $<TARGET_FILE:velmora>)
set_tests_properties(windows.keyboard_layout PROPERTIES TIMEOUT 300 ENVIRONMENT "ALSOFT_DRIVERS=null")
# A replay recorded by either build plays on the other with every digest the same.
add_test(NAME windows.replay COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_replay.sh
  $<TARGET_FILE:velmora> ${VELMORA_HOST_BUILD}/velmora ${VELMORA_HOST_BUILD}/tests/velmora_tests)
set_tests_properties(windows.replay PROPERTIES TIMEOUT 600 ENVIRONMENT "ALSOFT_DRIVERS=null")
# Runs from several checkouts at once share the cached Wine prefix in turn.
add_test(NAME windows.shared_prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_shared_prefix.sh
  $<TARGET_FILE:velmora>)
set_tests_properties(windows.shared_prefix PROPERTIES TIMEOUT 300 ENVIRONMENT "ALSOFT_DRIVERS=null")
# The message boxes of a start that fails, read back by a small program of the tests.
add_executable(velmora_box_text ${CMAKE_SOURCE_DIR}/tests/e2e/windows/box_text.cpp)
target_compile_definitions(velmora_box_text PRIVATE ${VELMORA_PLATFORM_DEFINITIONS})
target_link_options(velmora_box_text PRIVATE -municode ${VELMORA_PLATFORM_LINK_OPTIONS})
add_test(NAME windows.error_boxes COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_error_boxes.sh
  $<TARGET_FILE:velmora> $<TARGET_FILE:velmora_box_text>)
set_tests_properties(windows.error_boxes PROPERTIES TIMEOUT 300 ENVIRONMENT "ALSOFT_DRIVERS=null")
# Who the program says it is, read back with wrestool.
add_test(NAME windows.exe_resources COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/exe_resources.sh
  $<TARGET_FILE:velmora> ${PROJECT_VERSION})
add_test(NAME windows.installer COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/windows/wine_installer.sh
  ${CMAKE_BINARY_DIR}/${ZIP_NAME}.msi ${ZIP_STAGE} ${GEN_DIR}/velmora.ico ${WIN_DIR}/velmora.wxs.in
  ${VELMORA_COMPANY})
set_tests_properties(windows.installer PROPERTIES TIMEOUT 600 ENVIRONMENT "ALSOFT_DRIVERS=null")
