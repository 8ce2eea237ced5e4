#include "app/forms/ProgramRun.h"

#include "app/document/Document.h"
#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramModules.h"
#include "app/forms/ProgramWindow.h"
#include "app/startup/CommandLine.h"
#include "common/window/MainWindowState.h"
#include "platform/runtime/EventErrors.h"
#include "users/accounts/forms/Kyr_Open.h"

namespace fluvanta {

namespace {

int RunWithServices(ProgramServices& services, const std::vector<std::string>& arguments,
                    const std::function<int(FluvantaMain&)>& run) {
    ProgramWindow program(services, CommandLineFromArguments(arguments));
    // The program's parts: each registers its windows and commands while
    // the list lives.
    const ProgramModules modules(program.window());
    try {
        program.load();
    } catch (...) {
        // Told as every error is; the window opens with what was loaded.
        ReportEventError(kStartingContext);
    }
    // With users in the user file the operator logs in first.
    if (!forms::LogInAtStart()) return 0;
    // The caption names the operator and project the login settled.
    SetWindowCaption(program.window().logic().view());
    return run(program.window());
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, const std::function<int(FluvantaMain&)>& run) {
    try {
        ProgramServices services;
        try {
            return RunWithServices(services, arguments, run);
        } catch (...) {
            // The window and the parts are gone; the services still show
            // the program's own error box.
            ReportEventError(kStartingContext);
            return kProgramFailed;
        }
    } catch (...) {
        // Before the services stood (or as they went): to the error stream.
        ReportEventError(kStartingContext);
        return kProgramFailed;
    }
}

}  // namespace fluvanta
