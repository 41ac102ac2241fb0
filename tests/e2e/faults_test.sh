#!/usr/bin/env bash
# Every write path of the three programs under faults: a full disk, write,
# flush and rename errors, a kill in the middle of a write, read-only files
# and folders, a file replaced, cut short or deleted between load and
# save, links in place of files, a pipe in place of a file. For every case
# no byte of a file that was there is lost (it is the old file or the new
# one, whole), the user is told, and no temporary file is left behind
# except by a killed run, whose temporary the next write removes.
#
# Full disks and write errors come from the fault injector
# (tests/faults/fault_shim.cpp, LD_PRELOAD, no root needed); in the
# sanitizer build the sanitizer runtime is preloaded in front of it. A
# case that needs what root cannot have (a folder it may not write) is
# skipped, with a note, when running as root.
source "$E2E_LIB"
e2e_need BRANNIC TAVRIK ORVANE SAMPLE_SAVES SAMPLE_SCENARIOS
if [[ -z "${FAULT_SHIM:-}" || ! -f "$FAULT_SHIM" ]]; then
  echo "the fault injector is not built; skipping" >&2
  exit 77
fi
e2e_workdir
log=$(mktemp)
trap 'e2e_cleanup; rm -f "$log"' EXIT

# LD_PRELOAD for a program: the sanitizer runtime it is linked with must
# come first, then the injector.
preload() {
  local runtime
  runtime=$(ldd "$1" | awk '/libasan/ {print $3}')
  echo "${runtime:+$runtime }$FAULT_SHIM"
}

failures=0
fail() {
  echo "FAIL [$case_name]: $*" >&2
  failures=$((failures + 1))
}

# The case table. Columns: name, the write path (a function below), the
# fault (injector settings, or a named change to the folder), the text
# the user must be shown, and what the target file must be afterwards:
# old (byte for byte as before), new (as written), either (one of the two,
# whole).
cases=(
  # name            path          fault                     message                                    after
  "pak-full         pack          ROOM=300                  not written: Disk full                      old"
  "pak-no-room      pack          ROOM=0                    not written: Disk full                      old"
  "pak-eio          pack          ROOM=300,ERRNO=EIO        not written: Device I/O error               old"
  "pak-fsync        pack          FSYNC=1,ERRNO=EIO         not written: Device I/O error               old"
  "pak-rename       pack          RENAME=1                  not written: Disk full                      old"
  "pak-killed       pack          KILL_WRITE=2              -                                           old"
  "pak-killed-late  pack          KILL_RENAME=1             -                                           old"
  "pak-ro-file      pack          chmod-file                not written: Permission denied              old"
  "pak-ro-folder    pack          chmod-folder              not written: Permission denied              old"
  "pak-link         pack          link-elsewhere            Creating                                    new"
  "pak-clean        pack          none                      Creating                                    new"
  "repak-full       repack        ROOM=0                    not written: Disk full                      old"
  "repak-killed     repack        KILL_WRITE=1              -                                           old"
  "repak-clean      repack        none                      -                                           new"
  "xpak-full        unpack-x      ROOM=0                    \"A.INI\": Disk full                        old"
  "xpak-link        unpack-x      link-elsewhere            \"A.INI\" is a symbolic link                old"
  "mscen-full       member-scen   ROOM=0                    SCEN.PAK: Disk full                         old"
  "mscen-killed     member-scen   KILL_RENAME=1             -                                           old"
  "unpak-full       unpack        ROOM=10                   \"A.INI\": Disk full                        old"
  "unpak-killed     unpack        KILL_WRITE=1              -                                           old"
  "unpak-killed-late unpack       KILL_RENAME=1             -                                           old"
  "unpak-rename     unpack        RENAME=1,ERRNO=EIO        \"A.INI\": Device I/O error                 old"
  "unpak-flush      unpack        FSYNC=1,ERRNO=EIO         \"A.INI\": Device I/O error                 old"
  "unpak-ro-file    unpack        chmod-file                \"A.INI\": Permission denied                old"
  "unpak-link       unpack        link-elsewhere            \"A.INI\" is a symbolic link                old"
  "unpak-clean      unpack        none                      Extracting A.INI                            new"
  "list-pipe        list-pipe     pipe                      PIPE.PAK: Not a regular file                -"
  "repak-full       repack        ROOM=300                  not written: Disk full                      old"
  "repak-eio        repack        ROOM=300,ERRNO=EIO        not written: Device I/O error               old"
  "repak-rename     repack        RENAME=1                  not written: Disk full                      old"
  "repak-killed     repack        KILL_WRITE=2              -                                           old"
  "repak-ro-file    repack        chmod-file                not written: Permission denied              old"
  "repak-clean      repack        none                      Updating SCEN.PAK                           new"
  "save-full        save          ROOM=0                    _SAVE001.DAT: Disk full; not saved          old"
  "save-eio         save          ROOM=0,ERRNO=EIO          _SAVE001.DAT: Device I/O error              old"
  "save-killed      save          KILL_WRITE=1              -                                           old"
  "save-ro-file     save          chmod-file                _SAVE001.DAT: Permission denied             old"
  "save-replaced    save          replace                   has changed since it was loaded             other"
  "save-cut         save          truncate                  has changed since it was loaded             other"
  "save-deleted     save          delete                    is not there any more                       gone"
  "save-clean       save          none                      Saved, hit a key                            new"
  "tstart-pipe      start-tavrik  pipe                      _BAD.DAT: Not a regular file                -"
  "tstart-folder    start-tavrik  folder                    _BAD.DAT: Path/File access error           -"
  "tstart-not-save  start-tavrik  not-a-save                error, didn't find beg. of bldg's           -"
  "cfg-full         tavrik-cfg    ROOM=0                    VORN2ED.CFG not written: Disk full          old"
  "cfg-rename       tavrik-cfg    RENAME=1                  VORN2ED.CFG not written: Disk full          old"
  "scen-full        scen          ROOM=0                    SCENA001.INI: Disk full - not saved         old"
  "scen-fsync       scen          FSYNC=1,ERRNO=EIO         SCENA001.INI: Device I/O error              old"
  "scen-killed      scen          KILL_WRITE=1              -                                           old"
  "scen-killed-late scen          KILL_RENAME=1             -                                           old"
  "scen-ro-file     scen          chmod-file                SCENA001.INI: Permission denied             old"
  "scen-link        scen          link-elsewhere            -                                           either"
  "member-full      member        ROOM=0                    SCENARIO.PAK: Disk full - not saved         old"
  "member-rename    member        RENAME=1                  SCENARIO.PAK: Disk full - not saved         old"
  "member-killed    member        KILL_WRITE=1              -                                           old"
  "member-clean     member        none                      -                                           either"
  "ostart-pipe      start-orvane  pipe                      SCENBAD.INI: Not a regular file             -"
  "ostart-folder    start-orvane  folder                    SCENBAD.INI: Path/File access error         -"
  "ostart-too-long  start-orvane  too-long                  SCENBAD.INI has 501 lines                   -"
  "ocfg-full        orvane-cfg    ROOM=0                    VORN2EDB.CFG: Disk full - settings not stored  old"
)

# --- the write paths: set up the folder, name the target, run ---------------

# Each sets: target (the file whose bytes must survive), newbytes (what a
# successful write makes of it, when known) and runs the program with the
# injector settings in $faults, leaving its output in $output.
setup_pack() {
  printf 'old member\r\n' >"$dir/OLD.INI"
  (cd "$dir" && "$BRANNIC" -a SCEN.PAK OLD.INI >/dev/null)
  rm "$dir/OLD.INI"
  head -c 2000 /dev/urandom >"$dir/A.INI"
  head -c 3000 /dev/urandom >"$dir/B.INI"
  target=$dir/SCEN.PAK
}
run_pack() { output=$(cd "$dir" && env "${faults[@]}" "$BRANNIC" -a SCEN.PAK '*.INI' 2>&1); }

setup_unpack() {
  printf 'new member\r\n' >"$dir/A.INI"
  (cd "$dir" && "$BRANNIC" -a SRC.PAK A.INI >/dev/null)
  printf "the user's own A.INI\r\n" >"$dir/A.INI"
  target=$dir/A.INI
}
run_unpack() { output=$(cd "$dir" && env "${faults[@]}" "$BRANNIC" -e SRC.PAK 2>&1); }

# -r: a member replaced by the file of its name.
setup_repack() {
  setup_pack
  rm "$dir/B.INI"
  printf 'newer member\r\n' >"$dir/OLD.INI"
}
run_repack() { output=$(cd "$dir" && env "${faults[@]}" "$BRANNIC" -r SCEN.PAK OLD.INI 2>&1); }

# -x: one named member extracted.
setup_unpack-x() { setup_unpack; }
run_unpack-x() { output=$(cd "$dir" && env "${faults[@]}" "$BRANNIC" -x SRC.PAK A.INI 2>&1); }

# orvane on a scenario inside an archive: S writes the archive anew.
setup_member-scen() {
  "$SAMPLE_SCENARIOS" "$dir" >/dev/null
  (cd "$dir" && "$BRANNIC" -a SCEN.PAK SCENA001.INI >/dev/null)
  target=$dir/SCEN.PAK
}
run_member-scen() { start_and_press "$ORVANE" "SCEN.PAK SCENA001.INI" SCENA001.INI S; }

# -r: a member replaced in an archive that is written anew beside the old.
setup_repack() {
  head -c 2000 /dev/urandom >"$dir/A.INI"
  head -c 3000 /dev/urandom >"$dir/B.INI"
  (cd "$dir" && "$BRANNIC" -a SCEN.PAK '*.INI' >/dev/null)
  head -c 2500 /dev/urandom >"$dir/A.INI"
  target=$dir/SCEN.PAK
}
run_repack() { output=$(cd "$dir" && env "${faults[@]}" "$BRANNIC" -r SCEN.PAK A.INI 2>&1); }

setup_list-pipe() { mkfifo "$dir/PIPE.PAK"; target=""; }
run_list-pipe() { output=$(cd "$dir" && timeout 10 env "${faults[@]}" "$BRANNIC" -v PIPE.PAK 2>&1); }

# tavrik: the first unit's hit points set to 500 (or 501), then S.
setup_save() {
  "$SAMPLE_SAVES" "$dir" "$DATA_DIR" >/dev/null
  target=$dir/_SAVE001.DAT
}
run_save() {
  e2e_start "$case_name" 80 25 "$dir" env "${faults[@]}" "$TAVRIK" _SAVE001.DAT
  e2e_wait "$case_name" "Save Game Section" 10 >/dev/null || return
  e2e_keys "$case_name" F2
  e2e_wait "$case_name" "Seq1 Seq2 Hs1" 10 >/dev/null || return
  e2e_keys "$case_name" Enter
  e2e_wait "$case_name" "Enter Hit Points:" 10 >/dev/null || return
  e2e_type "$case_name" 777
  e2e_keys "$case_name" Enter Escape
  e2e_wait "$case_name" "Save Game Section" 10 >/dev/null || return
  between_load_and_save
  e2e_keys "$case_name" S
  settle
}

# A file the editor cannot start on: a pipe, a folder, not a save game.
# The fatal report waits for a key; the exit status must then be 1.
make_bad_file() {
  case $fault in
    pipe) mkfifo "$1" ;;
    folder) mkdir "$1" ;;
    not-a-save) printf 'no markers here\r\n' >"$1" ;;
    too-long) for ((i = 0; i < 501; i++)); do printf '; line %d\r\n' "$i"; done >"$1" ;;
  esac
  target=""
}
end_with_status_1() {
  settle
  e2e_keys "$case_name" Enter
  e2e_wait "$case_name" "[exited] 1" 10 >/dev/null 2>&1 || fail "the exit status is not 1"
}
setup_start-tavrik() { make_bad_file "$dir/_BAD.DAT"; }
run_start-tavrik() {
  e2e_start "$case_name" 80 25 "$dir" env "${faults[@]}" "$TAVRIK" _BAD.DAT
  end_with_status_1
}

setup_tavrik-cfg() {
  "$SAMPLE_SAVES" "$dir" "$DATA_DIR" >/dev/null
  printf '1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n32000\r\n1\r\n32000\r\n' >"$dir/VORN2ED.CFG"
  target=$dir/VORN2ED.CFG
}
# Starts PROGRAM on FILE, waits for TEXT, presses KEY and waits for the
# outcome.
start_and_press() {
  e2e_start "$case_name" 80 25 "$dir" env "${faults[@]}" "$1" "$2"
  e2e_wait "$case_name" "$3" 10 >/dev/null || return
  e2e_keys "$case_name" "$4"
  settle
}
run_tavrik-cfg() { start_and_press "$TAVRIK" _SAVE001.DAT "Save Game Section" M-h; }

setup_scen() {
  "$SAMPLE_SCENARIOS" "$dir" >/dev/null
  target=$dir/SCENA001.INI
}
run_scen() { start_and_press "$ORVANE" SCENA001.INI SCENA001.INI S; }

# orvane saving a scenario inside the archive.
setup_member() {
  "$SAMPLE_SCENARIOS" "$dir" >/dev/null
  (cd "$dir" && "$BRANNIC" -a SCENARIO.PAK '*.INI' >/dev/null && rm -f ./*.INI ./*.ini)
  target=$dir/SCENARIO.PAK
}
run_member() { start_and_press "$ORVANE" "SCENARIO.PAK SCENA001.INI" SCENARIO:SCENA001.INI S; }

setup_start-orvane() { make_bad_file "$dir/SCENBAD.INI"; }
run_start-orvane() {
  e2e_start "$case_name" 80 25 "$dir" env "${faults[@]}" "$ORVANE" SCENBAD.INI
  end_with_status_1
}

setup_orvane-cfg() {
  "$SAMPLE_SCENARIOS" "$dir" >/dev/null
  printf ' 99 \r\n 99 \r\n-1 \r\nscen*.ini\r\nED\r\n' >"$dir/VORN2EDB.CFG"
  target=$dir/VORN2EDB.CFG
}
run_orvane-cfg() { start_and_press "$ORVANE" SCENA001.INI SCENA001.INI M-s; }

# Waits for the message (or the end of a killed program) and keeps the
# screen as the output.
settle() {
  if [[ "$message" != "-" ]]; then
    e2e_wait "$case_name" "$message" 10 >/dev/null 2>&1 || true
  elif [[ "$fault" == KILL* ]]; then
    e2e_wait "$case_name" "[exited]" 10 >/dev/null 2>&1 || true
  else
    sleep 1.5
  fi
  output=$(e2e_screen "$case_name")
}

# The changes to the folder that are no injector settings.
between_load_and_save() {
  case $fault in
    replace) cp "$dir/_SAVE000.DAT" "$target" ;;
    truncate) truncate -s -100 "$target" ;;
    delete) rm "$target" ;;
  esac
  [[ -e "$target" ]] && cp "$target" "$dir/../expected" || rm -f "$dir/../expected"
}
prepare_fault() {
  faults=("LD_PRELOAD=$(preload "$program")" "VORN_FAULT_DIR=$dir" "VORN_FAULT_LOG=$log")
  case $fault in
    none | replace | truncate | delete | pipe | folder | not-a-save | too-long) ;;
    chmod-file) chmod 444 "$target" ;;
    chmod-folder) chmod 555 "$dir" ;;
    link-elsewhere)
      mv "$target" "$dir/../elsewhere"
      ln -s "$dir/../elsewhere" "$target"
      ;;
    *)
      local setting
      for setting in ${fault//,/ }; do faults+=("VORN_FAULT_$setting"); done
      ;;
  esac
}

for row in "${cases[@]}"; do
  read -r case_name path fault rest <<<"$row"
  after=${rest##* }
  message=${rest% *}
  message=${message%"${message##*[! ]}"}
  if [[ "$fault" == chmod-folder && $(id -u) == 0 ]]; then
    echo "note [$case_name]: skipped, root may write into any folder" >&2
    continue
  fi
  case $path in
    pack | repack | unpack | unpack-x | list-pipe) program=$BRANNIC ;;
    save | start-tavrik | tavrik-cfg) program=$TAVRIK ;;
    *) program=$ORVANE ;;
  esac
  case_dir=$(mktemp -d -p "$work")
  dir=$case_dir/work
  mkdir "$dir"
  : >"$log"
  "setup_$path"
  [[ -n "$target" && -e "$target" ]] && cp "$target" "$case_dir/before"
  prepare_fault
  "run_$path"
  chmod 755 "$dir"
  [[ -L "$target" ]] && target=$case_dir/elsewhere

  # The user is told.
  if [[ "$message" != "-" ]] && ! grep -qF -- "$message" <<<"$output"; then
    fail "the message '$message' was not shown; output:"$'\n'"$output"
  fi
  # The injected fault really happened (the injector runs, also under
  # the sanitizers).
  if [[ "$fault" == *=* && ! -s "$log" ]]; then fail "no fault was injected"; fi
  # The target: old, new, either, another program's, or gone.
  if [[ -n "$target" ]]; then
    case $after in
      old) cmp -s "$case_dir/before" "$target" || fail "the file is not the old one" ;;
      new) [[ -s "$target" ]] && ! cmp -s "$case_dir/before" "$target" || fail "the file was not written" ;;
      either) [[ -s "$target" ]] || fail "the file is not whole" ;;
      other) cmp -s "$case_dir/expected" "$target" || fail "the other program's file was changed" ;;
      gone) [[ ! -e "$target" ]] || fail "the deleted file was made again" ;;
    esac
  fi
  # No temporary is left, except by a killed run; the next clean write of
  # the same file removes that one.
  temporaries=$(find "$dir" -name '.*.tmp*' | wc -l)
  if [[ "$fault" == KILL* ]]; then
    if [[ "$path" != save ]]; then
      ((temporaries > 0)) || fail "the killed run left no temporary (was it killed?)"
      fault=none
      message=-
      prepare_fault
      case_name+="-again"
      "run_$path"
      temporaries=$(find "$dir" -name '.*.tmp*' | wc -l)
      ((temporaries == 0)) || fail "the stale temporary was not removed by the next write"
    fi
  elif ((temporaries > 0)); then
    fail "a temporary file was left behind: $(find "$dir" -name '.*.tmp*')"
  fi
  # The next case starts a new tmux server: wait until this one is gone.
  e2e_stop
  for ((i = 0; i < 40; i++)); do tmx list-sessions >/dev/null 2>&1 || break; sleep 0.05; done
  rm -rf "$case_dir"
done

if ((failures > 0)); then
  echo "$failures fault case(s) failed" >&2
  exit 1
fi
echo "all ${#cases[@]} fault cases passed"
