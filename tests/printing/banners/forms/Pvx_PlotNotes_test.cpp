// The "Plot Titles" dialog offscreen: only the banner's boxes, closed up,
// and the texts read back. With FLUVANTA_SCREENSHOT_DIR naming a folder the
// dialog is grabbed there as a PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>

#include "printing/banners/BannerNotes.h"
#include "printing/banners/forms/Pvx_PlotNotes.h"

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

}  // namespace
}  // namespace fluvanta::test
