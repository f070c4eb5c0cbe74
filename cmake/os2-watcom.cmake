# 32-bit OS/2 LX console program with Open Watcom (wcl386; CMake's own
# support compiles with -bt=os2 and links as "system os2v2").  Open
# Watcom is found as installed: WATCOM set and wcl386 on PATH.
#   cmake -G "Watcom WMake" -S . -B build/os2-watcom \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/os2-watcom.cmake
set(CMAKE_SYSTEM_NAME OS2)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CMAKE_CXX_COMPILER wcl386)

# Without a build type CMake's Open Watcom support builds for debugging;
# its platform files set that default after this file, so the cache
# entry is made here.
set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type")
