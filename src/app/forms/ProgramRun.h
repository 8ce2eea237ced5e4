#pragma once
// The program's run, as main() makes it: the services, the main window on
// the command line of the arguments, the program's parts, the start-up, the
// login and then `run` (main's: show the window and run the event loop).
//
// A start-up (the window's load) that fails is told and the window opens
// with what was loaded. Anything else that fails - making the window or the
// parts, the login, the run - is told as every error is, in the program's
// own error box when the services stand, and the run ends with
// kProgramFailed: the program never ends without a word.
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class FluvantaMain;

inline constexpr int kProgramFailed = 1;
inline constexpr const char* kStartingContext = "Starting Fluvanta Editor";

// The arguments are argv[1..]. Returns run's value, 0 when the login ends
// the program, kProgramFailed after a failure.
int RunProgram(const std::vector<std::string>& arguments, const std::function<int(FluvantaMain&)>& run);

}  // namespace fluvanta
