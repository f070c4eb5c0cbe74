# The Linux machines the host program is cross-built for, with Debian's
# cross compilers, and run on here under qemu-user.  For each Debian
# architecture: the GNU triplet of its compiler (g++-<triplet>, with
# its C library in /usr/<triplet>), CMake's processor name and the qemu
# program that runs it.  Read by the toolchain files (linux-cross.cmake)
# and by the host build (linux-cross-subbuild.cmake), so the two agree.
#   PLIMB_LINUX_RELEASE_ARCHES  packaged: a .deb and a tarball each
#   PLIMB_LINUX_TEST_ARCHES     tested only: s390x is big-endian, so
#                               the tests show that the user file is read
#                               in its own byte order, not the machine's
#   PLIMB_LINUX_32BIT_ARCHES    32-bit: their C library gives a program
#                               32-bit file offsets unless it is built
#                               with large-file support (CMakeLists.txt),
#                               which tools/check-lfs checks; each with
#                               its dynamic loader, plimb_linux_loader_<arch>
set(PLIMB_LINUX_RELEASE_ARCHES arm64 armhf i386)
set(PLIMB_LINUX_TEST_ARCHES s390x)
set(PLIMB_LINUX_32BIT_ARCHES armhf i386)
set(plimb_linux_loader_armhf ld-linux-armhf.so.3)
set(plimb_linux_loader_i386 ld-linux.so.2)
set(plimb_linux_arm64 aarch64-linux-gnu aarch64 qemu-aarch64)
set(plimb_linux_armhf arm-linux-gnueabihf arm qemu-arm)
set(plimb_linux_i386 i686-linux-gnu i686 qemu-i386)
set(plimb_linux_s390x s390x-linux-gnu s390x qemu-s390x)
