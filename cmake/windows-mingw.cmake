# 32-bit Windows console program with mingw-w64 (i686), so that one
# PLIMB.EXE runs on every 32- and 64-bit Windows.  libgcc and libstdc++
# are linked in, so it needs no DLL beyond KERNEL32 and msvcrt.  The
# compiler is found as installed (Debian's g++-mingw-w64-i686).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-mingw.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
# The resource compiler, for the manifest; binutils-mingw-w64-i686.
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# No link time in the PE header, so that a build of one commit gives
# the same program whenever it is made.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp")
set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type")
# Held to C++98 without a warning, as the strict build holds the program.
set(PLIMB_STRICT ON CACHE BOOL "Compile the program as C++98, warnings as errors")
