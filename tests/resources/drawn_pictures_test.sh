#!/usr/bin/env bash
# Draws the pictures afresh with the drawing program and compares them with
# the committed ones: the same files, byte for byte. A change to the drawing
# that is not drawn and committed again fails here.
# Usage: drawn_pictures_test.sh DRAW_PROGRAM RESOURCES_DIR
set -euo pipefail
draw=$1
committed=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

QT_QPA_PLATFORM=offscreen "$draw" "$out"
drawn_names=$(cd "$out" && ls -- *.png)
committed_names=$(cd "$committed" && ls -- *.png)
if [ "$drawn_names" != "$committed_names" ]; then
  echo "drawn: " $drawn_names
  echo "committed: " $committed_names
  exit 1
fi
status=0
for name in $drawn_names; do
  if ! cmp -s "$out/$name" "$committed/$name"; then
    echo "$name is not what the drawing program draws; draw the pictures again (README)"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "the committed pictures are what the drawing program draws:" $drawn_names
exit "$status"
