# Fails when the Open Watcom map file MAP shows static objects to
# construct (a segment XI that is not empty): the runtime's start-up runs
# no constructors, so a program that needs them would start broken.
file(STRINGS ${MAP} segments REGEX "^XI[ \t]")
foreach(line ${segments})
  string(REGEX MATCH "[0-9a-fA-F]+$" size "${line}")
  if(NOT size MATCHES "^0+$")
    message(FATAL_ERROR "${MAP}: the program has static objects to construct "
            "(segment XI, ${size} bytes), which the DOS runtime does not run")
  endif()
endforeach()
