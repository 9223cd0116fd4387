#pragma once
// The try-out screen of the romaji conversion (main-menu key x, not listed).

// Repeats: type romaji, see its hiragana; q after a result ends. Returns in
// text mode.
void ConversionTryout();
