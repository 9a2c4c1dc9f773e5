# touchstone-vswr --match: every printed network, applied to the load by
# CHECK on its own, gives the target resistance; and the messages.
# WORK is a folder the test may fill.

include(${CMAKE_CURRENT_LIST_DIR}/companion_tool.cmake)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Three points, S11 at 7.1 MHz as given.
function(write_load name re im)
  file(WRITE "${WORK}/${name}.s1p" "# MHz S RI R 50\n7.0 0.1 0.1\n7.1 ${re} ${im}\n7.2 0.1 0.1\n")
endfunction()

# Runs --match on the file NAME (extra options after it) and checks the
# networks against the load REFERENCE (1 + G) / (1 - G) and target R0.
function(expect_networks name reference re im r0)
  run_tool(0 --match 7.1 ${ARGN} ${name}.s1p)
  file(WRITE "${WORK}/${name}.out" "${out}")
  execute_process(COMMAND ${EMULATOR} ${CHECK} ${reference} ${re} ${im} 7.1 ${r0} ${WORK}/${name}.out
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE check_out ERROR_VARIABLE check_err)
  if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "--match 7.1 ${ARGN} ${name}.s1p:\n${out}\n${check_out}${check_err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# R >> R0 (2000 ohm) and R << R0 (0.25 + j1.25 ohm), reactive loads either
# side of the resistance circle, and one against another target.
write_load(high 0.951219512195122 0)
write_load(low -0.99 0.05)
write_load(reactive 0.3 0.6)
write_load(capacitive 0.2 -0.7)
write_load(resistive -0.8 0)
foreach(load "high;0.951219512195122;0" "low;-0.99;0.05" "reactive;0.3;0.6" "capacitive;0.2;-0.7" "resistive;-0.8;0")
  list(GET load 0 name)
  list(GET load 1 re)
  list(GET load 2 im)
  expect_networks(${name} 50 ${re} ${im} 50)
endforeach()
expect_networks(reactive 50 0.3 0.6 75 --z0 75)
expect_networks(low 50 -0.99 0.05 600 --z0 600)
expect_networks(reactive 50 0.3 0.6 0.001 --z0 0.001)

# Only shunt-first turns 2000 ohm into 50; only series-first 5.6 ohm; values
# are the shortest text that reads back, never 17 digits.
run_tool(0 --match 7.1 high.s1p)
expect_match("${out}" "^shunt-first\t[LC]\t[0-9.e-]+\t[LC]\t[0-9.e-]+\nshunt-first\t[LC]\t[0-9.e-]+\t[LC]\t[0-9.e-]+\n$")
run_tool(0 --match 7.1 resistive.s1p)
expect_match("${out}" "^series-first\t[^\n]*\nseries-first\t[^\n]*\n$")

# Between points: S11 straight between 7.0 and 7.2, (0.3, 0.2) at 7.1.
file(WRITE "${WORK}/between.s1p" "# MHz S RI R 50\n7.0 0.2 0.4\n7.2 0.4 0.0\n")
expect_networks(between 50 0.3 0.2 50)

# Through a line: the same networks as for the points the line gives.
run_tool(0 --columns mhz,re,im --all --line RG-58C/U,3 reactive.s1p)
string(REPLACE "\t" " " through "${out}")
file(WRITE "${WORK}/through.s1p" "# MHz S RI R 50\n${through}")
run_tool(0 --match 7.1 through.s1p)
set(expected "${out}")
run_tool(0 --match 7.1 --line RG-58C/U,3 reactive.s1p)
expect_same("${out}" "${expected}")

# A lone series capacitor matches 50 + j30 (S11 = 0.0825... + j0.2752...
# written as Z): the element alone on its line.
file(WRITE "${WORK}/series.s1p" "# MHz Z RI R 50\n7.0 1 0.6\n7.1 1 0.6\n7.2 1 0.6\n")
run_tool(0 --match 7.1 series.s1p)
expect_match("${out}" "(^|\n)series-first\tC\t[0-9.e-]+\n")

# Needs nothing: at R0, and 75 ohm against --z0 75.
write_load(matched 0 0)
run_tool(0 --match 7.1 matched.s1p)
expect_same("${out}" "matched\n")
write_load(seventy-five 0.2 0)
run_tool(0 --match 7.1 --z0 75 seventy-five.s1p)
expect_same("${out}" "matched\n")

# No match, said so, exit 1 and nothing on standard output.
write_load(reactance 0.6 0.8)
run_tool(1 --match 7.1 reactance.s1p)
expect_same("${out}" "")
expect_match("${err}" "no L-network matches reactance\\.s1p at 7\\.1 MHz: the load has no resistance")
write_load(open 1 0)
run_tool(1 --match 7.1 open.s1p)
expect_match("${err}" "the load of open\\.s1p at 7\\.1 MHz has no finite impedance")
run_tool(1 --match 7.25 open.s1p)
expect_match("${err}" "open\\.s1p does not reach 7\\.25 MHz")
# A file that cannot be read says only that.
run_tool(1 --match 7.1 missing.s1p)
expect_match("${err}" "missing\\.s1p")
if(err MATCHES "does not reach")
  message(FATAL_ERROR "a missing file reported as not reaching:\n${err}")
endif()

run_tool(2 --match x matched.s1p)
expect_match("${err}" "--match needs a frequency in MHz above 0")
run_tool(2 --match -7 matched.s1p)
run_tool(2 --match 7.1 matched.s1p high.s1p)
run_tool(2 --match 7.1 --summary matched.s1p)
