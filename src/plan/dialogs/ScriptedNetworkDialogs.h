#pragma once
// The host tests install to script the network dialogs
// (plan/dialogs/NetworkDialogHost.h).
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "plan/dialogs/NetworkDialogHost.h"

namespace fluvanta {

class ScriptedNetworkDialogsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// For tests: each modal dialog shown runs the next queued action, which acts
// on the model as the user would; a modal dialog with no action queued, or
// an action for another kind of dialog, throws. Modeless dialogs are marked
// shown and recorded; the test drives their models itself.
//
//   ScriptedNetworkDialogs script;
//   NetworkDialogsOverride use(script);
//   script.push<AddPointDialog>([](AddPointDialog& d) { d.NodeID = "MH9"; d.clickOK(); });
class ScriptedNetworkDialogs : public NetworkDialogHost {
public:
    template <class Dialog>
    void push(std::function<void(Dialog&)> act) {
        actions_.push_back([act](void* d, const std::type_info& type) {
            if (type != typeid(Dialog))
                throw ScriptedNetworkDialogsError(std::string("a scripted action for ") + typeid(Dialog).name() +
                                                  " met " + type.name());
            act(*static_cast<Dialog*>(d));
        });
    }
    std::size_t pending() const { return actions_.size(); }
    // The forms shown, in order, by their form names ("Pvx_AddPointDlg" ...).
    const std::vector<std::string>& shown() const { return shown_; }

    void showAddPoint(AddPointDialog& dialog) override;
    void showShift(ShiftDialog& dialog) override;
    void showNodeRotation(NodeRotationDialog& dialog) override;
    void showColumnEditor(ColumnEditorDialog& dialog) override;
    void showAddColumn(AddColumnDialog& dialog) override;
    void showGeneralOkCancel(GeneralOkCancelDialog& dialog) override;
    void showExportAs(ExportAsDialog& dialog) override;
    void showAddPipe(AddPipeDialog& dialog) override;
    void showJunctionWizard(JunctionWizardDialog& dialog) override;
    void showJunctionHelp(JunctionHelpDialog& dialog) override;
    void showFindReplace(FindReplaceDialog& dialog) override;
    void showRangeSelect(RangeSelectDialog& dialog) override;
    void showGeneralDialog(GeneralDialog& dialog) override;
    void unload(DialogModelBase& dialog) override;

private:
    template <class Dialog>
    void runModal(Dialog& dialog, const char* name);
    void modeless(DialogModelBase& dialog, const char* name);
    using Action = std::function<void(void*, const std::type_info&)>;
    std::deque<Action> actions_;
    std::vector<std::string> shown_;
};

}  // namespace fluvanta
