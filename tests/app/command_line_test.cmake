# Runs vswr-compare as a shell user would for the answers it gives without a
# window: text on the right stream and the exit code. EMULATOR, when set, runs
# a Windows build (its CR LF line ends reach us as LF: CMake reads them so).

include(${CMAKE_CURRENT_LIST_DIR}/../output_checks.cmake)

function(run_program expected_exit)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit_code STREQUAL expected_exit)
    message(FATAL_ERROR "vswr-compare ${ARGN}: exit ${exit_code}, expected ${expected_exit}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# No display: these answers must not need one.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
set(ENV{QT_QPA_PLATFORM} xcb)

run_program(0 --help)
expect_match("${out}" "^Usage: vswr-compare \\[FILE\\.\\.\\.\\]\n")
expect_match("${err}" "^$")

run_program(0 "my file.s1p" --version)
expect_match("${out}" "^vswr-compare ${VERSION}\n$")

run_program(2 --frobnicate "my file.s1p")
expect_match("${out}" "^$")
expect_match("${err}" "^vswr-compare: unknown option \"--frobnicate\"\n\nUsage: vswr-compare")
