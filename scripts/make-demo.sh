#!/usr/bin/env bash
# Makes a demo update package and a demo profile in which the program is "installed":
#   scripts/make-demo.sh [folder]      (default build/demo)
#
#   folder/res/config.ini                      release data (CP1251, as Windows Notepad keeps it)
#   folder/res/Инструкция по установке.txt     installation instructions (UTF-8 with BOM)
#   folder/res/перечень_изменений.txt          list of changes (UTF-8 with BOM)
#   folder/res/gsm.zip                         the update archive, AES-256-encrypted by 7-Zip
#   folder/profile/Zorivento/source/html/abouttrv.htm   the installed program's marker file
#
# The archive password is UPDATE_ARCHIVE_PASSWORD from the environment, or the build default;
# it is never printed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/demo}
password=${UPDATE_ARCHIVE_PASSWORD:-$(sed -n 's/^set(UPDATE_ARCHIVE_PASSWORD "\([^"]*\)".*/\1/p' CMakeLists.txt)}
[ -n "$password" ] || { echo "make-demo: no archive password found" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/res" "$out/profile/Zorivento/source/html"

crlf() { sed 's/$/\r/'; }
bom_utf8() { printf '\xEF\xBB\xBF'; cat; }

crlf <<'TEXT' | iconv -f UTF-8 -t CP1251 > "$out/res/config.ini"
; Данные выпуска для окна обновления
[info]
mainLabel = (с версии 4.14 до версии 4.15)
about = Зоривенто-Медиа v.4.15
date = Релиз от 14.09.2021
TEXT

crlf <<'TEXT' | bom_utf8 > "$out/res/Инструкция по установке.txt"
Инструкция по установке обновления

1. Закройте программу "Зоривенто-Медиа".
2. Запустите update из папки обновления.
3. Выберите путь установки (обычно подходит путь по умолчанию).
4. Нажмите "Обновить" и дождитесь сообщения об успешном обновлении.
TEXT

crlf <<'TEXT' | bom_utf8 > "$out/res/перечень_изменений.txt"
Перечень изменений версии 4.15

- Новые видеоуроки в разделе "Практика".
- Исправлены ссылки на страницы справки.
- Обновлено оформление главной страницы.
TEXT

printf '<html><body>Зоривенто-Медиа 4.14</body></html>\r\n' > "$out/profile/Zorivento/source/html/abouttrv.htm"

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/css" "$staging/js" "$staging/video/lessons"
printf '<html><head><link rel="stylesheet" href="css/style.css"></head><body>Зоривенто-Медиа 4.15</body></html>\r\n' \
  > "$staging/index.htm"
printf '<html><body>Зоривенто-Медиа v.4.15</body></html>\r\n' > "$staging/abouttrv.htm"
printf 'body { font-family: Tahoma, sans-serif; }\r\n' > "$staging/css/style.css"
printf 'function play(id) { document.getElementById(id).play(); }\r\n' > "$staging/js/player.js"
printf 'Урок 1. Введение\r\nУрок 2. Практика\r\n' > "$staging/video/lessons/playlist.txt"
# 7-Zip reads the password from its standard input when -p has no value, so it never shows in
# the process list.
(cd "$staging" && printf '%s\n' "$password" |
  7zz a -tzip -mem=AES256 -p -bso0 -bsp0 gsm.zip index.htm abouttrv.htm css js video >/dev/null)
mv "$staging/gsm.zip" "$out/res/gsm.zip"
echo "demo package: $out"
