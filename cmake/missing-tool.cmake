# plimb_missing_tool(REASON WHAT HINT)
# Says that a tool is missing which the WHAT tests (or programs) need,
# REASON saying which and why.  CI must build and test everything, so
# there the configure stops; elsewhere it warns, with HINT on where to
# get the tool, and the tests that need it are skipped with REASON.
function(plimb_missing_tool reason what hint)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${reason} (CI=true: the ${what} tests must run; ${hint})")
  endif()
  message(WARNING "${reason}; its tests will be skipped. ${hint}")
endfunction()

# plimb_optional_tool(REASON HINT)
# Says that a tool is missing which no Debian package gives, so that no
# machine of the project's can be made to have it: its tests are
# skipped with REASON, under CI too.
function(plimb_optional_tool reason hint)
  message(WARNING "${reason}; its tests will be skipped. ${hint}")
endfunction()

# plimb_check_cross_tools(WHAT HINT COMPILER_MISSING RUNNER_MISSING)
# The tools of a sub-build: COMPILER_MISSING says why the WHAT programs
# cannot be built, RUNNER_MISSING why they cannot be run here, each ""
# when nothing is missing.  A release (PLIMB_RELEASE) packs the
# programs, so there a missing compiler stops the configure; otherwise
# each is reported by plimb_missing_tool, the runner only where there
# are tests to run.
function(plimb_check_cross_tools what hint compiler_missing runner_missing)
  if(PLIMB_RELEASE AND compiler_missing)
    message(FATAL_ERROR "${compiler_missing}: the release archives need the "
            "${what} programs. ${hint}")
  endif()
  if(compiler_missing)
    plimb_missing_tool("${compiler_missing}" "${what}" "${hint}")
  endif()
  if(BUILD_TESTING AND runner_missing)
    plimb_missing_tool("${runner_missing}" "${what}" "${hint}")
  endif()
endfunction()

# plimb_skipped_test(NAME REASON [LABEL...])
# A test that cannot run here, registered all the same: it gives REASON
# and is reported as skipped (exit 77), so that no run passes it over in
# silence.
function(plimb_skipped_test name reason)
  # The reason is the shell's argument, not its script, so that any
  # character of it is printed as it stands.
  add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit 77" sh "${reason}")
  set_tests_properties(${name} PROPERTIES LABELS "${ARGN}" SKIP_RETURN_CODE 77)
endfunction()
