#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a parent meets it: scripts/package builds it (lintian
# finds no error), apt installs it on this machine, the installed playdisk
# tells its version (the one of the manual page and the metainfo), plays a
# headless scenario and opens its window module, GLib's desktops find its
# entry, and apt's purge leaves nothing of it behind.
#   package_test.sh SOURCE_DIR        status 77: skipped, with the reason
set -u
source_dir=$1
skip() {
  echo "debian_package: skipped: $*"
  exit 77
}
for tool in dpkg-buildpackage dh lintian apt-get flock; do
  command -v $tool >/dev/null 2>&1 ||
    skip "$tool is not installed (scripts/install-packages --package installs Debian's tools)"
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
  sudo="sudo -n"
fi
# One machine, one installed playdisk: worktrees' test runs take turns.
exec 9>/tmp/playdisk-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' playdisk 2>/dev/null | grep -q "installed"; then
  skip "a playdisk package is already installed here, and is not the test's to remove"
fi

work=$(mktemp -d)
failed=0
fail() {
  echo "debian_package: FAILED: $*"
  failed=1
}
finish() {
  $sudo apt-get -o DPkg::Lock::Timeout=600 purge -y playdisk >/dev/null 2>&1
  rm -rf "$work"
}
trap finish EXIT

# What the package's directories hold before (caches the desktop's triggers
# rewrite left out), to compare after the purge.
places="/usr/bin /usr/lib/playdisk /usr/share/playdisk /usr/share/applications /usr/share/metainfo
        /usr/share/icons/hicolor /usr/share/man/man6 /usr/share/doc/playdisk"
listing() {
  for p in $places; do [ -e "$p" ] && find "$p" ! -name '*.cache'; done | sort
}
listing > "$work/before"

if ! "$source_dir/scripts/package" "$work/out" > "$work/package.log" 2>&1; then
  tail -n 40 "$work/package.log"
  fail "scripts/package"
  exit 1
fi
version=$(sed -n 's/^project(playdisk VERSION \([0-9][0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb=$(ls "$work/out"/playdisk_"$version"_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { fail "no playdisk_${version}_ARCH.deb made"; exit 1; }
grep -q "^E: " "$work/package.log" && fail "lintian reports errors: $(grep '^E: ' "$work/package.log")"

if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y "$deb" \
    > "$work/apt.log" 2>&1; then
  cat "$work/apt.log"
  fail "apt-get install $deb"
  exit 1
fi

said=$(/usr/bin/playdisk --version)
[ "$said" = "playdisk $version" ] || fail "--version says '$said', not 'playdisk $version'"
zcat /usr/share/man/man6/playdisk.6.gz | grep -q "\"Playdisk $version\"" ||
  fail "the manual page is not of version $version"
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.playdisk.Playdisk.metainfo.xml ||
  fail "the metainfo's release is not $version"

# A child's first run: the menu from the installed disk, in a home of its own.
home=$work/home
mkdir -p "$home"
cd "$work" || exit 1
printf 'snap menu.png\nkey Esc\n' > menu.script
env -i PATH=/usr/bin:/bin HOME="$home" /usr/bin/playdisk --headless --mouse no \
  --script menu.script > run.log 2>&1 || fail "the headless menu: $(cat run.log)"
[ -f "$home/.local/share/playdisk/menu.exe" ] || fail "no child's copy in $home/.local/share"
[ "$(pngtopnm menu.png 2>/dev/null | head -c 11 | tr '\n' ' ')" = "P6 320 200 " ] ||
  fail "the menu's snapshot is not the EGA screen"
# The window module loads from the installed place (an invisible window).
env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  /usr/bin/playdisk --mouse no --script menu.script > window.log 2>&1 ||
  fail "the window from the installed module: $(cat window.log)"

entry=$(env -i PATH=/usr/bin:/bin HOME="$home" python3 "$source_dir/tests/desktop/glib_entry.py" \
  org.playdisk.Playdisk.desktop)
case $? in
  0) echo "$entry" | grep -q "^should_show: True$" || fail "GLib hides the entry: $entry" ;;
  3) echo "debian_package: GLib's Python bindings missing: the entry is not looked up" ;;
  *) fail "GLib refuses the installed entry: $entry" ;;
esac

if ! $sudo apt-get -o DPkg::Lock::Timeout=600 purge -y playdisk > "$work/purge.log" 2>&1; then
  cat "$work/purge.log"
  fail "apt-get purge playdisk"
fi
dpkg-query -W -f='${Status}' playdisk 2>/dev/null | grep -q "installed" &&
  fail "playdisk is still installed after the purge"
listing > "$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  fail "the purge left files behind or took others: $(diff "$work/before" "$work/after" | head -n 20)"
fi
[ $failed -eq 0 ] && echo "debian_package: $(basename "$deb") built, installed, run and purged"
exit $failed
