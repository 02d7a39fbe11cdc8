# The unit tests' program, the same for both systems: the shared tests of
# tests and the platform's own of tests/platform/<platform folder>, on the
# game's library and the autopilot's (see cmake/GameLibrary.cmake).

# Defines the executable <name> of the unit tests; further arguments are more
# of its sources (the Windows tests' resource scripts).
function(velmora_test_program name)
  set(tests ${CMAKE_SOURCE_DIR}/tests)
  file(GLOB sources CONFIGURE_DEPENDS ${tests}/*.cpp ${tests}/platform/${VELMORA_PLATFORM_DIR}/*.cpp)
  add_executable(${name} ${sources} ${ARGN})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_include_directories(${name} PRIVATE ${tests})
  target_link_libraries(${name} PRIVATE velmora_autopilot velmora_core GTest::gtest ${VELMORA_PLATFORM_TEST_LIBS})
endfunction()
