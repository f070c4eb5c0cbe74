# The host program for Linux on s390x, big-endian, cross-built with
# Debian's compiler (linux-cross.cmake); only for the tests, no package:
#   cmake -S . -B build/linux-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/linux-s390x.cmake
set(PLIMB_LINUX_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
