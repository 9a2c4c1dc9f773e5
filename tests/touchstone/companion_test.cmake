# Runs touchstone-vswr as a user would and checks output, messages and exit
# codes. EMULATOR, when set, runs the tool (Wine for a Windows build); WORK is a
# folder the test may fill.

file(MAKE_DIRECTORY "${WORK}")

include(${CMAKE_CURRENT_LIST_DIR}/companion_tool.cmake)

run_tool(0 ${FIXTURES}/hz_ri_lf.s1p)
string(REGEX MATCHALL "[^\n]+" printed "${out}")
list(LENGTH printed count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "expected 5 points, got:\n${out}")
endif()
list(GET printed 0 first)
expect_match("${first}" "^13\\.9(0000000000000+[0-9]*)?\t1\\.576014311052587[0-9]$")
list(GET printed 3 fourth)
expect_match("${fourth}" "^14\\.3[0-9]*\t20$")

set(lf_points "${out}")

# Names in and beyond any one code page, CR LF and UTF-16 text read like the LF file.
set(folder "${WORK}/målinger")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${folder}")
configure_file(${FIXTURES}/hz_ri_crlf.s1p "${folder}/æøå.s1p" COPYONLY)
configure_file(${FIXTURES}/hz_ri_utf16le_bom.s1p "${folder}/антенна-ω.s1p" COPYONLY)
configure_file(${FIXTURES}/glued_comment.s1p "${folder}/æøå-feil.s1p" COPYONLY)
run_tool(0 "${folder}/æøå.s1p")
expect_same("${out}" "${lf_points}")
run_tool(0 "${folder}/антенна-ω.s1p")
expect_same("${out}" "${lf_points}")
run_tool(1 "${folder}/æøå-feil.s1p")
expect_same("${err}" "\"0.05!glued\" is an invalid float (line 3 of æøå-feil.s1p)\n")
run_tool(1 "${folder}/mangler-ø.s1p")
# Under Wine the message has Windows' separators.
string(REPLACE "\\" "/" err_slashes "${err}")
string(FIND "${err_slashes}" "Unable to open file \"${folder}/mangler-ø.s1p\": " at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the message does not name the missing file:\n${err}")
endif()

run_tool(0 --summary ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${out}" "^points=5 first_mhz=13\\.9[0-9]* last_mhz=14\\.35[0-9]* min_vswr=1 max_vswr=20\n$")

run_tool(0 --decimal , --thousands " " ${FIXTURES}/decimal_comma.s1p)
expect_match("${out}" "^14\t1\\.57[0-9]*\n14\\.1[0-9]*\t1\\.57[0-9]*\n$")

run_tool(1 ${FIXTURES}/glued_comment.s1p)
expect_match("${out}" "^1\t1\\.57[0-9]*\n$")
expect_match("${err}" "^\"0\\.05!glued\" is an invalid float \\(line 3 of glued_comment\\.s1p\\)\n$")

# A NUL and an escape sequence in a field are shown, not sent to the terminal.
run_tool(1 ${FIXTURES}/nul_in_field.s1p)
expect_match("${err}" "^\"14000000\\\\0\\\\x1B\\[2J\" is an invalid float \\(line 2 of nul_in_field\\.s1p\\)\n$")

run_tool(1 --summary ${FIXTURES}/glued_comment.s1p)
expect_match("${out}" "^points=1 ")

# Key figures: the points are sorted first, equal minima give the lower
# frequency, window edges are interpolated, and a file that is read only in
# part reports what was read before the error.
set(vswr_1_5 "1\\.(5|49999999999999[0-9]*)")
run_tool(0 --figures ${FIXTURES}/dip_20m_unordered.s1p)
expect_match("${out}" "^lowest\t${vswr_1_5}\t14\\.1\nwindow2\t14\\.0333333333333[0-9]*\t14\\.2333333333333[0-9]*\t0\t0\nband\t14\t14\\.35[0-9]*\t${vswr_1_5}\tno\n$")

run_tool(1 --figures ${FIXTURES}/glued_comment.s1p)
expect_match("${out}" "^lowest\t1\\.57[0-9]*\t1\nwindow2\t1\t1\t1\t1\n$")
expect_match("${err}" "^\"0\\.05!glued\" is an invalid float \\(line 3 of glued_comment\\.s1p\\)\n$")

file(WRITE ${WORK}/no_accepted_point.s1p "# MHz S MA R 50\n14 1 0\n")
run_tool(0 --figures ${WORK}/no_accepted_point.s1p)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "expected no figures for a file without accepted points, got:\n${out}")
endif()

# The sample vertical's dip, as the sample generator's check finds it.
run_tool(0 --figures ${SAMPLES}/vertical-20m.s1p)
expect_match("${out}" "^lowest\t1\\.072[0-9]*\t14\\.145[0-9]*\nwindow2\t13\\.[0-9]+\t14\\.9[0-9]+\t0\t0\nband\t14\t14\\.35[0-9]*\t1\\.072[0-9]*\tyes\n$")

run_tool(1 ${FIXTURES}/no-such-file.s1p)
expect_match("${err}" "^Unable to open file \"[^\n]*no-such-file\\.s1p\": [^()\n]+\n$")

run_tool(0 --help)
expect_match("${out}" "--summary")
expect_match("${out}" "--figures")

run_tool(2)
run_tool(2 --decimal)
run_tool(2 --decimal ab ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 --frobnicate ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 ${FIXTURES}/hz_ri_lf.s1p ${FIXTURES}/mhz_ma.s1p)
run_tool(2 --summary --figures ${FIXTURES}/hz_ri_lf.s1p)

# "--" ends the options, so a FILE may start with "-".
configure_file(${FIXTURES}/hz_ri_lf.s1p "${WORK}/-dipole.s1p" COPYONLY)
run_tool(0 --summary -- -dipole.s1p)
expect_match("${out}" "^points=5 ")
run_tool(2 --summary -dipole.s1p)
expect_match("${err}" "^touchstone-vswr: unknown option -dipole\\.s1p\n")

# A device is refused before it is read, with the reader's own message.
run_tool(1 --summary /dev/null)
string(REPLACE "\\" "/" err_slashes "${err}")
expect_match("${err_slashes}" "^Unable to open file \"/dev/null\": not a regular file\n$")

# Without --columns every fixture prints what it printed before the reader
# kept whole sweeps: the expected files are that program's output. The
# digits are the Linux C library's, so a Windows build is not held to them.
if(NOT EMULATOR)
  foreach(fixture_and_exit
      decimal_comma.s1p:1 dip_20m_unordered.s1p:0 ghz_db.s1p:0 glued_comment.s1p:1 h_parameter.s2p:1
      hz_ri_cr_no_final_end.s1p:0 hz_ri_crlf.s1p:0 hz_ri_lf.s1p:0 hz_ri_utf16be_bom.s1p:0
      hz_ri_utf16le_bom.s1p:0 hz_ri_utf8_bom.s1p:0 mhz_ma.s1p:0 nul_in_field.s1p:1 two_port.s2p:0
      z_version1.s1p:0 z_version2.ts:0)
    string(REPLACE ":" ";" pair "${fixture_and_exit}")
    list(GET pair 0 fixture)
    list(GET pair 1 expected_exit)
    run_tool(${expected_exit} ${FIXTURES}/${fixture})
    file(READ ${EXPECTED}/${fixture}.out expected_out)
    expect_same("${out}" "${expected_out}")
  endforeach()
endif()

# --columns: the plain points again when asked for MHz and VSWR.
run_tool(0 ${FIXTURES}/hz_ri_lf.s1p)
set(plain "${out}")
run_tool(0 --columns mhz,vswr ${FIXTURES}/hz_ri_lf.s1p)
expect_same("${out}" "${plain}")

# Loads with known answers; "-" where there is no finite value. Without
# --all the VSWR rule leaves out the open, the short, the reactance and the
# VSWR of 199.
file(WRITE ${WORK}/loads.s1p "# MHz S RI R 50\n1 0 0\n2 0.5 0\n3 1 0\n4 -1 0\n5 0 1\n6 0.99 0\n")
run_tool(0 --columns mhz,vswr,rl,r,x,absz,phase --all ${WORK}/loads.s1p)
expect_match("${out}" "^1\t1\t-\t50\t0\t50\t-\n2\t3\t6\\.0205999[0-9]*\t150\t0\t150\t0\n3\t-\t0\t-\t-\t-\t0\n4\t-\t0\t0\t0\t0\t(180|179\\.9[0-9]*|180\\.0[0-9]*)\n5\t-\t0\t0\t50\t50\t(90|89\\.9[0-9]*|90\\.0[0-9]*)\n6\t19(9|8\\.9)[0-9.]*\t0\\.087[0-9]*\t99(50|49\\.9)[0-9.]*\t0\t99(50|49\\.9)[0-9.]*\t0\n$")
run_tool(0 --columns re,mhz,im,mhz ${WORK}/loads.s1p)
expect_same("${out}" "0\t1\t0\t1\n0.5\t2\t0\t2\n")

# What an analyser shows, of 50 + j50 and 50 - j50 at 10 MHz, j50 at 20,
# an open and -150 ohm: "-" where a value is infinite or does not apply
# (no L where X < 0, no Q or mismatch loss on or outside the rim).
file(WRITE ${WORK}/analyser.s1p "# MHz S RI R 50\n10 0.2 0.4\n10 0.2 -0.4\n20 0 1\n30 1 0\n40 2 0\n")
set(one "(1|0\\.99999999999999[0-9]*|1\\.0000000000000[0-9]*)")
set(hundred "(100|99\\.9999999999999[0-9]*|100\\.000000000000[0-9]*)")
set(twenty "(20|19\\.999999999999[0-9]*|20\\.00000000000[0-9]*)")
set(matched_loss "0\\.969100130080564[0-9]*")
run_tool(0 --columns mhz,q,rp,xp,ls,cs,lp,cp,gamma,ml,refl --all ${WORK}/analyser.s1p)
expect_match("${out}" "^10\t${one}\t${hundred}\t${hundred}\t0\\.795774715459476[0-9]*\t-\t1\\.591549430918953[0-9]*\t-\t0\\.4472135954999[0-9]*\t${matched_loss}\t${twenty}\n10\t${one}\t${hundred}\t-${hundred}\t-\t318\\.309886183790[0-9]*\t-\t159\\.15494309189[0-9]*\t0\\.4472135954999[0-9]*\t${matched_loss}\t${twenty}\n20\t-\t-\t(50|49\\.99999999999[0-9]*|50\\.0000000000[0-9]*)\t0\\.3978873577297[0-9]*\t-\t0\\.3978873577297[0-9]*\t-\t1\t-\t100\n30\t-\t-\t-\t-\t-\t-\t-\t1\t-\t100\n40\t-\t-150\t-\t-\t-\t-\t-\t2\t-\t400\n$")

# Multi-port files: S11 of each record, a record spanning lines.
run_tool(0 --columns mhz,re,im ${FIXTURES}/three_port_rows.s3p)
expect_match("${out}" "^14\t0\\.11[0-9]*\t0\\.01[0-9]*\n14\\.1[0-9]*\t0\\.12[0-9]*\t0\\.01[0-9]*\n$")
run_tool(1 ${FIXTURES}/z_three_port.s3p)
expect_same("${err}" "This 3-port file holds Z parameters; only S parameters of a file with more than one port can be shown (line 3 of z_three_port.s3p)\n")

run_tool(0 --help)
expect_match("${out}" "--columns LIST")
run_tool(2 --columns)
run_tool(2 --columns mhz,bogus ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "unknown column bogus")
run_tool(2 --columns mhz,, ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 --all ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 --columns mhz --summary ${FIXTURES}/hz_ri_lf.s1p)

# Feed lines and a system impedance. The expected values were worked out by
# hand from the line equations: the sample vertical at 14.25 MHz (S11 =
# 0.021979391 + 0.057051503j against 50 ohms) seen through 30 m of RG-58C/U
# removed, then also 12 m of RG-59 removed after it (the order matters),
# against 75 ohms, and the same RG-58C/U put in instead.
function(expect_vswr_at_14_25 pattern)
  run_tool(0 --columns mhz,vswr ${ARGN} ${SAMPLES}/vertical-20m.s1p)
  if(NOT out MATCHES "\n14\\.25\t([^\n]*)\n")
    message(FATAL_ERROR "no point at 14.25 MHz with ${ARGN}:\n${out}")
  endif()
  expect_match("${CMAKE_MATCH_1}" "^${pattern}$")
endfunction()
expect_vswr_at_14_25("1\\.130240[0-9]*")
expect_vswr_at_14_25("1\\.201936[0-9]*" --line RG-58C/U,30)
expect_vswr_at_14_25("1\\.201936[0-9]*" --line zc=50,vf=0.66,loss=10:4.9/100:16.1,len=30)
expect_vswr_at_14_25("1\\.201936[0-9]*" --line "rg-58c/u, 98.4251968503937ft")
expect_vswr_at_14_25("2\\.3013489[0-9]*" --line RG-58C/U,30 --line RG-59,12)
expect_vswr_at_14_25("3\\.0873337[0-9]*" --line RG-59,12 --line RG-58C/U,30)
expect_vswr_at_14_25("1\\.8022025[0-9]*" --z0 75 --line RG-58C/U,30)
expect_vswr_at_14_25("1\\.0849821[0-9]*" --line RG-58C/U,30,add)

# Against 75 ohms the 50-ohm load reflects -0.2 and R stays 50; the open has
# no impedance and is left out, even with --all; the short stays a short.
run_tool(0 --z0 75 --columns mhz,vswr,r,x,re --all ${WORK}/loads.s1p)
expect_match("${out}" "^1\t1\\.(5|49999999999999[0-9]*)\t50\t0\t-0\\.2(0000000000000[0-9]*)?\n2\t(2|1\\.99999999999999[0-9]*)\t(150|149\\.9999999999999[0-9]*)\t0\t0\\.3333333333333[0-9]*\n4\t-\t0\t0\t-1\n5\t")
# R, X and |Z| are the load's own whatever the system impedance, digit for
# digit, through a line too, and at impedances far beyond any cable's, where
# working them out of the reflection against it leaves no digit right; so
# is the reading at a frequency between points.
set(impedance_columns mhz,r,x,absz,q,rp,xp,ls,cs,lp,cp)
foreach(line IN ITEMS "" "--line;RG-58C/U,30")
  run_tool(0 ${line} --columns ${impedance_columns} --all ${SAMPLES}/vertical-20m.s1p)
  set(own "${out}")
  run_tool(0 ${line} --at 14.1,14.2345 ${SAMPLES}/vertical-20m.s1p)
  string(REGEX REPLACE "\t[^\t\n]*\t[^\t\n]*\t" "\t" own_at "${out}")
  run_tool(0 ${line} --at 14.1,14.2345 --columns ${impedance_columns} ${SAMPLES}/vertical-20m.s1p)
  set(own_at_columns "${out}")
  foreach(z0 IN ITEMS 75 1e20 1e-15)
    run_tool(0 --z0 ${z0} ${line} --columns ${impedance_columns} --all ${SAMPLES}/vertical-20m.s1p)
    expect_same("${out}" "${own}")
    run_tool(0 --z0 ${z0} ${line} --at 14.1,14.2345 ${SAMPLES}/vertical-20m.s1p)
    string(REGEX REPLACE "\t[^\t\n]*\t[^\t\n]*\t" "\t" at "${out}")
    expect_same("${at}" "${own_at}")
    run_tool(0 --z0 ${z0} ${line} --at 14.1,14.2345 --columns ${impedance_columns} ${SAMPLES}/vertical-20m.s1p)
    expect_same("${out}" "${own_at_columns}")
  endforeach()
endforeach()
# The file's own reference changes nothing, digit for digit.
run_tool(0 ${SAMPLES}/vertical-20m.s1p)
set(plain_vertical "${out}")
run_tool(0 --z0 50 ${SAMPLES}/vertical-20m.s1p)
expect_same("${out}" "${plain_vertical}")
# Every mode reads the points through the lines.
run_tool(0 --figures --line RG-58C/U,30 ${SAMPLES}/vertical-20m.s1p)
expect_match("${out}" "^lowest\t1\\.1[0-9]*\t14\\.[0-9]+\n")
# The readings across files too, file by file: the marker reading at
# 14.25 MHz through the line, and the 20 m row of the band table, whose
# lowest VSWR rises from 1.07 as read.
run_tool(0 --at 14.25 --line RG-58C/U,30 ${SAMPLES}/vertical-20m.s1p ${SAMPLES}/vertical-20m.s1p)
set(through_line "[^\n]*vertical-20m\\.s1p\t1\\.201936[0-9]*\t[^\t]+\t41\\.6197356[0-9]*\t-0\\.61101188[0-9]*\n")
expect_match("${out}" "^${through_line}${through_line}$")
run_tool(0 --band-table --line RG-58C/U,30 ${SAMPLES}/vertical-20m.s1p)
expect_match("${out}" "(^|\n)14\t14\\.35\t[^\t]*vertical-20m\\.s1p\t1\\.1[0-9]*\t")
# The band lines of a plan too: the 20 m band holds the lowest point.
run_tool(0 --figures --bands r1 --line RG-58C/U,30 ${SAMPLES}/vertical-20m.s1p)
string(REGEX MATCH "^lowest\t([^\t]+)\t" lowest "${out}")
string(REPLACE "." "\\." lowest_vswr "${CMAKE_MATCH_1}")
expect_match("${out}" "\nband\t14\t14\\.35\t${lowest_vswr}\tyes\n")
# The VSWR rule takes what is shown: against 5000 ohms only the 9950-ohm
# load, which it leaves out as read, is within VSWR 20.
run_tool(0 --summary --z0 75 ${WORK}/loads.s1p)
expect_match("${out}" "^points=2 first_mhz=1 last_mhz=2 ")
run_tool(0 --summary --z0 5000 ${WORK}/loads.s1p)
expect_match("${out}" "^points=1 first_mhz=6 last_mhz=6 min_vswr=1\\.(99|98999999999)[0-9]* ")

run_tool(0 --help)
expect_match("${out}" "--line LINE")
expect_match("${out}" "--z0 R")
run_tool(2 --line RG-214,30 ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "^touchstone-vswr: --line \"RG-214,30\": unknown line preset \"RG-214\"")
run_tool(2 --line zc=50,vf=1.2,loss=10:2/100:6.9,len=30 ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "^touchstone-vswr: --line \"[^\n]*\": \"vf=1\\.2\": the velocity factor")
run_tool(2 --line RG-213/U,-3 ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "\"-3\": the length must be")
run_tool(2 --line RG-213/U,30 --line RG-8X ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "^touchstone-vswr: --line \"RG-8X\": ")
run_tool(2 --z0 0 ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "^touchstone-vswr: --z0 \"0\": the system impedance must be")
run_tool(2 --z0 75ohm ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "^touchstone-vswr: --z0 \"75ohm\": ")
run_tool(2 --z0 nan ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 ${FIXTURES}/hz_ri_lf.s1p --line)
run_tool(2 ${FIXTURES}/hz_ri_lf.s1p --z0)

# --threads: the same points and the same error whatever the number; a file
# large enough to be read in pieces, with a bad line near its end.
string(REPEAT "14000000 0.2 -0.1\n14100000 0.1 0.05\r\n" 120000 many_points)
file(WRITE ${WORK}/large.s1p "# Hz S RI\n${many_points}14200000 0.1x 0\n14300000 0.1 0\n")
run_tool(1 --threads 1 ${WORK}/large.s1p)
set(one_thread_out "${out}")
set(one_thread_err "${err}")
expect_same("${one_thread_err}" "\"0.1x\" is an invalid float (line 240002 of large.s1p)\n")
foreach(threads 2 3)
  run_tool(1 --threads ${threads} ${WORK}/large.s1p)
  expect_same("${out}" "${one_thread_out}")
  expect_same("${err}" "${one_thread_err}")
endforeach()
run_tool(1 --summary ${WORK}/large.s1p)
expect_match("${out}" "^points=240000 ")
run_tool(2 --threads 0 ${FIXTURES}/hz_ri_lf.s1p)
expect_match("${err}" "--threads needs a whole number from 1 to 1024")
run_tool(2 --threads x ${FIXTURES}/hz_ri_lf.s1p)
run_tool(2 --threads)
