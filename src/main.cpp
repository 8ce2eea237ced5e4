// Fluvanta Editor: starts Qt, wires the Qt stand-ins and opens the main window.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>

#include <clocale>

#include "app/filedialog/forms/FileDialogForms.h"
#include "common/dialogs/forms/QtDialogPresenter.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtUiService.h"
#include "platform/ui/UiService.h"
#include "users/forms/UsersForms.h"
#include "users/history/HistoryHooks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Numbers are read and written with "." whatever the user's locale; Qt
    // takes LC_NUMERIC from the environment, so put the C rule back.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Fluvanta Editor");

    QMainWindow window;
    window.setWindowTitle("Fluvanta Editor");
    window.resize(1024, 700);

    fluvanta::QtUiService qtUi(&window);
    qtUi.setStatusBar(window.statusBar());
    fluvanta::setUi(&qtUi);
    fluvanta::QtClipboard systemClipboard;
    fluvanta::setClipboard(&systemClipboard);
    fluvanta::forms::QtDialogPresenter dialogs(&window);
    fluvanta::setDialogPresenter(&dialogs);
    fluvanta::InstallFileDialogForms(&window);
    // The loaded background models answer the program's ground-level questions.
    fluvanta::ground::InstallBackgroundModelLevels();
    fluvanta::InstallHistoryHooks();
    fluvanta::forms::QtUsersDialogs usersDialogs(&window);
    fluvanta::setUsersDialogs(&usersDialogs);

    window.show();
    int rc = app.exec();
    fluvanta::setUsersDialogs(nullptr);
    fluvanta::RemoveHistoryHooks();
    fluvanta::RemoveFileDialogForms();
    fluvanta::setDialogPresenter(nullptr);
    fluvanta::setClipboard(nullptr);
    fluvanta::setUi(nullptr);
    return rc;
}
