# PLIMB.COM and DOSRUN.COM, from a cross
# build of this same source tree with the DOS toolchain, in a sub-build
# of the host build.  It is run on every build, so that a change to src/
# or dos/ always reaches PLIMB.COM.
include(ExternalProject)

set(PLIMB_DOS_BINARY_DIR ${CMAKE_BINARY_DIR}/dos-build)
set(PLIMB_COM ${PLIMB_DOS_BINARY_DIR}/PLIMB.COM)
set(DOSRUN_COM ${PLIMB_DOS_BINARY_DIR}/DOSRUN.COM)

ExternalProject_Add(plimb_dos
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PLIMB_DOS_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/dos-gcc16.cmake
    -DCMAKE_BUILD_TYPE=MinSizeRel
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${PLIMB_COM} ${DOSRUN_COM})
