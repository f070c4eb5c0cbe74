# Cross build for DOS with Debian's bcc: 8086 code for any PC, in the
# tiny model, linked by ld86 with the project's C runtime (runtime/) and
# none of bcc's own library, and made an .EXE by tools/dos-exe.
#   cmake -S . -B build/dos-bcc -DCMAKE_TOOLCHAIN_FILE=cmake/dos-bcc.cmake
# CMake knows nothing of bcc, so the compilers are given as known to
# work and every rule is spelled out here.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i8086)

find_program(PLIMB_BCC bcc)
find_program(PLIMB_BCC_CPP bcc-cpp PATHS /usr/lib/bcc)
find_program(PLIMB_AS86 as86)
find_program(PLIMB_LD86 ld86)
find_program(PLIMB_AR86 ar86)
find_program(PLIMB_PYTHON3 python3)
foreach(_tool BCC BCC_CPP AS86 LD86 AR86 PYTHON3)
  if(NOT PLIMB_${_tool})
    message(FATAL_ERROR "dos-bcc: ${_tool} not found (.ci/install-deps installs bcc, bin86 and python3)")
  endif()
endforeach()

foreach(_lang C CXX)
  set(CMAKE_${_lang}_COMPILER ${PLIMB_BCC})
  set(CMAKE_${_lang}_COMPILER_ID_RUN TRUE)
  set(CMAKE_${_lang}_COMPILER_ID bcc)
  set(CMAKE_${_lang}_COMPILER_FORCED TRUE)
  set(CMAKE_${_lang}_SIZEOF_DATA_PTR 2)
endforeach()
set(CMAKE_ASM_COMPILER ${PLIMB_AS86})
set(CMAKE_ASM_COMPILER_ID as86)
set(CMAKE_AR ${PLIMB_AR86})
set(CMAKE_LINKER ${PLIMB_LD86})

# Tells the project to build and link the runtime for DOS, with bcc's
# pieces (runtime/dos/bcc), into PLIMB.EXE and DOSRUN.EXE.
set(PLIMB_RUNTIME ON)
set(PLIMB_RUNTIME_SYSTEM dos)
set(PLIMB_RUNTIME_COMPILER bcc)
set(_runtime "${CMAKE_CURRENT_LIST_DIR}/../runtime")
set(_tools "${CMAKE_CURRENT_LIST_DIR}/../tools")

set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${_runtime}/include" "${_runtime}/dos/bcc")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${_runtime}/include" "${_runtime}/dos/bcc")

# bcc's compiler proper knows K&R C: its preprocessor runs first (the
# program's sources are .cpp, which bcc would not take as C), then bcc
# turns the prototypes into K&R (-ansi) and compiles.  It has no const,
# which is dropped, and no volatile, which is left in: a volatile in the
# sources it compiles fails its build ("volatile undeclared") rather
# than vanish from the 8086 program.
set(CMAKE_BUILD_TYPE_INIT "")
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_INIT "-Dconst=")
  set(CMAKE_${_lang}_COMPILE_OBJECT
    "${PLIMB_BCC_CPP} -0 -A <DEFINES> <INCLUDES> <FLAGS> <SOURCE> -o <OBJECT>.i"
    "<CMAKE_${_lang}_COMPILER> -ansi -0 -C-c -c <OBJECT>.i -o <OBJECT>")
  set(CMAKE_${_lang}_CREATE_STATIC_LIBRARY "<CMAKE_AR> rc <TARGET> <OBJECTS>")
endforeach()
set(CMAKE_ASM_SOURCE_FILE_EXTENSIONS s)
# ar86 keeps 15 characters of a member's name: fwrite_bytes.o, not
# fwrite_bytes.c.obj.  CMake sets the extension after this file, for a
# system that is not Unix, so it is set again in a rules file of ours.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/dos-bcc-rules.cmake)
# Names the start-up takes from the linker (__end) and from C are
# imported without a declaration (-u).
set(CMAKE_ASM_COMPILE_OBJECT "${_tools}/as86-any-path <CMAKE_ASM_COMPILER> <SOURCE> <OBJECT> -0 -u")
set(CMAKE_ASM_CREATE_STATIC_LIBRARY "<CMAKE_AR> rc <TARGET> <OBJECTS>")

# The tiny-model image at offset 0x100, as in a .COM, with its symbol
# list beside it, its instructions checked, and an .EXE header: all by
# tools/dos-exe, since ld86 prints the symbols on standard output.
set(_bcc_link
  "${PLIMB_PYTHON3} ${_tools}/dos-exe <TARGET> <CMAKE_LINKER> -0 -d -T0x100 -M <LINK_FLAGS> <OBJECTS> <LINK_LIBRARIES>")
set(CMAKE_C_LINK_EXECUTABLE ${_bcc_link})
set(CMAKE_CXX_LINK_EXECUTABLE ${_bcc_link})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
