# Formats the manual page MAN_PAGE as plain text with GROFF and writes it
# to OUTPUT with CR LF line ends, for DOS and OS/2 readers.
execute_process(
  COMMAND ${GROFF} -t -man -Tascii -P-c -P-b -P-u -rHY=0 -rcR=1 ${MAN_PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not format ${MAN_PAGE} (${result}):\n${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
