// The worksheets' column titles as a designer reads them in the main window:
// every title whole in its header cell, a long one in a narrow column too.
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTableView>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioColumnTitles : public Scenario {};

TEST_F(ScenarioColumnTitles, EveryWorksheetColumnTitleFitsItsHeaderCell) {
    start();
    openSample();
    QStringList seen;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        chooseSheet(sheet);
        QScrollBar* bar = worksheets().tableView()->horizontalScrollBar();
        // Every column in turn, a page at a time from the left.
        for (int at = bar->minimum();; at = std::min(bar->maximum(), at + std::max(1, bar->pageStep()))) {
            bar->setValue(at);
            QApplication::processEvents();
            for (const GridView::ColumnTitle& t : worksheets().shownColumnTitles()) {
                if (t.text.isEmpty()) continue;
                seen << t.text;
                const QRect need = QFontMetrics(t.font).boundingRect(t.rect, Qt::AlignCenter | Qt::TextWordWrap,
                                                                     t.text);
                EXPECT_LE(need.width(), t.rect.width()) << "sheet " << sheet << ": " << t.text.toStdString();
                EXPECT_LE(need.height(), t.rect.height()) << "sheet " << sheet << ": " << t.text.toStdString();
            }
            if (at >= bar->maximum()) break;
        }
    }
    // The titles looked at include the long ones of narrow columns.
    EXPECT_TRUE(seen.contains("Junction SIO")) << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains("Distance from Invert")) << seen.join(" | ").toStdString();
}

}  // namespace
}  // namespace fluvanta::scenario
