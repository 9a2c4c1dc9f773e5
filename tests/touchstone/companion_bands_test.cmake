# touchstone-vswr --figures --bands PLAN: the band lines follow the plan.
# SAMPLES holds the sample measurements; WORK is a folder the test may fill.

include(${CMAKE_CURRENT_LIST_DIR}/companion_tool.cmake)

set(fan_dipole ${SAMPLES}/fan-dipole-80-40m.s1p)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The band lines alone, each cut after its edges.
function(band_edges)
  string(REGEX MATCHALL "band\t[^\t]+\t[^\t]+\t" edges "${out}")
  set(edges "${edges}" PARENT_SCOPE)
endfunction()

run_tool(0 --figures ${fan_dipole})
set(without_bands "${out}")
run_tool(0 --figures --bands builtin ${fan_dipole})
expect_same("${out}" "${without_bands}")

# 80 m and 40 m end where each region puts them; 60 m is the narrow
# allocation, not the built-in 5.25-5.41.
set(mhz_7_3 "7\\.(3|29999999999999[0-9]*|30000000000000[0-9]*)")
set(mhz_3_8 "3\\.(8|79999999999999[0-9]*|80000000000000[0-9]*)")
set(mhz_3_9 "3\\.(9|89999999999999[0-9]*|90000000000000[0-9]*)")
run_tool(0 --figures --bands r1 ${fan_dipole})
expect_match("${out}" "\nband\t3\\.5\t${mhz_3_8}\t[^\n]*\nband\t5\\.351[0-9]*\t5\\.366[0-9]*\t")
run_tool(0 --figures --bands r2 ${fan_dipole})
expect_match("${out}" "\nband\t3\\.5\t4\t[^\n]*\nband\t5\\.351[0-9]*\t5\\.366[0-9]*\t[^\n]*\nband\t7\t${mhz_7_3}\t")
run_tool(0 --figures --bands r3 ${fan_dipole})
expect_match("${out}" "\nband\t3\\.5\t${mhz_3_9}\t")
run_tool(0 --figures --bands r1 ${SAMPLES}/yagi-2m.s1p)
expect_match("${out}" "\nband\t144\t146\t[^\n]*\n$")
run_tool(0 --figures --bands r2 ${SAMPLES}/yagi-2m.s1p)
expect_match("${out}" "\nband\t144\t148\t[^\n]*\n$")

# A band file: its bands in its own order, also under a name beyond any one
# code page; the lines before the bands are those of any plan.
set(band_file "${WORK}/bånd-ø.txt")
file(WRITE "${band_file}" "# mine\n\n40 m\t7.0\t7.1 # CW\n160 m\t1.8\t2\n80 m\t3.5\t3.6\n")
run_tool(0 --figures --bands "${band_file}" ${fan_dipole})
band_edges()
expect_match("${edges}" "^band\t7\t7\\.(1|0999999999999[0-9]*|1000000000000[0-9]*)\t;band\t3\\.5\t3\\.(6|5999999999999[0-9]*|6000000000000[0-9]*)\t$")
string(REGEX MATCH "^lowest[^\n]*\nwindow2[^\n]*\n" head "${out}")
string(REGEX MATCH "^lowest[^\n]*\nwindow2[^\n]*\n" head_without_bands "${without_bands}")
expect_same("${head}" "${head_without_bands}")

# A band file that cannot be used ends the run before the measurement is read.
file(WRITE "${WORK}/bad.txt" "# mine\n\n80 m\t3.8\t3.5\n")
run_tool(1 --figures --bands ${WORK}/bad.txt ${fan_dipole})
expect_same("${out}" "")
expect_match("${err}" "^touchstone-vswr: --bands: The lower edge 3\\.8 MHz is not below the upper edge 3\\.5 MHz \\(line 3 of bad\\.txt\\)\n$")
run_tool(1 --figures --bands ${WORK}/none.txt ${fan_dipole})
expect_match("${err}" "^touchstone-vswr: --bands: Unable to open file \"[^\n]*none\\.txt\": [^\n]+\n$")
run_tool(1 --figures --bands r4 ${fan_dipole})
expect_match("${err}" "Unable to open file \"r4\"")

run_tool(0 --help)
expect_match("${out}" "--bands PLAN")
run_tool(2 --bands r1 ${fan_dipole})
expect_match("${err}" "--bands needs --figures")
run_tool(2 --summary --bands r1 ${fan_dipole})
run_tool(2 --figures --bands "" ${fan_dipole})
run_tool(2 --figures --bands)
