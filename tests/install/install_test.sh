#!/usr/bin/env bash
# Installs the build folder given into a new prefix, checks what lands there, and starts the installed
# program with an empty home until it has loaded its companion library and opened its database.
set -euo pipefail
build=$1
work=$(mktemp -d)
program=
stop() {
    if [[ -n $program ]]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap stop EXIT
prefix=$work/prefix
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected='bin/qoru
lib/qoru/libqoru_companion.so
lib/qoru/libqoru_player_plugin.so
lib/qoru/libqoru_speech_plugin.so
lib/qoru/libqoru_web_view_plugin.so
share/applications/qoru.desktop
share/icons/hicolor/256x256/apps/qoru.png
share/icons/hicolor/scalable/apps/qoru.svg'
diff -u <(echo "$expected") <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
    fail "the prefix holds other files than these"

entry=$prefix/share/applications/qoru.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Exec=$prefix/bin/qoru" "$entry" || fail "the desktop entry does not start $prefix/bin/qoru"

# Nothing points back into the build folder, and every library that they need is found.
for file in "$prefix"/bin/qoru "$prefix"/lib/qoru/*.so; do
    if readelf -d "$file" | grep -E 'R(UN)?PATH'; then fail "$file has a search path"; fi
    if ldd "$file" | grep 'not found'; then fail "$file lacks libraries"; fi
done

mkdir "$work/home"
log=$work/log
platform=offscreen
[[ -z ${DISPLAY:-} ]] || platform=xcb
(cd "$work" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="${DISPLAY:-}" \
    XAUTHORITY="${XAUTHORITY:-}" QT_QPA_PLATFORM=$platform "$prefix/bin/qoru" >"$log" 2>&1) &
program=$!
for ((i = 0; i < 600; ++i)); do
    grep -q '初始化完成' "$log" && break
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the installed program stopped"; }
    sleep 0.1
done
grep -q '初始化完成' "$log" || { cat "$log"; fail "the installed program did not start within a minute"; }
grep -q "$prefix/lib/qoru/libqoru_companion.so" "/proc/$program/maps" ||
    fail "the program did not load the companion library from $prefix/lib/qoru"
[[ -s $work/home/.local/share/qoru/qoruDB ]] || fail "the program made no database in the empty home"
echo "The installed program started from $prefix"
