#include "ground/models/BackgroundModelsWindow.h"

#include <algorithm>

#include "common/Folders.h"
#include "common/files/PathHelpers.h"
#include "common/recent/RecentFiles.h"
#include "ground/models/ModelPlanDrawing.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/FlagScope.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

BackgroundModelsWindow::BackgroundModelsWindow(BackgroundModelsView& view, BackgroundModelsHost& host)
    : view_(view), host_(host) {}

BackgroundModelsWindow::~BackgroundModelsWindow() {
    if (loaded_) unload();
}

void BackgroundModelsWindow::load() {
    fillList();
    PopulateRecentMenu();
    gModelsWindow = this;
    loaded_ = true;
    busy_ = false;
}

void BackgroundModelsWindow::unload() {
    if (gModelsWindow == this) gModelsWindow = nullptr;
    loaded_ = false;
    busy_ = false;
}

void BackgroundModelsWindow::fillList() {
    std::vector<ModelListRow> rows;
    for (std::int16_t r = 1; r <= gModelCount && static_cast<std::size_t>(r) < gBackgroundModels.size(); ++r) {
        const KyrBackgroundModel* m = gBackgroundModels[static_cast<std::size_t>(r)].get();
        if (!m) continue;
        ModelListRow row;
        row.name = FileNameFromPath(m->Name());
        row.bold = r == gPrimaryModel;
        if (row.bold) thisFeatFile_ = m->FeatFile();
        row.shown = {m->ShowPoints(), m->showLines(), m->ShowTriangles(), m->ShowSurface(), m->ShowSection()};
        row.colour = m->Colour();
        row.featureFile = m->FeatFile();
        rows.push_back(std::move(row));
    }
    view_.showRows(rows);
    view_.selectRow(gPrimaryModel >= 1 && gPrimaryModel <= static_cast<int>(rows.size()) ? gPrimaryModel : 0);
}

void BackgroundModelsWindow::PopulateRecentMenu() {
    menu_.visible = false;
    if (gRecentModelFiles && gRecentModelFiles->NumberOfFiles() > 0) {
        const int n = std::min<int>(10, gRecentModelFiles->NumberOfFiles());
        for (int i = 1; i <= n; ++i) {
            menu_.itemVisible[static_cast<std::size_t>(i - 1)] = true;
            menu_.captions[static_cast<std::size_t>(i - 1)] = FileNameFromPath(gRecentModelFiles->GetFilename(i));
        }
        menu_.visible = true;
    }
    view_.showRecentMenu(menu_);
}

std::string BackgroundModelsWindow::takeFileName() {
    std::string name = std::exchange(fileName_, std::string());
    return !name.empty() && FileExists(ResolvePath(name)) ? name : std::string();
}

void BackgroundModelsWindow::clickCell(int row, int column) {
    if (row > gModelCount) return;
    view_.enableSwap(true);
    if (column == 7 || row == 0) return;
    KyrBackgroundModel& m = *gBackgroundModels[static_cast<std::size_t>(row)];
    if (column == 0) {
        if (row == gPrimaryModel) return;
        gPrimaryModel = static_cast<std::int16_t>(row);
        host_.setPrimaryListIndex(row);
        fillList();
        view_.selectRow(gPrimaryModel);
        return;
    }
    if (column >= 1 && column <= 5) {
        switch (column) {
            case 1: m.setShowPoints(!m.ShowPoints()); break;
            case 2: m.setShowLines(!m.showLines()); break;
            case 3: m.setShowTriangles(!m.ShowTriangles()); break;
            case 4: m.setShowSurface(!m.ShowSurface()); break;
            case 5:
                m.setShowSection(!m.ShowSection());
                if (host_.crossSectionVisible()) host_.refreshCrossSection();
                break;
        }
        fillList();
        view_.selectRow(row);
        host_.redrawPlan();
        return;
    }
    if (column == 6) {
        std::int32_t colour = lastColour_;
        if (!view_.chooseColour(colour)) return;
        lastColour_ = colour;
        m.setColour(colour);
        if (host_.crossSectionVisible()) host_.refreshCrossSection();
        fillList();
        view_.selectRow(row);
        host_.redrawPlan();
    }
}

void BackgroundModelsWindow::clearReportModelChoices() {
    // A settings file that cannot take them is told of once; the command
    // still ends with the plan drawn again and the toolbar back.
    WriteSettingsTogether(AddBackslash(gSysPath) + "fluvanta.ini", [](const SettingsKeyWriter& put) {
        put("VOLUMES", "finished model", "");
        put("VOLUMES", "ground model", "");
        put("VOLUMES", "location model", "");
        put("VOLUMES", "dip finished", "False");
        put("VOLUMES", "dip ground", "False");
        put("VOLUMES", "measure by", "0");
        put("SCHEDULES", "finished model", "");
        put("SCHEDULES", "ground model", "");
        put("SCHEDULES", "measure by", "0");
    });
}

void BackgroundModelsWindow::toolbar(const std::string& key) {
    const int sel = view_.selectedRow();
    view_.enableCommands(false);
    bool listChanged = false;
    bool redraw = false;
    if (key == "add") {
        const std::int16_t before = gModelCount;
        const std::uint64_t revision = BackgroundModelsRevision();
        AddBackgroundModel();
        redraw = gModelCount != before || BackgroundModelsRevision() != revision;
        listChanged = gModelCount != before;
        fillList();
        PopulateRecentMenu();
        host_.fillPrimeModelList();
    } else if (key == "remove") {
        if (sel >= 1 && sel <= gModelCount) {
            KyrBackgroundModel& m = *gBackgroundModels[static_cast<std::size_t>(sel)];
            const int answer = ui().msgBox("Remove " + FileNameFromPath(m.Name()) + " from memory?",
                                           vbYesNo + vbQuestion, "Remove Model");
            if (answer == vbYes) {
                const bool wasPrimary = sel == gPrimaryModel;
                host_.removePrimaryListEntry(sel);
                m.tearDown();
                for (int i = sel; i < gModelCount; ++i)
                    gBackgroundModels[static_cast<std::size_t>(i)] = gBackgroundModels[static_cast<std::size_t>(i) + 1];
                gBackgroundModels[static_cast<std::size_t>(gModelCount)] = nullptr;
                --gModelCount;
                NoteBackgroundModelsChanged();
                if (wasPrimary) {
                    host_.setPrimaryListIndex(gModelCount);
                } else if (gPrimaryModel > sel) {
                    // The primary model moved down one place with the others.
                    host_.setPrimaryListIndex(gPrimaryModel - 1);
                }
                listChanged = true;
                redraw = true;
            }
        }
        fillList();
    } else if (key == "refresh") {
        if (sel >= 1 && sel <= gModelCount) {
            host_.setPrimaryListIndex(sel);
            ReloadBackgroundModel(*gBackgroundModels[static_cast<std::size_t>(sel)]);
            redraw = true;
        }
    }
    if (listChanged) clearReportModelChoices();
    if (redraw) host_.redrawPlan();
    view_.enableCommands(true);
}

void BackgroundModelsWindow::settingsMenu(int item) {
    if (item == 4) {
        const int sel = view_.selectedRow();
        if (gModelCount == 0 || sel < 1 || sel > gModelCount) return;
        KyrBackgroundModel& m = *gBackgroundModels[static_cast<std::size_t>(sel)];
        std::string file = m.FeatFile();
        if (!view_.askFeaturesFile(file)) return;
        m.setFeatFile(file);
        fileName_ = m.Name();
        AddBackgroundModel(file);
        fillList();
        host_.redrawPlan();
    } else if (item == 5) {
        if (gRecentModelFiles) {
            gRecentModelFiles->PurgeFiles();
            for (auto& c : menu_.captions) c.clear();
            view_.showRecentMenu(menu_);
        }
    }
}

void BackgroundModelsWindow::recentClicked(int item) {
    BusyCursor busy;
    if (!gRecentModelFiles || item < 1 || item > gRecentModelFiles->NumberOfFiles() || busy_) return;
    const std::int16_t before = gModelCount;
    const std::uint64_t revision = BackgroundModelsRevision();
    {
        const FlagScope reading(busy_);
        fileName_ = gRecentModelFiles->GetFilename(item);
        AddBackgroundModel();
        fillList();
    }
    host_.fillPrimeModelList();
    if (gModelCount != before || BackgroundModelsRevision() != revision) host_.redrawPlan();
}

// ---- the features file dialog ----------------------------------------------------

void CurrentFeaturesFileDialog::setFileName(const std::string& name) {
    fileName_ = name;
    if (mode_ == 0) mode_ = 1;
}

void CurrentFeaturesFileDialog::changed(const std::string& chosen) {
    if (chosen.empty()) return;
    mode_ = 2;
    fileName_ = chosen;
}

std::string CurrentFeaturesFileDialog::prompt() const {
    return (mode_ == 2 ? kText2 : kText1) + "\r\n" + fileName_;
}

CurrentFeaturesFileDialog::Layout CurrentFeaturesFileDialog::layoutFor(double promptWidth) {
    Layout l{};
    l.changeLeft = 120 + promptWidth + 100;
    l.width = 120 + promptWidth + 975 + 400;
    l.cancelLeft = l.width / 2 + 52;
    l.okLeft = l.width / 2 - 1027;
    return l;
}

std::string CurrentFeaturesFileDialog::startFolder() { return gProjectFolder + "/" + gCoordFolder; }

}  // namespace fluvanta::ground
