#!/bin/sh
# Replays each finding of a fuzz target alone and names the code where it happened: the
# innermost stack frame that is not the sanitizers', libFuzzer's or the C library's.
#   fuzz/triage.sh <fuzz target> <findings...>
# Prints "<finding> | <fault> | <where>"; ends with status 1 when a fault is in our own code
# (a frame outside the system's libraries) rather than in a library such as FreeXL.
target=$1
shift
ours=0
for finding in "$@"; do
    [ -f "$finding" ] || continue
    log=$(timeout 120 "$target" -timeout=10 -rss_limit_mb=2048 "$finding" 2>&1)
    fault=$(printf '%s\n' "$log" | grep -oE 'ERROR: (AddressSanitizer: [A-Za-z-]+|LeakSanitizer|libFuzzer: [a-z-]+)|runtime error: .{0,60}|ALARM: working on the last Unit' | head -1)
    frame=$(printf '%s\n' "$log" | grep -E '^ +#[0-9]+ 0x' |
        grep -vE ' in (__interceptor_|__sanitizer|__asan|__ubsan|__lsan|fuzzer::|malloc|calloc|realloc|free|operator new|operator delete)|libclang_rt|/libc\.so|libc_start|AlarmCallback' |
        head -1 | sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ +//; s/ \(BuildId.*//; s/^in //')
    if [ -z "$fault" ]; then
        fault="does not happen again alone"
    fi
    case $frame in
        "("/lib/* | "("/usr/lib/*) where="library $(printf '%s' "$frame" | sed -E 's|^\(.*/||; s|\)$||')" ;;
        "") where="-" ;;
        *) where="ours: $frame"; ours=1 ;;
    esac
    echo "$(basename "$finding") | $fault | $where"
done
exit $ours
