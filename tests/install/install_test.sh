#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program headless, from a
# folder that has nothing of the build or the source tree; then checks that a program copied away
# from its content says where it looked.
#   install_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 app_id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
prefix=$tmp/usr
for f in bin/puzzle_battle share/puzzle-battle/content/mydata/MyData.json \
         share/puzzle-battle/content/characters/1.json share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/48x48/apps/$app_id.png \
         share/icons/hicolor/256x256/apps/$app_id.png share/icons/hicolor/512x512/apps/$app_id.png; do
  [[ -f $prefix/$f ]] || fail "missing $f"
done
file_type=$(head -c 8 "$prefix/share/icons/hicolor/48x48/apps/$app_id.png" | od -An -tx1 | tr -d ' \n')
[[ $file_type == 89504e470d0a1a0a ]] || fail "the 48 px icon is no PNG"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  { cat "$tmp/as.log" >&2; fail "the AppStream metadata is not valid"; }

cd /
out=$("$prefix/bin/puzzle_battle" --version)
[[ $out == "puzzle_battle $version" ]] || fail "--version printed '$out', not the version $version"
# A battle reads the growth table and a character record from the installed content.
snap=$("$prefix/bin/puzzle_battle" --headless --scene PlayScene --quest 1 --frames 240 --snapshot-at 240)
[[ $snap == *'"scene":"PlayScene"'* && $snap == *'"text":"HP '* ]] || fail "the installed battle did not start: $snap"

# Moved without its content: exit 1 and a message that names the places looked at.
mkdir "$tmp/alone"
cp "$prefix/bin/puzzle_battle" "$tmp/alone/"
set +e
err=$("$tmp/alone/puzzle_battle" --headless --frames 1 2>&1 >/dev/null)
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "a program without content exited $rc, not 1"
[[ $err == *"$tmp/alone/content"* && $err == *"$tmp/share/puzzle-battle/content"* ]] ||
  fail "the message does not say where it looked: $err"
echo "install test: passed"
