# The host program for Linux on 64-bit ARM (a Raspberry Pi 3 or later
# with a 64-bit system), cross-built with Debian's compiler
# (linux-cross.cmake):
#   cmake -S . -B build/linux-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-arm64.cmake
set(PLIMB_LINUX_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
