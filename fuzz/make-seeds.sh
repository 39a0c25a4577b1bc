#!/usr/bin/env bash
# Fills build-fuzz/seeds/<target>/ with small inputs made at run time: archives written by zip,
# 7zz and the tests' own archive writer (each twice, as the first input byte chooses whether a
# damaged directory is rebuilt), and names and masks for the name targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seeds=$root/build-fuzz/seeds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$seeds"
mkdir -p "$seeds"/{open_archive,extract,names,stored_name} "$work/src/docs/sub" "$work/zips"

# Small sources keep the fuzzer's maximum input length small.
cd "$work/src"
printf 'alpha\n' > a.txt
printf 'The quick brown fox jumps over the lazy dog. %.0s' 1 2 3 4 5 6 > docs/fox.txt
printf '' > docs/sub/empty.bin
python3 -c "import random, sys; r = random.Random(7); sys.stdout.buffer.write(bytes(r.getrandbits(8) for _ in range(300)))" > docs/sub/noise.bin
z=$work/zips
zip -qr -X "$z/zip-deflated.zip" .
zip -qr -X -0 "$z/zip-stored.zip" .
zip -qr -X -P fuzz "$z/zip-zipcrypto.zip" a.txt docs/fox.txt
echo "a comment" | zip -q -X -z "$z/zip-comment.zip" a.txt
7zz a -tzip -bso0 -bsp0 "$z/7z-deflated.zip" .
7zz a -tzip -bso0 -bsp0 -mm=Copy "$z/7z-stored.zip" a.txt docs
7zz a -tzip -bso0 -bsp0 -pfuzz -mem=AES256 "$z/7z-aes256.zip" a.txt docs/fox.txt
7zz a -tzip -bso0 -bsp0 -pfuzz -mem=AES128 -mm=Copy "$z/7z-aes128-stored.zip" a.txt
7zz a -tzip -bso0 -bsp0 -pfuzz -mem=ZipCrypto "$z/7z-zipcrypto.zip" a.txt docs/fox.txt
7zz a -tzip -bso0 -bsp0 -pother -mem=AES256 "$z/7z-aes256-otherpassword.zip" a.txt
cd "$root"
mk() { python3 tests/scripts/make_archive.py "$@"; }
mk "$z/py-stored.zip" a.txt=hello docs/ docs/b.txt=#2
mk "$z/py-deflate.zip" --deflate a.txt=#20 docs/c.bin=@64
mk "$z/py-zip64.zip" --zip64 --deflate big.txt=#4 small.txt=x
mk "$z/py-comment.zip" --comment "PK hello" a.txt=x
mk "$z/py-names.zip" "../up.txt=x" "/abs.txt=y" "C:/drive.txt=z" "dom/дом.txt=u" "trailing. =t" "=empty"
# Damaged forms: a cut end record, a cut central directory, a self-extractor stub in front.
head -c -10 "$z/py-stored.zip" > "$z/cut-end.zip"
head -c 120 "$z/zip-deflated.zip" > "$z/cut-directory.zip"
{ head -c 200 /dev/zero; cat "$z/py-deflate.zip"; } > "$z/stub-in-front.zip"

for f in "$z"/*.zip; do
  for flag in 0 1; do
    for t in open_archive extract; do
      { printf "\\x0$flag"; cat "$f"; } > "$seeds/$t/$(basename "$f" .zip)-$flag"
    done
  done
done

# Names: UTF-16LE name, a zero unit, the mask. Stored names: the raw bytes.
python3 - "$seeds" <<'PY'
import sys
seeds = sys.argv[1]
pairs = [("docs\\a.txt", "*.txt"), ("..\\..\\x", "*.*"), ("C:\\win\\x.dll", "*."), ("\\\\srv\\share\\a", "a*.*"),
         ("a.", "*."), ("abc.txt", "a?c.*"), ("abcxyz", "a**.*"), ("/etc/passwd", "*"), ("\\C:\\x", "?:*"),
         ("..\0x", "*.*"), ("дом.TXT", "*.txt"), ("a\\.\\b\\", "*\\")]
for i, (name, mask) in enumerate(pairs):
    with open(f"{seeds}/names/{i}", "wb") as f:
        f.write((name + "\0" + mask).encode("utf-16-le"))
names = [b"a.txt", "дом/файл.txt".encode(), b"\x80\x81\xfe.txt", b"\xed\xa0\x80x", b"\xf4\x90\x80\x80",
         b"\xc3", b"caf\xe9", b"dir/../x"]
for i, name in enumerate(names):
    with open(f"{seeds}/stored_name/{i}", "wb") as f:
        f.write(name)
PY
echo "seeds: $(find "$seeds" -type f | wc -l) files in $seeds"
