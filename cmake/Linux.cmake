# The Linux build's platform: the POSIX forms of the calls in src/platform.
# Included by the top-level CMakeLists.txt before the game's library.

set(VELMORA_PLATFORM_DIR posix)
set(VELMORA_PLATFORM_ENTRY main.cpp)
set(VELMORA_PLATFORM_TESTS posix)
set(VELMORA_PLATFORM_DEFINITIONS "")
# The platform layer asks X11 and GLX whether a window can be made at all; the
# resources are linked in as one table of bytes.
find_package(X11 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS GLX)
set(VELMORA_PLATFORM_LIBS OpenGL::GL velmora_resources X11::X11 OpenGL::GLX)
