// The Point Beyond Model Boundary and Extend Slope from Nearest Point
// dialogs offscreen. With FLUVANTA_SCREENSHOT_DIR naming a folder, each is
// grabbed there as a PNG for a person to look at.
#include "ground/forms/LevelForms.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ground/GroundTestModels.h"
#include "ground/features/PointStyles.h"
#include "platform/qt/QtCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/WhenModal.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

void shoot(QWidget& w, const std::string& name) {
    w.show();
    QApplication::processEvents();
    const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    if (folder && *folder) w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct LevelFormsTest : ::testing::Test {
    void SetUp() override {
        ResetPointStyles();
        model = ground::test::GridModel(10, 10, 10, 400000, 300000, ground::test::TestPlane, true);
        q.model = ViewOf(model);
        q.px = 400112;
        q.py = 300047;
        q.x2 = 400092;
        q.y2 = 300035;
        q.x3 = 400094;
        q.y3 = 300062;
        q.ownLevel = 47.2;
        q.extendTriLevel = 47.68;
        q.nearFound = true;
        q.nearLevel = 47.53;
        q.missingPointText = "The point (400112.000, 300047.000) is not on the second model.";
        InstallLevelForms(nullptr);
    }
    void TearDown() override { RemoveLevelForms(); }
    ModelRecord model;
    BeyondBoundaryQuestion q;
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(LevelFormsTest, ExtendSlopeEntry) {
    // 10 m from a model point of level 50 at 1 in 20: 50.5.
    SlopeEntryRequest r;
    r.px = 10;
    r.nz = 50;
    ManualSlopeLevel d(r);
    EXPECT_EQ(d.windowTitle(), "Extend Slope from Nearest Point");
    EXPECT_EQ(d.entryBox()->text(), "0.000");
    QTest::keyClick(d.entryBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.entryBox(), "20");
    shoot(d, "ManualSlopeLevel");
    d.pressOk();
    EXPECT_TRUE(d.result().ok);
    EXPECT_EQ(d.result().levelText, "50.5");
    EXPECT_EQ(d.result().valueText, "20");
    // Manual: the prompt is the level's and the number typed comes back.
    r.slopeMode = false;
    ManualSlopeLevel m(r);
    QTest::keyClick(m.entryBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m.entryBox(), "44.2");
    m.pressCancel();
    EXPECT_FALSE(m.result().ok);
}

TEST_F(LevelFormsTest, PointBeyondModelBoundary) {
    Pvx_ExtendOptsDlg d(q);
    EXPECT_EQ(d.windowTitle(), "Point Beyond Model Boundary");
    EXPECT_EQ(d.grid()->model()->rowCount(), 121);
    EXPECT_EQ(d.grid()->model()->index(0, 2).data().toString(), "50.000");
    for (int k = 0; k < 6; ++k) EXPECT_EQ(d.optionButton(k)->text().toStdString(), kBeyondChoiceCaptions[k]);
    shoot(d, "Pvx_ExtendOptsDlg");
    // The snapshot shows the model's wire-frame and the outline triangle.
    const QImage img = d.snapshot()->canvas().composed();
    int coloured = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) coloured += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(coloured, 50);

    // "m" is Manual: it asks for the level; cancelling leaves the dialog.
    fluvanta::test::whenModal([](QWidget* w) {
        auto* entry = static_cast<ManualSlopeLevel*>(w);
        entry->pressCancel();
    });
    QTest::keyClick(&d, Qt::Key_M);
    EXPECT_FALSE(d.logic().done());
    // Cancel Run asks first: No keeps the dialog, Yes ends.
    ui.pushAnswer(vbNo);
    d.optionButton(5)->click();
    EXPECT_FALSE(d.logic().done());
    ui.pushAnswer(vbYes);
    QTest::keyClick(&d, Qt::Key_C);
    EXPECT_TRUE(d.logic().done());
    EXPECT_EQ(d.answer().choice, kExtendCancelRun);
}

TEST_F(LevelFormsTest, AskedThroughTheInstalledForms) {
    // Extend Slope through both forms: 1 in 20 from the nearest edge point.
    fluvanta::test::whenModal([](QWidget* w) {
        auto* dlg = static_cast<Pvx_ExtendOptsDlg*>(w);
        fluvanta::test::whenModal([](QWidget* e) {
            auto* entry = static_cast<ManualSlopeLevel*>(e);
            entry->entryBox()->setText("20");
            emit entry->entryBox()->textEdited("20");
            entry->pressOk();
        });
        dlg->optionButton(kExtendSlope)->click();
    });
    const BeyondBoundaryAnswer a = AskBeyondBoundary(q);
    EXPECT_EQ(a.choice, kExtendSlope);
    EXPECT_DOUBLE_EQ(a.slope, 20);
    // The nearest model point is (400100, 300050).
    EXPECT_NEAR(a.enteredLevel, ground::test::TestPlane(400100, 300050) + std::hypot(12.0, 3.0) / 20, 1e-9);
}

}  // namespace
