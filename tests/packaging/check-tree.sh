# Checks of an installed tree, shared by the install and the package tests.
# check_tree PREFIX WORK: PREFIX holds bin/, libexec/, share/; WORK is a scratch folder.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_tree() {
  local prefix=$1 work=$2 share=$1/share
  export XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export XDG_CONFIG_DIRS=$work/etc HOME=$work/home QT_QPA_PLATFORM=offscreen
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"

  # Programs in bin, the window and panel helpers and the drawing module under libexec, every
  # binary stripped.
  for program in brenvo-share brenvo-widgets brenvo-defaults; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed in bin"
  done
  for helper in brenvo-widgets-show brenvo-share-panel brenvo-share-clipboard brenvo-widgets-render.so; do
    [ ! -e "$prefix/bin/$helper" ] || fail "$helper is installed in bin"
    [ -f "$prefix/libexec/brenvo/$helper" ] || fail "$helper is not under libexec"
  done
  for helper in brenvo-widgets-show brenvo-share-panel brenvo-share-clipboard; do
    [ -x "$prefix/libexec/brenvo/$helper" ] || fail "$helper is not executable"
  done
  for binary in "$prefix"/bin/* "$prefix"/libexec/brenvo/*; do
    ! readelf -S "$binary" | grep -q '\.debug_' || fail "$binary keeps debug information"
  done

  # Desktop entries and icons.
  for entry in "$share"/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
  done
  local icons
  icons=$(grep -h -E '^(Icon|Icon-Name)=' -r "$share/applications" "$share/kio" "$share/nemo" \
            "$share/file-manager" | cut -d= -f2 | sort -u)
  [ -n "$icons" ] || fail "no icon is named"
  for icon in $icons; do
    compgen -G "$share/icons/hicolor/*/apps/$icon.*" >/dev/null || fail "icon $icon does not resolve"
  done
  grep -q '<icon>brenvo</icon>' "$share/brenvo/file-managers/thunar-uca.xml" || fail "Thunar action without icon"

  # Installing makes brenvo-share the default for nothing.
  update-desktop-database "$share/applications"
  ! grep -q brenvo "$share/applications/mimeinfo.cache" 2>/dev/null || fail "mimeinfo.cache names brenvo-share"
  for type in application/pdf text/plain text/rtf application/rtf; do
    local default
    default=$(xdg-mime query default "$type" 2>/dev/null || true)
    [[ $default != *brenvo* ]] || fail "xdg-mime answers $default for $type"
  done

  # File-manager actions: the keys their formats require, for PDF, plain text and RTF.
  python3 "$(dirname "${BASH_SOURCE[0]}")/check-file-manager-actions.py" "$share" || fail "file-manager actions"

  appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml >/dev/null || fail "metainfo does not validate"
  for page in brenvo-share brenvo-widgets brenvo-defaults; do
    zcat "$share/man/man1/$page.1.gz" | grep -q "^\.SH SYNOPSIS" || fail "no man page for $page"
    # help2man puts a usage line that wraps onto an indented line into the DESCRIPTION instead.
    local description
    description=$(zcat "$share/man/man1/$page.1.gz" | sed -n '/^\.SH DESCRIPTION/{n;p;q}')
    [ "$description" != ".IP" ] || fail "the synopsis of $page wraps into its description"
    [[ $description != .SH* ]] || fail "the man page of $page has no description"
    local section
    for section in OPTIONS '"EXIT STATUS"' ENVIRONMENT FILES EXAMPLES '"SEE ALSO"'; do
      zcat "$share/man/man1/$page.1.gz" | grep -qx "\.SH $section" || fail "the man page of $page has no $section"
    done
  done
  python3 "$(dirname "${BASH_SOURCE[0]}")/check-completions.py" "$prefix/bin" "$share" || fail "shell completions"

  # Each program answers --help and --version (a module is no program).
  for program in "$prefix"/bin/* "$prefix"/libexec/brenvo/*; do
    [[ $program != *.so ]] || continue
    "$program" --help | grep -q '^Usage' || fail "$program --help"
    "$program" --version | grep -q '^brenvo-' || fail "$program --version"
  done

  # The programs run from the prefix: an Add, a read of what it stored, a rendering in the
  # user's language (translations found in the prefix), and the helpers found by the programs
  # that start them.
  local outcome
  outcome=$(env -u DBUS_SESSION_BUS_ADDRESS "$prefix/bin/brenvo-share" --add --json --text "Krebs cycle")
  [[ $outcome == *'"status":"completed"'* ]] || fail "brenvo-share --add: $outcome"
  [ "$("$prefix/bin/brenvo-defaults" read group.com.orvantel.app share.pending)" = '["Krebs cycle"]' ] ||
    fail "brenvo-defaults does not read what brenvo-share stored"
  LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$prefix/bin/brenvo-widgets" render --format tree -o "$work/render" >/dev/null
  grep -q '"text"' "$work/render/BrenvoGarden.json" || fail "brenvo-widgets render"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 "$prefix/bin/brenvo-widgets" render --format tree -o "$work/render-c" >/dev/null
  ! cmp -s "$work/render/BrenvoStreak.json" "$work/render-c/BrenvoStreak.json" ||
    fail "brenvo-widgets render draws the same texts in German as in English: its translations are not found"
  local status=0
  timeout 3 "$prefix/bin/brenvo-widgets" show 2>"$work/show.err" || status=$?
  [ "$status" -eq 124 ] || fail "brenvo-widgets show did not keep its window open: $(cat "$work/show.err")"
  status=0
  timeout 3 "$prefix/bin/brenvo-share" --text "Krebs cycle" 2>"$work/panel.err" || status=$?
  [ "$status" -eq 124 ] || fail "brenvo-share did not keep its panel open: $(cat "$work/panel.err")"
}
