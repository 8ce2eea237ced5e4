#include "plan/dialogs/FindReplaceCommand.h"

#include <memory>

#include "common/window/MainWindowState.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/WorksheetEditHub.h"

namespace fluvanta {

void RunFindReplace(MainWindowState& window) {
    NetworkEditing* editing = networkEditing();
    if (!editing) return;
    NetworkDialogs& state = editing->dialogs();
    // A dialog still open from before goes first: every use starts afresh.
    if (state.findReplaceDriver) state.findReplaceDriver->finish();
    if (state.findReplace) networkDialogs().unload(*state.findReplace);
    state.findReplaceDriver.reset();
    state.findReplace = std::make_unique<FindReplaceDialog>();
    FindReplaceDialog& d = *state.findReplace;
    d.load();
    d.caption = "Find & Replace";
    d.replaceVisible = false;
    d.okCaption = "Find";
    d.okEnabled = false;
    d.replaceCaption = "Replace...";
    d.replaceButtonVisible = true;
    d.thisColVisible = true;
    state.findReplaceDriver = std::make_unique<FindReplaceDriver>(window.fpS(), editing->hub(), d);
    FindReplaceDriver* driver = state.findReplaceDriver.get();
    d.onRequest = [driver](FindReplaceDialog::Request r) {
        switch (r) {
            case FindReplaceDialog::Request::Find: driver->find(); break;
            case FindReplaceDialog::Request::Replace: driver->replace(); break;
            case FindReplaceDialog::Request::ReplaceAll: driver->replaceAll(); break;
            case FindReplaceDialog::Request::Cancel: driver->finish(); break;
        }
    };
    networkDialogs().showFindReplace(d);
}

}  // namespace fluvanta
