# The stdio buffers, build settings since what is fastest differs by
# target, handed over in generated/plimb_buffer.h:
#   PLIMB_INPUT_BUFFER   bytes of the user file's read buffer
#                        (src/access_listing.cpp).  DOS keeps 16 KiB,
#                        below the 32 KiB that a 16-bit library's int
#                        counts cannot hold; the host reads a file from
#                        the page cache fastest in large pieces
#                        (docs/benchmarks.md); the OS/2 and Windows
#                        programs keep the 16 KiB they were measured with.
#   PLIMB_OUTPUT_BUFFER  bytes of standard output's buffer where it is
#                        not a terminal, set by host/stdout_buffer.cpp,
#                        which asks POSIX: Linux only.  0 leaves standard
#                        output to the C library (the DOS and OS/2
#                        runtime's own is 16 KiB).
# The proof's 16-bit machine (tests/proof) takes the DOS size too.
set(plimb_dos_input_buffer 16384)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(plimb_default_input_buffer 1048576)
  set(plimb_default_output_buffer 65536)
else()
  set(plimb_default_input_buffer ${plimb_dos_input_buffer})
  set(plimb_default_output_buffer 0)
endif()
set(PLIMB_INPUT_BUFFER "${plimb_default_input_buffer}" CACHE STRING
    "Bytes of the user file's read buffer")
set(PLIMB_OUTPUT_BUFFER "${plimb_default_output_buffer}" CACHE STRING
    "Bytes of standard output's buffer when it is not a terminal (Linux only; 0: the C library's)")
if(NOT PLIMB_INPUT_BUFFER MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "PLIMB_INPUT_BUFFER is ${PLIMB_INPUT_BUFFER}: give it in bytes")
endif()
if(NOT PLIMB_OUTPUT_BUFFER MATCHES "^(0|[1-9][0-9]*)$")
  message(FATAL_ERROR "PLIMB_OUTPUT_BUFFER is ${PLIMB_OUTPUT_BUFFER}: give it in bytes, or 0")
endif()
if(PLIMB_OUTPUT_BUFFER AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(FATAL_ERROR "PLIMB_OUTPUT_BUFFER is for the Linux program only: set it to 0")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/plimb_buffer.h
  CONTENT "/* Made from the PLIMB_INPUT_BUFFER and PLIMB_OUTPUT_BUFFER settings. */\n#define PLIMB_INPUT_BUFFER @PLIMB_INPUT_BUFFER@\n#define PLIMB_OUTPUT_BUFFER @PLIMB_OUTPUT_BUFFER@\n"
  @ONLY)
