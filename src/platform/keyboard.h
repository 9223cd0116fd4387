#pragma once
// The key queue. Keys are bytes; a key without a character arrives as 0 and
// then its PC scan code.
#include <cstdint>

// Waits for the next key.
char ReadKey();
// True when a key is waiting; the key stays for the next ReadKey.
bool KeyWaiting();
void ResetKeyboard();
