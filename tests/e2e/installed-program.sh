#!/bin/sh
# The installed program runs from its prefix alone: content, menu entry and icon in place.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/wordgame share/wordgame/levels/android.txt share/wordgame/deployment/local.json share/wordgame/sounds/found.wav \
            share/applications/wordgame.desktop share/icons/hicolor/scalable/apps/wordgame.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
cd "$prefix"
env -u WORDGAME_CONTENT_DIR SDL_AUDIODRIVER=dummy \
  "$prefix/bin/wordgame" --headless --frames 5 --data-dir "$prefix/data" --screenshot "$prefix/menu.png"
[ -s "$prefix/menu.png" ] || { echo "the installed program drew nothing" >&2; exit 1; }
# Without a display it gives its own name as the way to run headless.
hint=$(env -u WORDGAME_CONTENT_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$prefix/bin/wordgame" --data-dir "$prefix/data" 2>&1) && { echo "ran without a display" >&2; exit 1; }
case $hint in
  *"  wordgame --headless"*) ;;
  *) echo "expected the installed program's own name in: $hint" >&2; exit 1 ;;
esac
# It reads its own copy, not the source tree's: a broken installed profile is the one named.
echo '{' > "$prefix/share/wordgame/deployment/local.json"
if errors=$(env -u WORDGAME_CONTENT_DIR "$prefix/bin/wordgame" --headless --frames 1 --data-dir "$prefix/data" 2>&1); then
  echo "the installed program ignored its broken profile" >&2; exit 1
fi
case $errors in
  *"$prefix/share/wordgame/deployment/local.json"*) ;;
  *) echo "expected the installed profile to be named, got: $errors" >&2; exit 1 ;;
esac
