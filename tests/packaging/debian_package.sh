#!/usr/bin/env bash
# debian_package.sh BUILD-DIR WORK-DIR: builds the .deb with CPack and checks what a user
# installing it would get: the computed dependencies with the fallback font among them; then dpkg
# installs it into an empty root with a package database of its own (the system's database and
# directories stay untouched, and no root rights are needed), where the files must lie where the
# launcher says and every library of the installed program must be found on this system; last,
# removing the package must leave no file behind.
set -euo pipefail

build=$1 work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"

fail() { echo "debian_package: $*"; exit 1; }

. "$here/build_deb.sh"

[ "$(dpkg-deb -f "$deb" Package)" = surface-plot ] || fail "the package is not named surface-plot"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture $(dpkg-deb -f "$deb" Architecture)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "debian_package: Depends: $depends"
# One dependency per line, without its version constraint.
names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
for needed in fonts-liberation2 libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed"
done

# The dependencies are checked above; the empty root has none of them installed.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
in_root() { dpkg --root="$root" --force-not-root --log=/dev/null "$@"; }
in_root --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
status=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' surface-plot)
[ "$status" = "install ok installed" ] || fail "package status after installing: $status"
bash "$here/check_launcher.sh" "$root" /usr

# The package holds nothing outside /usr.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr ! -name var)
[ -z "$outside" ] || fail "files outside /usr: $outside"

for program in surface-plot surface-render; do
    libraries=$(ldd "$root/usr/bin/$program")
    if grep -q 'not found' <<<"$libraries"; then
        echo "$libraries"
        fail "the installed $program needs libraries this system lacks"
    fi
done
echo "debian_package: every library of both installed programs resolves"

in_root --purge surface-plot >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge failed"; }
# Only dpkg's own database remains.
left=$(find "$root" ! -type d ! -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "files left after removing the package: $left"
echo "debian_package: removing the package leaves no file behind"
