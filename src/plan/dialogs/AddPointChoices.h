#pragma once
// The Add Point dialog's choices that the main window keeps between nodes
// (plan/dialogs/AddPointDialog.h fills the dialog from them and reads them
// back). Apart from the dialog so that the window's dialog state
// (NetworkDialogs.h) holds them without the dialog, whose routine reads that
// state.
namespace fluvanta {

// The choices the add-node tool remembers from node to node.
struct AddPointChoices {
    int levelOption = 0;  // 0 counts as "Null level"
    int typeIndex = 0, coverIndex = 0, slabIndex = 0, reducerIndex = 0;
};

}  // namespace fluvanta
