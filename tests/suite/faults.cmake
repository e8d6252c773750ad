# Runs the program FAULTS (faults.cpp) once for each way its second class can fail, and passes
# only when every run ended soon, unsuccessfully, naming the test that was running. A test
# program that prints stack traces forever after a crash makes a run reach the time limit.
#   cmake -DFAULTS=<program> -P faults.cmake
cmake_minimum_required(VERSION 3.25)

# fault | QtTest options | what the output must say...
set(cases
  "segmentation fault||Crashed with signal 11 in TestFaults::occurs(segmentation fault)"
  "stack overflow||Crashed with signal 11 in TestFaults::occurs(stack overflow)"
  "abort||Crashed with signal 6 in TestFaults::occurs(abort)"
  "terminate|-nocrashhandler|Crashed with signal 15 in TestFaults::occurs(terminate)"
  "endless||QFATAL : TestFaults::occurs(endless) Test function timed out|Crashed with signal 6 in TestFaults::occurs(endless)")

set(ENV{QTEST_FUNCTION_TIMEOUT} 1000)
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 fault)
  list(GET fields 1 options)
  list(SUBLIST fields 2 -1 expectations)
  set(ENV{QUILLET_FAULT} "${fault}")
  string(TIMESTAMP start "%s")
  execute_process(COMMAND "${FAULTS}" ${options} TIMEOUT 30
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(TIMESTAMP end "%s")
  math(EXPR seconds "${end} - ${start}")
  set(problem "")
  if(result MATCHES "timeout")
    set(problem "still running after ${seconds} s")
  elseif(result STREQUAL "0")
    set(problem "ended successfully")
  elseif(NOT output MATCHES "PASS   : TestPasses::passes\\(\\)")
    set(problem "the first class did not pass")
  else()
    foreach(expected IN LISTS expectations)
      string(FIND "${output}" "${expected}" at)
      if(at EQUAL -1)
        set(problem "the output does not say \"${expected}\"")
      endif()
    endforeach()
  endif()
  if(problem)
    message("FAIL ${fault}: ${problem} (result: ${result})\n${output}")
    math(EXPR failures "${failures} + 1")
  else()
    message("PASS ${fault}: ended in ${seconds} s with \"${result}\"")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} run(s) did not end as they should")
endif()
