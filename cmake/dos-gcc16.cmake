# Cross build for DOS with the host's GCC: 32-bit code that runs in
# real mode (-m16) on a 386 or later, linked by ld into a tiny-model .COM
# with the project's C runtime (runtime/).  No DOS compiler is needed.
#   cmake -S . -B build/dos-com -DCMAKE_TOOLCHAIN_FILE=cmake/dos-gcc16.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(PLIMB_RUNTIME_SYSTEM dos)
set(_gcc_mode -m16)
set(_gcc_system_flags "")
include(${CMAKE_CURRENT_LIST_DIR}/gcc-freestanding.cmake)

find_program(PLIMB_PYTHON3 python3 REQUIRED)

# The flat image, with a map beside it, from ld and the script; then
# tools/check-386 refuses, and removes, a program holding an instruction
# that a 386 lacks.
set(_dos_link
  "<CMAKE_LINKER> -m elf_i386 -T ${_runtime}/dos/com.ld --gc-sections -Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
  "${PLIMB_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tools/check-386 --remove-refused <TARGET> <TARGET>.map")
set(CMAKE_C_LINK_EXECUTABLE ${_dos_link})
set(CMAKE_CXX_LINK_EXECUTABLE ${_dos_link})

