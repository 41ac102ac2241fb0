#!/usr/bin/env bash
# The three programs' command lines as a person types them: --help and
# --version answer on standard output with status 0 and never touch the
# screen; an unknown option is one line on standard error and status 2;
# a name after -- is a name; tavrik names a save file that is not there.
# Then --help in a real terminal: the usage stays readable on the normal
# screen, no screen switch, no colours.
source "$E2E_LIB"
e2e_need TAVRIK ORVANE BRANNIC
e2e_workdir
cd "$work" || exit 1
version=$(sed -n 's/^project(VornTools VERSION \([0-9.]*\).*/\1/p' "$DATA_DIR/../CMakeLists.txt")
fail=0

# program | arguments (one string, split on blanks) | status | stdout holds | stderr holds
# ("-" for "must be empty")
cases=(
  "TAVRIK|--help|0|Usage: tavrik [OPTION]... [SAVE FILE]|-"
  "ORVANE|--help|0|Usage: orvane [OPTION]... [SCENARIO FILE]|-"
  "BRANNIC|--help|0|Usage: brannic -v ARCHIVE.PAK|-"
  "TAVRIK|--version|0|tavrik (Vorn ][ modding tools) $version|-"
  "ORVANE|--version|0|orvane (Vorn ][ modding tools) $version|-"
  "BRANNIC|--version|0|brannic (Vorn ][ modding tools) $version|-"
  "TAVRIK|--frob|2|-|tavrik: unknown option '--frob' (try 'tavrik --help')"
  "ORVANE|--frob x.ini|2|-|orvane: unknown option '--frob' (try 'orvane --help')"
  "BRANNIC|-q x.pak|2|-|brannic: unknown option '-q' (try 'brannic --help')"
  "TAVRIK|_nofile.dat|1|-|tavrik: _nofile.dat: no such file"
  "TAVRIK|-- -odd.dat|1|-|tavrik: -odd.dat: no such file"
  "BRANNIC|-v -- -odd.pak|1|-|File not found: -ODD.PAK"
  "BRANNIC||1|-|BRANNIC -v filename.pak"
  "ORVANE|--check|2|-|orvane: --check takes one or more scenario files"
)
for row in "${cases[@]}"; do
  IFS='|' read -r var args want_status want_out want_err <<<"$row"
  # shellcheck disable=SC2086
  "${!var}" $args </dev/null >out.txt 2>err.txt
  status=$?
  label="${var,,} $args"
  if [[ $status != "$want_status" ]]; then
    echo "FAIL: $label: status $status, wanted $want_status" >&2
    fail=1
  fi
  for pair in "out.txt|$want_out" "err.txt|$want_err"; do
    file=${pair%%|*} want=${pair#*|}
    if [[ $want == - ]]; then
      if [[ -s $file ]]; then
        echo "FAIL: $label: $file should be empty:" >&2
        cat "$file" >&2
        fail=1
      fi
    elif ! grep -qF -- "$want" "$file"; then
      echo "FAIL: $label: $file lacks '$want':" >&2
      cat "$file" >&2
      fail=1
    fi
  done
  if grep -q $'\e' out.txt err.txt; then
    echo "FAIL: $label: control sequences in the output" >&2
    fail=1
  fi
  # An unknown option is one line.
  if [[ $want_status == 2 && $(wc -l <err.txt) != 1 ]]; then
    echo "FAIL: $label: the hint is not one line" >&2
    fail=1
  fi
done
if [[ -e _nofile.dat || -e _NOFILE.DAT ]]; then
  echo "FAIL: tavrik created the missing save file" >&2
  fail=1
fi

# In a terminal: the usage stays on the normal screen after the program
# ended, so it never switched to its own screen.
e2e_start help 100 40 "$work" "$ORVANE" --help
e2e_wait help "[exited] 0" || exit 1
if ! e2e_screen help | grep -qF "Usage: orvane"; then
  echo "FAIL: orvane --help in a terminal:" >&2
  e2e_screen help >&2
  fail=1
fi
exit $fail
