#!/usr/bin/env bash
# tavrik's undo in a real terminal: in the unit list new hit points are
# typed and Ctrl-Z takes them back (Ctrl-Y and Ctrl-Z once more); in the
# building list "M" and a house change are undone; S saves. The save file
# on disk is byte for byte the original.
source "$E2E_LIB"
e2e_need TAVRIK SAMPLE_SAVES

e2e_workdir
"$SAMPLE_SAVES" "$work" "$DATA_DIR" >/dev/null
save=_SAVE001.DAT
cp "$work/$save" "$work/original.bin"

fail() {
  echo "FAIL: $*" >&2
  e2e_screen undo >&2
  exit 1
}

e2e_start undo 80 25 "$work" "$TAVRIK" "$save"
e2e_wait undo "Save Game Section" || fail "main menu"

e2e_keys undo F2
e2e_wait undo "Seq1 Seq2 Hs1" || fail "unit list"
e2e_keys undo Enter
e2e_wait undo "Enter Hit Points:" || fail "hit points prompt"
e2e_type undo "4321"
e2e_keys undo Enter
e2e_wait undo "4,321" || fail "new hit points shown"
e2e_keys undo C-z
e2e_wait undo "Undone: Enter hits" || fail "undo note"
e2e_wait_gone undo "4,321" || fail "hit points back"
e2e_keys undo C-y
e2e_wait undo "Redone: Enter hits" || fail "redo note"
e2e_wait undo "4,321" || fail "hit points again"
e2e_keys undo C-z
e2e_wait_gone undo "4,321" || fail "hit points back again"
e2e_keys undo Escape
e2e_wait undo "Save Game Section" || fail "back in the menu"

e2e_keys undo F3
e2e_wait undo "Hits  House" || fail "building list"
e2e_keys undo M-h
e2e_wait undo "Hit:[" || fail "house question"
e2e_keys undo 4
e2e_wait undo "[4] Sardaukar" || fail "house changed"
e2e_keys undo m
e2e_wait undo "32,000" || fail "maximum hit points"
e2e_keys undo C-z
e2e_wait undo "Undone: M max hits" || fail "undo of M"
e2e_keys undo C-z
e2e_wait undo "Undone: Alt-H house" || fail "undo of Alt-H"
e2e_keys undo C-z
e2e_wait undo "Nothing to undo" || fail "empty history"
e2e_keys undo Escape
e2e_wait undo "Save Game Section" || fail "back in the menu"

e2e_keys undo S
e2e_wait undo "Saved, hit a key" || fail "save"
e2e_keys undo Space
e2e_wait undo "Save Game Section" || fail "menu after the save"
cmp "$work/original.bin" "$work/$save" || fail "the save file differs from the original"

e2e_keys undo Q
e2e_wait undo "(Y/Q)=Quit" || fail "quit question"
e2e_keys undo y
e2e_wait undo "[exited] 0" || fail "exit"
echo "PASS"
