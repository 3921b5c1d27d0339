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
# Each Qt library by the package that holds it on this release: libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13 (which provides libqt6core6, so a package built on 12 installs).
qt_packages=()
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
  owner=$(dpkg-query -S "*/$library" 2>/dev/null | head -1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no package holds $library"
  qt_packages+=("$owner")
done
# Qt's Russian texts come from Debian's translation package; the Wayland plugin is recommended.
for dep in "${qt_packages[@]}" qt6-translations-l10n; do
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
# system keeps them, judged by what this system's compiler and C library can give.
program="$E2E_TMP/unpacked/usr/games/dorviks"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
options=()
# Control-flow protection (x86's IBT and shadow stack) and branch protection (arm64's BTI and
# PAC) are marked on a program only when every object linked into it is; where the C start-up
# files are not marked (Debian 12 and 13 on amd64), no program can be. devscripts 2.25's
# hardening-check asks for branch protection on every architecture, older ones never.
startup=$(readelf -n "$("$compiler" -print-file-name=Scrt1.o)" "$("$compiler" -print-file-name=crti.o)" 2>/dev/null)
grep -q 'x86 feature:.*IBT' <<<"$startup" || options+=(--nocfprotection)
checker_help=$(hardening-check --help 2>&1 || true)
if grep -q -- --nobranchprotection <<<"$checker_help" && ! grep -q 'AArch64 feature:.*BTI' <<<"$startup"; then
  options+=(--nobranchprotection)
fi
# The game's only calls that _FORTIFY_SOURCE can check are to the printf family, whose checked
# forms glibc before 2.40 gives to GCC alone (they need its __builtin_va_arg_pack): Clang on
# Debian 12 cannot fortify them. A probe built by the same compiler tells whether it can.
cat > "$E2E_TMP/probe.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char**) { std::fprintf(stderr, "%d\n", argc); }
CPP
"$compiler" -O2 -D_FORTIFY_SOURCE=2 "$E2E_TMP/probe.cpp" -o "$E2E_TMP/probe" || fail "the probe does not build"
if ! grep -q 'printf_chk' <<<"$(nm -D "$E2E_TMP/probe")"; then
  echo "$(basename "$compiler") cannot fortify the printf family here: Fortify Source is not asked" >&2
  options+=(--nofortify)
fi
# A Debug build (the sanitizer build is one) is made without _FORTIFY_SOURCE and the rest of
# Debian's flags, so only the builds a player gets are held to them.
if [ "$BUILD_TYPE" != Debug ]; then
  hardening=$(hardening-check "${options[@]}" "$program" 2>&1) || fail "hardening-check ${options[*]}: $hardening"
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
