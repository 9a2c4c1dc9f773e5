#!/bin/bash
# vswr-compare --export as a user runs it, at the places where an output
# could destroy something: the output is one of the inputs, a symbolic link,
# a pipe or a device, the disk is full, memory runs short, names are no
# UTF-8. Each refusal or failure is exit 1 with a message naming the file,
# and everything on disk stays as it was. With "sanitized" as second
# argument the memory limits are left out: the sanitizers need the address
# space.
set -u
program=$1
sanitized=${2:-}
samples=$(cd "$(dirname "$0")/../../S1Pfiles" && pwd)
work=$(mktemp -d)
trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# What the folder holds, to compare before and after: names, kinds, bytes.
snapshot() {
    local skip=(-path ./runtime -prune -o -name out.txt -prune -o -name err.txt -prune -o)
    find . "${skip[@]}" -printf '%p %y %l\n' | sort
    find . "${skip[@]}" -type f -print0 | sort -z | xargs -0 -r md5sum
}
# What the messages call OUT.
kind() {
    case $1 in
    *.pdf) echo report ;;
    *) echo picture ;;
    esac
}
# refused OUT REASON [FILE...]: exit 1, a message naming OUT with REASON, nothing changed.
refused() {
    local output=$1 reason=$2
    shift 2
    local before
    before=$(snapshot)
    timeout 60 "$program" --export "$output" "$@" > out.txt 2> err.txt
    local code=$?
    local after
    after=$(snapshot)
    if [ "$code" != 1 ] || ! grep -qF "Unable to save $(kind "$output") \"$output\": $reason" err.txt; then
        fail "--export $output: exit $code, message: $(head -c 300 err.txt)"
    fi
    [ "$before" = "$after" ] || fail "--export $output changed the folder:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
}

cp "$samples/vertical-20m.s1p" dipole.s1p
cp "$samples/vertical-20m.s1p" same.png
ln same.png hard.png
cp dipole.s1p keep.s1p
ln -s keep.s1p link.png
mkfifo pipe.png
mkdir folder.svg
cp dipole.s1p same.pdf
ln -s keep.s1p link.pdf
mkfifo pipe.pdf
mkdir folder.pdf

refused same.png "it is one of the files read" same.png
refused ./same.png "it is one of the files read" dipole.s1p same.png
refused hard.png "it is one of the files read" same.png
refused link.png "it is a symbolic link" dipole.s1p
refused pipe.png "it is not a regular file" dipole.s1p
refused folder.svg "it is a folder" dipole.s1p
refused same.pdf "it is one of the files read" same.pdf
refused link.pdf "it is a symbolic link" dipole.s1p
refused pipe.pdf "it is not a regular file" dipole.s1p
refused folder.pdf "it is a folder" dipole.s1p
if mknod device.png c 1 3 2> /dev/null; then
    refused device.png "it is not a regular file" dipole.s1p
else
    echo "SKIP: no device node can be made here (needs root)"
fi

# A full disk: nothing half-written stays, an older picture is kept.
mkdir full
if mount -t tmpfs -o size=16k tmpfs full 2> /dev/null; then
    echo older > full/old.svg
    echo older > full/old.pdf
    for output in full/old.svg full/new.png full/old.pdf full/new.pdf; do
        "$program" --export "$output" --size 1500x1000 dipole.s1p "$samples"/*.s1p > out.txt 2> err.txt
        code=$?
        if [ "$code" != 1 ] || ! grep -qF "Unable to save $(kind "$output") \"$output\": No space left on device" err.txt; then
            fail "--export $output on a full disk: exit $code, message: $(head -c 300 err.txt)"
        fi
    done
    [ "$(ls full)" = "old.pdf"$'\n'"old.svg" ] && [ "$(cat full/old.svg)" = older ] && [ "$(cat full/old.pdf)" = older ] ||
        fail "the full disk holds: $(ls -l full)"
    umount full
else
    echo "SKIP: a small file system cannot be mounted here (needs root)"
fi

# Names that are no UTF-8 are read and written with exactly their bytes.
odd_input=$(printf 'bad\xff\xfename.s1p')
odd_output=$(printf 'picture\xff.png')
cp dipole.s1p "$odd_input"
"$program" --export "$odd_output" "$odd_input" > out.txt 2> err.txt
code=$?
[ "$code" = 0 ] && [ -f "$odd_output" ] || fail "names that are no UTF-8: exit $code, message: $(head -c 300 err.txt)"
mkfifo "$(printf 'pipe\xff.png')"
"$program" --export "$(printf 'pipe\xff.png')" dipole.s1p > out.txt 2> err.txt
grep -qF 'Unable to save picture "pipe\xFF.png"' err.txt || fail "an odd name is not shown escaped: $(head -c 300 err.txt)"

if [ -n "$sanitized" ]; then
    echo "SKIP: memory limits under the sanitizers"
else
    # A picture is written whole or not at all. The smallest limit that
    # gives the whole picture is found; below it the picture's image (64 MB)
    # and the curve layer (nearly as large) are had or not, so each run in
    # steps of 12 MB over 96 MB below either fails cleanly or writes the
    # very same picture.
    size=4096x4096
    "$program" --export whole.png --size $size dipole.s1p 2> err.txt || fail "no picture without a limit: $(cat err.txt)"
    low=100000
    high=2000000
    while [ $((high - low)) -gt 4000 ]; do
        middle=$(((low + high) / 2))
        if (ulimit -v $middle; "$program" --export probe.png --size $size dipole.s1p 2> /dev/null) \
            && cmp -s probe.png whole.png; then
            high=$middle
        else
            low=$middle
        fi
        rm -f probe.png
    done
    for step in $(seq 1 8); do
        limit=$((high - step * 12000))
        (ulimit -v $limit; "$program" --export short.png --size $size dipole.s1p > out.txt 2> err.txt)
        code=$?
        if [ "$code" = 0 ]; then
            cmp -s short.png whole.png || fail "ulimit -v $limit: exit 0 with a picture unlike the whole one"
        elif [ "$code" != 1 ] || [ -e short.png ] || ! grep -q "Unable to save picture\|not enough memory\|Cannot allocate memory" err.txt; then
            fail "ulimit -v $limit: exit $code, short.png $( [ -e short.png ] && echo left || echo absent), message: $(head -c 300 err.txt)"
        fi
        rm -f short.png
    done
fi

[ "$failures" = 0 ] && echo "no output destroyed anything or claimed a picture it did not write"
exit $((failures > 0))
