#!/usr/bin/env bash
# Writes the committed seed corpus of the fuzz targets (fuzz/corpus/<target>/).
# Run from the project root; data/busy must be there for the record seeds,
# and the fuzz build (make fuzz) for the history seeds, which the history
# target writes itself through the review routines.
set -euo pipefail
c=fuzz/corpus
rm -rf "$c"
mkdir -p "$c"/{records,glyph_hex,number_rule,romaji,match_meaning,text_lines,escp,mkdata_readers,key_script,history}

head -c 86 data/busy.dct > "$c/records/dictionary-record-0"
tail -c 86 data/busy.dct > "$c/records/dictionary-last-record"
head -c 84 data/busy.cfg > "$c/records/settings"
head -c 71 data/busy.sym > "$c/records/glyph-record-0"
printf '\x03ka \x42' > "$c/records/length-above-capacity"

printf 'F000000F8000ffff' > "$c/glyph_hex/columns"
dd if=data/busy.sym bs=1 skip=$((71 * 6 + 5)) count=66 status=none > "$c/glyph_hex/ka"

for n in 5 ' 2' '$FF' '-32768' '5 ' '+$7fff' ''; do printf '%s' "$n" > "$c/number_rule/$(printf '%s' "$n" | od -An -tx1 | tr -d ' \n')x"; done

for r in tookyoo "kin'en" matcha 'hon desu' koo-hii shimbun kyakku ookii aaaaaaaaaaaaaaaaaaaaaaa; do
  printf '%s' "$r" > "$c/romaji/$(printf '%s' "$r" | tr -c 'a-z' '_')"
done

printf 'to eat\0to eat, to drink                ' > "$c/match_meaning/first-item"
printf 'home.\0house; home.                  ' > "$c/match_meaning/full-stop"
printf 'eat\0heat, eat' > "$c/match_meaning/inside-a-word"

printf 'one\r\ntwo\nthree\rstill three\r\n' > "$c/text_lines/endings"
head -c 300 /dev/zero | tr '\0' 'x' > "$c/text_lines/long-line"
head -c 3000 data/busy.txt > "$c/text_lines/explanations"

printf '\x1b@\x1bP\x1b3\x18\x1b*\x27\x02\x00\xff\xff\xff\x81\x81\x81\r\n\x1bJ\x10\tkana\x1b\\\x10\x00x\x0c' > "$c/escp/commands"
printf '\x1bD\x05\x0a\x00\t\tword\r\n\x1bx\x01\x1bZ\x01\x00\x80\x0c' > "$c/escp/tabs-and-unknown"

printf '\x00%s\n%s\n' '3042:0000000000000000000000000000000000000000000000000000000000000000' '0041:0000000018242442427E424242420000' > "$c/mkdata_readers/hex-font"
printf '\x01STARTFONT 2.1\nSTARTCHAR a\nENCODING 12354\nBBX 16 16 0 -2\nBITMAP\n%s\nENDCHAR\nENDFONT\n' \
  "$(printf '8000\n%.0s' $(seq 16))" > "$c/mkdata_readers/bdf-font"
{ printf '\x02'; printf '日本 [にほん] /(n) Japan/(P)/\n食べる [たべる] /(v1,vt) to eat/(P)/\n' | iconv -f UTF-8 -t EUC-JP; } > "$c/mkdata_readers/edict"
{ printf '\x03'; printf '日 467c U65e5 B72 G1 S4 F1 N2097 ニチ ジツ ひ -び -か {day} {sun}\n' | iconv -f UTF-8 -t EUC-JP; } > "$c/mkdata_readers/kanjidic"
printf '\x04%s' '食べる [たべる] /(v1,vt) to eat (food)/to live on/(P)/' > "$c/mkdata_readers/edict-line"
{ printf '\x05'; printf '本,1285,1285,5947,名詞,一般,*,*,*,*,本,ホン,ホン\n入る,772,772,6166,動詞,自立,*,*,五段・ラ行,基本形,入る,ハイル,ハイル\n' | iconv -f UTF-8 -t EUC-JP; } > "$c/mkdata_readers/ipadic-csv"
printf '\x06# written, reading, meaning\n明ける\tあける\tto dawn, to end\n' > "$c/mkdata_readers/corrections"

printf '%s' ' 1xyz\radekiru\rq 9' > "$c/key_script/drill"
printf '%s' 'a\r\b\e\t\\\x00\x3B\+n' > "$c/key_script/escapes"

HISTORY_FUZZ_SEEDS="$c/history" "${BUILD:-build}-fuzz/fuzz/fuzz_history"
