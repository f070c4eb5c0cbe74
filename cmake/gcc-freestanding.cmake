# What the GCC cross builds for DOS (cmake/dos-gcc16.cmake) and OS/2
# (cmake/os2-gcc.cmake) share: the host's GCC making plain i386 code
# with no C library of the host's, for the project's runtime (runtime/).
# The toolchain file sets, before it includes this one:
#   PLIMB_RUNTIME_SYSTEM  dos or os2, the runtime's system layer
#   _gcc_mode             -m16 (real mode) or -m32
#   _gcc_system_flags     what else its system needs, or ""
# and afterwards its own link, with _runtime, the runtime's folder.
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)

# Nothing links without the runtime, so the compiler checks stop at an
# object file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Tells the project to build and link the runtime for the system, with
# GCC's pieces (runtime/<system>/gcc, runtime/gcc).
set(PLIMB_RUNTIME ON)
set(PLIMB_RUNTIME_COMPILER gcc)
set(_runtime "${CMAKE_CURRENT_LIST_DIR}/../runtime")

# Plain i386 integer code: GCC would otherwise use SSE registers, which
# a 386 lacks, and no real-mode DOS machine (nor DOSBox) has.
set(_gcc_flags "${_gcc_mode} -march=i386 -mgeneral-regs-only ${_gcc_system_flags} -ffreestanding -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -ffunction-sections -fdata-sections -nostdinc")
set(CMAKE_C_FLAGS_INIT "${_gcc_flags}")
set(CMAKE_ASM_FLAGS_INIT "${_gcc_mode} -nostdinc")
# The program's short copies and its padding loop become string
# instructions in place, as a hosted compiler makes them; printf and
# fprintf stay themselves, where GCC would make some of them puts, which
# the runtime does not have.
set(CMAKE_CXX_FLAGS_INIT "${_gcc_flags} -nostdinc++ -fno-exceptions -fno-rtti -fno-threadsafe-statics -fbuiltin -fno-builtin-printf -fno-builtin-fprintf")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES
  "${_runtime}/include" "${_runtime}/${PLIMB_RUNTIME_SYSTEM}/gcc" "${_runtime}/gcc")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_C_STANDARD_INCLUDE_DIRECTORIES})

# Small is what counts on DOS and OS/2 alike.
set(CMAKE_BUILD_TYPE_INIT MinSizeRel)
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_MINSIZEREL_INIT "-Os")
  set(CMAKE_${_lang}_FLAGS_RELEASE_INIT "-Os")
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
