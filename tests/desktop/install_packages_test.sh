#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-packages against a stand-in dpkg-query and apt-get: a package
# whose triggers are pending counts as installed, only what is missing is
# installed, and apt waits for the dpkg lock and shows its progress.
#   install_packages_test.sh SOURCE_DIR
set -eu
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat > "$fake/dpkg-query" <<'END'
#!/bin/sh
for p; do :; done
case "$p" in
  cmake) echo "install triggers-pending" ;;
  man-db) echo "install triggers-awaited" ;;
  appstream) echo "install half-configured" ;;
  xvfb) echo "unknown not-installed" ;;
  libinih-dev) exit 1 ;;
  *) echo "install installed" ;;
esac
END
cat > "$fake/apt-get" <<'END'
#!/bin/sh
echo "apt-get $*" >> "$APT_LOG"
END
printf '#!/bin/sh\necho 0\n' > "$fake/id"
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/id"
APT_LOG=$fake/apt.log PATH="$fake:$PATH" sh "$source_dir/scripts/install-packages" > "$fake/out"
expected="apt-get -o DPkg::Lock::Timeout=600 update
apt-get -o DPkg::Lock::Timeout=600 install -y libinih-dev xvfb appstream"
if [ "$(cat "$fake/apt.log")" != "$expected" ]; then
  echo "apt-get was asked:"; cat "$fake/apt.log"; echo "instead of:"; echo "$expected"
  exit 1
fi
grep -q "^Installing: libinih-dev xvfb appstream$" "$fake/out" || { cat "$fake/out"; exit 1; }
# Nothing missing: apt is not asked at all.
rm "$fake/apt.log"
printf '#!/bin/sh\necho "install installed"\n' > "$fake/dpkg-query"
APT_LOG=$fake/apt.log PATH="$fake:$PATH" sh "$source_dir/scripts/install-packages"
[ ! -e "$fake/apt.log" ] || { echo "apt-get asked with nothing missing"; exit 1; }
echo "install-packages: ok"
