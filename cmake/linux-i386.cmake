# The host program for Linux on 32-bit PCs (Debian's i386: a 686 or
# later), cross-built with Debian's compiler (linux-cross.cmake):
#   cmake -S . -B build/linux-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake
set(PLIMB_LINUX_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
