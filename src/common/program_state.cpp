/*
 * Holds the single program-wide state, with helpers to reset it, read keys into it and enter
 * graphics in its colours.
 */
#include "common/program_state.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"

ProgramState programState;

void ResetProgramState() { programState = ProgramState{}; }

char ReadLastKey() {
  programState.lastKey = ReadKey();
  return programState.lastKey;
}

void SetGraphicColours() {
  EnterGraphicsMode();
  SetBackgroundColour(programState.graphicBackground);
  SetDrawColour(programState.graphicColour);
}
