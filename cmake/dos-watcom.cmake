# 16-bit DOS .EXE with Open Watcom: small model, 8086 code, so that it
# runs on any PC.  Open Watcom is found as installed: WATCOM set and
# wcl on PATH (its own setup script does both).
#   cmake -G "Watcom WMake" -S . -B build/dos-watcom \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/dos-watcom.cmake
set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR I86)
set(CMAKE_CXX_COMPILER wcl)

set(CMAKE_CXX_FLAGS_INIT "-ms -0")

# Without a build type CMake's Open Watcom support builds for debugging;
# its platform files set that default after this file, so the cache
# entry is made here.
set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type")
