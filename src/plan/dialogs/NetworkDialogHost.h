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
// one is installed the headless host (HeadlessNetworkDialogs.h) answers every
// modal dialog as its Cancel would and only marks the modeless ones shown.
// Tests script the dialogs with ScriptedNetworkDialogs
// (ScriptedNetworkDialogs.h): each modal dialog shown takes the next scripted
// action; a dialog shown with none queued throws, so a test never waits for a
// person.
//
// The dialog models include only DialogModelBase.h; the hosts include the
// models they show.
#include "plan/dialogs/DialogModelBase.h"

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
// The headless host itself (plan/dialogs/HeadlessNetworkDialogs.h).
NetworkDialogHost& headlessNetworkDialogs();

class NetworkDialogsOverride {
public:
    explicit NetworkDialogsOverride(NetworkDialogHost& h) : previous_(setNetworkDialogs(&h)) {}
    ~NetworkDialogsOverride() { setNetworkDialogs(previous_); }
    NetworkDialogsOverride(const NetworkDialogsOverride&) = delete;
    NetworkDialogsOverride& operator=(const NetworkDialogsOverride&) = delete;

private:
    NetworkDialogHost* previous_;
};

}  // namespace fluvanta
