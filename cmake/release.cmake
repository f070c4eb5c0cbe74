# The release archives a sysop downloads from a board's file area, made
# by CPack's ZIP generator, one archive for each install component:
#   plimb-<version>-dos.zip  PLIMB.COM, PLIMB.EXE (DOS), PLIMB.TXT, FILE_ID.DIZ
#   plimb-<version>-os2.zip  PLIMB.EXE (OS/2), PLIMB.TXT, FILE_ID.DIZ
# DOS and OS/2 want 8.3 names in upper case at the top of the archive and
# text in CR LF.  Needs the PLIMB.COM and Open Watcom sub-builds and groff;
# where one is missing PLIMB_RELEASE_MISSING says why and no archive is
# set up (PLIMB_RELEASE makes that an error).  Sets:
#   PLIMB_RELEASE_DOS_ZIP, PLIMB_RELEASE_OS2_ZIP  the archives' names
#   PLIMB_RELEASE_MISSING                         why they cannot be made, or ""
set(PLIMB_RELEASE_DOS_ZIP plimb-${PROJECT_VERSION}-dos.zip)
set(PLIMB_RELEASE_OS2_ZIP plimb-${PROJECT_VERSION}-os2.zip)

find_program(GROFF_EXECUTABLE groff)

set(PLIMB_RELEASE_MISSING "")
if(NOT PLIMB_DOS OR NOT PLIMB_WATCOM)
  set(PLIMB_RELEASE_MISSING "the release archives need PLIMB_DOS and PLIMB_WATCOM on")
elseif(PLIMB_WATCOM_MISSING)
  set(PLIMB_RELEASE_MISSING "${PLIMB_WATCOM_MISSING}")
elseif(NOT GROFF_EXECUTABLE)
  set(PLIMB_RELEASE_MISSING
      "groff not found on PATH: PLIMB.TXT is made from the manual page (.ci/install-deps installs groff-base)")
endif()
if(PLIMB_RELEASE_MISSING)
  # CI must make and test the archives wherever the programs are built.
  if(PLIMB_RELEASE OR (PLIMB_DOS AND PLIMB_WATCOM AND "$ENV{CI}" STREQUAL "true"))
    message(FATAL_ERROR "No release archives: ${PLIMB_RELEASE_MISSING}")
  endif()
  return()
endif()

set(release_dir ${CMAKE_BINARY_DIR}/release-files)

# The manual as plain ASCII text: no overstrike for bold or underline,
# no hyphenation, one long page without page breaks.
add_custom_command(
  OUTPUT ${release_dir}/PLIMB.TXT
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE}
          -DMAN_PAGE=${PROJECT_SOURCE_DIR}/man/plimb.1
          -DOUTPUT=${release_dir}/PLIMB.TXT
          -P ${PROJECT_SOURCE_DIR}/cmake/man-to-text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/man/plimb.1 ${PROJECT_SOURCE_DIR}/cmake/man-to-text.cmake
  COMMENT "Making PLIMB.TXT from the manual page")
add_custom_target(release_text ALL DEPENDS ${release_dir}/PLIMB.TXT)

foreach(archive dos os2)
  configure_file(${PROJECT_SOURCE_DIR}/release/file_id-${archive}.diz.in
                 ${release_dir}/${archive}/FILE_ID.DIZ @ONLY NEWLINE_STYLE DOS)
endforeach()

# Packed only by CPack, never by a plain cmake --install.
install(PROGRAMS ${PLIMB_COM} ${PLIMB_WATCOM_DOS_EXE}
        DESTINATION . COMPONENT dos EXCLUDE_FROM_ALL)
install(FILES ${release_dir}/PLIMB.TXT ${release_dir}/dos/FILE_ID.DIZ
        DESTINATION . COMPONENT dos EXCLUDE_FROM_ALL)
install(PROGRAMS ${PLIMB_WATCOM_OS2_EXE}
        DESTINATION . COMPONENT os2 EXCLUDE_FROM_ALL)
install(FILES ${release_dir}/PLIMB.TXT ${release_dir}/os2/FILE_ID.DIZ
        DESTINATION . COMPONENT os2 EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME plimb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME plimb-${PROJECT_VERSION})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL dos os2)
set(CPACK_ARCHIVE_DOS_FILE_NAME plimb-${PROJECT_VERSION}-dos)
set(CPACK_ARCHIVE_OS2_FILE_NAME plimb-${PROJECT_VERSION}-os2)
# The files at the top of the archive, as a DOS or OS/2 unzip expects.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
