#pragma once
// A small network for the grid report tests, at survey coordinates on the
// site model of tests/fixtures/ground (30 x 30 m from 400100, 300200; its
// level 25 + 0.02 x - 0.01 y from that corner; surfaces 2 west of x = 10
// and 3 east of it, dips 0.15 and 0.3), and the options a test gives the
// report dialogs.
//
//   MH3 (400125, 300225) -> MH2 (400125, 300205) -> MH1 (400105, 300205)
//   falling to MH1; a gully G1 beside MH2; a type the library lacks (X1).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/ProjectSettings.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/ReportOptions.h"

namespace fluvanta::test {

inline double SiteLevelAt(double e, double n) { return 25.0 + 0.02 * (e - 400100.0) - 0.01 * (n - 300200.0); }

class GridReportTest : public ::testing::Test {
protected:
    ground::test::ModelProject project;  // gSysPath: its folder
    ReportWorksheets sheets;
    Grid& g = sheets.layOut(20);
    ScriptedUi ui;
    UiOverride over{ui};
    std::function<void(reports::ReportOptionsDialog&)> choose;  // the user's choices before OK

    void SetUp() override {
        reports::ReleaseDrainReport();
        reports::gDrainReportFactory = nullptr;
        reports::gShowReportOptions = [this](reports::ReportOptionsDialog& d) {
            if (choose) choose(d);
            d.choiceChanged();
            if (d.okEnabled) d.OKButton_Click();
        };
        gProjectTitle = "Riverside";
        gOperator = "J Smith";
        ManholeDetails rect = MakeManhole("SMH1", "SMH", 1.2, 0.9, 0.1);
        ReplaceDefinitionCollections({MakeManhole("MH1200", "Manhole", 1.2, 0, 0.1), rect,
                                      MakeManhole("GU1", "gully", 0.45, 0.45, 0.05)},
                                     {Pipe("S150", "Storm"), Pipe("F100", "Foul")}, {}, {});
        Node(1, "MH1", 400105, 300205, 25.0, 23.5, "MH1200");
        Node(2, "MH2", 400125, 300205, 25.3, 23.7, "SMH1");
        Node(3, "MH3", 400125, 300225, 25.4, 24.0, "MH1200");
        Node(4, "G1", 400124, 300207, 25.2, 24.5, "GU1");
        Node(5, "X1", 400110, 300212, 25.1, 24.2, "NOTINLIB");
        g.setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
        g.setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.2");
        PipeRow(1, "MH1", "MH2", "S150", "{AAAA0000-0000-4000-8000-000000000001}", 23.5, 23.7, 20, "1:100");
        PipeRow(2, "MH2", "MH3", "S150", "{AAAA0000-0000-4000-8000-000000000002}", 23.7, 24.0, 20, "1:66.7");
        PipeRow(3, "MH2", "G1", "F100", "{AAAA0000-0000-4000-8000-000000000003}", 23.9, 24.5, 2.2, "1:3.7");
    }
    void TearDown() override {
        reports::ReleaseDrainReport();
        reports::gShowReportOptions = nullptr;
        ResetDefinitionCollections();
        gProjectTitle.clear();
        gOperator.clear();
    }

    static PipeDetails Pipe(std::string id, std::string cls) {
        PipeDetails p = MakePipe(std::move(id), std::move(cls), 0.15, 0.01);
        p.pShallowDepth = 0.6;
        p.pDeepDepth = 0.9;
        p.pBedDepth = 0.1;
        return p;
    }
    void Node(std::int32_t r, const std::string& id, double e, double n, double cover, double invert,
              const std::string& type) {
        SetNodeRow(g, r, id, e, n, cover, invert, type);
    }
    void PipeRow(std::int32_t r, const std::string& down, const std::string& up, const std::string& type,
                 const std::string& guid, double downOutlet, double upOutlet, double length, const std::string& grade) {
        SetPipeRow(g, r, down, up, type, guid, downOutlet, upOutlet, length, grade);
    }
    // The site model as background model 1 (with triangles, or points only).
    void LoadSite(bool triangles = true) { LoadModel(project.site(triangles, true), triangles); }
    // The model of a coordinate file as background model 1.
    void LoadModel(const std::string& gpf, bool triangles = true) {
        ScriptedUi quiet;
        UiOverride q(quiet);
        if (!triangles) quiet.pushAnswer(vbNo);  // "This survey has not been modelled": leave it so
        ASSERT_TRUE(ground::ReadModelFile(gpf));
        auto model = std::make_shared<ground::KyrBackgroundModel>();
        model->setName(gpf);
        model->LoadModelData(ground::gSurfaces);
        ground::gBackgroundModels = {nullptr, model};
        ground::gModelCount = 1;
    }
    Grid& report() { return reports::DrainReport().volGrid(); }
    reports::HeadlessDrainReport& window() { return static_cast<reports::HeadlessDrainReport&>(reports::DrainReport()); }
    // The report row whose column 1 holds the text, 0 when none.
    std::int32_t RowOf(int sheet, const std::string& id) {
        for (std::int32_t r = 9; r <= report().maxRows(sheet); ++r)
            if (report().text(sheet, 1, r) == id) return r;
        return 0;
    }
    CellView Cell(int sheet, std::int32_t col, std::int32_t row) { return report().text(sheet, col, row); }
};

}  // namespace fluvanta::test
