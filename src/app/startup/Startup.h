#pragma once
// The start-up of the program: one ordered routine, run by the main window's
// load (MainWindow::Form_Load) before the window is first shown. It gives the
// shared globals their start values, reads the command line and the
// settings files, checks the default definitions library, lays the window
// out, builds the four worksheets and starts an empty document.
//
// Every step is guarded: a run-time error goes to the error handler with the
// context "Starting Fluvanta Editor", whose answer retries the step, goes on
// with the next one, or ends the start-up there. A bad setting takes its
// default and the later steps still run (the readers never stop on one).
//
// Settings files are named in the settings folder: gSysPath, or while none
// was given the program's own settings folder (SettingsFolder()).
#include <functional>
#include <string>

#include "common/files/PathHelpers.h"

namespace fluvanta {

class MainWindowState;

// "<major>.<minor as two digits> Build <revision>" of the program's version.
std::string ProgramVersionText();

// The steps of the sequence that the main window takes itself, handed in by
// the window: filling its list of ground models and laying itself out.
struct StartupWindowSteps {
    std::function<void()> fillModelList;
    std::function<void()> arrangeWindow;
};

// The start-up sequence. Answers true when it ran to its end (the first
// activation then gives the worksheets the focus and selects the point
// tool).
bool RunStartupSequence(MainWindowState& window, const std::string& commandLine, const StartupWindowSteps& steps);

// StartsAtLogin (whether the program opens at the login) is with the user file.

// Connects the background models to the program: they answer the network's
// questions for ground levels, and the shut-down releases their CAD
// dictionaries (ground/models/BackgroundModelHooks.h); and installs the
// survey feature coding that reads the project's feature files and groups a
// model's coded points (ground/features/ExamineFeatures.h). The start-up
// sequence does it first.
void InstallGroundModelServices();

// The sample of start values the sequence gives, for tests that build a
// main window without a start-up: every global of the start-value table.
void GiveStartValues();

}  // namespace fluvanta
