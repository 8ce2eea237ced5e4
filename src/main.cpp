// Fluvanta Editor: starts Qt, wires the Qt stand-ins and opens the main window
// on the command line the suite gives.
#include <QString>

#include <clocale>
#include <string>
#include <vector>

#include "common/window/MainWindowState.h"
#include "app/document/Document.h"
#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramModules.h"
#include "app/forms/ProgramWindow.h"
#include "app/startup/CommandLine.h"
#include "platform/qt/ProgramApplication.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/EventErrors.h"
#include "users/accounts/forms/Kyr_Open.h"

int main(int argc, char** argv) {
    fluvanta::ProgramApplication app(argc, argv);
    // Numbers are read and written with "." whatever the user's locale; Qt
    // takes LC_NUMERIC from the environment, so put the C rule back.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Fluvanta Editor");

    std::vector<std::string> arguments;
    for (const QString& a : QApplication::arguments().mid(1)) arguments.push_back(fluvanta::fromQString(a));

    fluvanta::ProgramServices services;
    int rc = 0;
    {
        fluvanta::ProgramWindow program(services, fluvanta::CommandLineFromArguments(arguments));
        // The program's parts: each registers its windows and commands while
        // the list lives.
        const fluvanta::ProgramModules modules(program.window());
        try {
            program.load();
        } catch (...) {
            // Told as every error is; the window opens with what was loaded.
            fluvanta::ReportEventError("Starting Fluvanta Editor");
        }
        // With users in the user file the operator logs in first.
        if (fluvanta::forms::LogInAtStart()) {
            // The caption names the operator and project the login settled.
            fluvanta::SetWindowCaption(program.window().logic().view());
            program.window().show();
            rc = app.exec();
        }
    }
    return rc;
}
