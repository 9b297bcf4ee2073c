# One CTest entry per test case. When CTest starts, each test program that is newer than its list
# of cases is asked for them again; CTest then runs every case as an entry of its own, so a failure
# names its case and cases run in parallel.
#
#   pellumo_discover_tests(<target> KIND gtest|qttest PREFIX <prefix> [ARGUMENTS <args>]
#                          [ENVIRONMENT <list>] [TIMEOUT <seconds>])
#
# A GoogleTest case runs as "<program> --gtest_filter=<Suite>.<case>"; a Qt Test function as
# "<program> <function>", which also runs every row of the function's data table. ARGUMENTS come
# first on every command line, the listing's too (a runner of several programs: which one). (CMake's own
# gtest_discover_tests cannot give its tests an environment of several variables.)

set(_pellumo_discovery_script ${CMAKE_CURRENT_LIST_DIR}/TestDiscoveryScript.cmake)

function(pellumo_discover_tests target)
  cmake_parse_arguments(arg "" "KIND;PREFIX;TIMEOUT" "ENVIRONMENT;ARGUMENTS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}_${arg_PREFIX}" stem)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${stem}cases.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${stem}include.cmake)
  # The lists go to the script as one argument each, their entries joined by "|".
  string(REPLACE ";" "|" environment "${arg_ENVIRONMENT}")
  string(REPLACE ";" "|" arguments "${arg_ARGUMENTS}")
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(cases \"${list_file}\")
if(NOT EXISTS \"\${program}\")
  add_test(\"${arg_PREFIX}NOT_BUILT\" \"\${program}\")
  return()
endif()
if(NOT EXISTS \"\${cases}\" OR \"\${program}\" IS_NEWER_THAN \"\${cases}\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DPROGRAM=\${program}\" \"-DKIND=${arg_KIND}\"
                          \"-DPREFIX=${arg_PREFIX}\" \"-DTIMEOUT=${arg_TIMEOUT}\"
                          \"-DENVIRONMENT=${environment}\" \"-DARGUMENTS=${arguments}\"
                          \"-DOUTPUT=\${cases}\"
                          -P \"${_pellumo_discovery_script}\"
                  RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    file(REMOVE \"\${cases}\")
    add_test(\"${arg_PREFIX}NOT_LISTED\" \"\${program}\")
    return()
  endif()
endif()
include(\"\${cases}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
