# touchstone-vswr --at and --band-table: readings across files.
# WORK is a folder the test may fill.

include(${CMAKE_CURRENT_LIST_DIR}/companion_tool.cmake)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# A match of 0.0 at 7.0 MHz and 0.5 at 7.2; the same points out of order
# with a later point at 7.0 that the marker reading must not count; the
# same out of order alone; an open; 20 m only.
file(WRITE "${WORK}/a.s1p" "# MHz S RI R 50\n7.0 0 0\n7.2 0.5 0\n")
file(WRITE "${WORK}/unordered.s1p" "# MHz S RI R 50\n7.2 0.5 0\n7.0 0 0\n7.0 0.9 0\n")
file(WRITE "${WORK}/shuffled.s1p" "# MHz S RI R 50\n7.2 0.5 0\n7.0 0 0\n")
file(WRITE "${WORK}/open.s1p" "# MHz S RI R 50\n7.0 1 0\n7.2 1 0\n")
file(WRITE "${WORK}/c.s1p" "# MHz S RI R 50\n14.0 0.5 0\n14.35 0.5 0\n")

set(zero "-?0")
set(two_thirds_more "1\\.66666666666666[0-9]*")
set(r_at_quarter "83\\.33333333333[0-9]*")
set(half "0\\.(5|4999999999999[0-9]*|5000000000000[0-9]*)")
set(mhz_7_2 "7\\.(2|19999999999999[0-9]*|20000000000000[0-9]*)")

# Between the points, at a point, outside; unordered files read the same.
run_tool(0 --at 7.1 a.s1p unordered.s1p)
expect_match("${out}" "^a\\.s1p\t${two_thirds_more}\t[0-9.]+\t${r_at_quarter}\t${zero}\nunordered\\.s1p\t${two_thirds_more}\t[0-9.]+\t${r_at_quarter}\t${zero}\n$")
run_tool(0 --at 7.0,7.3,6.9 a.s1p unordered.s1p)
expect_match("${out}" "^a\\.s1p\t1\t-\t50\t${zero}\nunordered\\.s1p\t1\t-\t50\t${zero}\na\\.s1p\t-\nunordered\\.s1p\t-\na\\.s1p\t-\nunordered\\.s1p\t-\n$")
# Chosen columns, in either order of the options: mhz is the frequency
# asked; a file that does not reach it keeps its single "-".
run_tool(0 --at 7.1,7.3 --columns mhz,x,vswr,gamma a.s1p)
expect_match("${out}" "^a\\.s1p\t7\\.(1|0999999999999[0-9]*)\t${zero}\t${two_thirds_more}\t0\\.(25|2499999999999[0-9]*)\na\\.s1p\t-\n$")
set(chosen "${out}")
run_tool(0 --columns mhz,x,vswr,gamma --at 7.1,7.3 a.s1p)
expect_same("${out}" "${chosen}")
run_tool(2 --at 7.1 --columns mhz,bogus a.s1p)
expect_match("${err}" "unknown column bogus")
run_tool(2 --at 7.1 --columns mhz --all a.s1p)
expect_match("${err}" "--all needs --columns")
# No finite VSWR, R or X at |S11| = 1; the path as given.
run_tool(0 --at 7.1 ${WORK}/open.s1p)
expect_match("${out}" "^${WORK}/open\\.s1p\t-\t${zero}\t-\t-\n$")

# The share under the threshold: the VSWR runs straight from 1 at 7.0 to
# 3 at 7.2, so 2:1 holds for half the band, 3:1 for all of it, 1:1 for none.
run_tool(0 --band-table a.s1p c.s1p)
expect_match("${out}" "^7\t${mhz_7_2}\ta\\.s1p\t1\t7\t${half}\n14\t14\\.3[0-9]*\tc\\.s1p\t3\t14\t0\n$")
run_tool(0 --band-table --threshold 3 shuffled.s1p)
expect_match("${out}" "^7\t${mhz_7_2}\tshuffled\\.s1p\t1\t7\t1\n$")
# The VSWR curve runs through both points at 7.0, as the chart draws it:
# from 19 there down to 3 at 7.2, nowhere under 2.
run_tool(0 --band-table unordered.s1p)
expect_match("${out}" "^7\t${mhz_7_2}\tunordered\\.s1p\t1\t7\t0\n$")
run_tool(0 --band-table --threshold 1 a.s1p)
expect_match("${out}" "^7\t${mhz_7_2}\ta\\.s1p\t1\t7\t0\n$")
# A plan of its own: region 2's 40 m ends at 7.3, beyond the curve, which
# is under 2:1 for 0.1 MHz of its 0.3.
run_tool(0 --band-table --bands r2 a.s1p)
expect_match("${out}" "^7\t7\\.(3|29999999999999[0-9]*|30000000000000[0-9]*)\ta\\.s1p\t1\t7\t0\\.3333333333333[0-9]*\n$")
# An open has no accepted point and so no line.
run_tool(0 --band-table open.s1p a.s1p)
expect_match("${out}" "^7\t${mhz_7_2}\ta\\.s1p\t[^\n]*\n$")

# Points only at infinite frequencies say nothing of a band: no share under
# the threshold, as the key figures find the band not whole under 2:1.
file(WRITE "${WORK}/infinite.s1p" "# MHz S RI R 50\n-inf 0 0\ninf 0 0\n")
run_tool(0 --band-table infinite.s1p)
expect_match("${out}" "(^|\n)14\t14\\.35\tinfinite\\.s1p\t-\t-\t0\n")
run_tool(0 --figures infinite.s1p)
expect_match("${out}" "\nband\t14\t14\\.35\t-\tno\n")

# --reference: the differences to a reference at 75 ohm matched at 7.05
# and reflecting 0.2 at 7.25 MHz. At 7.2 it reads 0.15 against 75 ohm:
# 1725 / 17 ohm, 35 / 103 against 50, VSWR 69 / 34. So a's 150 ohm there
# (0.5, VSWR 3) is 33 / 34 higher in VSWR and 825 / 17 ohm in R. At 7.0
# the reference does not reach: "-" for every difference.
file(WRITE "${WORK}/ref75.s1p" "# MHz S RI R 75\n7.05 0 0\n7.25 0.2 0\n")
run_tool(0 --reference ref75.s1p --columns mhz,vswr,dvswr,drl,dr,dx,dabsz,dphase,dgamma a.s1p)
expect_match("${out}" "^7\t1\t-\t-\t-\t-\t-\t-\t-\n${mhz_7_2}\t3\t0\\.970588235294[0-9]*\t-3\\.35478369381[0-9]*\t48\\.52941176470[0-9]*\t${zero}\t48\\.52941176470[0-9]*\t${zero}\t0\\.160194174757[0-9]*\n$")
# At a marker's frequency: 0.05 against 75 ohm, 25 / 101 against 50,
# beside a's 0.25 there.
run_tool(0 --at 7.1 --reference ref75.s1p --columns mhz,dvswr,dgamma a.s1p)
expect_match("${out}" "^a\\.s1p\t7\\.(1|0999999999999[0-9]*)\t0\\.00877192982[0-9]*\t0\\.00247524752[0-9]*\n$")
# Against a system impedance the shown differences change; those of the
# impedance stay, digit for digit.
run_tool(0 --reference ref75.s1p --columns dr,dx,dabsz a.s1p)
set(impedance_differences "${out}")
run_tool(0 --z0 75 --reference ref75.s1p --columns dr,dx,dabsz a.s1p)
expect_same("${out}" "${impedance_differences}")
run_tool(0 --z0 75 --reference ref75.s1p --columns dvswr a.s1p)
expect_match("${out}" "^-\n0\\.64705882352[0-9]*\n$")
# A file against itself is 0 wherever a difference has a value, also at the
# frequency the unordered file repeats with another value; only the match
# has no return loss and no phase.
run_tool(0 --reference unordered.s1p --columns dvswr,drl,dr,dx,dabsz,dphase,dgamma --all unordered.s1p)
expect_same("${out}" "0\t0\t0\t0\t0\t0\t0\n0\t-\t0\t0\t0\t-\t0\n0\t-\t0\t0\t0\t-\t0\n")
# A reference that cannot be read whole: exit 1 before any output.
file(WRITE "${WORK}/bad-ref.s1p" "# MHz S RI R 50\n7.0 0 0\n7.1 0.x 0\n")
foreach(bad missing-ref.s1p bad-ref.s1p)
  run_tool(1 --reference ${bad} --columns mhz,dvswr a.s1p)
  expect_same("${out}" "")
  expect_match("${err}" "${bad}")
  run_tool(1 --at 7.1 --reference ${bad} --columns dvswr a.s1p c.s1p)
  expect_same("${out}" "")
endforeach()
expect_match("${err}" "\\(line 3 of bad-ref\\.s1p\\)")
run_tool(2 --columns mhz,dvswr a.s1p)
expect_match("${err}" "column dvswr needs --reference")
run_tool(2 --reference a.s1p --band-table a.s1p)
expect_match("${err}" "--reference needs --columns or --at")

# --average: at the first file's frequencies, in its order, against its
# 50 ohm, where the 75-ohm match is 0.2.
file(WRITE "${WORK}/flat75.s1p" "# MHz S RI R 75\n6.9 0 0\n7.2 0 0\n")
run_tool(0 --average shuffled.s1p flat75.s1p)
expect_same("${out}" "! Average of 2: shuffled.s1p, flat75.s1p\n# Hz S RI R 50\n7200000 0.35 0\n7e+06 0.1 0\n")
# What it prints reads back as it was.
file(WRITE "${WORK}/average.s1p" "${out}")
run_tool(0 --columns mhz,re,im --all average.s1p)
expect_same("${out}" "7.2000000000000002\t0.34999999999999998\t0\n7\t0.10000000000000001\t0\n")
# Only where every file reaches: c.s1p lies in another band.
run_tool(0 --average a.s1p c.s1p)
expect_same("${out}" "! Average of 2: a.s1p, c.s1p\n# Hz S RI R 50\n")
# Nothing but the error when a file cannot be read.
run_tool(1 --average a.s1p missing.s1p)
expect_same("${out}" "")
expect_match("${err}" "missing\\.s1p")
run_tool(2 --average --columns mhz a.s1p)

# A file that cannot be read: the others are printed, then the error.
run_tool(1 --at 7.1 missing.s1p a.s1p)
expect_match("${out}" "a\\.s1p\t${two_thirds_more}\t")
expect_match("${err}" "missing\\.s1p")

# A file that cannot be read prints nothing on standard output, also when
# part of it was read.
file(WRITE "${WORK}/broken.s1p" "# MHz S RI R 50\n7.0 0 0\n7.1 x 0\n")
run_tool(1 --at 7.0,7.1 missing.s1p broken.s1p a.s1p)
expect_match("${out}" "^a\\.s1p\t1\t-\t50\t${zero}\na\\.s1p\t${two_thirds_more}\t[^\n]*\n$")
expect_match("${err}" "missing\\.s1p[^\n]*\n[^\n]*broken\\.s1p\\)\n$")

# One number rule for every option's numbers: blanks around it do not
# count, hexadecimal is no number, a value as small as a double holds is
# that value, and one smaller still is 0, as in a file.
run_tool(0 --at 7.1 a.s1p)
set(at_7_1 "${out}")
foreach(typed IN ITEMS " 7.1" "7.1 " "7.1e0" ".71e1")
  run_tool(0 --at "${typed}" a.s1p)
  expect_same("${out}" "${at_7_1}")
endforeach()
run_tool(0 --at "7.0, 7.1" a.s1p)
expect_match("${out}" "^a\\.s1p\t1\t")
run_tool(0 --at 1e-320 a.s1p)
expect_same("${out}" "a.s1p\t-\n")
run_tool(0 --z0 1e-320 --at 7.1 a.s1p)
expect_match("${out}" "^a\\.s1p\t[^\t]+\t[^\t]+\t${r_at_quarter}\t${zero}\n$")
run_tool(0 --z0 75 --at 7.1 a.s1p)
set(at_75 "${out}")
run_tool(0 --threshold 2 --band-table a.s1p)
set(table_2 "${out}")
foreach(typed IN ITEMS " " "")
  run_tool(0 --z0 "${typed}75 " --at 7.1 a.s1p)
  expect_same("${out}" "${at_75}")
  run_tool(0 --threshold "${typed}2 " --band-table a.s1p)
  expect_same("${out}" "${table_2}")
  run_tool(0 --threads "${typed}2 " --at 7.1 a.s1p)
  expect_same("${out}" "${at_7_1}")
endforeach()
foreach(option IN ITEMS "--at;0x7" "--z0;0x4B" "--threshold;0x2" "--threads;0x2" "--line;RG-58C/U,0x10"
                        "--at;inf" "--z0;1e-400" "--at;7.1x" "--at;7.1 x")
  run_tool(2 ${option} a.s1p)
endforeach()

run_tool(2 --at 7,x a.s1p)
expect_match("${err}" "--at needs frequencies")
run_tool(2 --at 7.1)
run_tool(2 --figures a.s1p c.s1p)
expect_match("${err}" "only one FILE")
run_tool(2 --threshold 2 a.s1p)
expect_match("${err}" "--threshold needs --band-table")
run_tool(2 --band-table --threshold 0.5 a.s1p)
run_tool(0 --help)
expect_match("${out}" "--band-table")
