# Runs the real qorvath binary and checks its exit status and what it prints. Arguments (-D):
#   QORVATH        the binary
#   DATA_ROOT      the data root it reads scenes from (QORVATH_DATA)
#   DATA_DIR       the persistent data folder, emptied first
#   SCENARIOS      '|'-separated scenario files, played in order in the one data folder (the same
#                  installation run again); every run but the last must pass
#   ARGS           '|'-separated options for a single run without a scenario, or added to each
#                  scenario run
#   EXPECT_RC      the exit status of the last run
#   EXPECT_OUTPUT  a regular expression that the last run's stderr must match (optional)
# A '|' stands between items because a ';' would split the test's command line.
string(REPLACE "|" ";" SCENARIOS "${SCENARIOS}")
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE "${DATA_DIR}")
set(ENV{QORVATH_DATA} "${DATA_ROOT}")
set(ENV{SDL_AUDIODRIVER} "dummy")

set(runs)
string(REPLACE ";" "|" _extra "${ARGS}")
foreach(scenario IN LISTS SCENARIOS)
  if(_extra STREQUAL "")
    list(APPEND runs "--headless|--scenario|${scenario}")
  else()
    list(APPEND runs "--headless|--scenario|${scenario}|${_extra}")
  endif()
endforeach()
if(NOT runs)
  string(REPLACE ";" "|" single "${ARGS}")
  list(APPEND runs "${single}")
endif()

list(LENGTH runs count)
set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  string(REPLACE "|" ";" run_args "${run}")
  execute_process(
    COMMAND "${QORVATH}" ${run_args} --data-dir "${DATA_DIR}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(want 0)
  if(index EQUAL count)
    set(want ${EXPECT_RC})
  endif()
  if(NOT "${rc}" STREQUAL "${want}")
    message(FATAL_ERROR "qorvath ${run_args} exited ${rc}, expected ${want}\n${out}\n${err}")
  endif()
endforeach()
if(DEFINED EXPECT_OUTPUT AND NOT EXPECT_OUTPUT STREQUAL "" AND NOT err MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "qorvath printed:\n${err}\nwhich does not match: ${EXPECT_OUTPUT}")
endif()
