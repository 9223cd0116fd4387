/*
 * Brings the program up headless to its main menu: platform and state reset, seed fixed at 1, a
 * new front end whose script is one space key, then start-up.
 */
#include "bench_program.h"

#include <memory>

#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/platform.h"

namespace {

std::unique_ptr<HeadlessFrontEnd> frontEnd;

}  // namespace

void StartBenchProgram(const std::string& dataSet) {
  ResetPlatform();
  ResetProgramState();
  SetProgramArguments({dataSet});
  SetFixedSeed(1);
  std::string error;
  HeadlessOptions options;
  options.keys = ParseKeyScript(" ", error);
  // Cleared first because the next line destroys the previous front end, so the program never
  // points at a freed one.
  SetFrontEnd(nullptr);
  frontEnd = std::make_unique<HeadlessFrontEnd>(std::move(options));
  SetFrontEnd(frontEnd.get());
  StartUp();
}
