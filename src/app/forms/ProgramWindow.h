#pragma once
// What the program puts around its main window, in one place for the
// program's main and for anything else that runs the real window (the
// scenario tests):
//
// ProgramServices  the process-wide Qt stand-ins: text measures, the printer
//                  system, the user-interface service and the clipboard, and
//                  the program's error handler for errors that reach the
//                  event loop (platform/runtime/EventErrors.h). One at a
//                  time, for the life of the object.
// ProgramWindow    the main window FluvantaMain on a command line, with the
//                  requests from outside to end the program (EndRequests.h),
//                  dialog presenters, the network dialogs and the worksheet
//                  editing set up for it. load() runs the start-up; show it
//                  after.
// The program's parts load beside them (app/forms/ProgramModules.h), after
// the window is made and before its load.
//
// A ProgramApplication (platform/qt/ProgramApplication.h) must exist before
// either is made.
#include <memory>
#include <string>

namespace fluvanta {

class FluvantaMain;
class QtUiService;

class ProgramServices {
public:
    ProgramServices();
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    QtUiService& ui();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class ProgramWindow {
public:
    ProgramWindow(ProgramServices& services, const std::string& commandLine);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    FluvantaMain& window();
    // The start-up of the window (its load), before it is first shown.
    void load();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace fluvanta
