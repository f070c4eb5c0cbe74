# The release, made by CPack, one archive for each install component:
#   PLIMB<vv>D.ZIP  the DOS program (PLIMB_DOS_PROGRAMS), PLIMB.TXT,
#                   HISTORY.TXT, FILE_ID.DIZ, LICENSE.TXT
#   PLIMB<vv>O.ZIP  PLIMB.EXE (OS/2, PLIMB_OS2_EXE), and the same texts
#   PLIMB<vv>W.ZIP  PLIMB.EXE (Windows, PLIMB_WINDOWS_EXE), and the same
#   PLIMB.ZIP       the FreeDOS package: APPINFO/PLIMB.LSM, the 8086
#                   PLIMB.EXE (PLIMB_DOS_EXE) in BIN/, PLIMB.TXT,
#                   HISTORY.TXT and LICENSE.TXT in DOC/PLIMB/
# where <vv> is the version without its dots (1.0 gives PLIMB10D.ZIP).
# DOS file areas want 8.3 names in upper case, for the archives and for
# the files at the top of them, and text in CR LF.  Beside them, the
# Linux packages and tarballs of the host program, for the host's
# machine and the cross-built ones (cmake/linux-package.cmake), and
# SHA256SUMS.  Every archive is
# rewritten after CPack by tools/repack.py (cmake/repack.cmake), so that
# a build of one commit gives the same bytes wherever and whenever it is
# made.  Needs the DOS, the mingw-w64 and the Linux cross sub-builds
# (PLIMB_RELEASE the OS/2 one too), groff, gzip, dpkg-dev and Python 3;
# where one is
# missing PLIMB_RELEASE_MISSING says why and nothing is set up
# (PLIMB_RELEASE makes that an error).  Sets:
#   PLIMB_RELEASE_DOS_ZIP, PLIMB_RELEASE_OS2_ZIP, PLIMB_RELEASE_WIN_ZIP
#                          the archives' names
#   PLIMB_RELEASE_FREEDOS_ZIP  the FreeDOS package's name
#   PLIMB_RELEASE_DEBS, PLIMB_RELEASE_TGZS  the Linux packages' names
#   PLIMB_RELEASE_FILES    all of them, as SHA256SUMS lists them
#   PLIMB_RELEASE_MISSING  why they cannot be made, or ""

find_program(GROFF_EXECUTABLE groff)
find_program(GZIP_EXECUTABLE gzip)
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags)
find_package(Python3 COMPONENTS Interpreter)

set(PLIMB_RELEASE_MISSING "")
set(linux_missing "")
foreach(arch IN LISTS PLIMB_LINUX_RELEASE_ARCHES)
  if(DEFINED PLIMB_LINUX_${arch}_DIR AND NOT PLIMB_LINUX_${arch}_DIR)
    set(linux_missing "${PLIMB_LINUX_${arch}_MISSING}")
  endif()
endforeach()
if(NOT PLIMB_DOS OR NOT PLIMB_WINDOWS OR NOT PLIMB_LINUX_CROSS)
  set(PLIMB_RELEASE_MISSING
      "the release archives need PLIMB_DOS, PLIMB_WINDOWS and PLIMB_LINUX_CROSS on")
elseif(PLIMB_DOS_EXE_MISSING)
  set(PLIMB_RELEASE_MISSING "${PLIMB_DOS_EXE_MISSING}")
elseif(PLIMB_WINDOWS_MISSING)
  set(PLIMB_RELEASE_MISSING "${PLIMB_WINDOWS_MISSING}")
elseif(linux_missing)
  set(PLIMB_RELEASE_MISSING "${linux_missing}")
elseif(NOT GROFF_EXECUTABLE)
  set(PLIMB_RELEASE_MISSING
      "groff not found on PATH: PLIMB.TXT is made from the manual page (.ci/install-deps installs groff-base)")
elseif(NOT GZIP_EXECUTABLE OR NOT DPKG_SHLIBDEPS_EXECUTABLE OR NOT DPKG_BUILDFLAGS_EXECUTABLE)
  set(PLIMB_RELEASE_MISSING
      "gzip, dpkg-shlibdeps or dpkg-buildflags not found on PATH: the Linux package needs them (.ci/install-deps installs dpkg-dev)")
elseif(NOT Python3_Interpreter_FOUND)
  set(PLIMB_RELEASE_MISSING
      "python3 not found: tools/repack.py rewrites the archives (.ci/install-deps installs python3)")
endif()
if(PLIMB_RELEASE_MISSING)
  # CI must make and test the archives wherever the programs are built.
  if(PLIMB_RELEASE OR
     (PLIMB_DOS AND PLIMB_WINDOWS AND PLIMB_LINUX_CROSS AND "$ENV{CI}" STREQUAL "true"))
    message(FATAL_ERROR "No release archives: ${PLIMB_RELEASE_MISSING}")
  endif()
  return()
endif()

# A longer version would make a long name, which a DOS file area cuts to
# something like PLIMB1~1.ZIP, the same for every system.
string(REPLACE "." "" plimb_release_version "${PROJECT_VERSION}")
if(NOT PROJECT_VERSION MATCHES "^[0-9]\\.[0-9]$")
  message(FATAL_ERROR "Version ${PROJECT_VERSION} does not fit an 8.3 archive name "
          "(PLIMB, at most two digits, a letter for the system): release it as 1.0 to 9.9")
endif()

# The history the archives carry must say what this version brings.
plimb_newest_change(${PROJECT_SOURCE_DIR} plimb_newest_version plimb_newest_date)
if(NOT plimb_newest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGES.md: the newest entry is ${plimb_newest_version}, "
          "not ${PROJECT_VERSION}: say what this version brings")
endif()

set(PLIMB_RELEASE_BASE PLIMB${plimb_release_version})
set(PLIMB_RELEASE_DOS_ZIP ${PLIMB_RELEASE_BASE}D.ZIP)
set(PLIMB_RELEASE_OS2_ZIP ${PLIMB_RELEASE_BASE}O.ZIP)
set(PLIMB_RELEASE_WIN_ZIP ${PLIMB_RELEASE_BASE}W.ZIP)
# A FreeDOS package is named for the package, without the version.
set(PLIMB_RELEASE_FREEDOS_ZIP PLIMB.ZIP)
# The OS/2 archive is made only where its program is built; a release
# must have it.
set(CPACK_PLIMB_ZIP_COMPONENTS dos win freedos)
if(PLIMB_OS2_EXE)
  list(APPEND CPACK_PLIMB_ZIP_COMPONENTS os2)
elseif(PLIMB_RELEASE)
  message(FATAL_ERROR "No release archives: ${PLIMB_OS2_MISSING}")
else()
  set(PLIMB_RELEASE_OS2_ZIP "")
endif()

set(release_dir ${CMAKE_BINARY_DIR}/release-files)

# The manual as plain ASCII text: no overstrike for bold or underline,
# no hyphenation, one long page without page breaks.
add_custom_command(
  OUTPUT ${release_dir}/PLIMB.TXT
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE}
          -DMAN_PAGE=${PLIMB_MAN_PAGE}
          -DOUTPUT=${release_dir}/PLIMB.TXT
          -P ${PROJECT_SOURCE_DIR}/cmake/man-to-text.cmake
  DEPENDS ${PLIMB_MAN_PAGE} ${PROJECT_SOURCE_DIR}/cmake/man-to-text.cmake
          ${PROJECT_SOURCE_DIR}/cmake/man-to-text.tmac
  COMMENT "Making PLIMB.TXT from the manual page")
add_custom_command(
  OUTPUT ${release_dir}/HISTORY.TXT
  COMMAND ${CMAKE_COMMAND} -DCHANGES=${PROJECT_SOURCE_DIR}/CHANGES.md
          -DOUTPUT=${release_dir}/HISTORY.TXT
          -P ${PROJECT_SOURCE_DIR}/cmake/changes-to-text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGES.md ${PROJECT_SOURCE_DIR}/cmake/changes-to-text.cmake
  COMMENT "Making HISTORY.TXT from CHANGES.md")
add_custom_target(release_text ALL DEPENDS ${release_dir}/PLIMB.TXT ${release_dir}/HISTORY.TXT)

foreach(archive dos os2 win)
  configure_file(${PROJECT_SOURCE_DIR}/release/file_id-${archive}.diz.in
                 ${release_dir}/${archive}/FILE_ID.DIZ @ONLY NEWLINE_STYLE DOS)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${release_dir}/LICENSE.TXT
               @ONLY NEWLINE_STYLE DOS)

# Packed only by CPack, never by a plain cmake --install.
set(release_texts ${release_dir}/PLIMB.TXT ${release_dir}/HISTORY.TXT ${release_dir}/LICENSE.TXT)
install(PROGRAMS ${PLIMB_DOS_PROGRAMS}
        DESTINATION . COMPONENT dos EXCLUDE_FROM_ALL)
install(FILES ${release_texts} ${release_dir}/dos/FILE_ID.DIZ
        DESTINATION . COMPONENT dos EXCLUDE_FROM_ALL)
install(PROGRAMS ${PLIMB_OS2_EXE}
        DESTINATION . COMPONENT os2 EXCLUDE_FROM_ALL)
install(FILES ${release_texts} ${release_dir}/os2/FILE_ID.DIZ
        DESTINATION . COMPONENT os2 EXCLUDE_FROM_ALL)
install(PROGRAMS ${PLIMB_WINDOWS_EXE}
        DESTINATION . COMPONENT win EXCLUDE_FROM_ALL)
install(FILES ${release_texts} ${release_dir}/win/FILE_ID.DIZ
        DESTINATION . COMPONENT win EXCLUDE_FROM_ALL)
# The FreeDOS package, laid out as FreeDOS's package tools install it
# under the DOS folder: its description in APPINFO, the program in BIN,
# the package's documents in DOC/<package>.  BIN holds the 8086
# PLIMB.EXE alone, so that PLIMB runs on every PC FreeDOS runs on.
install(FILES ${release_dir}/freedos/PLIMB.LSM
        DESTINATION APPINFO COMPONENT freedos EXCLUDE_FROM_ALL)
install(PROGRAMS ${PLIMB_DOS_EXE}
        DESTINATION BIN COMPONENT freedos EXCLUDE_FROM_ALL)
install(FILES ${release_texts}
        DESTINATION DOC/PLIMB COMPONENT freedos EXCLUDE_FROM_ALL)

include(${CMAKE_CURRENT_LIST_DIR}/linux-package.cmake)

# The FreeDOS package's description, in the LSM format of FreeDOS's
# package tools, dated by the source.
configure_file(${PROJECT_SOURCE_DIR}/release/plimb.lsm.in ${release_dir}/freedos/PLIMB.LSM
               @ONLY NEWLINE_STYLE DOS)

set(PLIMB_RELEASE_FILES ${PLIMB_RELEASE_DOS_ZIP} ${PLIMB_RELEASE_OS2_ZIP}
    ${PLIMB_RELEASE_WIN_ZIP} ${PLIMB_RELEASE_FREEDOS_ZIP} ${PLIMB_RELEASE_DEBS}
    ${PLIMB_RELEASE_TGZS})

set(CPACK_GENERATOR ZIP DEB TGZ)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME plimb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME plimb-${PROJECT_VERSION})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
# Which components each generator packs, and the archives' extension.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-generators.cmake)
set(CPACK_ARCHIVE_DOS_FILE_NAME ${PLIMB_RELEASE_BASE}D)
set(CPACK_ARCHIVE_OS2_FILE_NAME ${PLIMB_RELEASE_BASE}O)
set(CPACK_ARCHIVE_WIN_FILE_NAME ${PLIMB_RELEASE_BASE}W)
set(CPACK_ARCHIVE_FREEDOS_FILE_NAME PLIMB)
# Each archive rewritten with fixed order, times, owners and modes, and
# SHA256SUMS beside them (cmake/repack.cmake).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/repack.cmake)
set(CPACK_PLIMB_PYTHON ${Python3_EXECUTABLE})
set(CPACK_PLIMB_REPACK ${PROJECT_SOURCE_DIR}/tools/repack.py)
set(CPACK_PLIMB_SOURCE_DATE_EPOCH ${PLIMB_SOURCE_DATE_EPOCH})
set(CPACK_PLIMB_RELEASE_FILES ${PLIMB_RELEASE_FILES})
# The files at the top of the archive, as a DOS or OS/2 unzip expects.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
