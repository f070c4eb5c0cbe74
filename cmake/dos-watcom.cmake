# 16-bit DOS .EXE with Open Watcom: small model, 8086 code, so that it
# runs on any PC, linked with the project's own C runtime in dos/ and
# none of Open Watcom's libraries or headers.  Open Watcom is found as
# installed: WATCOM set and wcl on PATH (its own setup script does both).
#   cmake -G "Watcom WMake" -S . -B build/dos-watcom \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/dos-watcom.cmake
set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR I86)
set(CMAKE_C_COMPILER wcl)
set(CMAKE_CXX_COMPILER wcl)

# Nothing links without the runtime, so the compiler checks stop at an
# object file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Tells the project to build and link the runtime in dos/, with Open
# Watcom's start-up and machine-level pieces (dos/arch/watcom).
set(PLIMB_DOS_RUNTIME ON)
set(PLIMB_DOS_RUNTIME_DIR "${CMAKE_CURRENT_LIST_DIR}/../dos")
set(PLIMB_DOS_ARCH watcom)

# -zl: no references to Open Watcom's libraries in the objects; -x: the
# INCLUDE variable, which Open Watcom's setup points at its own
# headers, is not read.
set(CMAKE_C_FLAGS_INIT "-ms -0 -zl -x")
set(CMAKE_CXX_FLAGS_INIT "-ms -0 -zl -x")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${PLIMB_DOS_RUNTIME_DIR}/include" "${PLIMB_DOS_RUNTIME_DIR}/arch/watcom")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${PLIMB_DOS_RUNTIME_DIR}/include" "${PLIMB_DOS_RUNTIME_DIR}/arch/watcom")

# The entry is the runtime's _cstart_.  DGROUP holds the initialised
# data, then the start-up stack, then the uninitialised data, so that
# the .EXE file ends where the initialised part does.
set(CMAKE_EXE_LINKER_FLAGS_INIT "option nodefaultlibs option start=_cstart_ option stack=512 order clname CODE clname DATA clname STACK clname BSS")

# Without a build type CMake's Open Watcom support builds for debugging;
# its platform files set that default after this file, so the cache
# entry is made here.  Release (-ot) rather than MinSizeRel (-os): the
# 8086 is the slowest machine the program has, and for speed Open
# Watcom copies a word a step where for size it copies a byte, which
# counts for every record read.  The program stays far below 16 KiB.
set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
