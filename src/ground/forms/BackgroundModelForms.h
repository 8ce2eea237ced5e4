#pragma once
// Puts the Background Models window (bgModelDlg) behind the main window's
// ShowModels button and Load > Ground Model (the hook showBackgroundModels of
// app/NeighbourHooks.h): the window opens modeless over `owner` (the main
// window), with the main window's model list as its host
// (ground/models/BackgroundModelHooks.h).
class QWidget;

namespace fluvanta {

void InstallBackgroundModelForms(QWidget* owner);
// Takes the hook out again and closes the window when it is open.
void RemoveBackgroundModelForms();

}  // namespace fluvanta
