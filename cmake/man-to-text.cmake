# Formats the manual page MAN_PAGE as plain text with GROFF and writes it
# to OUTPUT with CR LF line ends, for DOS and OS/2 readers: ASCII without
# overstrike, no hyphenation, one long page (-rcR=1), left-aligned and
# without the man header and footer (man-to-text.tmac), and no blank
# lines before the first heading or after the last line.
execute_process(
  COMMAND ${GROFF} -t -man -Tascii -P-c -P-b -P-u -rHY=0 -rcR=1
          ${CMAKE_CURRENT_LIST_DIR}/man-to-text.tmac ${MAN_PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not format ${MAN_PAGE} (${result}):\n${errors}")
endif()
string(REGEX REPLACE "^\n+" "" text "${text}")
string(REGEX REPLACE "\n+$" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
