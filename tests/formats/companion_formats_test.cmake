# The companion on analysers' and models' files: what it reads of them, and
# how it tells a table it cannot place. TOOL, EMULATOR, FIXTURES, WORK as for
# the Touchstone companion test.

file(MAKE_DIRECTORY "${WORK}")
include(${CMAKE_CURRENT_LIST_DIR}/../touchstone/companion_tool.cmake)


# R and X come back as the analyser wrote them.
run_tool(0 --columns mhz,r,x ${FIXTURES}/antscope-mhz.csv)
expect_match("${out}" "^13\\.8[0-9]*\t50\\.(5|50000000[0-9]*|4999999[0-9]*)\t-12\\.(25|2500000[0-9]*|2499999[0-9]*)\n14(\\.0000000[0-9]*)?\t47\\.(75|7500000[0-9]*|7499999[0-9]*)\t0?\\.(5|50000000[0-9]*|4999999[0-9]*)\n")

run_tool(0 --columns mhz,r,x ${FIXTURES}/dipole-20m.out)
expect_match("${out}" "^13\\.8[0-9]*\t70\\.04(1|0999999[0-9]*|1000000[0-9]*)\t-31\\.(399|3989999[0-9]*|3990000[0-9]*)\n")

# The points before a row cut short are printed, then the error names its line.
run_tool(1 ${FIXTURES}/antscope-ghz-cut.csv)
expect_match("${out}" "^13\\.(8|7999999)[0-9]*\t[0-9.]+\n14(\\.0*[0-9]*)?\t1\n$")
expect_same("${err}" "The line has 2 columns, but the table reads X from column 3 (line 4 of antscope-ghz-cut.csv)\n")

run_tool(1 ${FIXTURES}/table-swr.csv)
expect_same("${err}" "No frequency column found: the columns of this table are not known (line 1 of table-swr.csv); name them with --table\n")

# SWR alone: VSWR and return loss, nothing that needs the phase; the SWR of 25
# and the one below 1 are left out as the window leaves them out.
run_tool(0 --table "f=1:MHz,swr=2" --columns mhz,vswr,r,x ${FIXTURES}/table-swr.csv)
expect_match("${out}" "^3\\.5\t2\\.(5|50000000[0-9]*|4999999[0-9]*)\t-\t-\n3\\.6[0-9]*\t1\\.(2|20000000[0-9]*|1999999[0-9]*)\t-\t-\n$")
run_tool(1 --table "f=1:MHz,swr=2" --z0 75 ${FIXTURES}/table-swr.csv)
expect_match("${err}" "table-swr\\.csv\" holds SWR alone: --line and --z0 need the phase\n$")
run_tool(1 --table "f=1:MHz,swr=2" --tdr ${FIXTURES}/table-swr.csv)
expect_match("${err}" "table-swr\\.csv\" holds SWR alone: --tdr needs the phase\n$")

run_tool(2 --table "f=1:MHz,r=2" ${FIXTURES}/table-tab.txt)
expect_match("${err}" "^touchstone-vswr: --table: r= and x= go together\n")

run_tool(0 --columns mhz,vswr,re ${FIXTURES}/db-only.cti)
expect_match("${out}" "^3\\.5\t1\\.2[0-9]*\t-\n3\\.6[0-9]*\t(2|2\\.0000000[0-9]*|1\\.9999999[0-9]*)\t-\n$")
