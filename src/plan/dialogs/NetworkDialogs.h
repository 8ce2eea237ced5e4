#pragma once
// The network dialogs' state kept while the main window lives: the dialogs
// that stay loaded between uses (the add-pipe dialog and its tool, the
// junction wizard, find and replace) and the values remembered for the next
// use. Owned by NetworkEditing (plan/worksheet/NetworkEditing.h).
#include <memory>
#include <string>

#include "plan/dialogs/AddPipeTool.h"
#include "plan/dialogs/AddPointChoices.h"
#include "plan/dialogs/ExportAsDialog.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/dialogs/JunctionWizardDialog.h"

namespace fluvanta {

class Grid;
class MainWindowState;

struct NetworkDialogs {
    explicit NetworkDialogs(MainWindowState& w);
    ~NetworkDialogs();
    MainWindowState& window;

    AddPipeTool addPipe;
    AddPointChoices addPoint;
    std::unique_ptr<JunctionWizardDialog> junctionWizard;
    std::unique_ptr<JunctionWizardDialog> retiredWizard;
    std::unique_ptr<FindReplaceDialog> findReplace;
    std::unique_ptr<FindReplaceDriver> findReplaceDriver;
    // The export dialog, and what it was last shown for (so that a second
    // showing for the same selection keeps the user's choices).
    ExportAsDialog exportAs;
    const Grid* exportAsOutput = nullptr;
    std::string exportAsText;
    int exportAsResult = 0;
};

}  // namespace fluvanta
