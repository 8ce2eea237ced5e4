#pragma once
// Who shows the network dialogs.
//
// Each dialog is a model in this folder (its state, the values of its
// controls and its events, which act as the user's clicks and keys do) and a
// thin Qt form in plan/forms/ bound to it. Logic fills a model, asks the host
// to show it and reads it back:
//  - a modal dialog's show returns when the dialog has hidden itself;
//  - a modeless dialog's show returns at once: the form stays up and acts on
//    the model until the model hides; logic that writes into a shown model
//    calls its changed() so that the form shows it again.
//
// The program installs the Qt host (plan/forms/QtNetworkDialogs.h). Until
// one is installed the headless host answers every modal dialog as its
// Cancel would and only marks the modeless ones shown. Tests script the
// dialogs with ScriptedNetworkDialogs: each modal dialog shown takes the next
// scripted action; a dialog shown with none queued throws, so a test never
// waits for a person.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace fluvanta {

class AddColumnDialog;
class AddPipeDialog;
class AddPointDialog;
class ColumnEditorDialog;
class ExportAsDialog;
class FindReplaceDialog;
class GeneralDialog;
class GeneralOkCancelDialog;
class JunctionHelpDialog;
class JunctionWizardDialog;
class NodeRotationDialog;
class RangeSelectDialog;
class ShiftDialog;

// What every dialog model shares: shown or not, and the form's refresh.
class DialogModelBase {
public:
    virtual ~DialogModelBase() = default;
    bool visible() const { return visible_; }
    // The form shows the model again after logic wrote into it.
    void changed() const {
        if (onChanged) onChanged();
    }
    // Set by a bound form; empty otherwise.
    std::function<void()> onChanged;
    // Marks the dialog shown (the host) or hidden (its own buttons).
    void setVisible(bool v) {
        visible_ = v;
        changed();
    }
    // Where the window stands (outer left and top, twips): set by logic to
    // place it before it is shown, and by the form when the user moves it.
    void setPlace(double left, double top) {
        left_ = left;
        top_ = top;
        placed_ = true;
    }
    bool placed() const { return placed_; }
    double left() const { return left_; }
    double top() const { return top_; }

private:
    bool visible_ = false;
    bool placed_ = false;
    double left_ = 0, top_ = 0;
};

class NetworkDialogHost {
public:
    virtual ~NetworkDialogHost() = default;
    // ---- modal --------------------------------------------------------------------
    virtual void showAddPoint(AddPointDialog& dialog) = 0;
    virtual void showShift(ShiftDialog& dialog) = 0;
    virtual void showNodeRotation(NodeRotationDialog& dialog) = 0;
    virtual void showColumnEditor(ColumnEditorDialog& dialog) = 0;
    virtual void showAddColumn(AddColumnDialog& dialog) = 0;
    virtual void showGeneralOkCancel(GeneralOkCancelDialog& dialog) = 0;
    virtual void showExportAs(ExportAsDialog& dialog) = 0;
    // ---- modeless -----------------------------------------------------------------
    virtual void showAddPipe(AddPipeDialog& dialog) = 0;
    virtual void showJunctionWizard(JunctionWizardDialog& dialog) = 0;
    virtual void showJunctionHelp(JunctionHelpDialog& dialog) = 0;
    virtual void showFindReplace(FindReplaceDialog& dialog) = 0;
    virtual void showRangeSelect(RangeSelectDialog& dialog) = 0;
    virtual void showGeneralDialog(GeneralDialog& dialog) = 0;
    // A modeless dialog unloaded by logic: its form goes.
    virtual void unload(DialogModelBase& dialog) = 0;
};

// The current host, and installing one (not owned; null returns to the
// headless one). Returns the one installed before (null for the headless).
NetworkDialogHost& networkDialogs();
NetworkDialogHost* setNetworkDialogs(NetworkDialogHost* host);

class NetworkDialogsOverride {
public:
    explicit NetworkDialogsOverride(NetworkDialogHost& h) : previous_(setNetworkDialogs(&h)) {}
    ~NetworkDialogsOverride() { setNetworkDialogs(previous_); }
    NetworkDialogsOverride(const NetworkDialogsOverride&) = delete;
    NetworkDialogsOverride& operator=(const NetworkDialogsOverride&) = delete;

private:
    NetworkDialogHost* previous_;
};

// Modal dialogs closed as Cancel; modeless ones marked shown.
class HeadlessNetworkDialogs : public NetworkDialogHost {
public:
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
};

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
