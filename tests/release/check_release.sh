#!/usr/bin/env bash
# The release, made twice from two clones of the last commit at different paths and times: every
# download the same byte for byte, SHA256SUMS right, the Debian package clean to lintian, the
# zips holding what a player needs. Usage: check_release.sh [SOURCE-TREE]
set -euo pipefail
source=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
tmp=$(mktemp -d /tmp/dorviks-release.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

first="$tmp/first/dorviks"
second="$tmp/elsewhere/a longer path/dorviks-clone"
# Made as on a build machine with no session (no runtime folder): the tools it runs say nothing
# of the session they lack.
for clone in "$first" "$second"; do
  git clone -q "$source" "$clone"
  log="$tmp/$(basename "$clone").log"
  (cd "$clone" && env -u XDG_RUNTIME_DIR script/release > "$log" 2>&1) || fail "script/release in $clone: $(tail -20 "$log")"
  if grep -n "QStandardPaths" "$log"; then fail "the release in $clone printed Qt's warnings"; fi
done
tail -6 "$tmp/dorviks.log"

files=$(cd "$first/build/release" && ls)
expected="SHA256SUMS
dorviks-1.0.0.13-setup.exe
dorviks-1.0.0.13-web.zip
dorviks-1.0.0.13-windows-x64.zip
dorviks_1.0.0.13_amd64.deb"
[ "$files" = "$expected" ] || fail "the release holds: $files"
[ "$(cd "$second/build/release" && ls)" = "$files" ] || fail "the second release holds: $(ls "$second/build/release")"
# The sums last, so that a difference is reported by the name of the download that has it.
for file in $(grep -v SHA256SUMS <<<"$files") SHA256SUMS; do
  cmp "$first/build/release/$file" "$second/build/release/$file" || fail "$file differs between the two runs"
done
(cd "$first/build/release" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(wc -l < "$first/build/release/SHA256SUMS")" = 4 ] || fail "SHA256SUMS does not name the four downloads"

release="$first/build/release"
lintian_out=$(lintian --pedantic --fail-on error,warning "$release/dorviks_1.0.0.13_amd64.deb" 2>&1) || fail "lintian: $lintian_out"
python3 - "$release" "$first/build/release-web/dorviks-web" <<'PY' || exit 1
import os, sys, zipfile
release, page = sys.argv[1], sys.argv[2]
def fail(message):
    sys.exit("FAIL: " + message)
windows = zipfile.ZipFile(os.path.join(release, "dorviks-1.0.0.13-windows-x64.zip"))
names = sorted(i.filename for i in windows.infolist())
if names != ["dorviks.exe", "Как запустить.txt"]:
    fail(f"the Windows zip holds {names}")
how_to = windows.getinfo("Как запустить.txt")
# Explorer shows a name that is not ASCII right only when the zip marks it as UTF-8.
if not how_to.flag_bits & 0x800:
    fail("the how-to's name is not marked as UTF-8")
text = windows.read(how_to).decode("utf-8-sig")
if "dorviks.exe" not in text or "\r\n" not in text:
    fail("the how-to does not name dorviks.exe in Windows' lines")
web = zipfile.ZipFile(os.path.join(release, "dorviks-1.0.0.13-web.zip"))
# Unpacked, it is the one folder that the README's "cd dorviks-web" enters, holding the page.
installed = sorted("dorviks-web/" + os.path.relpath(os.path.join(r, n), page) for r, _, ns in os.walk(page) for n in ns)
if sorted(i.filename for i in web.infolist()) != installed or "dorviks-web/index.html" not in installed:
    fail(f"the web zip holds {sorted(i.filename for i in web.infolist())}, the page {installed}")
PY
echo "the release is the same in both clones; SHA256SUMS, lintian and the zips pass"
