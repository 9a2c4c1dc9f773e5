#!/bin/bash
# touchstone-vswr never claims success for output that did not arrive: a full
# device, a closed standard output, a full file system, a reader that went
# away; and it ends every failure, lack of memory included, with a message
# and exit code 1 rather than an abort. With "sanitized" as second argument
# the memory limits are left out: the sanitizers need the address space.
set -u
tool=$1
sanitized=${2:-}
work=$(mktemp -d)
trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# expect_error CODE PATTERN DESCRIPTION: the last run's exit code and message.
expect_error() {
    if [ "$code" != "$1" ] || ! grep -q -- "$2" err.txt; then
        fail "$3: exit $code, message: $(head -c 300 err.txt)"
    fi
}

# A sweep of N points over 1 ... 2 MHz, then a line that is no number.
sweep() {
    awk -v n="$1" 'BEGIN { print "# MHz S RI R 50"; for (i = 0; i < n; i++) printf "%.6f 0.2 0.1\n", 1 + i / n; print "99 0.2x 0" }'
}
sweep 2000 > small.s1p
written="touchstone-vswr: unable to write the output: "

"$tool" small.s1p > /dev/full 2> err.txt
code=$?
expect_error 1 "^${written}No space left on device$" "output to /dev/full"

"$tool" --summary small.s1p >&- 2> err.txt
code=$?
expect_error 1 "^${written}" "closed standard output"

"$tool" --help > /dev/full 2> err.txt
code=$?
expect_error 1 "^${written}" "help to /dev/full"

mkdir full
if mount -t tmpfs -o size=4k tmpfs full 2> /dev/null; then
    "$tool" small.s1p > full/points.txt 2> err.txt
    code=$?
    expect_error 1 "^${written}No space left on device$" "output to a full file system"
else
    echo "SKIP: a small file system cannot be mounted here (needs root)"
fi

# The reader went away: the rest of the file is not read, so the message is
# about the output, not about the bad line at the file's end.
sweep 1000000 > big.s1p
(trap '' PIPE; "$tool" big.s1p 2> err.txt | head -c 100 > /dev/null; exit "${PIPESTATUS[0]}")
code=$?
expect_error 1 "^${written}Broken pipe$" "closed pipe with SIGPIPE ignored"

# Files that give another size than their content's.
"$tool" /proc/self/status > /dev/null 2> err.txt
code=$?
expect_error 1 "the file reports no size and cannot be read as a measurement" "a file of /proc"

if [ -n "$sanitized" ]; then
    echo "SKIP: memory limits under the sanitizers"
else
    # From too little memory to read the file to enough for everything, in
    # steps: each run ends with the figures or with a message, never with a
    # signal.
    for limit in $(seq 8000 4000 120000); do
        (ulimit -v "$limit"; "$tool" --figures big.s1p > out.txt 2> err.txt)
        code=$?
        if [ "$code" != 1 ] || [ ! -s err.txt ]; then
            fail "--figures with ulimit -v $limit: exit $code, message: $(head -c 300 err.txt)"
        fi
    done
fi

[ "$failures" = 0 ] && echo "every write error and lack of memory ended in a message and exit 1"
exit $((failures > 0))
