# The coverage preset's test: the counts cleared, the fast tests run
# (every test of this build but the proofs, which run no C, and the
# tests that configure builds of their own), then tools/check-coverage
# on the shipped C that the host builds.
#   cmake -DBUILD=... -DSOURCE_DIR=... -DPYTHON=... -P coverage_test.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE counts ${BUILD}/*.gcda)
if(counts)
  file(REMOVE ${counts})
endif()
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD} -j8 --output-on-failure
          -LE proof -E "^(coverage|title|source_date)$"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fast tests failed (${status}): their coverage is not measured")
endif()
execute_process(
  COMMAND ${PYTHON} ${SOURCE_DIR}/tools/check-coverage
          --exclude ${SOURCE_DIR}/tests/coverage_exclusions.txt ${SOURCE_DIR} ${BUILD}
          src/*.cpp src/*.h host/*.cpp runtime/src/*.c runtime/dos/*.c runtime/os2/*.c
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a line or branch of the shipped C is not taken by the fast tests")
endif()
