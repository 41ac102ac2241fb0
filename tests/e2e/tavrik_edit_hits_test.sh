#!/usr/bin/env bash
# The typical request in a real terminal: start tavrik on a sample save, F2
# to the unit list, cursor to a unit, Enter, type 500, Esc, S, a key, quit.
# Afterwards exactly the two hit-point bytes of that unit's slot differ from
# the original file, and the terminal was given back.
source "$E2E_LIB"
e2e_need TAVRIK SAMPLE_SAVES

e2e_workdir
"$SAMPLE_SAVES" "$work" "$DATA_DIR" >/dev/null
save=_SAVE001.DAT
cp "$work/$save" "$work/original.bin"

fail() {
  echo "FAIL: $*" >&2
  e2e_screen hits >&2
  exit 1
}
# Polls until the screen no longer shows TEXT.
wait_gone() { e2e_wait_gone hits "$1" || exit 1; }
# The little-endian signed 16-bit number at byte OFFSET of FILE.
int16_at() {
  local v
  v=$(od -An -t d2 -j "$1" -N 2 --endian=little "$2" | tr -d ' ')
  echo "$v"
}

e2e_start hits 80 25 "$work" "$TAVRIK" "$save"
e2e_wait hits "Save Game Section" || exit 1

# F2: the unit list with the cursor on row 1; two rows down.
e2e_keys hits F2
e2e_wait hits "Seq1 Seq2 Hs1" || exit 1
e2e_keys hits Down Down
e2e_wait hits "Rec:  3/" || exit 1
cursor_row=$(e2e_screen hits | grep -E '^[0-9]+ *>' | head -n 1)
[[ -n "$cursor_row" ]] || fail "no cursor mark on the screen"
record=${cursor_row%% *}
record=${record%%>*}

# The slot of that record: "UNIT" within the first 1000 bytes, slots 6
# bytes after it, 128 bytes each, hit points at bytes 16 and 17.
unit_marker=$(head -c 1000 "$work/$save" | grep -obUa UNIT | head -n 1 | cut -d: -f1)
[[ -n "$unit_marker" ]] || fail "no UNIT marker in the sample save"
hits_offset=$((unit_marker + 6 + 128 * (record - 1) + 16))
before=$(int16_at "$hits_offset" "$work/original.bin")
value=500
[[ "$before" == 500 ]] && value=501

e2e_keys hits Enter
e2e_wait hits "Enter Hit Points:[$before]?" || exit 1
e2e_type hits "$value"
e2e_keys hits Enter
e2e_wait hits "Seq1 Seq2 Hs1" || exit 1
e2e_keys hits Escape
wait_gone "Seq1 Seq2 Hs1"
e2e_wait hits "Save Game Section" || exit 1

e2e_keys hits S
e2e_wait hits "Saved, hit a key" || exit 1
e2e_keys hits Space
e2e_wait hits "Save Game Section" || exit 1

# Exactly the two hit-point bytes differ, and the file kept its length.
[[ $(stat -c %s "$work/$save") == $(stat -c %s "$work/original.bin") ]] ||
  fail "the save changed its length"
expected="$((hits_offset + 1)) $((hits_offset + 2))"
differing=$(cmp -l "$work/original.bin" "$work/$save" | awk '{print $1}' | tr '\n' ' ')
differing=${differing% }
lo=$((value & 0xFF))
hi=$(((value >> 8) & 0xFF))
orig_lo=$(od -An -t u1 -j "$hits_offset" -N 1 "$work/original.bin" | tr -d ' ')
orig_hi=$(od -An -t u1 -j "$((hits_offset + 1))" -N 1 "$work/original.bin" | tr -d ' ')
want=""
[[ "$orig_lo" != "$lo" ]] && want="$((hits_offset + 1))"
[[ "$orig_hi" != "$hi" ]] && want="${want:+$want }$((hits_offset + 2))"
[[ "$differing" == "$want" ]] ||
  fail "bytes differing: '$differing', expected '$want' (the hit points of record $record at $hits_offset; slot bytes $expected)"
[[ $(int16_at "$hits_offset" "$work/$save") == "$value" ]] || fail "the hit points were not written"

# Quit; the shell gets its screen back.
e2e_keys hits Q
e2e_wait hits "(Y/Q)=Quit" || exit 1
e2e_keys hits y
e2e_wait hits "[exited] 0" || exit 1
screen=$(e2e_screen hits)
grep -qF "Save Game Section" <<<"$screen" && fail "the editor's screen was left behind"
grep -qF "(Y/Q)=Quit" <<<"$screen" && fail "the quit prompt was left behind"
echo "PASS"
