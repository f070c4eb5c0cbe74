# The host program cross-built for the other Linux machines of
# linux-arches.cmake, each in a sub-build of the host build with its
# toolchain file cmake/linux-<arch>.cmake, and qemu-user, which runs
# them here for the tests.  The machines of the release
# (PLIMB_LINUX_RELEASE_ARCHES, PLIMB_LINUX_TARBALL_ARCHES) are built always, those only tested
# (PLIMB_LINUX_TEST_ARCHES) with the tests; the host's own machine is
# left out, as the host build makes its programs.  The compilers and
# qemu are found as installed, on PATH.  Sets, for each such <arch>:
#   PLIMB_LINUX_<arch>_DIR      the sub-build's folder, which holds plimb,
#                               linux-deb/plimb and linux-static/plimb
#                               (linux-programs.cmake), or "" where its
#                               compiler is missing
#   PLIMB_LINUX_<arch>_RUN      qemu and its arguments, which run them
#   PLIMB_LINUX_<arch>_MISSING  why the tests cannot run them, or ""
# and PLIMB_LINUX_CROSS_ARCHES, the machines this build is for, each
# built where its compiler is found.
include(${CMAKE_CURRENT_LIST_DIR}/subbuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/linux-arches.cmake)

execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE host_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(arches ${PLIMB_LINUX_RELEASE_ARCHES} ${PLIMB_LINUX_TARBALL_ARCHES})
if(BUILD_TESTING)
  list(APPEND arches ${PLIMB_LINUX_TEST_ARCHES})
endif()
list(REMOVE_ITEM arches "${host_arch}")

set(PLIMB_LINUX_CROSS_ARCHES "")
foreach(arch IN LISTS arches)
  list(GET plimb_linux_${arch} 0 triplet)
  list(GET plimb_linux_${arch} 2 qemu)
  find_program(PLIMB_LINUX_${arch}_CXX ${triplet}-g++)
  find_program(PLIMB_LINUX_${arch}_QEMU ${qemu})
  set(compiler_missing "")
  set(runner_missing "")
  if(NOT PLIMB_LINUX_${arch}_CXX)
    set(compiler_missing
        "${triplet}-g++ not found on PATH: no Linux ${arch} program (.ci/install-deps installs g++-${triplet})")
  endif()
  if(NOT PLIMB_LINUX_${arch}_QEMU)
    set(runner_missing
        "${qemu} not found on PATH: the Linux ${arch} program cannot run here (.ci/install-deps installs qemu-user)")
  endif()
  plimb_check_cross_tools("Linux ${arch}" ".ci/install-deps installs them."
                          "${compiler_missing}" "${runner_missing}")
  set(PLIMB_LINUX_${arch}_DIR "")
  plimb_linux_run(${arch} ${PLIMB_LINUX_${arch}_QEMU} PLIMB_LINUX_${arch}_RUN)
  if(compiler_missing)
    set(PLIMB_LINUX_${arch}_MISSING "${compiler_missing}")
  else()
    plimb_subbuild(plimb_linux_${arch} linux-${arch} linux-${arch}.cmake
                   plimb linux-deb/plimb linux-static/plimb)
    set(PLIMB_LINUX_${arch}_DIR ${CMAKE_BINARY_DIR}/linux-${arch})
    set(PLIMB_LINUX_${arch}_MISSING "${runner_missing}")
  endif()
  list(APPEND PLIMB_LINUX_CROSS_ARCHES ${arch})
endforeach()
