#!/bin/sh
# Makes the README's screenshots again, on the headless front end (no
# display needed): the title screen and the kana chart of data/busy.
# Run after `make build`.
set -eu
cd "$(dirname "$0")/.."
shot=build/tools/screenshot/tangocho-screenshot
# No key yet: the title screen.
"$shot" --mode text --keys '' data/busy docs/title-screen.png
# Main menu 6 (show), 2 (kana and kanji): the hiragana chart once it is drawn.
"$shot" --mode graphics --keys ' 62' data/busy docs/kana-chart.png
