#!/usr/bin/env bash
# Brings the translations (translations/tarkun_LANG.ts) up to date with the texts in the
# window's sources, keeping what is translated; a new language: update-translations.sh de.
#   scripts/update-translations.sh [LANG...]
# lupdate's parser does not read "namespace tarkun::gui {", so it names each class's texts
# after the bare class; the program looks them up under the name moc gives the class
# (tarkun::gui::MainWindow). The files hold moc's names: they are made bare for lupdate and
# qualified again after it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
for lang in "$@"; do
  [[ -f translations/tarkun_$lang.ts ]] ||
    printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s"/>\n' \
      "$lang" >"translations/tarkun_$lang.ts"
done
shopt -s nullglob
# English needs only the plural forms ("1 entry", "2 entries"): tarkun_en.ts holds the texts
# with %n and nothing else.
files=()
for f in translations/tarkun_*.ts; do [[ $f == translations/tarkun_en.ts ]] || files+=("$f"); done
[[ -f translations/tarkun_en.ts ]] ||
  printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en"/>\n' \
    >translations/tarkun_en.ts
((${#files[@]})) || { echo "no translations/tarkun_*.ts: name a language" >&2; exit 2; }
mapfile -t classes < <(grep -rhoE '^(class|struct) [A-Za-z_][A-Za-z0-9_]*' src/gui --include='*.h' --include='*.cpp' |
  awk '{print $2}' | sort -u)
sed -i 's|<name>tarkun::gui::\([A-Za-z0-9_]*\)</name>|<name>\1</name>|' "${files[@]}"
# Its warnings about the same namespaces are left out ("Qualifying with unknown namespace",
# and "Ignoring definition of undeclared qualified class" for a nested class defined there).
# No source locations in the files: they would change with every edit of the sources and make
# every merge of a catalogue conflict.
# The core's texts (userText in src/core/common/UserText.h) have their id as their context.
sed -i 's|<name>tarkun::gui::\([A-Za-z0-9_]*\)</name>|<name>\1</name>|' translations/tarkun_en.ts
run_lupdate() {
  "$lupdate" -silent -locations none -tr-function-alias QT_TRANSLATE_NOOP+=userText,QT_TRANSLATE_NOOP+=userTextMark \
    src/gui src/app src/core "$@" 2>&1 |
    { grep -v -e 'Qualifying with unknown namespace/class' -e 'Ignoring definition of undeclared qualified class' || true; } >&2
}
((${#files[@]} == 0)) || run_lupdate -ts "${files[@]}"
run_lupdate -pluralonly -ts translations/tarkun_en.ts
files+=(translations/tarkun_en.ts)
for class in "${classes[@]}"; do
  sed -i "s|<name>$class</name>|<name>tarkun::gui::$class</name>|" "${files[@]}"
done
echo "updated: ${files[*]}"
