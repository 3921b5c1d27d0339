#!/usr/bin/env bash
# The installed files and the Debian package: validated, unpacked, started under X.
# A real install and removal through apt runs only on CI (CI=true), never on a player's machine.
# Usage: check_package.sh BUILD-DIR [BUILD-TYPE]
BUILD=$(cd "$1" && pwd)
BUILD_TYPE=${2:-Release}
DORVIKS=unused
source "$(dirname "$0")/../e2e/lib.sh"
passed=0

# Installed into a temporary root, never into the live system.
root="$E2E_TMP/root"
DESTDIR="$root" cmake --install "$BUILD" --prefix /usr >/dev/null
expected="usr/games/dorviks
usr/share/applications/org.example.dorviks.desktop
usr/share/doc/dorviks/changelog.gz
usr/share/doc/dorviks/copyright
usr/share/icons/hicolor/128x128/apps/org.example.dorviks.png
usr/share/icons/hicolor/256x256/apps/org.example.dorviks.png
usr/share/icons/hicolor/32x32/apps/org.example.dorviks.png
usr/share/icons/hicolor/64x64/apps/org.example.dorviks.png
usr/share/man/man6/dorviks.6.gz
usr/share/metainfo/org.example.dorviks.metainfo.xml"
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files: $installed"
desktop-file-validate "$root/usr/share/applications/org.example.dorviks.desktop" || fail "desktop entry"
# A launcher looks the entry's command up on its own PATH, and root's lacks /usr/games: the
# entry names the installed program by its full path.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.example.dorviks.desktop")
[[ "$command" == /* && -x "$root$command" && ! -d "$root$command" ]] || fail "the desktop entry runs $command"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.dorviks.metainfo.xml" >/dev/null \
  || fail "metainfo: $(appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.dorviks.metainfo.xml")"
grep -q '<release version="1.0.0.13"' "$root/usr/share/metainfo/org.example.dorviks.metainfo.xml" || fail "release"
for size in 32 64 128 256; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.dorviks.png")
  [ "$got" = "${size}x${size}" ] || fail "icon of ${size} is $got"
done
# Enlarged without smoothing: the big icon has no colour that the small one lacks.
colours() { convert "$1" -alpha off -unique-colors txt:- | tail -n +2 | awk '{print $3}' | sort -u; }
extra=$(comm -13 <(colours "$root/usr/share/icons/hicolor/32x32/apps/org.example.dorviks.png") \
                 <(colours "$root/usr/share/icons/hicolor/256x256/apps/org.example.dorviks.png"))
[ -z "$extra" ] || fail "the 256 icon is smoothed"
passed=$((passed + 1))

# The package: its fields, its dependencies, its contents.
cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_TMP/pkg" -G DEB >/dev/null
deb=$(ls "$E2E_TMP"/pkg/dorviks_1.0.0.13_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = dorviks ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.13 ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
# Qt's Russian texts come from Debian's translation package; the Wayland plugin is recommended.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n; do
  [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "the package does not depend on $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "recommends: $(dpkg-deb -f "$deb" Recommends)"
# Debian's own checks, pedantic ones included: nothing above the informational level.
lintian_out=$(lintian --pedantic --fail-on error,warning "$deb" 2>&1) || fail "lintian: $lintian_out"
dpkg-deb -x "$deb" "$E2E_TMP/unpacked"
unpacked=$(cd "$E2E_TMP/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$unpacked" = "$expected" ] || fail "package contents: $unpacked"
passed=$((passed + 1))

# The packaged program carries Debian's protections and looks for libraries only where the
# system keeps them. Control-flow protection is not asked for: Debian 12's C start-up files are
# built without it, so no program linked against them can have it.
program="$E2E_TMP/unpacked/usr/games/dorviks"
# A Debug build (the sanitizer build is one) is made without _FORTIFY_SOURCE and the rest of
# Debian's flags, so only the builds a player gets are held to them.
if [ "$BUILD_TYPE" != Debug ]; then
  hardening=$(hardening-check --nocfprotection "$program" 2>&1) || fail "hardening-check: $hardening"
fi
dynamic=$(readelf -d "$program")
if grep -E 'RUNPATH|RPATH' <<<"$dynamic"; then fail "the program has a library path of its own"; fi
passed=$((passed + 1))

# Starts from where it was unpacked, with its title, its WM class and its icon.
start_display
check_running_game() {
  [ "$(xdotool getwindowname "$GAME_WINDOW")" = "The Dorviks" ] || fail "title"
  xprop -id "$GAME_WINDOW" WM_CLASS | grep -q '"dorviks", "dorviks"' || fail "WM class: $(xprop -id "$GAME_WINDOW" WM_CLASS)"
  # The six icons print megabytes; grep -q would stop reading early and xprop die of SIGPIPE.
  # The window takes its icon once its first frame is drawn.
  icon_set() { xprop -id "$GAME_WINDOW" _NET_WM_ICON > "$E2E_TMP/icon.txt" && grep -q 'Icon (32 x 32)' "$E2E_TMP/icon.txt"; }
  wait_for icon_set || fail "no window icon"
  close_game_and_expect_clean_exit
}
DORVIKS="$E2E_TMP/unpacked/usr/games/dorviks"
start_game
check_running_game
passed=$((passed + 1))

if [ "${CI:-}" = true ]; then
  cp "$deb" "$E2E_TMP/dorviks.deb"
  chmod 644 "$E2E_TMP/dorviks.deb"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$E2E_TMP/dorviks.deb" >/dev/null || fail "apt-get install"
  owned=$(dpkg -L dorviks)
  # Started as a launcher starts the entry, with root's PATH.
  DORVIKS=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.dorviks.desktop)
  PATH=/usr/sbin:/usr/bin:/sbin:/bin start_game
  check_running_game
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 remove --purge -y -qq dorviks >/dev/null || fail "apt-get remove"
  for f in $owned; do
    if [ -f "$f" ]; then fail "left behind: $f"; fi
  done
  dpkg-query -W dorviks >/dev/null 2>&1 && fail "still registered"
  passed=$((passed + 1))
fi

echo "$passed passed, 0 failed"
