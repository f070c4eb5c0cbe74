# The host program for Linux on 32-bit ARM with software floating point
# (ARMv5TE code, which every Raspberry Pi runs, the ARMv6 Pi 1 and Zero
# too), cross-built with Debian's compiler (linux-cross.cmake):
#   cmake -S . -B build/linux-armel -DCMAKE_TOOLCHAIN_FILE=cmake/linux-armel.cmake
set(PLIMB_LINUX_ARCH armel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
