// The Point Beyond Model Boundary and Extend Slope from Nearest Point
// dialogs offscreen. With FLUVANTA_SCREENSHOT_DIR naming a folder, each is
// grabbed there as a PNG for a person to look at.
#include "ground/forms/LevelForms.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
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

// The entry dialog as a user meets it: typing and Enter take the number
// typed, Escape and the window's own close give Cancel, and coming back to
// the box with the keyboard selects what it holds.
TEST_F(LevelFormsTest, ExtendSlopeEntryWithTheKeyboardAndClosedEveryWay) {
    // 10 m from a model point of level 50: 1 in 20 gives 50.5.
    SlopeEntryRequest r;
    r.px = 10;
    r.nz = 50;
    {
        ManualSlopeLevel d(r);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QLineEdit* entry = d.entryBox();
        EXPECT_TRUE(entry->hasFocus());
        EXPECT_EQ(entry->selectedText(), "0.000");  // typing replaces it
        QTest::keyClicks(entry, "20");
        EXPECT_EQ(entry->text(), "20");
        // Away to the buttons and back: the whole entry is selected again.
        QTest::keyClick(entry, Qt::Key_Tab);
        EXPECT_FALSE(entry->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_TRUE(entry->hasFocus());
        EXPECT_EQ(entry->selectedText(), "20");
        QTest::keyClick(entry, Qt::Key_Return);  // OK is the default button
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.QDialog::result(), QDialog::Accepted);
        EXPECT_TRUE(d.result().ok);
        EXPECT_EQ(d.result().levelText, "50.5");
        EXPECT_EQ(d.result().valueText, "20");
    }
    {
        // Enter at once: the level shown belongs to the entry as it opens
        // (a slope of 0 keeps the nearest point's level), never a bare 0.
        ManualSlopeLevel d(r);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(d.entryBox(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.result().ok);
        EXPECT_EQ(d.result().levelText, "50");
        EXPECT_DOUBLE_EQ(d.result().level(), 50);
    }
    {
        ManualSlopeLevel d(r);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.entryBox(), "20");
        QTest::keyClick(d.entryBox(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.result().ok);
    }
    {
        ManualSlopeLevel d(r);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.entryBox(), "20");
        EXPECT_TRUE(d.close());  // the window manager's close
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.result().ok);
    }
}

// The slope entry shows the level it works out beside the entry; the manual
// entry, whose number is the level itself, shows none. Its Cancel button
// ends it with no answer.
TEST_F(LevelFormsTest, ExtendSlopeEntryShowsItsLevelAndCancelsByItsButton) {
    for (const bool slope : {true, false}) {
        SlopeEntryRequest r;
        r.px = 10;
        r.nz = 50;
        r.slopeMode = slope;
        ManualSlopeLevel d(r);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        int shown = 0;
        for (QLabel* l : d.findChildren<QLabel*>()) shown += l->isVisible();
        EXPECT_EQ(shown, slope ? 2 : 1) << slope;  // the prompt, and the level for a slope
        QTest::keyClicks(d.entryBox(), "20");
        if (slope) {
            // As typed: 10 m at 1 in 20 from the point's level of 50.
            bool level = false;
            for (QLabel* l : d.findChildren<QLabel*>()) level |= l->isVisible() && l->text() == "50.5";
            EXPECT_TRUE(level);
        }
        QPushButton* cancel = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "Cancel") cancel = b;
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << slope;
        EXPECT_FALSE(d.result().ok) << slope;
    }
}

// Return in the boundary question presses none of its six options: each is
// chosen by its own click or letter.
TEST_F(LevelFormsTest, PointBeyondModelBoundaryTakesNoOptionOnReturn) {
    Pvx_ExtendOptsDlg d(q);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.logic().done());
    EXPECT_TRUE(ui.boxes().empty());
}

// Escape and the window's close are Cancel Run, which asks first: No keeps
// the question open with nothing chosen, Yes ends it with Cancel Run.
TEST_F(LevelFormsTest, PointBeyondModelBoundaryClosedByEscapeAndByItsWindow) {
    for (const bool byEscape : {true, false}) {
        Pvx_ExtendOptsDlg d(q);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const auto closeIt = [&] {
            if (byEscape) QTest::keyClick(&d, Qt::Key_Escape);
            else d.close();
        };
        ui.pushAnswer(vbNo);
        closeIt();
        ASSERT_EQ(ui.boxes().size(), 1u) << byEscape;
        EXPECT_EQ(ui.boxes()[0].text, "Are you sure you want to end this Volume run.");
        EXPECT_TRUE(d.isVisible()) << byEscape;
        EXPECT_FALSE(d.logic().done());
        ui.pushAnswer(vbYes);
        closeIt();
        EXPECT_EQ(ui.boxes().size(), 2u);
        EXPECT_FALSE(d.isVisible()) << byEscape;
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.logic().done());
        EXPECT_EQ(d.answer().choice, kExtendCancelRun);
        ui.clearEvents();
    }
}

// The snapshot under the mouse: a click picks the nearest model point in the
// list, the pointer's position and the model's level under it are read out,
// and the window tool zooms to the box of its two clicks.
TEST_F(LevelFormsTest, PointBeyondModelBoundarySnapshotUnderTheMouse) {
    Pvx_ExtendOptsDlg d(q);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    SectionPictureBox* snap = d.snapshot();
    const auto at = [&](double x, double y) {
        return QPoint(static_cast<int>(std::lround(snap->canvas().toDeviceX(x))),
                      static_cast<int>(std::lround(snap->canvas().toDeviceY(y))));
    };
    // A click a little off the model point (400100, 300050) selects its row.
    QTest::mouseClick(snap, Qt::LeftButton, {}, at(400100.4, 300050.3));
    const QModelIndexList rows = d.grid()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    const std::size_t n = static_cast<std::size_t>(rows[0].row() + 1);
    EXPECT_DOUBLE_EQ(model.X[n], 400100);
    EXPECT_DOUBLE_EQ(model.Y[n], 300050);

    // The read-out: on the model the plane's level there, 50 - 0.02 x 95 +
    // 0.01 x 45 = 48.55; beyond the model's edge "n/a".
    const QPoint on = at(400095, 300045);
    QTest::mouseMove(snap, on);
    EXPECT_EQ(d.zLabel()->text(), "Z: " + QString::number(
        ground::test::TestPlane(snap->canvas().fromDeviceX(on.x()), snap->canvas().fromDeviceY(on.y())), 'f', 3));
    QTest::mouseMove(snap, at(400112, 300047));
    EXPECT_EQ(d.zLabel()->text(), "Z: n/a");

    // Window zoom: two clicks at the corners of a box 20 wide, 2 high; the
    // view fits its width with 1 % to spare on each side, about its middle.
    auto* bar = d.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* windowTool = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == "Window") windowTool = a;
    ASSERT_NE(windowTool, nullptr);
    QTest::mouseClick(bar->widgetForAction(windowTool), Qt::LeftButton);
    EXPECT_TRUE(windowTool->isChecked());
    const double left = snap->canvas().fromDeviceX(at(400090, 300048).x());
    const double right = snap->canvas().fromDeviceX(at(400110, 300050).x());
    QTest::mouseClick(snap, Qt::LeftButton, {}, at(400090, 300048));
    QTest::mouseMove(snap, at(400100, 300049));
    QTest::mouseClick(snap, Qt::LeftButton, {}, at(400110, 300050));
    const double width = std::fabs(snap->canvas().ScaleWidth());
    EXPECT_NEAR(width, (right - left) * 1.02, 1e-6);
    EXPECT_NEAR(snap->canvas().ScaleLeft() + snap->canvas().ScaleWidth() / 2, (left + right) / 2, 1e-6);
    EXPECT_FALSE(windowTool->isChecked());  // the tool is put down after the zoom
}

// A level typed for a point beyond the model, as the user gives it: the
// Manual key (M, or L for level) opens the level box, the level is typed key
// by key and Enter takes it; the answer carries that level and the options
// chosen beside it.
TEST_F(LevelFormsTest, AManualLevelTypedIsTheLevelAnswered) {
    for (const Qt::Key key : {Qt::Key_M, Qt::Key_L}) {
        SCOPED_TRACE(key == Qt::Key_M ? "M" : "L");
        Pvx_ExtendOptsDlg d(q);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* useForAll = d.findChild<QCheckBox*>();
        ASSERT_NE(useForAll, nullptr);
        useForAll->setChecked(true);
        QString shownPrompt;
        fluvanta::test::whenModal([&](QWidget* w) {
            auto* entry = static_cast<ManualSlopeLevel*>(w);
            for (QLabel* l : entry->findChildren<QLabel*>()) shownPrompt += l->text();
            QTest::keyClicks(entry->entryBox(), "44.275");
            QTest::keyClick(entry->entryBox(), Qt::Key_Return);
        });
        QTest::keyClick(&d, key);
        EXPECT_TRUE(shownPrompt.contains("Level")) << shownPrompt.toStdString();
        ASSERT_TRUE(d.logic().done());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.answer().choice, kExtendManual);
        EXPECT_DOUBLE_EQ(d.answer().enteredLevel, 44.275);
        EXPECT_TRUE(d.answer().useForAll);
    }
}

}  // namespace

