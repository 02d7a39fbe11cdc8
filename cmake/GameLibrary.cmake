# The game's code as one static library, the same for the game and its tests,
# the benchmarks, the sanitized soak and the Windows build; the game's program
# on it, and the autopilot's library beside it.
#
# The system's own CMake file (cmake/Linux.cmake, tools/windows/Windows.cmake)
# sets first:
#   VELMORA_PLATFORM_DIR            its folder of operating-system calls under src/platform (and of
#                                   their tests under tests/platform)
#   VELMORA_PLATFORM_ENTRY          the program entry in that folder, which only the game's executable takes
#   VELMORA_PLATFORM_LIBS           what the library links besides SFML
#   VELMORA_PLATFORM_DEFINITIONS    what the library and its users compile with
#   VELMORA_PLATFORM_LINK_OPTIONS   how every program on the library is linked
#   VELMORA_PLATFORM_TEST_LIBS      what the unit tests' program links besides, for the tests of
#                                   tests/platform
# and cmake/ResourceList.cmake VELMORA_RESOURCE_INCLUDE_DIR, where it makes the resource ids' header.

# Defines the static library <name> of every room of the game, the platform
# code both systems share and the system's platform folder.
function(velmora_game_library name)
  set(src ${CMAKE_SOURCE_DIR}/src)
  file(GLOB sources CONFIGURE_DEPENDS
    ${src}/app/*.cpp ${src}/assets/*.cpp ${src}/world/*.cpp ${src}/creatures/*.cpp ${src}/hero/*.cpp
    ${src}/platform/*.cpp ${src}/platform/${VELMORA_PLATFORM_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${src}/platform/${VELMORA_PLATFORM_DIR}/${VELMORA_PLATFORM_ENTRY})
  add_library(${name} STATIC ${sources})
  # The occlusion cull looks at every quad of every frame; its loops gain a
  # few percent at -O3.
  set_source_files_properties(${src}/world/OcclusionCull.cpp PROPERTIES COMPILE_OPTIONS "-O3")
  # So do the enlargement's, over every window pixel: at -O2 they are not vectorised.
  set_source_files_properties(${src}/app/BlockEnlargement.cpp PROPERTIES COMPILE_OPTIONS "-O3")
  target_include_directories(${name} PUBLIC ${src} ${VELMORA_RESOURCE_INCLUDE_DIR})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_compile_definitions(${name} PUBLIC ${VELMORA_PLATFORM_DEFINITIONS})
  # A replay names the game's version it was recorded by.
  target_compile_definitions(${name} PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
  target_link_options(${name} INTERFACE ${VELMORA_PLATFORM_LINK_OPTIONS})
  target_link_libraries(${name} PUBLIC sfml-graphics sfml-window sfml-audio sfml-system ${VELMORA_PLATFORM_LIBS})
endfunction()

# Defines the executable <name>, the game itself: the platform's program entry
# on velmora_core. Any further arguments go to add_executable before the entry
# (WIN32, resource scripts).
function(velmora_game_program name)
  add_executable(${name} ${ARGN} ${CMAKE_SOURCE_DIR}/src/platform/${VELMORA_PLATFORM_DIR}/${VELMORA_PLATFORM_ENTRY})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(${name} PRIVATE velmora_core)
endfunction()

# Defines the static library <name> of the autopilot on velmora_core. The
# autopilot drives the game but is no part of it: the tests and the windowed
# runner link it, velmora never does.
function(velmora_autopilot_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/autopilot/*.cpp)
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(${name} PUBLIC velmora_core)
endfunction()
