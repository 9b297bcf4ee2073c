# One CTest entry per test case: after each build a test program lists its cases, and CTest reads
# the list when it runs. A failure then names its case, and cases run in parallel.
#
#   pellumo_discover_tests(<target> KIND gtest|qttest PREFIX <prefix>
#                          [ENVIRONMENT <list>] [TIMEOUT <seconds>])
#
# A GoogleTest case runs as "<program> --gtest_filter=<Suite>.<case>"; a Qt Test function as
# "<program> <function>", which also runs every row of the function's data table. (CMake's own
# gtest_discover_tests cannot give its tests an environment of several variables.)

set(_pellumo_discovery_script ${CMAKE_CURRENT_LIST_DIR}/TestDiscoveryScript.cmake)

function(pellumo_discover_tests target)
  cmake_parse_arguments(arg "" "KIND;PREFIX;TIMEOUT" "ENVIRONMENT" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  string(REPLACE ";" "\\;" environment "${arg_ENVIRONMENT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "KIND=${arg_KIND}"
            -D "PREFIX=${arg_PREFIX}"
            -D "TIMEOUT=${arg_TIMEOUT}"
            -D "ENVIRONMENT=${environment}"
            -D "OUTPUT=${list_file}"
            -P ${_pellumo_discovery_script}
    BYPRODUCTS ${list_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${arg_PREFIX}NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
