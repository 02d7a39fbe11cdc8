# The Linux build: the generators of the pictures, level and music (which the
# Windows build takes from here too), the resources linked in as one table of
# bytes, the game on the POSIX forms of the calls in src/platform, its
# installed files and .deb, its tests and benchmarks.
# Included by the top-level CMakeLists.txt when the target system is not Windows.

option(VELMORA_SOAK "Build the soak run of the game code under the sanitizers" ON)

find_package(SFML 2.5 COMPONENTS graphics window audio system REQUIRED)
# The renderer's name is read once at start-up (SFML itself hides OpenGL), and
# the platform layer asks X11 and GLX whether a window can be made at all.
find_package(OpenGL REQUIRED COMPONENTS GLX)
# The sound mixer asks OpenAL whether a device opened.
find_package(OpenAL REQUIRED)
find_package(X11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
# What the generators need besides SFML: FreeType for the lettering drawn into
# the pictures, threads for the music.
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)

set(GEN_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GEN_DIR})

# ---------------------------------------------------------------- generators
# Defines the program <name> of the sources in tools/<folder>, linked with the
# further arguments.
function(velmora_tool name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

velmora_tool(velmora-assetgen assetgen sfml-graphics Freetype::Freetype)
# The title's controls table is placed where the game writes into it.
target_include_directories(velmora-assetgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
velmora_tool(velmora-levelgen levelgen sfml-graphics)
velmora_tool(velmora-musicgen musicgen sfml-audio sfml-system Threads::Threads)
# The sound effects are made with the music's oscillators and filters.
velmora_tool(velmora-sfxgen sfxgen sfml-audio sfml-system)
target_sources(velmora-sfxgen PRIVATE ${CMAKE_SOURCE_DIR}/tools/musicgen/Synth.cpp)
target_include_directories(velmora-sfxgen PRIVATE ${CMAKE_SOURCE_DIR}/tools/musicgen)
# Packs the drawn icon pictures into the Windows icon file.
velmora_tool(velmora-icopack icopack sfml-graphics)

# The level map is the one hand-written source of the level text and the minimap.
set(LEVEL_MAP ${CMAKE_SOURCE_DIR}/resources/level/level.map)

# ---------------------------------------------------------------- resource table
set(RESOURCE_FILES "")
set(ASSETGEN_OUTPUTS "")
set(SFXGEN_OUTPUTS "")
set(ASM_BODY "")
set(ASM_TABLE "")
foreach(line IN LISTS RESOURCE_LINES)
  velmora_resource("${line}" rid path)
  # The level, the music and the sound effects have generators of their own;
  # the rest is drawn by assetgen.
  if(line MATCHES " gen:sfx_.*\\.ogg$")
    list(APPEND SFXGEN_OUTPUTS ${path})
  elseif(line MATCHES " gen:" AND NOT line MATCHES ":(level\\.txt|minimap\\.png|.*\\.ogg)$")
    list(APPEND ASSETGEN_OUTPUTS ${path})
  endif()
  list(APPEND RESOURCE_FILES ${path})
  string(APPEND ASM_BODY "    .balign 16\nvelmora_res_${rid}:\n    .incbin \"${path}\"\nvelmora_res_${rid}_end:\n")
  string(APPEND ASM_TABLE "    .quad ${rid}, velmora_res_${rid}, velmora_res_${rid}_end - velmora_res_${rid}\n")
endforeach()

# The game's icon, drawn for each size a desktop or the Windows icon groups use.
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_FILES "")
foreach(size IN LISTS ICON_SIZES)
  list(APPEND ICON_FILES ${GEN_DIR}/icon-${size}.png)
endforeach()
list(APPEND ASSETGEN_OUTPUTS ${ICON_FILES})

add_custom_command(OUTPUT ${ASSETGEN_OUTPUTS}
  COMMAND velmora-assetgen ${GEN_DIR} ${VELMORA_FONT}
  DEPENDS velmora-assetgen
  COMMENT "Drawing the game's pictures")
add_custom_command(OUTPUT ${GEN_DIR}/level.txt ${GEN_DIR}/minimap.png
  COMMAND velmora-levelgen ${LEVEL_MAP} ${GEN_DIR}/level.txt ${GEN_DIR}/minimap.png
  DEPENDS velmora-levelgen ${LEVEL_MAP}
  COMMENT "Converting the level map")
add_custom_command(OUTPUT ${GEN_DIR}/title_theme.ogg ${GEN_DIR}/attempt_theme.ogg
  COMMAND velmora-musicgen ${GEN_DIR}/title_theme.ogg ${GEN_DIR}/attempt_theme.ogg
  DEPENDS velmora-musicgen
  COMMENT "Composing the music")
add_custom_command(OUTPUT ${SFXGEN_OUTPUTS}
  COMMAND velmora-sfxgen ${GEN_DIR}
  DEPENDS velmora-sfxgen
  COMMENT "Making the sound effects")
add_custom_target(velmora-assets DEPENDS ${RESOURCE_FILES} ${ICON_FILES})

# The window icon rides along outside the resource table.
set(WINDOW_ICON ${GEN_DIR}/icon-64.png)
string(APPEND ASM_BODY "    .balign 16\n    .globl velmoraWindowIcon\nvelmoraWindowIcon:\n"
  "    .incbin \"${WINDOW_ICON}\"\n    .globl velmoraWindowIconEnd\nvelmoraWindowIconEnd:\n")
# The Windows icon file for the cross build: 32-bit images of 64, 32, 24 and
# 16 px, and 256 (as PNG) and 48 px for Explorer's large views.
add_custom_command(OUTPUT ${GEN_DIR}/velmora.ico
  COMMAND velmora-icopack ${GEN_DIR}/velmora.ico
    ${GEN_DIR}/icon-64.png ${GEN_DIR}/icon-32.png ${GEN_DIR}/icon-24.png ${GEN_DIR}/icon-16.png
    ${GEN_DIR}/icon-256.png ${GEN_DIR}/icon-48.png
  DEPENDS velmora-icopack ${ICON_FILES}
  COMMENT "Packing the Windows icon")
add_custom_target(velmora-icon ALL DEPENDS ${GEN_DIR}/velmora.ico)
add_dependencies(velmora-icon velmora-assets)

set(EMBED_ASM ${CMAKE_BINARY_DIR}/embedded_resources.S)
file(WRITE ${EMBED_ASM}.in
  "/* Made by CMake from resources/resources.list. */\n"
  "    .section .rodata.velmora_resources,\"a\"\n${ASM_BODY}"
  "    .section .data.rel.ro.velmora_resources,\"aw\"\n    .balign 8\n"
  "    .globl velmoraResourceTable\nvelmoraResourceTable:\n${ASM_TABLE}    .quad 0, 0, 0\n"
  "    .section .note.GNU-stack,\"\",@progbits\n")
configure_file(${EMBED_ASM}.in ${EMBED_ASM} COPYONLY)
set_source_files_properties(${EMBED_ASM} PROPERTIES OBJECT_DEPENDS "${RESOURCE_FILES};${WINDOW_ICON}")
add_library(velmora_resources STATIC ${EMBED_ASM})
add_dependencies(velmora_resources velmora-assets)

# ---------------------------------------------------------------- the game
# The POSIX forms of the calls in src/platform, and the tests of them.
set(VELMORA_PLATFORM_DIR posix)
set(VELMORA_PLATFORM_ENTRY main.cpp)
set(VELMORA_PLATFORM_DEFINITIONS "")
set(VELMORA_PLATFORM_LINK_OPTIONS "")
set(VELMORA_PLATFORM_LIBS OpenGL::GL velmora_resources X11::X11 OpenGL::GLX OpenAL::OpenAL ${CMAKE_DL_LIBS})
# The held keys' test holds keys down on the X server as a keyboard would.
set(VELMORA_PLATFORM_TEST_LIBS X11::Xtst)
velmora_game_library(velmora_core)
velmora_game_program(velmora)
velmora_autopilot_library(velmora_autopilot)

# The autopilot plays the real game in its window, for watching.
velmora_tool(velmora-autopilot autopilot velmora_autopilot)
# Draws the documents' screenshots from the autopilot's game (`make screenshots`).
velmora_tool(velmora-screenshots screenshots velmora_autopilot)
# Writes a replay from a script of steps, for the end-to-end checks that need known steps.
velmora_tool(velmora-script-replay scriptreplay velmora_core)

include(${CMAKE_SOURCE_DIR}/cmake/Install.cmake)

# ---------------------------------------------------------------- tests and benchmarks
add_subdirectory(${CMAKE_SOURCE_DIR}/tests)
if(benchmark_FOUND)
  add_subdirectory(${CMAKE_SOURCE_DIR}/bench)
endif()
