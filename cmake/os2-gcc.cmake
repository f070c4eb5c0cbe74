# Cross build for OS/2 2.0 and later with the host's GCC: 32-bit flat
# code for a 386 (-m32), linked by ld with the project's C runtime
# (runtime/, its OS/2 layer in runtime/os2) into an ELF file with its
# relocations kept, which tools/lxwrite.py makes an LX executable.  No
# OS/2 compiler or linker is needed.
#   cmake -S . -B build/os2 -DCMAKE_TOOLCHAIN_FILE=cmake/os2-gcc.cmake
# The system name gives the banner its title, plimbview/2, and the
# program its name, PLIMB.EXE.
set(CMAKE_SYSTEM_NAME OS2)
set(PLIMB_RUNTIME_SYSTEM os2)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)

# Nothing links without the runtime, so the compiler checks stop at an
# object file.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Tells the project to build and link the runtime for OS/2, with GCC's
# pieces (runtime/os2/gcc, runtime/gcc).
set(PLIMB_RUNTIME ON)
set(PLIMB_RUNTIME_COMPILER gcc)
set(_runtime "${CMAKE_CURRENT_LIST_DIR}/../runtime")

# Plain i386 integer code: GCC would otherwise use SSE registers, which
# a 386 lacks.  The stack kept on 4 bytes, which is all that OS/2
# promises and all that integer code needs.
set(_gcc_flags "-m32 -march=i386 -mgeneral-regs-only -mpreferred-stack-boundary=2 -ffreestanding -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -ffunction-sections -fdata-sections -nostdinc")
set(CMAKE_C_FLAGS_INIT "${_gcc_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m32 -nostdinc")
# The program's short copies and its padding loop become string
# instructions in place, as a hosted compiler makes them; printf and
# fprintf stay themselves, where GCC would make some of them puts, which
# the runtime does not have.
set(CMAKE_CXX_FLAGS_INIT "${_gcc_flags} -nostdinc++ -fno-exceptions -fno-rtti -fno-threadsafe-statics -fbuiltin -fno-builtin-printf -fno-builtin-fprintf")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES
  "${_runtime}/include" "${_runtime}/os2/gcc" "${_runtime}/gcc")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_C_STANDARD_INCLUDE_DIRECTORIES})

# Small is what counts.
set(CMAKE_BUILD_TYPE_INIT MinSizeRel)
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_MINSIZEREL_INIT "-Os")
  set(CMAKE_${_lang}_FLAGS_RELEASE_INIT "-Os")
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(PLIMB_PYTHON3 python3 REQUIRED)

# ld makes <TARGET>.elf with a map beside it, the imports (DOSCALLS.273
# and the like) left undefined for the writer, which refuses any other
# undefined symbol; the writer then makes <TARGET>, which started on DOS
# says what it needs; tools/check-386 refuses, and removes, a program
# whose code holds an instruction that a 386 lacks.
set(_os2_link
  "<CMAKE_LINKER> -m elf_i386 -T ${_runtime}/os2/os2.ld -q --gc-sections --unresolved-symbols=ignore-all -Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET>.elf <LINK_LIBRARIES>"
  "${PLIMB_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tools/lxwrite.py '--dos-message=plimb: needs OS/2 2.0 or later' <TARGET>.elf <TARGET>"
  "${PLIMB_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tools/check-386 --remove-refused <TARGET> <TARGET>.map")
set(CMAKE_C_LINK_EXECUTABLE ${_os2_link})
set(CMAKE_CXX_LINK_EXECUTABLE ${_os2_link})
