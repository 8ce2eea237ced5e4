#include "ground/forms/BackgroundModelForms.h"

#include <QPointer>
#include <memory>

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "ground/forms/bgModelDlg.h"
#include "ground/models/BackgroundModelHooks.h"

namespace fluvanta {

namespace {
// The host of the window: one per main window, living as long as the hook.
std::unique_ptr<ground::MainWindowModelsHost> gHost;
MainWindow* gHostOwner = nullptr;
QPointer<bgModelDlg> gWindow;
}  // namespace

void InstallBackgroundModelForms(QWidget* owner) {
    QPointer<QWidget> parent(owner);
    gNeighbourHooks.showBackgroundModels = [parent](MainWindow& window) {
        if (!gHost || gHostOwner != &window) {
            if (gWindow) {  // its host is about to go
                gWindow->close();
                delete gWindow.data();
            }
            gHost = std::make_unique<ground::MainWindowModelsHost>(window);
            gHostOwner = &window;
        }
        gWindow = ShowBackgroundModels(parent.data(), gHost.get());
    };
}

void RemoveBackgroundModelForms() {
    gNeighbourHooks.showBackgroundModels = nullptr;
    if (gWindow) {
        gWindow->close();
        delete gWindow.data();
    }
    gHost.reset();
    gHostOwner = nullptr;
}

}  // namespace fluvanta
