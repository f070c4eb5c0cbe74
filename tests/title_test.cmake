# A title given at the configure reaches every program: the programs
# alone (no tests) are built in WORK with PLIMB_TITLE set, and each of
# PROGRAMS (paths in WORK) must hold that title's banner.  Run by ctest as
#   cmake -DSOURCE_DIR=<plimb> -DWORK=<scratch folder> -DOPTIONS=<-D...,...>
#         -DPROGRAMS=<path,...> -DVERSION=<the project's> -P title_test.cmake
set(title "Board List")
string(REPLACE "." "\\." version "${VERSION}")
string(REPLACE "," ";" OPTIONS "${OPTIONS}")
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
file(REMOVE_RECURSE ${WORK})

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -DBUILD_TESTING=OFF ${OPTIONS}
          "-DPLIMB_TITLE=${title}"
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the configure with PLIMB_TITLE=${title} failed:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} -j4
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the build with PLIMB_TITLE=${title} failed:\n${log}")
endif()

foreach(program ${PROGRAMS})
  file(STRINGS ${WORK}/${program} banner REGEX "^${title}, ${version}, \\(c\\) ")
  if(NOT banner)
    message(SEND_ERROR "${program} was built without the banner of PLIMB_TITLE=${title}, version ${VERSION}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
