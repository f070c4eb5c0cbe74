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
