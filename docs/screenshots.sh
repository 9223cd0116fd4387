#!/bin/sh
# Makes the README's screenshots again, on the headless front end (no
# display needed): the title screen, the kana chart and the progress screen
# after a month of review, from data/busy. Run after `make build`.
set -eu
cd "$(dirname "$0")/.."
shot=build/tools/screenshot/tangocho-screenshot
# No key yet: the title screen.
"$shot" --mode text --keys '' data/busy docs/title-screen.png
# Main menu 6 (show), 2 (kana and kanji): the hiragana chart once it is drawn.
"$shot" --mode graphics --keys ' 62' data/busy docs/kana-chart.png
# A month of the reading drill in review on a copy of the data set, then
# the progress screen of its last evening.
month=$(mktemp -d)
cp data/busy.cfg data/busy.dct data/busy.err data/busy.sym data/busy.txt "$month"/
build/tools/review-month/tangocho-review-month --png docs/progress-month.png "$month/busy" >/dev/null
rm -r "$month"
