# What every Linux toolchain file (linux-<arch>.cmake) shares: the
# compiler g++-<triplet> for the Debian architecture PLIMB_LINUX_ARCH,
# found as installed (Debian's g++-<triplet> package), its C library in
# /usr/<triplet>, and qemu-user to run what it builds.  Besides the
# program, the build makes the programs of that architecture's Linux
# package (linux-programs.cmake): linux-deb/plimb and linux-static/plimb.
include(${CMAKE_CURRENT_LIST_DIR}/linux-arches.cmake)
list(GET plimb_linux_${PLIMB_LINUX_ARCH} 0 plimb_triplet)
list(GET plimb_linux_${PLIMB_LINUX_ARCH} 1 CMAKE_SYSTEM_PROCESSOR)
list(GET plimb_linux_${PLIMB_LINUX_ARCH} 2 plimb_qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${plimb_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${plimb_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# qemu-user takes the dynamic loader and C library from the cross
# compiler's folder, not the machine's, and emulates that machine's
# oldest processor.
plimb_linux_run(${PLIMB_LINUX_ARCH} ${plimb_qemu} CMAKE_CROSSCOMPILING_EMULATOR)

set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
# Held to C++98 without a warning, as the strict build holds the program.
set(PLIMB_STRICT ON CACHE BOOL "Compile the program as C++98, warnings as errors")
set(PLIMB_DEB_ARCH ${PLIMB_LINUX_ARCH} CACHE STRING "Debian architecture of the Linux package's programs")
