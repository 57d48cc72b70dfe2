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
  complete_words tarkun-cli list demo.hog --na
  complete_words tarkun-cli cat "my\\ dir/demo.hog" n
  complete_words tarkun-cli cat "'\''my dir/demo.hog'\''" n' _ "$completion")
expected=$'extract\nLEVEL01.RL2\nLEVEL01.RL2 notes.txt\n--names\nnotes.txt\nnotes.txt'
[[ $got == "$expected" ]] || fail "completion gave:"$'\n'"$got"

if [[ $gui == ON ]]; then
  metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' | head -1)
  [[ -n $metainfo ]] || fail "no metainfo in $share/metainfo"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
  grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo lacks a screenshot"
  grep -q '<url type="homepage">' "$metainfo" || fail "metainfo lacks a homepage"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null ||
      fail "appstreamcli validate --pedantic: $(appstreamcli validate --pedantic --no-net "$metainfo")"
  fi
  [[ -f $share/applications/tarkun.desktop ]] || fail "no desktop file"
fi

# The file managers' thumbnailer, run as they run it on the demo archive.
thumbnailer=$share/thumbnailers/tarkun.thumbnailer
[[ -f $thumbnailer ]] || fail "no thumbnailer $thumbnailer"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
cp "$build/share/demo.hog" "$root/demo-thumb.hog"
read -ra command <<<"$exec_line"
for i in "${!command[@]}"; do
  case ${command[i]} in
  %i) command[i]=$root/demo-thumb.hog ;;
  %s) command[i]=128 ;;
  %o) command[i]=$root/thumb.png ;;
  esac
done
PATH="$prefix/bin:$PATH" "${command[@]}" || fail "the thumbnailer failed: ${command[*]}"
[[ $(head -c 8 "$root/thumb.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the thumbnail is no PNG"

# The Debian package, checked as a packager would check it, when lintian is installed.
# A build without Debian's hardening (Debug, the sanitizers) is let off its two tags.
if command -v lintian >/dev/null && command -v cpack >/dev/null; then
  debs=$root/debs
  # Once more when cpack fails: its dpkg-shlibdeps has been seen to stop without a word while
  # the other tests load the machine, and passes when run again.
  pack() { (cd "$build" && cpack -G DEB -B "$debs" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >/dev/null); }
  pack || { echo "cpack failed; once more" >&2; rm -rf "$debs"; pack; } || fail "cpack -G DEB"
  suppress=()
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if grep -q '^TARKUN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" ||
    [[ ! $build_type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
    # It is read without the overrides, which are for what the optimiser makes.
    suppress=(--no-override --suppress-tags hardening-no-fortify-functions,hardening-no-bindnow)
  fi
  deb=$(find "$debs" -maxdepth 1 -name '*.deb' | head -1)
  tags=$(lintian -I --pedantic "${suppress[@]}" "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [[ -z $tags ]] || fail "lintian on $(basename "$deb"):"$'\n'"$tags"
  echo "lintian: $(basename "$deb") is clean${suppress:+ (hardening tags let off: not a Release build)}"
else
  echo "lintian or cpack not installed: the package is not checked"
fi
echo "install tree checked in $prefix"
