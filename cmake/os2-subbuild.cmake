# The OS/2 program, from a cross build of this same source tree with
# the host's GCC and the LX writer (cmake/os2-gcc.cmake), which needs
# python3, in a sub-build of the host build (PLIMB_OS2).  Sets:
#   PLIMB_OS2_EXE      the OS/2 PLIMB.EXE, or ""
#   PLIMB_OS2_TITLE    the title of its banner: its own where PLIMB_TITLE
#                      is left at the default (cmake/subbuild.cmake)
#   PLIMB_OS2_MISSING  why there is none, when it is ""
include(${CMAKE_CURRENT_LIST_DIR}/subbuild.cmake)

set(PLIMB_OS2_EXE "")
if(PLIMB_TITLE STREQUAL plimb_default_title)
  set(PLIMB_OS2_TITLE "${plimb_os2_default_title}")
else()
  set(PLIMB_OS2_TITLE "${PLIMB_TITLE}")
endif()
set(PLIMB_OS2_MISSING "")
if(NOT PLIMB_OS2)
  set(PLIMB_OS2_MISSING "PLIMB_OS2 is off: no OS/2 program is built")
else()
  find_program(PLIMB_PYTHON3 python3)
  if(NOT PLIMB_PYTHON3)
    set(PLIMB_OS2_MISSING
        "python3 not found on PATH: the OS/2 program is made an LX file by tools/lxwrite.py (.ci/install-deps installs python3)")
  endif()
  plimb_check_cross_tools("OS/2" ".ci/install-deps installs python3." "${PLIMB_OS2_MISSING}" "")
endif()
if(PLIMB_OS2 AND NOT PLIMB_OS2_MISSING)
  plimb_subbuild(plimb_os2 os2 os2-gcc.cmake PLIMB.EXE)
  set(PLIMB_OS2_EXE ${CMAKE_BINARY_DIR}/os2/PLIMB.EXE)
endif()
