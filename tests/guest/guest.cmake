# plimb_add_guest_test(SYSTEM ADAPTER LIBRARY PROGRAM_TARGET
#                      DEFINITIONS def... PROPERTIES prop...)
# Builds tests/guest/guest_test.cpp with ADAPTER, what the tests need to
# know of SYSTEM, linked with LIBRARY, its loader's conventions, as the
# program SYSTEM_test; its cases are ctest tests named SYSTEM.*, with
# the label SYSTEM and the PROPERTIES.  PROGRAM_TARGET, when not "",
# makes the program first.
function(plimb_add_guest_test system adapter library program_target)
  cmake_parse_arguments(PARSE_ARGV 4 guest "" "" "DEFINITIONS;PROPERTIES")
  add_executable(${system}_test ${PROJECT_SOURCE_DIR}/tests/guest/guest_test.cpp ${adapter})
  target_include_directories(${system}_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/guest)
  target_link_libraries(${system}_test PRIVATE ${library} listing_cases GTest::gtest_main)
  target_compile_definitions(${system}_test PRIVATE ${guest_DEFINITIONS})
  if(program_target)
    add_dependencies(${system}_test ${program_target})
  endif()
  gtest_discover_tests(${system}_test TEST_PREFIX ${system}. PROPERTIES
    LABELS ${system} TIMEOUT 60 ${guest_PROPERTIES})
endfunction()
