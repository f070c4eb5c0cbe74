# Cross build for DOS with the host's GCC: 32-bit code that runs in
# real mode (-m16) on a 386 or later, linked by ld into a tiny-model .COM
# with the project's C runtime (runtime/).  No DOS compiler is needed.
#   cmake -S . -B build/dos-com -DCMAKE_TOOLCHAIN_FILE=cmake/dos-gcc16.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)

# Nothing links without the runtime, so the compiler checks stop at an
# object file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Tells the project to build and link the runtime for DOS, with GCC's
# pieces (runtime/dos/gcc).
set(PLIMB_RUNTIME ON)
set(PLIMB_RUNTIME_SYSTEM dos)
set(PLIMB_RUNTIME_COMPILER gcc)
set(_runtime "${CMAKE_CURRENT_LIST_DIR}/../runtime")

# Plain i386 integer code: GCC would otherwise use SSE registers, which
# no real-mode DOS machine (nor DOSBox) has.
set(_dos_flags "-m16 -march=i386 -mgeneral-regs-only -ffreestanding -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -ffunction-sections -fdata-sections -nostdinc")
set(CMAKE_C_FLAGS_INIT "${_dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16 -nostdinc")
# The program's short copies and its padding loop become string
# instructions in place, as a hosted compiler makes them; printf and
# fprintf stay themselves, where GCC would make some of them puts, which
# the runtime does not have.
set(CMAKE_CXX_FLAGS_INIT "${_dos_flags} -nostdinc++ -fno-exceptions -fno-rtti -fno-threadsafe-statics -fbuiltin -fno-builtin-printf -fno-builtin-fprintf")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${_runtime}/include" "${_runtime}/dos/gcc" "${_runtime}/gcc")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${_runtime}/include" "${_runtime}/dos/gcc" "${_runtime}/gcc")

# Small is what counts on DOS.
set(CMAKE_BUILD_TYPE_INIT MinSizeRel)
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_MINSIZEREL_INIT "-Os")
  set(CMAKE_${_lang}_FLAGS_RELEASE_INIT "-Os")
endforeach()

find_program(PLIMB_PYTHON3 python3 REQUIRED)

# The flat image, with a map beside it, from ld and the script; then
# tools/check-386 refuses, and removes, a program holding an instruction
# that a 386 lacks.
set(_dos_link
  "<CMAKE_LINKER> -m elf_i386 -T ${_runtime}/dos/com.ld --gc-sections -Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
  "${PLIMB_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tools/check-386 --remove-refused <TARGET> <TARGET>.map")
set(CMAKE_C_LINK_EXECUTABLE ${_dos_link})
set(CMAKE_CXX_LINK_EXECUTABLE ${_dos_link})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
