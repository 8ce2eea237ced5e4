#include "sections/live/LiveSectionSession.h"

#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "ground/models/ModelStyles.h"
#include "ground/features/PointStyles.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanSectionLine.h"
#include "plan/tools/PlanToolState.h"
#include "platform/canvas/Canvas.h"
#include "common/display/LiveSectionState.h"
#include "platform/grid/Grid.h"

namespace fluvanta::sections {

namespace {

LiveSectionHost* gHost = nullptr;

bool Showing() { return gHost && gHost->showing() && gHost->current(); }

// The worksheets the open window follows: a change of their Nodes or Pipes
// sheet takes the last section again, so that the window never shows a pipe
// where the sheets no longer have it.
Grid* gFollowed = nullptr;
int gFollower = 0;

void StopFollowingSheets() {
    if (gFollowed) gFollowed->removeListener(gFollower);
    gFollowed = nullptr;
    gFollower = 0;
}

void FollowSheets(Grid& worksheets) {
    StopFollowingSheets();
    gFollowed = &worksheets;
    gFollower = worksheets.addListener([](const GridChange& c) {
        if (!(c.what & (GridChange::Text | GridChange::Structure | GridChange::Sheets)) || !Showing()) return;
        LiveSectionWindow& w = *gHost->current();
        if (w.state().gSectionPipes.stale() && w.requestRefresh()) gHost->scheduleFlush();
    });
}

}  // namespace

void StartLiveSection(MainWindowState& main, LiveSectionHost& host) {
    LiveSectionWindow& w = host.window(main);
    w.modColour = gSectionModelColour;
    w.soColour = ground::gPointStyles[2].colour;
    w.backColour = main.view().planCanvas().BackColor();
    w.LoadSettings(main.fluvantaIni());
    // The section starts from a new first point; the pipes are listed once.
    ResetSectionLine();
    w.ClearLiveSection();
    w.state().gSectionPipes.build(main.fpS());
    FollowSheets(main.fpS());
    w.onUnload = [&main] {
        StopFollowingSheets();
        CrossSection_UnloadWrapper(PlanControllerFor(main));
    };
    // The plan's section tool, with the editing and selection tools set aside
    // until the window closes: the one in use ends (from the Tools menu as
    // from the toolbar's key), and no button of theirs stays drawn pressed.
    PlanControllerFor(main).EndEditAndSelectionTools();
    main.toolbars.setEnabled(2, false);
    main.toolbars.setEnabled(3, false);
    main.toolbarsChanged();
    main.toolbarMode = kToolSection;
    PlanControllerFor(main).setPrompt(kSectionLinePrompt);
    gSectionHandleSize = std::fabs(main.view().planCanvas().ScaleHeight()) / 120;
    host.show(main);
}

void InstallLiveSectionHooks(LiveSectionHost& host) {
    gHost = &host;
    CommandRegistry& h = gCommands;
    h.crossSectionShowing = [] { return Showing(); };
    h.startCrossSection = [](MainWindowState& main) { StartLiveSection(main, *gHost); };
    h.stopCrossSection = [](MainWindowState&) {
        if (Showing()) gHost->close();
    };
    h.refreshCrossSection = [](MainWindowState&) {
        if (Showing()) gHost->current()->setNeedsRefresh(true);
    };
    PlanDialogHooks& p = gPlanDialogs;
    p.sectionSnapToPoint = [] { return Showing() && gHost->current()->snapToPoint; };
    p.clearSectionStatusPanels = [] {
        if (!Showing()) return;
        LiveSectionWindow& w = *gHost->current();
        w.statusPanels[2].clear();
        w.statusPanels[4].clear();
    };
    p.calcAndDrawSection = [](double sE, double sN, double eE, double eN) {
        if (!Showing()) return;
        LiveSectionWindow& w = *gHost->current();
        if (w.requestSection(sE, sN, eE, eN, gSectionModelColour, ground::gPointStyles[2].colour)) gHost->scheduleFlush();
    };
    p.showSectionCursorPosition = [](double x, double y) {
        if (!Showing()) return;
        LiveSectionWindow& w = *gHost->current();
        if (w.requestCursor(x, y)) gHost->scheduleFlush();
    };
    p.releaseSectionData = [] {
        if (gHost && gHost->current()) gHost->current()->ClearLiveSection();
    };
}

void RemoveLiveSectionHooks() {
    StopFollowingSheets();
    CommandRegistry& h = gCommands;
    h.crossSectionShowing = nullptr;
    h.startCrossSection = nullptr;
    h.stopCrossSection = nullptr;
    h.refreshCrossSection = nullptr;
    PlanDialogHooks& p = gPlanDialogs;
    p.sectionSnapToPoint = nullptr;
    p.clearSectionStatusPanels = nullptr;
    p.calcAndDrawSection = nullptr;
    p.showSectionCursorPosition = nullptr;
    p.releaseSectionData = nullptr;
    gHost = nullptr;
}

}  // namespace fluvanta::sections
