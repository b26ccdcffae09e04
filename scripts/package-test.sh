#!/usr/bin/env bash
# Builds the .deb, installs it and plays the installed game headless from another folder.
#   scripts/package-test.sh            unpacks the package into a temporary root
#   scripts/package-test.sh --system   installs it on this machine with apt-get (root only)
# Fails when the package misses a dependency, the desktop entry is invalid, or the installed
# game cannot find its content or finish the session.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(bash "$here/scripts/package.sh" | tail -1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package-test: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
# Box2D appears once a mini-game links it; dpkg-shlibdeps names only what the game loads.
for lib in libsdl2-2.0 libsdl2-mixer libepoxy libbullet librecast libfreetype6 fonts-dejavu-core fonts-wqy-microhei; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

if [ "${1:-}" = "--system" ]; then
  [ "$(id -u)" -eq 0 ] || fail "--system needs root"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  root=/
  game=$(command -v fernwick) || fail "fernwick is not on PATH after installing"
else
  root=$work/root
  dpkg-deb -x "$deb" "$root"
  game=$root/usr/bin/fernwick
fi

for f in usr/share/applications/fernwick.desktop usr/share/icons/hicolor/48x48/apps/fernwick.png \
    usr/share/icons/hicolor/256x256/apps/fernwick.png usr/share/man/man6/fernwick.6.gz \
    usr/share/doc/fernwick/copyright usr/share/fernwick/content; do
  [ -e "$root/$f" ] || fail "the package does not install $f"
done
desktop-file-validate "$root/usr/share/applications/fernwick.desktop"
# The game finds its content relative to itself; no folder of this machine is baked in.
if grep -qF "$here" "$game"; then fail "the installed game names the source folder $here"; fi

# From an unrelated folder, with nothing pointing at the source tree.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u FERNWICK_CONTENT_DIR SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" \
  "$game" --headless --autoplay --frames 600 --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/out.txt" "$work/err.txt"; fail "the installed game failed"; }
if grep -q "Resource not found" "$work/err.txt"; then
  cat "$work/err.txt"
  fail "the installed game did not find its content"
fi
[ -f "$work/data/deer.dat" ] || fail "the installed game wrote no save"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the installed game wrote into the working folder"
echo "package-test: $(basename "$deb") installs and plays"
