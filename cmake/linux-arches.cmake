# The Linux machines the host program is cross-built for, with Debian's
# cross compilers, and run on here under qemu-user.  For each Debian
# architecture: the GNU triplet of its compiler (g++-<triplet>, with
# its C library in /usr/<triplet>), CMake's processor name and the qemu
# program that runs it.  Read by the toolchain files (linux-cross.cmake)
# and by the host build (linux-cross-subbuild.cmake), so the two agree.
#   PLIMB_LINUX_RELEASE_ARCHES  packaged: a .deb and a tarball each
#   PLIMB_LINUX_TARBALL_ARCHES  packaged as a tarball alone: armel
#                               (ARMv5TE code) is the one program for a
#                               Raspberry Pi 1 or Zero (ARMv6), whose
#                               system calls itself armhf
#   PLIMB_LINUX_TEST_ARCHES     tested only: s390x is big-endian, so
#                               the tests show that the user file is read
#                               in its own byte order, not the machine's
#   PLIMB_LINUX_32BIT_ARCHES    32-bit: their C library gives a program
#                               32-bit file offsets unless it is built
#                               with large-file support (CMakeLists.txt),
#                               which tools/check-lfs checks; each with
#                               its dynamic loader, plimb_linux_loader_<arch>
#   plimb_linux_cpu_<arch>      the processor qemu emulates, where its
#                               default would take instructions that the
#                               oldest machine of that arch lacks
set(PLIMB_LINUX_RELEASE_ARCHES arm64 armhf i386)
set(PLIMB_LINUX_TARBALL_ARCHES armel)
set(PLIMB_LINUX_TEST_ARCHES s390x)
set(PLIMB_LINUX_32BIT_ARCHES armel armhf i386)
set(plimb_linux_loader_armel ld-linux.so.3)
set(plimb_linux_loader_armhf ld-linux-armhf.so.3)
set(plimb_linux_loader_i386 ld-linux.so.2)
set(plimb_linux_arm64 aarch64-linux-gnu aarch64 qemu-aarch64)
set(plimb_linux_armel arm-linux-gnueabi arm qemu-arm)
set(plimb_linux_armhf arm-linux-gnueabihf arm qemu-arm)
set(plimb_linux_i386 i686-linux-gnu i686 qemu-i386)
set(plimb_linux_s390x s390x-linux-gnu s390x qemu-s390x)
# A Raspberry Pi 1 or Zero's processor (ARMv6), and the oldest that
# Debian's armhf supports (ARMv7); qemu's default takes any.
set(plimb_linux_cpu_armel arm1176)
set(plimb_linux_cpu_armhf cortex-a7)

# plimb_linux_run(ARCH QEMU VAR): VAR is the command that runs ARCH's
# programs here: QEMU with that machine's C library and its processor.
function(plimb_linux_run arch qemu var)
  list(GET plimb_linux_${arch} 0 triplet)
  set(run ${qemu} -L /usr/${triplet})
  if(DEFINED plimb_linux_cpu_${arch})
    list(APPEND run -cpu ${plimb_linux_cpu_${arch}})
  endif()
  set(${var} ${run} PARENT_SCOPE)
endfunction()
