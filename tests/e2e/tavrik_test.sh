#!/bin/bash
# tavrik in a real terminal: pick a save from the start-up list, see its
# comment on the menu, open the help and come back, save without changes
# (every sample stays byte for byte), quit; then start with a file name. The
# terminal must be restored after each run.
source "$E2E_LIB"
e2e_need TAVRIK SAMPLE_SAVES
set -e
e2e_workdir
dir=$work
"$SAMPLE_SAVES" "$dir" "$DATA_DIR" >/dev/null
before=$(cd "$dir" && md5sum _SAVE*.DAT)

# The pane must show the shell's exit line and nothing of the program.
check_restored() {
  local name=$1 status=$2
  e2e_wait "$name" "[exited] $status"
  if e2e_screen "$name" | grep -qE 'Save Game Section|Equipment Section'; then
    echo "FAIL: the program's screen is still visible after it ended:" >&2
    e2e_screen "$name" >&2
    exit 1
  fi
}

# 1. No argument: the start-up picker lists the saves, newest number first.
e2e_start pick 80 25 "$dir" "$TAVRIK"
e2e_wait pick "_SAVE002.DAT"
e2e_wait pick "Harkonnen last stand"
screen=$(e2e_screen pick)
line2=$(echo "$screen" | grep -n "_SAVE002" | cut -d: -f1)
line0=$(echo "$screen" | grep -n "_SAVE000" | cut -d: -f1)
if [ "$line2" -ge "$line0" ]; then
  echo "FAIL: _SAVE002 should stand above _SAVE000" >&2
  exit 1
fi
e2e_keys pick Down Enter
e2e_wait pick "Save Game:_SAVE001.DAT"
e2e_wait pick "Game Comment:Ordos vs Harkonnen - spice war at the ridge"
e2e_keys pick '?'
e2e_wait pick "Viewing Menu.Hlp"
e2e_wait pick "TAVRIK - THE MAIN MENU"
e2e_keys pick Escape
e2e_wait pick "- Save Game Section -"
e2e_keys pick S
e2e_wait pick "Saved, hit a key"
e2e_keys pick x
e2e_wait pick "- Equipment Section -"
e2e_keys pick Q
e2e_wait pick "(Y/Q)=Quit, This will Quit out of any changes made."
e2e_keys pick y
check_restored pick 0

# The other samples, named on the command line: S without edits, then quit.
for n in 0 2; do
  e2e_start "save$n" 80 25 "$dir" "$TAVRIK" "_SAVE00$n.DAT"
  e2e_wait "save$n" "Save Game:_SAVE00$n.DAT"
  e2e_keys "save$n" s
  e2e_wait "save$n" "Saved, hit a key"
  e2e_keys "save$n" x Q y
  check_restored "save$n" 0
done
after=$(cd "$dir" && md5sum _SAVE*.DAT)
if [ "$before" != "$after" ]; then
  echo "FAIL: saving without changes altered a save file" >&2
  exit 1
fi

# 2. A file name on the command line skips the picker.
e2e_start named 80 25 "$dir" "$TAVRIK" _SAVE000.DAT
e2e_wait named "Game Comment:Atreides, level 2: first harvest"
e2e_keys named q
e2e_wait named "(Y/Q)=Quit"
e2e_keys named n
e2e_wait named "- Save Game Section -"
e2e_keys named q
e2e_wait named "(Y/Q)=Quit"
e2e_keys named Q
check_restored named 0

# 3. A name that does not exist is said, by name, before the screen
# changes; the program ends with status 1 and creates nothing.
e2e_start missing 80 25 "$dir" "$TAVRIK" NOSUCH.DAT
e2e_wait missing "tavrik: NOSUCH.DAT: no such file"
check_restored missing 1
if [ -e "$dir/NOSUCH.DAT" ]; then
  echo "FAIL: a missing save name left a file behind" >&2
  exit 1
fi
echo "tavrik end-to-end: ok"
