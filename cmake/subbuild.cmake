# plimb_subbuild(TARGET DIR TOOLCHAIN PROGRAM...)
# A cross build of this same source tree, in a sub-build of the host
# build with the host's generator: the target TARGET configures
# build/<preset>/DIR with the toolchain file cmake/TOOLCHAIN, which also
# picks the build type (small for most, fast for the 8086 program), and
# builds it on every build of the host, so that a change to src/ always
# reaches the programs.  The PROGRAMs are the files the sub-build makes,
# by their names in DIR.
#
# The banner's title, PLIMB_TITLE, goes to every sub-build; left at the
# host's default it is taken from the sub-build's cache, so that each
# has its own default (plimbview/2 for OS/2).  BUILD_TESTING goes too:
# the DOS sub-build makes its test programs only with the tests.
include(ExternalProject)

function(plimb_subbuild target dir toolchain)
  set(binary_dir ${CMAKE_BINARY_DIR}/${dir})
  list(TRANSFORM ARGN PREPEND ${binary_dir}/ OUTPUT_VARIABLE programs)
  if(PLIMB_TITLE STREQUAL plimb_default_title)
    set(title_arg -UPLIMB_TITLE)
  else()
    set(title_arg "-DPLIMB_TITLE=${PLIMB_TITLE}")
  endif()
  ExternalProject_Add(${target}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${binary_dir}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/${toolchain}
      ${title_arg}
      -DBUILD_TESTING=${BUILD_TESTING}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${programs})
endfunction()
