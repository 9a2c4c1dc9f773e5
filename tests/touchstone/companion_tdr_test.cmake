# touchstone-vswr --tdr and --tdr-peaks on cable sweeps SWEEP writes from the
# line equations. WORK is a folder the test may fill.

include(${CMAKE_CURRENT_LIST_DIR}/companion_tool.cmake)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(write_cable name first step count metres end)
  execute_process(COMMAND ${EMULATOR} ${SWEEP} ${WORK}/${name}.s1p ${first} ${step} ${count} ${metres} ${end}
    RESULT_VARIABLE exit_code)
  if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "could not write ${name}.s1p")
  endif()
endfunction()

# 12 m of coax open at the end, 1 ... 400 MHz: low-pass, 0.25 m resolution.
write_cable(open 1 1 400 12 open)
# 12 m into 75 ohm from 50 MHz: band-pass.
write_cable(band 50 1 401 12 75)
# Shorted after 7 m, from 0.05 MHz in steps of 0.9995: read onto the grid.
write_cable(short 0.05 0.9995 401 7 short)

set(number "-?[0-9.]+(e[-+][0-9]+)?")

# One line per sample: 400 points and 0 Hz, padded to 4096; ns, metres,
# impulse, step, ohms. The first eighth lies before 0: 512 lines.
run_tool(0 --tdr open.s1p)
string(REGEX MATCHALL "[^\n]*\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 4096)
  message(FATAL_ERROR "--tdr printed ${count} lines, not 4096")
endif()
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^${number}\t${number}\t${number}\t${number}\t(${number}|-)\n$")
    message(FATAL_ERROR "not a sample line: \"${line}\"")
  endif()
endforeach()
list(GET lines 512 zero)
expect_match("${zero}" "^-?0\t-?0\t")
list(GET lines 511 before)
expect_match("${before}" "^-[0-9]")
# 100 ns along the line, half way to the end: 50 ohm.
list(GET lines 921 middle)
expect_match("${middle}" "^99\\.8[0-9]*\t9\\.8[0-9]*\t${number}\t${number}\t(49\\.[5-9]|50\\.[0-4])[0-9]*\n$")

# The open: the largest peak, at 12 m within the resolution, reading about 1.
run_tool(0 --tdr-peaks 1 open.s1p)
expect_match("${out}" "^(11\\.[89]|12\\.[01])[0-9]*\t(0\\.9[7-9]|1\\.0[0-3])[0-9]*\n$")
# In feet, and with another velocity factor: the same time, farther.
run_tool(0 --tdr-peaks 1 --feet open.s1p)
expect_match("${out}" "^3(8\\.[89]|9\\.[0-6])[0-9]*\t")
run_tool(0 --tdr-peaks 1 --vf 0.99 open.s1p)
expect_match("${out}" "^1(7\\.[89]|8\\.[01])[0-9]*\t")
# The first --line's velocity factor when none is given: LMR-400's 0.85
# (a line of no length changes nothing else).
run_tool(0 --tdr-peaks 1 --line LMR-400,0 open.s1p)
expect_match("${out}" "^15\\.[2-6][0-9]*\t")
# Sorted by distance; a rectangular window's side lobes are peaks too.
run_tool(0 --tdr-peaks 3 --window rect open.s1p)
expect_match("${out}" "^(11\\.[0-9]+)\t-${number}\n(11\\.[89]|12\\.[01])[0-9]*\t(0\\.9|1\\.0)[0-9]*\n(12\\.[0-9]+)\t-${number}\n$")

# The short, read onto the grid: the peak below zero.
run_tool(0 --tdr-peaks 1 short.s1p)
expect_match("${out}" "^(6\\.[89]|7\\.[01])[0-9]*\t-(0\\.9[7-9]|1\\.0[0-3])[0-9]*\n$")

# Band-pass: the size only, no step or ohms; the 75-ohm end at 12 m.
run_tool(0 --tdr band.s1p)
expect_match("${out}" "^${number}\t${number}\t[0-9.e-]+\t-\t-\n")
run_tool(0 --tdr-peaks 1 band.s1p)
expect_match("${out}" "^(11\\.[89]|12\\.[01])[0-9]*\t0\\.(19|20)[0-9]*\n$")
run_tool(0 --tdr-peaks 1 --mode bandpass open.s1p)
expect_match("${out}" "^(11\\.[89]|12\\.[01])[0-9]*\t(0\\.9|1\\.0)[0-9]*\n$")

# What the transform refuses: a message naming the file, exit 1.
run_tool(1 --tdr --mode lowpass band.s1p)
expect_same("${out}" "")
expect_match("${err}" "^band\\.s1p: a low-pass transform needs a sweep from near 0 Hz")
file(WRITE "${WORK}/two.s1p" "# MHz S RI R 50\n1 0.1 0\n2 0.2 0\n")
run_tool(1 --tdr two.s1p)
expect_match("${err}" "two\\.s1p: a time-domain transform needs at least 3 points; this sweep has 2")
file(WRITE "${WORK}/uneven.s1p" "# MHz S RI R 50\n1 0.1 0\n2 0.2 0\n4 0.2 0\n8 0.1 0\n")
run_tool(1 --tdr-peaks 2 uneven.s1p)
expect_match("${err}" "equal frequency steps")
file(WRITE "${WORK}/twice.s1p" "# MHz S RI R 50\n1 0.1 0\n2 0.2 0\n2 0.2 0\n3 0.1 0\n")
run_tool(1 --tdr twice.s1p)
expect_match("${err}" "two points at 2 MHz")

run_tool(2 --tdr-peaks 0 open.s1p)
expect_match("${err}" "--tdr-peaks needs a whole number of peaks")
run_tool(2 --tdr --vf 1.5 open.s1p)
expect_match("${err}" "--vf \"1\\.5\": the velocity factor must be")
run_tool(2 --tdr --window kaiser:x open.s1p)
expect_match("${err}" "--window \"kaiser:x\"")
run_tool(2 --tdr --mode fast open.s1p)
expect_match("${err}" "--mode \"fast\"")
run_tool(2 --feet --summary open.s1p)
expect_match("${err}" "--feet needs --tdr or --tdr-peaks")
run_tool(2 --tdr open.s1p band.s1p)
