# qv_qorvath_test(NAME <name> DATA_ROOT <dir> EXPECT_RC <n> [EXPECT_OUTPUT <regex>]
#                 [SCENARIOS <file>...] [ARGS <option>...])
# Adds a ctest test that runs the real qorvath binary through run_qorvath.cmake.
function(qv_qorvath_test)
  cmake_parse_arguments(T "" "NAME;DATA_ROOT;EXPECT_RC;EXPECT_OUTPUT" "SCENARIOS;ARGS" ${ARGN})
  string(REPLACE ";" "|" scenarios "${T_SCENARIOS}")
  string(REPLACE ";" "|" args "${T_ARGS}")
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND}
      -DQORVATH=$<TARGET_FILE:qorvath>
      -DDATA_ROOT=${T_DATA_ROOT}
      -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-data
      "-DSCENARIOS=${scenarios}"
      "-DARGS=${args}"
      -DEXPECT_RC=${T_EXPECT_RC}
      "-DEXPECT_OUTPUT=${T_EXPECT_OUTPUT}"
      -P ${CMAKE_SOURCE_DIR}/tests/cmake/run_qorvath.cmake)
endfunction()
