#pragma once
// Lines that every menu of the program writes the same way.

// The two lines under which every menu lists its options.
void WriteChoiceInstructions();
