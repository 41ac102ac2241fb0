#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the three programs, the help
# documents and the manual pages land where they belong; each installed
# program answers --version; each manual page renders without a warning;
# and orvane, run from a game folder that has no help documents, far from
# the source and build trees, shows its help from the installed data
# folder (while a copy in the game folder wins).
source "$E2E_LIB"
e2e_need ORVANE TAVRIK BRANNIC
if [[ -z "${BUILD_DIR:-}" ]] || ! command -v cmake >/dev/null; then
  echo "no build tree or cmake; skipping" >&2
  exit 77
fi
e2e_workdir
prefix="$work/prefix"
fail=0
check() {
  if ! "$@"; then
    echo "FAIL: $*" >&2
    fail=1
  fi
}

cmake --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  exit 1
}
version=$(sed -n 's/^project(VornTools VERSION \([0-9.]*\).*/\1/p' "$DATA_DIR/../CMakeLists.txt")
for program in tavrik orvane brannic; do
  check test -x "$prefix/bin/$program"
  out=$("$prefix/bin/$program" --version </dev/null)
  check test "$out" = "$program (Vorn ][ modding tools) $version"
  page="$prefix/share/man/man1/$program.1"
  check test -f "$page"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [[ -n $warnings ]]; then
    echo "FAIL: $page: $warnings" >&2
    fail=1
  fi
  # The page covers options, keys or files, and exit statuses.
  for section in OPTIONS FILES "EXIT STATUS"; do
    check grep -q "^\.SH $section" "$page"
  done
  check grep -qF "$version" "$page"
done
for document in "$DATA_DIR"/*.Hlp "$DATA_DIR"/*.Doc; do
  check cmp -s "$document" "$prefix/share/vorn-tools/$(basename "$document")"
done

# A game folder of its own: one scenario, no help documents.
mkdir "$work/game"
printf '%s\r\n' "[Atreides]" "Brain=Human" "[UNITS]" "ID001=Atreides,Tank,256,2,64,Guard" \
  >"$work/game/SCENA001.INI"
e2e_start orv 80 30 "$work/game" "$prefix/bin/orvane" SCENA001.INI
e2e_wait orv "{UNITS}" || exit 1
e2e_keys orv "?"
e2e_wait orv "Viewing Orvane02.Hlp" || exit 1
e2e_wait orv "ORVANE - MAIN SCREEN KEYS" || exit 1
e2e_keys orv Escape
e2e_wait_gone orv "Viewing Orvane02.Hlp" || exit 1
# The modder's own copy in the game folder comes first.
printf 'MY OWN NOTES\r\n' >"$work/game/Orvane02.Hlp"
e2e_keys orv "?"
e2e_wait orv "MY OWN NOTES" || exit 1
e2e_keys orv Escape
tmx kill-session -t orv

# The Debian package from the same build tree: the files under /usr and
# the libraries it needs declared.
if command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null &&
  command -v fakeroot >/dev/null; then
  cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
  deb=$(ls "$work"/package/vorn-tools_"$version"_*.deb)
  contents=$(dpkg-deb -c "$deb")
  for file in usr/bin/tavrik usr/bin/orvane usr/bin/brannic usr/share/vorn-tools/Menu.Hlp \
    usr/share/man/man1/orvane.1; do
    grep -q " \./$file\$" <<<"$contents" || { echo "FAIL: $file not in the package" >&2; fail=1; }
  done
  # The libraries the programs link (found by dpkg-shlibdeps) and SDL2,
  # which the window loads when it opens; the C++ runtime is linked in.
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libc6 libpng16-16 libsdl2-2.0-0; do
    grep -q "$library" <<<"$depends" || { echo "FAIL: no $library in Depends: $depends" >&2; fail=1; }
  done
else
  echo "cpack, dpkg-shlibdeps or fakeroot missing: the package is not checked" >&2
fi
exit $fail
