#pragma once
// The program's parts, each loaded for the life of one module object
// (common/commands/Module.h): the services every window uses (history,
// materials quantities, geotag pins, banners), then the windows, dialogs
// and commands each part registers for the main window. They load in the
// order of the list and unload in the reverse. Made by the program's main
// and by the scenario tests, after the main window and before its load.
#include <memory>

namespace fluvanta {

class FluvantaMain;

class ProgramModules {
public:
    explicit ProgramModules(FluvantaMain& window);
    ~ProgramModules();
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

private:
    struct List;
    std::unique_ptr<List> list_;
};

}  // namespace fluvanta
