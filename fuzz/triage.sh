#!/bin/sh
# Replays each finding of a fuzz target alone and names the code where it happened: the
# innermost stack frame that is neither the sanitizers', libFuzzer's, the C library's nor a
# system header's (an inlined std::vector or Qt function says nothing about who misused it).
#   fuzz/triage.sh <fuzz target> <findings...>
# Prints "<finding> | <fault> | <where>"; ends with status 1 when a fault is in our own code
# (a frame in src/ or fuzz/) rather than in a library such as FreeXL.
target=$1
shift
ours=0
for finding in "$@"; do
    [ -f "$finding" ] || continue
    log=$(timeout 120 "$target" -timeout=10 -rss_limit_mb=2048 "$finding" 2>&1)
    fault=$(printf '%s\n' "$log" | grep -oE 'ERROR: (AddressSanitizer: [A-Za-z-]+|LeakSanitizer|libFuzzer: [a-z-]+)|runtime error: .{0,60}|ALARM: working on the last Unit' | head -1)
    [ -n "$fault" ] || fault="does not happen again alone"
    where=$(printf '%s\n' "$log" | grep -E '^ +#[0-9]+ 0x' |
        grep -vE ' in (__interceptor_|__sanitizer|__asan|__ubsan|__lsan|fuzzer::|malloc|calloc|realloc|free|operator new|operator delete)|libclang_rt|/libc\.so|libc_start|AlarmCallback|/usr/include/|/lib/gcc/' |
        head -1 | sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ +//; s/ \(BuildId.*//; s/^in //')
    case $where in
        "") where="-" ;;
        *" "*/src/*.cpp:* | *" "*/src/*.h:* | *" "*/fuzz/*.cpp:* | *" "*/fuzz/*.h:*)
            where="ours: $where"
            ours=1
            ;;
        *) where="library: $(printf '%s' "$where" | sed -E 's|\(/.*/([^/]+)\)$|(\1)|')" ;;
    esac
    echo "$(basename "$finding") | $fault | $where"
done
exit $ours
