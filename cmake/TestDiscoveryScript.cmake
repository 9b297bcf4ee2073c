# Run when CTest starts (see TestDiscovery.cmake): asks a test program for its cases and writes
# one add_test per case to OUTPUT. PROGRAM, KIND (gtest or qttest), PREFIX, ENVIRONMENT (a list of
# NAME=VALUE joined by "|", also used for the listing run), ARGUMENTS (joined by "|", the first
# arguments of every run) and TIMEOUT come from the command line.

string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
string(REPLACE "|" ";" ARGUMENTS "${ARGUMENTS}")

foreach(assignment IN LISTS ENVIRONMENT)
  string(FIND "${assignment}" "=" at)
  string(SUBSTRING "${assignment}" 0 ${at} name)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${assignment}" ${after} -1 value)
  set(ENV{${name}} "${value}")
endforeach()

if(KIND STREQUAL "gtest")
  set(list_argument --gtest_list_tests)
else()
  set(list_argument -functions)
endif()
execute_process(COMMAND "${PROGRAM}" ${ARGUMENTS} ${list_argument}
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${list_argument} failed (${status}):\n${errors}")
endif()

set(cases "")
string(REPLACE "\n" ";" lines "${listing}")
if(KIND STREQUAL "gtest")
  # "Suite." lines, each followed by "  case" lines; "  # GetParam() = …" comments follow names.
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+\\.) *$")
      set(suite ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  +([^ ]+) *$" AND suite)
      # A parameterised test ("case/0", "case/name") is one entry that runs its whole table of
      # values, as a Qt Test function runs all its data rows: one program start per table.
      set(case ${CMAKE_MATCH_1})
      if(case MATCHES "^(.+)/[^/]+$")
        set(case "${CMAKE_MATCH_1}/*")
      endif()
      list(APPEND cases "${suite}${case}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES cases)
else()
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
      list(APPEND cases ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
if(NOT cases)
  message(FATAL_ERROR "${PROGRAM} ${list_argument} listed no test case:\n${listing}")
endif()

set(script "")
foreach(case IN LISTS cases)
  set(arguments "")
  foreach(argument IN LISTS ARGUMENTS)
    string(APPEND arguments " \"${argument}\"")
  endforeach()
  if(KIND STREQUAL "gtest")
    string(APPEND arguments " \"--gtest_filter=${case}\"")
  else()
    string(APPEND arguments " \"${case}\"")
  endif()
  string(REPLACE "/*" "" name "${PREFIX}${case}")
  string(APPEND script
    "add_test(\"${name}\" \"${PROGRAM}\"${arguments})\n"
    "set_tests_properties(\"${name}\" PROPERTIES ENVIRONMENT \"${ENVIRONMENT}\"")
  if(TIMEOUT)
    string(APPEND script " TIMEOUT ${TIMEOUT}")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
