#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a package ships beside the
# programs: manual pages, bash completion, AppStream metainfo.
#   check-install.sh BUILD_DIR VERSION GUI(ON|OFF)
set -euo pipefail
build=$1 version=$2 gui=$3
root=$(mktemp -d "${TMPDIR:-/tmp}/tarkun-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" >/dev/null
prefix=$(find "$root" -type f -name tarkun-cli -path '*/bin/*' -printf '%h\n' | head -1)
prefix=${prefix%/bin}
share=$prefix/share
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ $("$prefix/bin/tarkun-cli" --version) == "tarkun-cli $version" ]] || fail "tarkun-cli --version"

pages=(tarkun-cli)
[[ $gui == ON ]] && pages+=(tarkun)
for page in "${pages[@]}"; do
  file=$share/man/man1/$page.1.gz
  [[ -f $file ]] || fail "no manual page $file"
  zcat "$file" | grep -q "^\.TH \"$page\" \"1\"" || fail "$file is not a manual page"
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "man cannot show $file"
  fi
done

# Completion: commands, and the entry names of the archive on the line.
completion=$share/bash-completion/completions/tarkun-cli
[[ -f $completion ]] || fail "no completion $completion"
cd "$root"
echo data >LEVEL01.RL2
echo data >notes.txt
"$prefix/bin/tarkun-cli" new demo.hog >/dev/null
"$prefix/bin/tarkun-cli" add demo.hog LEVEL01.RL2 notes.txt
mkdir -p "my dir" && cp demo.hog "my dir/demo.hog"
got=$(PATH="$prefix/bin:$PATH" bash -c '
  source "$1"
  complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarkun_cli; echo "${COMPREPLY[*]}"; }
  complete_words tarkun-cli ext
  complete_words tarkun-cli extract demo.hog le
  complete_words tarkun-cli cat demo.hog ""
  complete_words tarkun-cli list demo.hog --n
  complete_words tarkun-cli cat "my\\ dir/demo.hog" n
  complete_words tarkun-cli cat "'\''my dir/demo.hog'\''" n' _ "$completion")
expected=$'extract\nLEVEL01.RL2\nLEVEL01.RL2 notes.txt\n--names\nnotes.txt\nnotes.txt'
[[ $got == "$expected" ]] || fail "completion gave:"$'\n'"$got"

if [[ $gui == ON ]]; then
  metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' | head -1)
  [[ -n $metainfo ]] || fail "no metainfo in $share/metainfo"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate $metainfo"
  fi
  [[ -f $share/applications/tarkun.desktop ]] || fail "no desktop file"
fi
echo "install tree checked in $prefix"
