#pragma once
// The word look-up: a search of the dictionary by reading or by meaning.
void LookUpWord();
