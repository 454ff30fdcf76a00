#!/bin/sh
# Builds the Debian package from the build folder and checks what it installs: the programs, the
# desktop entry, the icon and the man page at their places, the run-time dependencies, and that
# the packaged game answers --version and --help.
# usage: package_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "package test: $*" >&2; exit 1; }
command -v cpack >/dev/null || fail "cpack is missing (install cmake)"
command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (install dpkg)"

# gzip keeps the packing quick for a test; the release package uses the default compression.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" \
      -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb (see $work/cpack.log)"

dpkg-deb --contents "$deb" >"$work/contents.txt"
for path in ./usr/bin/chessroom ./usr/bin/chessroom-rules ./usr/bin/chessroom-uci \
            ./usr/share/applications/chessroom.desktop \
            ./usr/share/icons/hicolor/256x256/apps/chessroom.png \
            ./usr/share/man/man6/chessroom.6 \
            ./usr/share/doc/chessroom/copyright; do
  grep -q " $path\$" "$work/contents.txt" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-dejavu-core libsdl2 libc6; do
  echo "$depends" | grep -q "$dep" || fail "Depends does not name $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = chessroom ] || fail "the package is not named chessroom"

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/chessroom" --version | grep -q '^Chess Room [0-9]' \
  || fail "the packaged chessroom does not answer --version"
"$work/root/usr/bin/chessroom" --help | grep -q -- '--prefs FILE' \
  || fail "the packaged chessroom does not answer --help"
grep -q '^Exec=chessroom$' "$work/root/usr/share/applications/chessroom.desktop" \
  || fail "the desktop entry does not start chessroom"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/chessroom.desktop" \
    || fail "the desktop entry does not validate"
fi
# The icon is a 256x256 PNG.
head -c 24 "$work/root/usr/share/icons/hicolor/256x256/apps/chessroom.png" | od -An -tx1 | tr -d ' \n' \
  | grep -q '^89504e470d0a1a0a0000000d49484452000001000000' || fail "the icon is not a 256x256 PNG"
echo "package test: $(basename "$deb") installs the game, its tools, menu entry, icon and man page"
