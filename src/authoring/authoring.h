#pragma once
// The authoring screens behind the password: each runs its own loop over
// programState and returns in text mode.

// Asks for the password and, when it is right, runs the authoring menu.
void PasswordGate();
void AuthoringMenu();
// Colours, the two switches and the password, in programState only.
void SetupEditor();
// Edits the dots of one glyph and writes it to the glyph file and the table.
void GlyphDesigner();
// Replaces one word of the dictionary file in place.
void VocabularyEditor();
