#!/bin/sh
# Runs every fuzz target for a while from seeds made of tests/data.
#   fuzz/run.sh <fuzz build folder> <seconds per target> <reader executable>
# Findings land in <build>/fuzz/findings/<target>/; the log of each run in <build>/fuzz/logs/.
set -eu
build=$1
seconds=$2
reader=$3
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz
rm -rf "$out/seeds"
python3 "$here/make_seeds.py" "$here/../tests/data" "$out/seeds" "$reader"
status=0
for target in fuzz_reader_output fuzz_xls fuzz_xlsx fuzz_xlsx_parts; do
    corpus=$out/corpus/$target
    mkdir -p "$corpus" "$out/findings/$target" "$out/logs"
    dict=""
    case $target in fuzz_xlsx_parts) dict="-dict=$here/xlsx.dict" ;; esac
    echo "== $target: $seconds s"
    # A fault inside FreeXL is the library's, not ours: the fuzzer goes on after it (fork mode)
    # and keeps the input; the reader child contains such faults in the program.
    "$build/fuzz/$target" "$corpus" "$out/seeds/$target" $dict \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
        -artifact_prefix="$out/findings/$target/" -print_final_stats=1 \
        > "$out/logs/$target.log" 2>&1 || status=1
    grep -E '^#[0-9]+: cov|DONE|stat::' "$out/logs/$target.log" | tail -4 || true
    found=$(find "$out/findings/$target" -type f | wc -l)
    echo "   findings kept in $out/findings/$target: $found"
done
exit $status
