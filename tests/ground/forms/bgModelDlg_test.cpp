// The Background Models window and the Current Features File dialog offscreen,
// and the sample survey drawn as the plan draws it. With FLUVANTA_SCREENSHOT_DIR
// naming a folder, each is grabbed there as a PNG for a person to look at.
#include "ground/forms/bgModelDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "ground/SampleSurvey.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/qt/QtCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
namespace fs = std::filesystem;

namespace {

using ground::test::SampleFile;

void shootBgModelDlg(const QImage& image, const std::string& name) {
    const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    if (folder && *folder) image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}
void shootBgModelDlg(QWidget& w, const std::string& name) {
    w.show();
    QApplication::processEvents();
    shootBgModelDlg(w.grab().toImage(), name);
}

struct Forms : ::testing::Test {
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    void SetUp() override { ground::test::PrepareSampleSurvey(dir); }
    void TearDown() override { ground::test::CloseSampleSurvey(); }
    // Opens the sample survey, modelling it.
    void openSurvey() { ground::test::OpenSampleSurvey(dir, ui); }
};

}  // namespace

TEST_F(Forms, TheBackgroundModelsWindow) {
    openSurvey();
    ASSERT_EQ(gModelCount, 1);
    EXPECT_GT(gBackgroundModels[1]->NumberOfTrriangles(), 1000);
    bgModelDlg window;
    QTreeWidget* list = window.modelList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Survey.GPF");
    EXPECT_TRUE(row->font(0).bold());
    EXPECT_EQ(row->text(1), "Show");
    EXPECT_EQ(row->text(3), "Hide");
    EXPECT_EQ(row->text(6), "++++++++");
    EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(window.windowTitle(), "Background Models");
    // A click on the Triangles cell shows the model's triangles.
    window.logic().clickCell(1, 3);
    EXPECT_TRUE(gBackgroundModels[1]->ShowTriangles());
    EXPECT_EQ(list->topLevelItem(0)->text(3), "Show");
    EXPECT_EQ(gModelsWindow, &window.logic());
    shootBgModelDlg(window, "bgModelDlg");
    window.close();
    EXPECT_EQ(gModelsWindow, nullptr);
}

// The list as a user meets it: a mouse click on a cell, and Remove on the
// model the list has selected.
TEST_F(Forms, AClickOnTheListAndRemoveTakeTheModelTheUserChose) {
    openSurvey();
    ASSERT_EQ(gModelCount, 1);
    bgModelDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* list = window.modelList();
    const auto cellCentre = [&](int column) {
        const QRect r = list->visualItemRect(list->topLevelItem(0));
        const int x = list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column) / 2;
        return QPoint(x, r.center().y());
    };
    const bool triangles = gBackgroundModels[1]->ShowTriangles();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(3));
    EXPECT_EQ(gBackgroundModels[1]->ShowTriangles(), !triangles);
    EXPECT_EQ(list->topLevelItem(0)->text(3), triangles ? "Hide" : "Show");
    const bool points = gBackgroundModels[1]->ShowPoints();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(1));
    EXPECT_EQ(gBackgroundModels[1]->ShowPoints(), !points);
    EXPECT_EQ(gBackgroundModels[1]->ShowTriangles(), !triangles);
    // Below the last row: no model, nothing changes.
    const QPoint below(cellCentre(3).x(), list->visualItemRect(list->topLevelItem(0)).bottom() + 40);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(gBackgroundModels[1]->ShowTriangles(), !triangles);
    // Remove, answered No, keeps the model; answered Yes, it goes. The
    // click below the rows took the selection away: the model's name is
    // clicked to choose it again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(0));
    ASSERT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(gBackgroundModels[1]->ShowPoints(), !points);  // the name is no layer
    auto* remove = window.findChild<QAction*>("remove");
    ASSERT_TRUE(remove);
    ui.pushAnswer(vbNo);
    remove->trigger();
    EXPECT_EQ(gModelCount, 1);
    ui.pushAnswer(vbYes);
    remove->trigger();
    EXPECT_EQ(gModelCount, 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    window.close();
}

TEST_F(Forms, TheCurrentFeaturesFileDialog) {
    bgCurrentFileDlg dialog;
    dialog.setFileName(dir.file("Coord/FEATURES.INI"));
    auto* prompt = dialog.findChild<QLabel*>("Prompt");
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->text().startsWith("The features file currently associated with this model is:"));
    EXPECT_TRUE(prompt->text().endsWith("FEATURES.INI"));
    EXPECT_EQ(dialog.windowTitle(), "Current Features File");
    shootBgModelDlg(dialog, "bgCurrentFileDlg");
    ui.pushFile(dir.file("Coord/Other.ini"));
    dialog.findChild<QPushButton*>("ChangeButton")->click();
    EXPECT_TRUE(prompt->text().startsWith("Click OK to apply the following file to this model:"));
    EXPECT_EQ(dialog.fileName(), dir.file("Coord/Other.ini"));
    dialog.findChild<QPushButton*>("OKButton")->click();
    EXPECT_TRUE(dialog.ok());
}

TEST_F(Forms, TheSampleSurveyUnderTheNetwork) {
    openSurvey();
    ASSERT_EQ(gModelCount, 1);
    KyrBackgroundModel& m = *gBackgroundModels[1];
    m.setShowSurface(true);
    m.setShowTriangles(true);
    m.setColour(0x808080);
    QtCanvas canvas(960, 520);
    canvas.setBackColor(0xFFFFFF);
    canvas.Cls();
    double minX, minY, maxX, maxY;
    ASSERT_TRUE(BackgroundModelsExtents(minX, minY, maxX, maxY));
    const double pad = 10;
    const double w = maxX - minX + 2 * pad, h = w * 520 / 960;
    const double cy = (minY + maxY) / 2;
    canvas.Scale(minX - pad, cy + h / 2, maxX + pad, cy - h / 2);
    DrawBackgroundModels(&canvas, minX - pad, cy - h / 2, maxX + pad, cy + h / 2);
    // The sample network over it: nodes and pipes from the sample project.
    std::ifstream pvx(SampleFile("projects/Sample/Sample.pvx"));
    std::string line, section;
    std::map<std::string, std::pair<double, double>> nodes;
    std::vector<std::pair<std::string, std::string>> pipes;
    auto field = [](const std::string& l, int k) {
        std::stringstream ss(l);
        std::string f;
        for (int i = 0; i <= k && std::getline(ss, f, ','); ++i) {
        }
        if (f.size() >= 2 && f.front() == '"') f = f.substr(1, f.size() - 2);
        return f;
    };
    while (std::getline(pvx, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line;
            continue;
        }
        if (section == "[nodes]") nodes[field(line, 0)] = {std::stod(field(line, 1)), std::stod(field(line, 2))};
        if (section == "[pipes]") pipes.emplace_back(field(line, 0), field(line, 4));
    }
    ASSERT_GE(nodes.size(), 12u);
    canvas.setDrawWidth(2);
    for (const auto& [up, down] : pipes)
        if (nodes.count(up) && nodes.count(down))
            canvas.Line(nodes[up].first, nodes[up].second, nodes[down].first, nodes[down].second, 0x0000C0);
    for (const auto& [id, p] : nodes) canvas.Circle(p.first, p.second, 1.5, 0x800000);
    int drawn = 0;
    const QImage& image = canvas.image();
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) drawn += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 1000);
    shootBgModelDlg(image, "sample-survey-under-network");
}
