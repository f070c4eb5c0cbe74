# The DOS program, PLIMB.EXE (8086 code, for every PC), from a cross
# build of this same source tree with Debian's bcc, in a sub-build of
# the host build; with the tests, its DOSRUN, CRITERR and MEMSIZE
# beside it.
include(${CMAKE_CURRENT_LIST_DIR}/subbuild.cmake)

set(dos_test_programs "")
if(BUILD_TESTING)
  set(dos_test_programs DOSRUN.EXE CRITERR.EXE MEMSIZE.EXE)
endif()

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
  plimb_subbuild(plimb_dos_bcc dos-bcc dos-bcc.cmake PLIMB.EXE ${dos_test_programs})
  # The DOS program that the release packs, in the DOS archive and the
  # FreeDOS package.
  list(APPEND PLIMB_DOS_PROGRAMS ${PLIMB_DOS_EXE})
endif()
