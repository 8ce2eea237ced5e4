#include "app/forms/ProgramWindow.h"

#include <QStatusBar>

#include <optional>

#include "app/forms/FluvantaMain.h"
#include "common/ErrorHandler.h"
#include "common/dialogs/forms/QtDialogPresenter.h"
#include "network/worksheets/Worksheets.h"
#include "plan/forms/QtNetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/qt/EndRequests.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUiService.h"
#include "platform/runtime/EventErrors.h"
#include "platform/ui/UiService.h"
#include "users/forms/UsersForms.h"

namespace fluvanta {

// ---- the process-wide services ---------------------------------------------------

struct ProgramServices::Impl {
    QtUiService qtUi;
    QtClipboard systemClipboard;
    RecordedTextMeasures previousMeasures;
    EventErrorHandler previousErrorHandler;
};

ProgramServices::ProgramServices() : d_(std::make_unique<Impl>()) {
    // Printed pages measure their text with the fonts that will draw it.
    d_->previousMeasures = InstallQtRecordedTextMeasures();
    // The system's printers and "Fluvanta PDF" (documents to the Documents folder).
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>());
    setUi(&d_->qtUi);
    setClipboard(&d_->systemClipboard);
    // An error no procedure handled, met while an event was handled, is
    // reported as every error is; the program then goes on with its next
    // event. The event's work has stopped where the error stood, so every
    // answer of the box leaves it there.
    d_->previousErrorHandler = SetEventErrorHandler(
        [](const RuntimeError& error, std::string_view context) { HandleError(error, context); });
}

ProgramServices::~ProgramServices() {
    SetEventErrorHandler(std::move(d_->previousErrorHandler));
    setClipboard(nullptr);
    setUi(nullptr);
    SetRecordedTextMeasures(std::move(d_->previousMeasures));
}

QtUiService& ProgramServices::ui() { return d_->qtUi; }

// ---- the main window and its forms ---------------------------------------------------

struct ProgramWindow::Impl {
    Impl(ProgramServices& s, const std::string& commandLine)
        : services(s), window(WorksheetGrid(), commandLine), dialogs(&window), usersDialogs(&window),
          networkForms(&window), endRequests(&window) {}
    ProgramServices& services;
    FluvantaMain window;
    forms::QtDialogPresenter dialogs;
    forms::QtUsersDialogs usersDialogs;
    forms::QtNetworkDialogs networkForms;
    std::optional<NetworkEditing> networkEditing;
    // A logout, a shutdown or a closed terminal closes the window as its
    // close box does, asking about unsaved changes, instead of ending the
    // program where it stands.
    EndRequests endRequests;
};

ProgramWindow::ProgramWindow(ProgramServices& services, const std::string& commandLine)
    : d_(std::make_unique<Impl>(services, commandLine)) {
    FluvantaMain& window = d_->window;
    services.ui().setWindow(&window);
    services.ui().setStatusBar(window.StatusBar);
    setDialogPresenter(&d_->dialogs);
    setUsersDialogs(&d_->usersDialogs);

    // The worksheet editing and the network dialogs.
    setNetworkDialogs(&d_->networkForms);
    d_->networkEditing.emplace(window.logic());
}

ProgramWindow::~ProgramWindow() {
    d_->networkEditing.reset();
    setNetworkDialogs(nullptr);
    setUsersDialogs(nullptr);
    setDialogPresenter(nullptr);
    d_->services.ui().setStatusBar(nullptr);
    d_->services.ui().setWindow(nullptr);
}

FluvantaMain& ProgramWindow::window() { return d_->window; }

void ProgramWindow::load() { d_->window.load(); }

}  // namespace fluvanta
