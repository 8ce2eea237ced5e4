// Fluvanta Editor: starts Qt, wires the Qt stand-ins and opens the main window
// on the command line the suite gives.
#include <QApplication>
#include <QString>

#include <clocale>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramWindow.h"
#include "app/startup/CommandLine.h"
#include "platform/qt/QtText.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
        program.load();
        program.window().show();
        rc = app.exec();
    }
    return rc;
}
