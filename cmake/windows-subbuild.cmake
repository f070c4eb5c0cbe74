# PLIMB.EXE for Windows, from a cross build of this same source tree with
# mingw-w64 (i686) and its resource compiler, windres, in a sub-build of
# the host build; and Wine, which runs it here for the tests.  Both are
# found as installed, on PATH.  Where one is missing the tests that need
# it are still registered, and skip with the reason:
#   PLIMB_WINDOWS_EXE     the program, or ""
#   PLIMB_WINDOWS_CLOSEERR_EXE  with the tests, the program whose close fails
#   PLIMB_WINE            wine, or ""; PLIMB_WINESERVER, PLIMB_WINEBOOT beside it
#   PLIMB_WINDOWS_MISSING, PLIMB_WINE_MISSING  why, when one is ""
# A release build (PLIMB_RELEASE) packs the program, so there a missing
# mingw-w64 stops the configure; Wine only runs tests.
include(${CMAKE_CURRENT_LIST_DIR}/subbuild.cmake)

find_program(MINGW_CXX i686-w64-mingw32-g++)
find_program(MINGW_WINDRES i686-w64-mingw32-windres)
find_program(PLIMB_WINE_PROGRAM wine)
find_program(PLIMB_WINESERVER wineserver)
find_program(PLIMB_WINEBOOT wineboot)

set(PLIMB_WINDOWS_EXE "")
set(PLIMB_WINDOWS_CLOSEERR_EXE "")
set(PLIMB_WINE "")
set(PLIMB_WINDOWS_MISSING "")
set(PLIMB_WINE_MISSING "")

if(NOT MINGW_CXX OR NOT MINGW_WINDRES)
  set(PLIMB_WINDOWS_MISSING
      "mingw-w64 not found: i686-w64-mingw32-g++ or i686-w64-mingw32-windres is not on PATH (.ci/install-deps installs g++-mingw-w64-i686 and binutils-mingw-w64-i686)")
endif()
if(NOT PLIMB_WINE_PROGRAM OR NOT PLIMB_WINESERVER OR NOT PLIMB_WINEBOOT)
  set(PLIMB_WINE_MISSING
      "Wine not found: wine, wineserver or wineboot is not on PATH (.ci/install-deps installs wine and wine32)")
endif()

plimb_check_cross_tools("Windows" ".ci/install-deps installs them."
                        "${PLIMB_WINDOWS_MISSING}" "${PLIMB_WINE_MISSING}")

if(NOT PLIMB_WINDOWS_MISSING)
  set(windows_programs PLIMB.EXE)
  if(BUILD_TESTING)
    # The program whose close fails (tests/windows/programs).
    list(APPEND windows_programs CLOSEERR.EXE)
    set(PLIMB_WINDOWS_CLOSEERR_EXE ${CMAKE_BINARY_DIR}/windows/CLOSEERR.EXE)
  endif()
  plimb_subbuild(plimb_windows windows windows-mingw.cmake ${windows_programs})
  set(PLIMB_WINDOWS_EXE ${CMAKE_BINARY_DIR}/windows/PLIMB.EXE)
endif()
if(NOT PLIMB_WINE_MISSING)
  set(PLIMB_WINE ${PLIMB_WINE_PROGRAM})
endif()
