# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE): the ZIP
# archives are the DOS, OS/2, Windows and FreeDOS components, the .debs
# the Linux deb_<arch> ones, whose files lie under /usr, and the .tar.gz
# the static tgz_<arch> ones, each in the folder
# named as the tarball (linux-package.cmake).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_COMPONENTS_ALL ${CPACK_PLIMB_ZIP_COMPONENTS})
  set(CPACK_ARCHIVE_FILE_EXTENSION .ZIP)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL ${CPACK_PLIMB_DEB_COMPONENTS})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_COMPONENTS_ALL ${CPACK_PLIMB_TGZ_COMPONENTS})
endif()
