#include "control/run.h"

#include <cstdio>

#include "control/main_menu.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "platform/front_end.h"
#include "review/review.h"

int RunTangocho(const std::vector<std::string>& arguments) {
  ResetProgramState();
  ResetScreen();
  ResetKeyboard();
  SetProgramArguments(arguments);
  int code = 0;
  std::string message;
  bool echoed = false;
  try {
    StartUp();
    MainMenu();
    SaveSettingsOnExit();
  } catch (const ProgramEnd& end) {
    code = end.code;
    message = end.message;
  } catch (const HistoryError& error) {
    // The screens show a failure of the history where it happens; one that
    // reaches here stops the run with its line.
    code = historyFailureStatus;
    message = std::string("tangocho: ") + error.what();
    // Its line with the whole path went to standard error when it was made.
    echoed = true;
  }
  CloseHistory();
  if (!message.empty() && !echoed) std::fprintf(stderr, "%s\n", message.c_str());
  CurrentFrontEnd().ProgramEnding(code, message);
  // Files still open are closed without saving anything; the data set is
  // free for the next program.
  ResetProgramState();
  ReleaseRunLock();
  return code;
}
