# What the companion's tests share: TOOL run through EMULATOR (when set) as a
# user runs it, in the folder WORK, and the checks of its output.

include(${CMAKE_CURRENT_LIST_DIR}/../output_checks.cmake)

function(run_tool expected_exit)
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit_code STREQUAL expected_exit)
    message(FATAL_ERROR "touchstone-vswr ${ARGN}: exit ${exit_code}, expected ${expected_exit}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
