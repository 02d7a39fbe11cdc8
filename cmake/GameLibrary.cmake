# The game's code as one static library, the same for the game and its tests,
# the benchmarks, the sanitized soak and the Windows build.
#
# The system's own CMake file (cmake/Linux.cmake, tools/windows/Windows.cmake)
# sets first:
#   VELMORA_PLATFORM_DIR          its folder of operating-system calls under src/platform
#   VELMORA_PLATFORM_ENTRY        the program entry in that folder, which only the game's executable takes
#   VELMORA_PLATFORM_LIBS         what the library links besides SFML
#   VELMORA_PLATFORM_DEFINITIONS  what the library and its users compile with
#   VELMORA_PLATFORM_TESTS        its folder of platform tests under tests
# and cmake/ResourceList.cmake VELMORA_RESOURCE_INCLUDE_DIR, where it makes the resource ids' header.

# Defines the static library <name> of every room of the game and the
# system's platform folder.
function(velmora_game_library name)
  set(src ${CMAKE_SOURCE_DIR}/src)
  file(GLOB sources CONFIGURE_DEPENDS
    ${src}/app/*.cpp ${src}/assets/*.cpp ${src}/world/*.cpp ${src}/creatures/*.cpp ${src}/hero/*.cpp
    ${src}/platform/${VELMORA_PLATFORM_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${src}/platform/${VELMORA_PLATFORM_DIR}/${VELMORA_PLATFORM_ENTRY})
  add_library(${name} STATIC ${sources})
  # The occlusion cull looks at every quad of every frame; its loops gain a
  # few percent at -O3.
  set_source_files_properties(${src}/world/OcclusionCull.cpp PROPERTIES COMPILE_OPTIONS "-O3")
  target_include_directories(${name} PUBLIC ${src} ${VELMORA_RESOURCE_INCLUDE_DIR})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_compile_definitions(${name} PUBLIC ${VELMORA_PLATFORM_DEFINITIONS})
  target_link_libraries(${name} PUBLIC sfml-graphics sfml-window sfml-audio sfml-system ${VELMORA_PLATFORM_LIBS})
endfunction()
