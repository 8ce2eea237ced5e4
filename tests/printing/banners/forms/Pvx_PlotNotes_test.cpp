// The "Plot Titles" dialog offscreen: only the banner's boxes, closed up,
// and the texts read back. With FLUVANTA_SCREENSHOT_DIR naming a folder the
// dialog is grabbed there as a PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "printing/banners/BannerNotes.h"
#include "printing/banners/forms/Pvx_PlotNotes.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

void Grab(QWidget& w, const char* name) {
    const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    if (folder && *folder) w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

PlotNotesDialogState State(std::initializer_list<int> variables) {
    BannerDefinition d;
    for (int v : variables) {
        BannerVariable b;
        b.variable = v;
        d.variables.push_back(b);
    }
    BannerPrintTexts t;
    t.drawingNumber = "DR-104";
    t.titleLines = {"Foul and surface water drainage", "Phase 2", "Sheet 1 of 3"};
    t.client = "Harbour Homes Ltd";
    t.noteLines = {"Do not scale from this drawing", "Levels in metres above datum", "Pipes to BS EN 1401"};
    t.datum = "OD Newlyn";
    t.issue = "C2";
    t.surveyor = "J. Marsh";
    return PlotNotesFor(d, t);
}

// Entering any box selects its whole text, so typing replaces it.
TEST(Pvx_PlotNotes, EnteringABoxSelectsItsText) {
    PlotNotesDialogState s = State({bvClient, bvDrawingNumber, bvIssue, bvDatum, bvTitle1, bvNotes, bvSurveyor});
    Pvx_PlotNotes dialog(s, nullptr);
    dialog.show();
    for (QLineEdit* box : {dialog.ClientData, dialog.DrawingNum, dialog.DatumBox, dialog.IssueBox, dialog.SurveyorBox,
                           dialog.Title[0], dialog.NotesData[0]}) {
        box->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);  // a click selects nothing of itself
        QApplication::sendEvent(box, &in);
        QApplication::processEvents();
        EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
}

TEST(Pvx_PlotNotes, ShowsOnlyTheBannersBoxesAndReadsThemBack) {
    PlotNotesDialogState s = State({bvClient, bvDrawingNumber, bvIssue, bvTitle1, bvTitle3, bvNotes, bvNotes,
                                    bvNotes, bvSurveyor});
    Pvx_PlotNotes dialog(s, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Plot Titles");
    EXPECT_TRUE(dialog.Pic[0]->isVisible());
    EXPECT_FALSE(dialog.Pic[2]->isVisible());  // no grid
    EXPECT_TRUE(dialog.IssueBox->isVisible());
    EXPECT_FALSE(dialog.DatumBox->isVisible());
    EXPECT_EQ(dialog.IssueBox->x(), PlotNotesPixels(3360));  // moved to the datum's place
    EXPECT_TRUE(dialog.Title[2]->isVisible());
    EXPECT_FALSE(dialog.Title[1]->isVisible());
    EXPECT_EQ(dialog.Title[2]->y(), PlotNotesPixels(600));  // the second row
    EXPECT_TRUE(dialog.NotesData[2]->isVisible());
    EXPECT_FALSE(dialog.NotesData[3]->isVisible());
    EXPECT_EQ(dialog.height(), PlotNotesPixels(s.layout.formHeight - 350 + 60));
    Grab(dialog, "plot-titles");
    dialog.ClientData->setText("Marsh Estates");
    dialog.NotesData[1]->setText("All levels in metres");
    dialog.readBack(s);
    EXPECT_EQ(s.texts.client, "Marsh Estates");
    EXPECT_EQ(s.texts.noteLines[1], "All levels in metres");
    EXPECT_EQ(s.texts.noteLines[3], "");
    EXPECT_EQ(s.texts.titleLines[1], "");
    EXPECT_EQ(s.texts.datum, "");
    EXPECT_EQ(s.texts.surveyor, "J. Marsh");
}

TEST(Pvx_PlotNotes, EveryBoxOfAFullBanner) {
    PlotNotesDialogState s = State({bvClient, bvDrawingNumber, bvDatum, bvIssue, bvGrid, bvSurveyor, bvTitle1,
                                    bvTitle2, bvTitle3, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes,
                                    bvNotes, bvNotes, bvNotes, bvNotes});
    Pvx_PlotNotes dialog(s, nullptr);
    dialog.show();
    for (QWidget* strip : dialog.Pic) EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(dialog.NotesData[9]->isVisible());
    Grab(dialog, "plot-titles-full");
}

// From the print dialog's Notes button: a banner printing the client, the
// first title and two note lines. What the user types in the boxes comes
// back on OK (texts the banner does not print come back empty), and nothing
// comes back on Cancel, Escape or the close box.
class PlotNotesByTheUser : public ::testing::Test {
protected:
    TempDir dir;
    BannerPrintTexts texts;
    void SetUp() override {
        InstallBannerForms(nullptr);
        texts.client = "Harbour Homes Ltd";
        texts.titleLines = {"Foul and surface water drainage", "Phase 2", "Sheet 1 of 3"};
        texts.noteLines = {"Do not scale from this drawing", "Levels in metres above datum", "Pipes to BS EN 1401"};
        texts.surveyor = "J. Marsh";
    }
    void TearDown() override { RemoveBannerForms(); }
    std::string banner() const {
        const std::string path = dir.file("site.ban");
        std::ofstream(path, std::ios::binary)
            << "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n16838,11906\r\nVariables,4\r\n"
            << "13,0,0,100,100\r\nArial,0,0,0,8\r\n10,0,0,100,100\r\nArial,0,0,0,8\r\n"
            << "14,0,0,100,100\r\nArial,0,0,0,8\r\n14,0,0,100,100\r\nArial,0,0,0,8\r\n";
        return path;
    }
    // Edits the notes; `drive` gets the dialog once it is up.
    bool edit(const std::function<void(Pvx_PlotNotes&)>& drive) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<Pvx_PlotNotes*>(QApplication::activeModalWidget());
            if (!d) return;
            shown = true;
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            drive(*d);
            if (d->isVisible()) d->reject();
        });
        const bool ok = EditBannerNotes(banner(), texts);
        EXPECT_TRUE(shown);
        return ok;
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);  // entering it selects its text
        QApplication::processEvents();
        QTest::keyClicks(box, text);
    }
};

TEST_F(PlotNotesByTheUser, WhatIsTypedComesBackOnOkAfterTabbingAway) {
    const bool ok = edit([](Pvx_PlotNotes& d) {
        EXPECT_EQ(d.ClientData->text(), "Harbour Homes Ltd");
        EXPECT_EQ(d.NotesData[1]->text(), "Levels in metres above datum");
        EXPECT_FALSE(d.NotesData[2]->isVisible());
        typeInto(d.ClientData, "Marsh Estates");
        QTest::keyClick(d.ClientData, Qt::Key_Tab);
        EXPECT_EQ(d.ClientData->text(), "Marsh Estates");
        typeInto(d.NotesData[1], "All levels in metres");
        typeInto(d.Title[0], "Surface water only");
        // Enter presses OK, the default button.
        QTest::keyClick(d.Title[0], Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(texts.client, "Marsh Estates");
    EXPECT_EQ(texts.titleLines, (std::array<std::string, 3>{"Surface water only", "", ""}));
    EXPECT_EQ(texts.noteLines[0], "Do not scale from this drawing");
    EXPECT_EQ(texts.noteLines[1], "All levels in metres");
    EXPECT_EQ(texts.noteLines[2], "");
    EXPECT_EQ(texts.surveyor, "");
}

TEST_F(PlotNotesByTheUser, CancelEscapeAndTheCloseBoxBringNothingBack) {
    const std::vector<std::function<void(Pvx_PlotNotes&)>> ways = {
        [](Pvx_PlotNotes& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); },
        [](Pvx_PlotNotes& d) { QTest::keyClick(d.ClientData, Qt::Key_Escape); },
        [](Pvx_PlotNotes& d) { d.close(); },
    };
    const BannerPrintTexts before = texts;
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        const bool ok = edit([&](Pvx_PlotNotes& d) {
            typeInto(d.ClientData, "Marsh Estates");
            typeInto(d.NotesData[0], "Changed");
            ways[way](d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(texts.client, before.client);
        EXPECT_EQ(texts.noteLines, before.noteLines);
        EXPECT_EQ(texts.surveyor, before.surveyor);
    }
}

}  // namespace
}  // namespace fluvanta::test
