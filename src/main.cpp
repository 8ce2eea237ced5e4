// Fluvanta Editor: starts Qt, wires the Qt stand-ins and opens the main window
// on the command line the suite gives.
#include <QString>

#include <clocale>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramRun.h"
#include "platform/qt/ProgramApplication.h"
#include "platform/qt/QtText.h"

int main(int argc, char** argv) {
    fluvanta::ProgramApplication app(argc, argv);
    // Numbers are read and written with "." whatever the user's locale; Qt
    // takes LC_NUMERIC from the environment, so put the C rule back.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Fluvanta Editor");

    std::vector<std::string> arguments;
    for (const QString& a : QApplication::arguments().mid(1)) arguments.push_back(fluvanta::fromQString(a));

    return fluvanta::RunProgram(arguments, [&app](fluvanta::FluvantaMain& window) {
        window.show();
        return app.exec();
    });
}
