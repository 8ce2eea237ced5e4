#pragma once
// Live sectioning on the main window: Tools > Cross Section opens the
// section window (its settings read, the network's pipes listed for the
// section, the plan's section tool chosen with the editing and selection
// toolbars set aside), the plan's section tool takes sections into it as
// the line is placed and dragged, mouse moves over the plan mark the cursor
// in it, and closing it gives the plan its tools back and forgets the line.
//
// The window itself is the host's (the Qt form, or a headless one in
// tests); the hooks of the main window and of the plan tools are served
// here, so the wiring is the same whichever host shows it.
#include "sections/live/LiveSectionWindow.h"

namespace fluvanta {
class MainWindowState;
}

namespace fluvanta::sections {

class LiveSectionHost {
public:
    virtual ~LiveSectionHost() = default;
    // Makes (or finds) the window's logic and view, not yet shown.
    virtual LiveSectionWindow& window(MainWindowState& main) = 0;
    // The window's logic while it exists, else null.
    virtual LiveSectionWindow* current() = 0;
    // Places the window at the main window's lower right and shows it,
    // modeless.
    virtual void show(MainWindowState& main) = 0;
    virtual bool showing() const = 0;
    // Closes the window (its unload runs Form_Unload).
    virtual void close() = 0;
    // Runs window.flushPending() once the events now waiting are handled.
    virtual void scheduleFlush() = 0;
};

// What the main window's status bar asks for while the section tool is on.
inline constexpr const char* kSectionLinePrompt =
    "Click once to denote the start of the section and a second time to denote the end of the section.";

// Opens the window as Tools > Cross Section does, the prompt for the line in
// the main window's status bar.
void StartLiveSection(MainWindowState& main, LiveSectionHost& host);

// Serves the main window's cross-section hooks and the plan tools' section
// hooks through `host` (kept until RemoveLiveSectionHooks).
void InstallLiveSectionHooks(LiveSectionHost& host);
void RemoveLiveSectionHooks();

}  // namespace fluvanta::sections
