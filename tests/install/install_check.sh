#!/bin/bash
# Installs the build into a staging prefix and checks it as a desktop would see it: the desktop
# entry and the metainfo pass their validators, every icon size is there, and the program started
# from the staging bin/ keeps its data under the player's home and writes nothing under the prefix.
# Usage: install_check.sh <build folder> <app id>
set -u
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$stage" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
}

desktop-file-validate "$stage/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "metainfo"; }

# Each PNG must be the size its folder names (width and height from the PNG header).
for size in 16 22 24 32 48 64 128 256; do
    png=$stage/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}x${size} icon is ${width}x${height}"
done
[ -f "$stage/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -x "$stage/bin/numvio" ] || fail "no bin/numvio"
[ -x "$stage/libexec/numvio/numvio-workbook-reader" ] || fail "no workbook reader in libexec"
[ -f "$stage/share/man/man1/numvio.1.gz" ] || fail "no manual page"

# The start-up synchronisation must not reach the network: the program runs in a network
# namespace of its own, where every connection fails at once.
isolate=()
if unshare -n true 2>/dev/null; then
    isolate=(unshare -n)
elif unshare -rn true 2>/dev/null; then
    isolate=(unshare -rn)
else
    echo "SKIP: no network namespace here; the program was not started"
    [ "$failures" = 0 ] && exit 77
    exit 1
fi

home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
find "$stage" -printf '%p %s %T@ %m\n' | sort >"$work/before"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    "${isolate[@]}" "$stage/bin/numvio" >"$work/program.log" 2>&1 &
program=$!
data=$home/.local/share/Numvio/Numvio/jdata.mdb
for _ in $(seq 100); do
    [ -f "$data" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
# Let the start-up synchronisation run and fail before the program is stopped.
sleep 2
kill -TERM "$program" 2>/dev/null
wait "$program" 2>/dev/null
[ -f "$data" ] || { cat "$work/program.log"; fail "no jdata.mdb under the temporary home"; }
find "$stage" -printf '%p %s %T@ %m\n' | sort >"$work/after"
diff "$work/before" "$work/after" >/dev/null || {
    diff "$work/before" "$work/after"
    fail "the program wrote under the install prefix"
}

[ "$failures" = 0 ] && echo "install check passed"
exit $((failures > 0))
