# A window test passes whatever the user's settings hold: here they hold an
# own band table with a band over every frequency, chosen, both where the
# settings are looked for by default and under XDG_CONFIG_HOME. The test
# compares the window's picture with the one its program writes.

set(home "${WORK}/home")
file(REMOVE_RECURSE "${WORK}")
foreach(config IN ITEMS "${home}/.config" "${WORK}/config")
  file(WRITE "${config}/vswr-compare/vswr-compare.ini"
    "[bands]\nplan=own\nownTable=everything\\t0.000001\\t1000000\\n\n")
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${WORK}/config
    ${TEST_PROGRAM} ${TEST_FUNCTION}
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "Totals: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "with the user's own band table, ${TEST_FUNCTION} failed (exit ${exit_code}):\n${out}\n${err}")
endif()
foreach(config IN ITEMS "${home}/.config" "${WORK}/config")
  file(READ "${config}/vswr-compare/vswr-compare.ini" kept)
  if(NOT kept MATCHES "^\\[bands\\]\nplan=own\n")
    message(FATAL_ERROR "the user's settings were changed:\n${kept}")
  endif()
endforeach()
message(STATUS "the user's settings were never read")
