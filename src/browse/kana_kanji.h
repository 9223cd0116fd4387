#pragma once
// The kana and kanji viewer: the hiragana and katakana charts, then the kanji
// 80 to a screen with row and column numbers.
void ShowKanaAndKanji();
