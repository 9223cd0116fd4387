/*
 * Writes the title screen's texts and shortens a long data set path so that it fits a row. The
 * description rows come first. After them come either the not-found rows, or the credits and the
 * invitation, whose last row names the data set's files. When that row would reach 80 characters,
 * the file names move to a row of their own, shortened by ShortenedPath.
 */
#include "control/title_screen.h"

#include <cstdlib>

#include "browse/explanations.h"
#include "platform/text_screen.h"

std::string ShortenedPath(const std::string& path, size_t width) {
  std::string shown = path;
  const char* home = std::getenv("HOME");
  if (home != nullptr) {
    std::string prefix = std::string(home) + "/";
    // The size test skips an empty HOME, whose prefix "/" would turn every absolute path into
    // "~/...".
    if (prefix.size() > 2 && shown.rfind(prefix, 0) == 0) shown = "~/" + shown.substr(prefix.size());
  }
  // Keeps the last width - 3 characters behind "...": with width 77, a 90-character path becomes
  // "..." and its last 74, which is 77 in all.
  if (shown.size() > width) shown = "..." + shown.substr(shown.size() - (width - 3));
  return shown;
}

void WriteTitleScreen() {
  WriteLine();
  WriteLine(std::string(24, ' ') + "T a n g o c h o");
  WriteLine();
  WriteLine(std::string(26, ' ') + "by the Tangocho developers");
  WriteLine("                                   version 3");
  WriteLine();
  WriteLine("  This is a program to practise Japanese vocabulary  and the use of kanji, or");
  WriteLine("  Chinese characters, working on the principle  of flash-cards.  To load, the");
  WriteLine("  program  must be passed a (path and) filename as a command line  parameter;");
  WriteLine("  it then looks (in the specified directory) for files with that name and the");
  WriteLine("  extensions .CFG, .DCT, .ERR, .SYM and .TXT. (The default is to look for the");
  WriteLine("  files BUSY.* in the present directory.)");
  WriteLine();
}

void WriteNotFoundLines() {
  WriteLine();
  WriteLine("  ****    M a t c h i n g   d a t a   f i l e s   n o t   f o u n d .    ****  ");
  WriteLine();
  WriteLine("  ****       T h e   p r o g r a m   w i l l   t e r m i n a t e .       ****  ");
}

void WriteTitleInvitation(const std::string& dataSetName) {
  WriteLine("  Glyphs of the default data set: GNU Unifont. Words and kanji: the EDICT and");
  WriteLine("  KANJIDIC files of the Electronic Dictionary Research and Development Group,");
  WriteLine("  used under their licences (see the explanations).");
  WriteLine();
  WriteLine("  Press  e  to start an on-screen explanation of the program, and the writing");
  WriteLine("  system of Japanese. You will be able to move around by pressing  n(ext)  or");
  WriteLine("  p(revious), or you can  q(uit)  the display and start the program.");
  WriteLine();
  const std::string invitation = "  Any other key will start the program now, using files";
  const std::string files = dataSetName + ".*";
  // invitation is 55 characters including its two leading blanks, so a 20-character name with ".*"
  // gives 55 + 1 + 22 = 78, which fits; a 22-character name gives 80, which goes to the next row.
  if (invitation.size() + 1 + files.size() < 80) {
    WriteLine(invitation + " " + files);
    WriteLine();
  } else {
    // A long path (the learner's own copy in the home folder) goes on the
    // next row, which is otherwise empty, shortened to fit if need be.
    WriteLine(invitation);
    // Two blanks and at most 77 characters keep the row to 79.
    WriteLine("  " + ShortenedPath(files, 77));
  }
  WriteLine("                               Gambatte kudasai.");
}

void RunTitleExplanations() {
  // Esc in the viewer ends the program there with status 0, before anything is loaded.
  ShowExplanations();
}
