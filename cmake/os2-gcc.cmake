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
set(_gcc_mode -m32)
# The stack kept on 4 bytes, which is all that OS/2 promises and all
# that integer code needs.
set(_gcc_system_flags -mpreferred-stack-boundary=2)
include(${CMAKE_CURRENT_LIST_DIR}/gcc-freestanding.cmake)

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
