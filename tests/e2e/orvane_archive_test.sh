#!/usr/bin/env bash
# A scenario edited inside the game's archive, in a real terminal: the
# picker offers the scen*.ini members of SCENARIO.PAK; orvane opened on
# "SCENARIO.PAK scena001.ini" changes the human house's credits, saves and
# quits; brannic -e of the archive then gives back the changed file and
# every other member unchanged, and brannic -t finds it sound.
source "$E2E_LIB"
set -e

e2e_need ORVANE BRANNIC SAMPLE_SCENARIOS
e2e_workdir
mkdir "$work/ORIG" "$work/GAME" "$work/OUT"
"$SAMPLE_SCENARIOS" "$work/ORIG" >/dev/null
(cd "$work/ORIG" && "$BRANNIC" -a SCENARIO.PAK '*.INI' >/dev/null)
mv "$work/ORIG/SCENARIO.PAK" "$work/GAME/"
member=$(cd "$work/ORIG" && ls | grep -i '^scena001\.ini$')
if ! grep -q '^Credits=' "$work/ORIG/$member"; then
  echo "FAIL: the sample $member has no Credits= line to change" >&2
  exit 1
fi

# The picker, with no scenario file in the folder, lists the members.
e2e_start pick 80 30 "$work/GAME" "$ORVANE"
e2e_wait pick "SCENARIO:SCENA001.INI"
e2e_keys pick Escape
e2e_wait pick "[exited] 0"
tmx kill-session -t pick

e2e_start orv 80 30 "$work/GAME" "$ORVANE" SCENARIO.PAK scena001.ini
e2e_wait orv "Topic=[08/11]"
e2e_wait orv "SCENARIO:scena001.ini"
e2e_keys orv C
e2e_wait orv "New Credits for Player:"
e2e_type orv 4321
e2e_keys orv Enter
e2e_wait orv "Credits: 4321"
# S saves and reads the member again ("Saved" is cleared at once); the
# keys after it wait their turn.
e2e_keys orv S
e2e_keys orv Escape
e2e_wait orv "End Session"
e2e_keys orv y
e2e_wait orv "[exited] 0"

fail=0
# Nothing but the archive in the game folder: no temporary left behind.
if [ "$(ls -A "$work/GAME")" != "SCENARIO.PAK" ]; then
  echo "FAIL: the game folder holds $(ls -A "$work/GAME")" >&2
  fail=1
fi
(cd "$work/OUT" && "$BRANNIC" -e ../GAME/SCENARIO.PAK >/dev/null)
for file in "$work/ORIG"/*; do
  name=$(basename "$file")
  if [ "$name" = "$member" ]; then
    # One line changed: the human house's credits.
    changes=$(diff "$file" "$work/OUT/$name" | grep '^[<>]' || true)
    if [ "$(grep -c '^<' <<<"$changes")" -ne 1 ] ||
      [ "$(grep '^>' <<<"$changes")" != $'> Credits=4321\r' ]; then
      echo "FAIL: $name changed otherwise: $changes" >&2
      fail=1
    fi
  elif ! cmp -s "$file" "$work/OUT/$name"; then
    echo "FAIL: member $name changed" >&2
    fail=1
  fi
done
if [ "$(ls "$work/OUT" | wc -l)" -ne "$(ls "$work/ORIG" | wc -l)" ]; then
  echo "FAIL: the archive holds $(ls "$work/OUT" | wc -l) members, not $(ls "$work/ORIG" | wc -l)" >&2
  fail=1
fi
"$BRANNIC" -t "$work/GAME/SCENARIO.PAK" >/dev/null || { echo "FAIL: brannic -t" >&2; fail=1; }
exit $fail
