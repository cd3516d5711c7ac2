# Plays every step file of tests/scenarios/screenshots in one UI language through the real
# qorvath binary, drawn offscreen, each in a fresh data folder, and checks that each screenshot a
# step file names is written and is not blank. Arguments (-D):
#   QORVATH     the binary
#   SHOT_CHECK  the checker (tests/app/screenshots/shot_check.cpp)
#   DATA_ROOT   the data root the scenes come from (QORVATH_DATA)
#   STEPS_DIR   the folder of step files, read when the test runs
#   LANGUAGE    ar, en, id or ur
#   WORK_DIR    this test's own folder, emptied first
# As scripts/screenshots does, the language is set by a `pref-set L int N` line put before the
# steps, so the step files stay the same for all four languages. A step file whose pictures do
# not depend on the language may say so with a line "# languages: en" (it runs only in those),
# and one that waits long in game time may ask for longer frames, "# frame time: 0.1". The Haram
# has no crowd in a step file unless it asks for one, "# crowd: 35000": the other pictures are
# of panels, and walking them through a crowd would only slow them down.
set(_languages ar en id ur)
list(FIND _languages "${LANGUAGE}" _index)
if(_index LESS 0)
  message(FATAL_ERROR "LANGUAGE must be one of ${_languages}, not '${LANGUAGE}'")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QORVATH_DATA} "${DATA_ROOT}")
set(ENV{SDL_VIDEODRIVER} "offscreen")
set(ENV{SDL_AUDIODRIVER} "dummy")
# The GL driver keeps its allocations until the process ends; in the sanitizer build they would
# read as leaks of the program. Address and undefined-behaviour checks stay on, and the headless
# scenario tests still check the same scenes for leaks.
if(NOT "$ENV{ASAN_OPTIONS}" MATCHES "detect_leaks")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0:$ENV{ASAN_OPTIONS}")
endif()

file(GLOB _steps "${STEPS_DIR}/*.scenario")
list(SORT _steps)
if(NOT _steps)
  message(FATAL_ERROR "no step files in ${STEPS_DIR}")
endif()

set(_failures "")
set(_checked 0)
foreach(_step IN LISTS _steps)
  get_filename_component(_name "${_step}" NAME_WE)
  set(_data "${WORK_DIR}/${_name}")
  set(_scenario "${WORK_DIR}/${_name}.scenario")
  file(READ "${_step}" _text)
  if(_text MATCHES "(^|\n)# languages:([^\n]*)")
    if(NOT " ${CMAKE_MATCH_2} " MATCHES " ${LANGUAGE} ")
      continue()
    endif()
  endif()
  set(_options "")
  if(_text MATCHES "(^|\n)# frame time: ([0-9.]+)")
    set(_options --frame-time "${CMAKE_MATCH_2}")
  endif()
  if(_text MATCHES "(^|\n)# crowd: ([0-9]+)")
    list(APPEND _options --crowd "${CMAKE_MATCH_2}")
  else()
    list(APPEND _options --crowd 0)
  endif()
  file(WRITE "${_scenario}" "pref-set L int ${_index}\n${_text}")

  execute_process(COMMAND "${QORVATH}" --scenario "${_scenario}" --data-dir "${_data}" ${_options}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    string(APPEND _failures "${_name}: qorvath exited ${_rc}\n${_err}\n")
    continue()
  endif()

  # The screenshots the step file asks for, relative to its data folder.
  set(_shots "")
  string(REGEX MATCHALL "(^|\n)[ \t]*screenshot[ \t]+[^ \t\n]+" _lines "${_text}")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^\n?[ \t]*screenshot[ \t]+" "" _file "${_line}")
    if(EXISTS "${_data}/${_file}")
      list(APPEND _shots "${_data}/${_file}")
    else()
      string(APPEND _failures "${_name}: ${_file} was not written\n")
    endif()
  endforeach()
  if(NOT _lines)
    string(APPEND _failures "${_name}: the step file takes no screenshot\n")
  endif()
  if(_shots)
    list(LENGTH _shots _count)
    math(EXPR _checked "${_checked} + ${_count}")
    execute_process(COMMAND "${SHOT_CHECK}" ${_shots} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
    message(STATUS "${_out}")
    if(NOT _rc STREQUAL "0")
      string(APPEND _failures "${_name}:\n${_err}")
    endif()
  endif()
endforeach()

if(_failures)
  message(FATAL_ERROR "${LANGUAGE}: screenshots missing or blank (kept in ${WORK_DIR}):\n${_failures}")
endif()
message(STATUS "${LANGUAGE}: ${_checked} screenshots written and drawn")
file(REMOVE_RECURSE "${WORK_DIR}")
