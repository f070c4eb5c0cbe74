# Writes the list for objcopy --redefine-syms that gives every name of
# the host-built runtime, defined there or asked of its system layer,
# the prefix rt_, but for the sanitizers' and gcov's own, whose calls the
# instrumented runtime makes to their libraries.
#   cmake -DNM=nm -DOBJECT=runtime_host.o -DOUTPUT=runtime_rt.syms -P rename_symbols.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} -P ${OBJECT} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${OBJECT} failed (${status})")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(renames "")
set(seen "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  if(name MATCHES "^__(asan|ubsan|sanitizer|gcov)_" OR name IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${name}")
  string(APPEND renames "${name} rt_${name}\n")
endforeach()
file(WRITE ${OUTPUT} "${renames}")
