# The programs of a Linux package for the Debian architecture
# PLIMB_DEB_ARCH, built by the compiler of this build (the host's, or a
# cross compiler's, cmake/linux-cross.cmake), each named plimb:
#   plimb_deb     linux-deb/plimb, for the .deb: Debian's build flags for
#                 that architecture (dpkg-buildflags, every hardening
#                 feature, bindnow included)
#   plimb_static  linux-static/plimb, for the tarball: the same, linked
#                 statically, so that it runs on any Linux of that
#                 machine, whatever its C library
# Both stripped as Debian strips a program: no symbols, no .comment or
# .note.  Needs dpkg-buildflags (dpkg-dev).
find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_EXECUTABLE)
  message(FATAL_ERROR "dpkg-buildflags not found on PATH: the Linux package's programs need it (.ci/install-deps installs dpkg-dev)")
endif()

# Taken in the source folder, so that their -ffile-prefix-map, and the
# build folder's own, keep paths out of the debug information and so the
# build ID the same wherever the tree lies.
foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            DEB_HOST_ARCH=${PLIMB_DEB_ARCH}
            ${DPKG_BUILDFLAGS_EXECUTABLE} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flags} for ${PLIMB_DEB_ARCH} failed: no Linux package")
  endif()
  separate_arguments(deb_${flags} UNIX_COMMAND "${value}")
endforeach()

# The armel programs are for every Raspberry Pi, the ARMv6 Pi 1 and Zero
# too: tools/check-armv6 refuses, and removes, one holding an instruction
# that an ARMv6 lacks, before the strip takes the symbols it reads.
set(isa_check "")
if(PLIMB_DEB_ARCH STREQUAL "armel")
  find_program(PLIMB_PYTHON3 python3 REQUIRED)
  find_program(PLIMB_ARM_AS ${plimb_triplet}-as REQUIRED)
  set(isa_check COMMAND ${PLIMB_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/check-armv6
      --remove-refused ${CMAKE_OBJDUMP} ${PLIMB_ARM_AS})
endif()

get_target_property(plimb_sources plimb SOURCES)
function(plimb_linux_program target dir)
  add_executable(${target} ${plimb_sources})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${target} PRIVATE ${plimb_stdio_options} ${deb_CPPFLAGS} ${deb_CXXFLAGS}
                         -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
  target_link_options(${target} PRIVATE ${deb_LDFLAGS} ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME plimb
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${dir})
  set(check "")
  if(isa_check)
    set(check ${isa_check} $<TARGET_FILE:${target}>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/tools/check-armv6)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD ${check}
    COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
            $<TARGET_FILE:${target}>)
endfunction()
plimb_linux_program(plimb_deb linux-deb)
# It uses only the C library, whose static glibc serves it.
plimb_linux_program(plimb_static linux-static -static)
