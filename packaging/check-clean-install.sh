#!/bin/sh
# Installs the Debian package in a fresh Debian 12 (bookworm) tree made with debootstrap, as a
# user's machine would, and starts the game there: --version, the desktop entry's command on
# PATH, a second of the game run headless, and the engine. Needs root, debootstrap and the network to this machine's
# Debian mirror (read from its apt sources). Not part of `make test`: it downloads a system.
# usage: packaging/check-clean-install.sh PACKAGE.deb [WORK_DIR]
set -eu
deb=$(readlink -f "${1:?usage: check-clean-install.sh PACKAGE.deb [WORK_DIR]}")
root=${2:-/tmp/chessroom-clean-root}
[ "$(id -u)" -eq 0 ] || { echo "check-clean-install: run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "check-clean-install: apt-get install debootstrap" >&2; exit 2; }

# The mirror this machine's apt already uses.
mirror=$(grep -h -E '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
           /etc/apt/sources.list.d/*.list 2>/dev/null \
         | grep -v security | sed -E 's/^URIs: *//; s/^deb +(\[[^]]*\] +)?//; s/ .*//' | head -n 1)
[ -n "$mirror" ] || { echo "check-clean-install: no Debian mirror in the apt sources" >&2; exit 2; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
cp "$deb" "$root/tmp/chessroom.deb"
mount --bind /proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/chessroom.deb'
chroot "$root" chessroom --version
chroot "$root" sh -c 'command -v "$(sed -n "s/^Exec=//p" /usr/share/applications/chessroom.desktop)"'
printf 'wait 1\nprint moves\n' >"$root/tmp/start.txt"
chroot "$root" sh -c 'HOME=/tmp chessroom --headless --script /tmp/start.txt'
chroot "$root" sh -c 'echo "go depth 2" | chessroom-uci | grep bestmove'
echo "check-clean-install: the package installs and the game starts on a clean Debian 12"
