# The DOS programs, from cross builds of this same source tree, in
# sub-builds of the host build: PLIMB.COM (a 386 or later) with the
# host's GCC, and PLIMB.EXE (any PC, 8086 code) with Debian's bcc; with
# the tests, each build's DOSRUN, CRITERR, MASKTEST and MEMSIZE beside them.
include(${CMAKE_CURRENT_LIST_DIR}/subbuild.cmake)

set(PLIMB_DOS_BINARY_DIR ${CMAKE_BINARY_DIR}/dos-build)
set(PLIMB_COM ${PLIMB_DOS_BINARY_DIR}/PLIMB.COM)
set(DOSRUN_COM ${PLIMB_DOS_BINARY_DIR}/DOSRUN.COM)
set(CRITERR_COM ${PLIMB_DOS_BINARY_DIR}/CRITERR.COM)

set(dos_test_programs "")
if(BUILD_TESTING)
  set(dos_test_programs DOSRUN CRITERR MASKTEST MEMSIZE)
endif()
list(TRANSFORM dos_test_programs APPEND .COM OUTPUT_VARIABLE com_test_programs)
list(TRANSFORM dos_test_programs APPEND .EXE OUTPUT_VARIABLE exe_test_programs)

plimb_subbuild(plimb_dos dos-build dos-gcc16.cmake PLIMB.COM ${com_test_programs})

# Every DOS program that the release packs, in the DOS archive and the
# FreeDOS package; each DOS sub-build adds its own.
list(APPEND PLIMB_DOS_PROGRAMS ${PLIMB_COM})

# bcc, as86, ld86 and ar86 come from Debian's bcc and bin86; the link
# runs Python.  PLIMB_DOS_EXE_MISSING says which is missing, or "".
set(PLIMB_DOS_EXE_MISSING "")
foreach(tool bcc as86 ld86 ar86 python3)
  find_program(PLIMB_${tool}_EXECUTABLE ${tool})
  if(NOT PLIMB_${tool}_EXECUTABLE)
    set(PLIMB_DOS_EXE_MISSING
        "${tool} not found on PATH: the 8086 PLIMB.EXE is not built")
    break()
  endif()
endforeach()
plimb_check_cross_tools("8086 DOS" ".ci/install-deps installs bcc, bin86 and python3."
  "${PLIMB_DOS_EXE_MISSING}" "")

set(PLIMB_DOS_EXE_BINARY_DIR ${CMAKE_BINARY_DIR}/dos-bcc)
if(PLIMB_DOS_EXE_MISSING)
  set(PLIMB_DOS_EXE "")
  set(DOSRUN_EXE "")
  set(CRITERR_EXE "")
else()
  set(PLIMB_DOS_EXE ${PLIMB_DOS_EXE_BINARY_DIR}/PLIMB.EXE)
  set(DOSRUN_EXE ${PLIMB_DOS_EXE_BINARY_DIR}/DOSRUN.EXE)
  set(CRITERR_EXE ${PLIMB_DOS_EXE_BINARY_DIR}/CRITERR.EXE)
  plimb_subbuild(plimb_dos_bcc dos-bcc dos-bcc.cmake PLIMB.EXE ${exe_test_programs})
  list(APPEND PLIMB_DOS_PROGRAMS ${PLIMB_DOS_EXE})
endif()
