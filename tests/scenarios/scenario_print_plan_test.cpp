// Printing the plan to PDF as a first-time user does: File > Print Plan,
// Set Print Area, a click on the plan where the area is to be, OK in the
// area's frame, OK in the plot dialog with "Fluvanta PDF" as the printer,
// the settings question answered. The plan's PDF lands in the Documents
// folder of the empty home; the box that says so is read and its OK
// clicked, with no progress box over it.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPrintPlan : public Scenario {
protected:
    QPoint pointOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight())
            .toPoint();
    }
    static QPushButton* visibleButton(QWidget* window, const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == caption) return b;
        return nullptr;
    }
};

TEST_F(ScenarioPrintPlan, ThePlanPrintedToFluvantaPdfLandsInDocuments) {
    start();
    openSample();
    ASSERT_FALSE(std::filesystem::exists(home() / "Documents")) << "the new account has a Documents folder already";

    // Ctrl+P: the plot dialog, where no area is chosen yet.
    bool firstShown = false;
    whenDialog([&](QWidget* d) {
        firstShown = true;
        screenshot(d, "print-plan-dialog-first.png");
        expectWindowsOnScreen(QSize(400, 300));
        auto* printers = d->findChild<QComboBox*>("PrinterList");
        ASSERT_NE(printers, nullptr);
        EXPECT_TRUE(printers->currentText().startsWith("Fluvanta PDF")) << printers->currentText().toStdString();
        pressButton(d, "Set Print Area");
    });
    key(Qt::Key_P, Qt::ControlModifier, &plan());
    ASSERT_TRUE(waitFor([&] { return firstShown; }));
    settle(200);
    // The area's frame on the main window; the area stands on the plan.
    QPushButton* ok = visibleButton(&main(), "OK");
    ASSERT_NE(ok, nullptr) << "Set Print Area shows no frame with OK";
    const QImage before = grabPlan();
    // A click at MH04 puts the area's start there and keeps its scale.
    click(&plan(), pointOf(400120, 200020));
    settle(100);
    const QImage framed = grabPlan();
    screenshot(&main(), "print-plan-area.png");
    int changed = 0;
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x) changed += framed.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 200) << "no frame of the print area is drawn on the plan";
    expectWindowsOnScreen();

    // OK in the frame: the plot dialog again, with the area, and Print.
    bool secondShown = false;
    whenDialog([&](QWidget* d) {
        secondShown = true;
        settle(100);
        screenshot(d, "print-plan-dialog-area.png");
        expectWindowsOnScreen(QSize(400, 300));
        for (QLabel* l : d->findChildren<QLabel*>())
            EXPECT_NE(l->text().toStdString(), "none selected") << "the plot dialog has no print area";
        expectBox("Save Print Settings", QMessageBox::No);
        whenBox("Fluvanta PDF", [this](QMessageBox* box) { readAndDismiss(box, Dismiss::ClickOk); });
        pressButton(d, "Print");
    });
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([&] { return secondShown; }));
    ASSERT_TRUE(waitFor([this] { return !PdfsIn(home() / "Documents").empty(); }, 20000))
        << "no PDF in the Documents folder of the new account";
    settle(100);
    const std::vector<std::filesystem::path> pdfs = PdfsIn(home() / "Documents");
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs.front().filename(), "Kyr-Fluvanta.pdf");
    // The box said where it went, and nothing of the print stays on the screen.
    ASSERT_EQ(boxesMatching("Fluvanta PDF"), 1);
    EXPECT_EQ(shownProgressBox(), nullptr) << "a progress box stayed after the print";
    // A page of pipes and manholes, not an empty sheet.
    EXPECT_TRUE(IsPdfWithPages(pdfs.front(), 5000));
    KeepPdf(dir, pdfs.front(), "plan.pdf");
    expectWindowsOnScreen();
}

}  // namespace
}  // namespace fluvanta::scenario
