# The Linux packages, made by cpack beside the release archives, for the
# host's machine and for each of the release's cross-built ones
# (linux-cross-subbuild.cmake): plimb_<version>-1_<arch>.deb (CPack's
# DEB generator), holding
#   usr/bin/plimb                              stripped
#   usr/share/man/man1/plimb.1.gz              gzip -9n, as Debian wants it
#   usr/share/doc/plimb/copyright              machine-readable, from LICENSE
#   usr/share/doc/plimb/changelog.Debian.gz
# and, for any Linux of that machine, plimb-<version>-linux-<arch>.tar.gz
# (TGZ), which unpacks into a folder of that name holding plimb, plimb.1,
# README.md and LICENSE, for the user to copy under /usr/local (README.md
# says how); armel (PLIMB_LINUX_TARBALL_ARCHES) has the tarball alone.
# The .deb's program is linux-deb/plimb, built with that machine's
# Debian flags, the tarball's linux-static/plimb, the same linked
# statically (linux-programs.cmake): the host's by the targets plimb_deb
# and plimb_static, the others' by their sub-builds.  The install
# components deb_<arch> and tgz_<arch>, which a plain cmake --install
# leaves out.  Included by release.cmake, which has checked for gzip,
# dpkg-shlibdeps and dpkg-buildflags, and for the cross compilers; sets
#   PLIMB_LINUX_PACKAGE_ARCHES  the machines of the .debs, the host's first
#   PLIMB_LINUX_TARBALL_RELEASE_ARCHES  those of the tarballs: the same,
#                               then armel
#   PLIMB_RELEASE_DEBS, PLIMB_RELEASE_TGZS  the packages' names, in
#                               those orders
set(PLIMB_MAINTAINER "the plimb developers <plimb@example.org>" CACHE STRING
    "Maintainer of the Linux package: a name and an address")
set(PLIMB_DEB_RELEASE 1)

execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE plimb_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR plimb_deb_arch STREQUAL "")
  message(FATAL_ERROR "dpkg --print-architecture failed: no Linux package")
endif()
set(PLIMB_LINUX_PACKAGE_ARCHES ${plimb_deb_arch})
foreach(arch IN LISTS PLIMB_LINUX_RELEASE_ARCHES)
  if(NOT arch STREQUAL plimb_deb_arch)
    list(APPEND PLIMB_LINUX_PACKAGE_ARCHES ${arch})
  endif()
endforeach()
set(PLIMB_LINUX_TARBALL_RELEASE_ARCHES ${PLIMB_LINUX_PACKAGE_ARCHES} ${PLIMB_LINUX_TARBALL_ARCHES})
set(PLIMB_RELEASE_DEBS "")
set(PLIMB_RELEASE_TGZS "")
foreach(arch IN LISTS PLIMB_LINUX_PACKAGE_ARCHES)
  list(APPEND PLIMB_RELEASE_DEBS plimb_${PROJECT_VERSION}-${PLIMB_DEB_RELEASE}_${arch}.deb)
endforeach()
foreach(arch IN LISTS PLIMB_LINUX_TARBALL_RELEASE_ARCHES)
  list(APPEND PLIMB_RELEASE_TGZS plimb-${PROJECT_VERSION}-linux-${arch}.tar.gz)
endforeach()

set(deb_dir ${CMAKE_BINARY_DIR}/release-files/linux)

# The licence in Debian's copyright format: the notice from LICENSE's
# "Copyright (c)" line, its text indented, a blank line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission .*)$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line before the MIT text")
endif()
set(notice "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" text "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text " ${text}")
file(WRITE ${deb_dir}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: plimb\n\n"
  "Files: *\n"
  "Copyright: ${notice}\n"
  "License: Expat\n"
  "${text}\n")

# Dated by the source (SOURCE_DATE_EPOCH, cmake/source-date.cmake).
string(TIMESTAMP plimb_deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/release/changelog.Debian.in
               ${deb_dir}/changelog.Debian @ONLY)

# gzip -n leaves out the name and time, so the same file packs the same.
foreach(input ${PLIMB_MAN_PAGE} ${deb_dir}/changelog.Debian)
  get_filename_component(name ${input} NAME)
  add_custom_command(
    OUTPUT ${deb_dir}/${name}.gz
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${input} > ${deb_dir}/${name}.gz
    DEPENDS ${input}
    COMMENT "Compressing ${name} for the Linux package")
  list(APPEND deb_gz ${deb_dir}/${name}.gz)
endforeach()
add_custom_target(linux_package_files ALL DEPENDS ${deb_gz})

set(PLIMB_DEB_ARCH ${plimb_deb_arch})
include(${CMAKE_CURRENT_LIST_DIR}/linux-programs.cmake)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PLIMB_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLIMB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds another machine's C library where Debian's
# libc6:<arch> is installed beside the host's, as for any cross build
# of a Debian package, and so gives the same Depends as a native build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(plimb_deb_description
  "list the users of a board's user file who have access
plimb reads a bulletin-board system's user file (vornusr.dat, 239-byte
records) and lists every user whose access level is not zero, with the
level: the users with system-operator status. It never changes the file.")
# The armhf package's preinst refuses an ARMv6 (or older) machine, where
# Raspberry Pi OS is armhf too and the ARMv7 program would die of its
# first instruction; it names the armel tarball, which runs there.
set(plimb_armel_tarball plimb-${PROJECT_VERSION}-linux-armel.tar.gz)
configure_file(${PROJECT_SOURCE_DIR}/release/preinst-armhf.in ${deb_dir}/armhf/preinst @ONLY)
file(CHMOD ${deb_dir}/armhf/preinst FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_DEB_ARMHF_PACKAGE_CONTROL_EXTRA ${deb_dir}/armhf/preinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_PLIMB_DEB_COMPONENTS "")
set(CPACK_PLIMB_TGZ_COMPONENTS "")
foreach(arch IN LISTS PLIMB_LINUX_TARBALL_RELEASE_ARCHES)
  string(TOUPPER ${arch} ARCH)
  set(folder plimb-${PROJECT_VERSION}-linux-${arch})
  if(arch STREQUAL plimb_deb_arch)
    install(TARGETS plimb_static RUNTIME DESTINATION ${folder}
            COMPONENT tgz_${arch} EXCLUDE_FROM_ALL)
  else()
    install(PROGRAMS ${PLIMB_LINUX_${arch}_DIR}/linux-static/plimb
            DESTINATION ${folder} COMPONENT tgz_${arch} EXCLUDE_FROM_ALL)
  endif()
  install(FILES ${PLIMB_MAN_PAGE} ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${folder} COMPONENT tgz_${arch} EXCLUDE_FROM_ALL)
  set(CPACK_ARCHIVE_TGZ_${ARCH}_FILE_NAME ${folder})
  list(APPEND CPACK_PLIMB_TGZ_COMPONENTS tgz_${arch})
endforeach()
foreach(arch IN LISTS PLIMB_LINUX_PACKAGE_ARCHES)
  string(TOUPPER ${arch} ARCH)
  install(FILES ${deb_dir}/plimb.1.gz DESTINATION share/man/man1
          COMPONENT deb_${arch} EXCLUDE_FROM_ALL)
  install(FILES ${deb_dir}/copyright ${deb_dir}/changelog.Debian.gz
          DESTINATION share/doc/plimb COMPONENT deb_${arch} EXCLUDE_FROM_ALL)
  if(arch STREQUAL plimb_deb_arch)
    install(TARGETS plimb_deb RUNTIME DESTINATION bin COMPONENT deb_${arch} EXCLUDE_FROM_ALL)
  else()
    install(PROGRAMS ${PLIMB_LINUX_${arch}_DIR}/linux-deb/plimb
            DESTINATION bin COMPONENT deb_${arch} EXCLUDE_FROM_ALL)
  endif()
  set(CPACK_DEBIAN_DEB_${ARCH}_PACKAGE_NAME plimb)
  set(CPACK_DEBIAN_DEB_${ARCH}_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_DEB_${ARCH}_PACKAGE_ARCHITECTURE ${arch})
  set(CPACK_COMPONENT_DEB_${ARCH}_DESCRIPTION "${plimb_deb_description}")
  list(APPEND CPACK_PLIMB_DEB_COMPONENTS deb_${arch})
endforeach()
