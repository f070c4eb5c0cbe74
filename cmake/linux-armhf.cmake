# The host program for Linux on 32-bit ARM with hardware floating point
# (a Raspberry Pi with a 32-bit system), cross-built with Debian's
# compiler (linux-cross.cmake):
#   cmake -S . -B build/linux-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/linux-armhf.cmake
set(PLIMB_LINUX_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
