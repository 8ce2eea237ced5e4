#include "exchange/imports/forms/ImportViewerForm.h"
#include "exchange/imports/forms/FilePaneWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>

#include "network/support/ImportedNodes.h"
#include "exchange/imports/forms/ImportSelectionForms.h"
#include "platform/qt/GridView.h"
#include "network/file/NetworkFileTestSupport.h"
#include "network/worksheets/Worksheets.h"
#include "platform/ui/RecordingUi.h"

#include "common/ProjectSettings.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(ImportViewerForm, ShowsTheRowsAndTheirPointsAndHandsOver) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "P" + std::to_string(i) + "," + std::to_string(400000 + (i % 8) * 12.5) + "," +
                std::to_string(200000 + (i / 8) * 9.0) + ",12.5,10.9,1.6\r\n";
    const std::string f = dir.file("survey.csv");
    test::writeFileBytes(f, text);
    forms::importViewer w(nullptr);
    w.show();
    QApplication::processEvents();
    w.loadFile(f);
    w.logic().selectRows(9, 16);
    w.drawPreview(false);
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(test::screenshotPath(dir, "import-viewer.png")));
    EXPECT_EQ(w.logic().rowCount(), 40);
    w.logic().pointsGrid().setActiveCell(1, 8, 1);
    w.logic().MNU_Cols_Click(11);  // no Rotation column
    w.importSelectedPanel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.logic().ok());
    std::vector<std::string> eastings;
    std::int32_t n = 0;
    w.logic().GetArrayData("EASTING", eastings, n);
    EXPECT_EQ(n, 8);
    gProjectFolder.clear();
}


// The file pane lists the project folder; a file picked there loads; the
// plan answers the mouse with the tools of the toolbar and the Select menu.
TEST(ImportViewerForm, FilePaneToolsAndDialogs) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    gProjectFolder = dir.path().string();
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "SV" + std::to_string(i + 1) + "," + std::to_string(400300 + (i % 4) * 20) + "," +
                std::to_string(200110 + (i / 4) * 25) + "," + std::to_string(11.0 - i * 0.05) + "\r\n";
    test::writeFileBytes(dir.file("Manhole survey.csv"), text);
    std::filesystem::create_directories(dir.file("Site 2"));
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    QStandardItemModel* files = w.filePane->items();
    ASSERT_EQ(files->rowCount(), 2);  // the folder, then the file
    EXPECT_EQ(files->item(0)->text(), "Site 2");
    EXPECT_EQ(w.filePane->shownView(), static_cast<QAbstractItemView*>(w.filePane->detailsView));
    // Thumbnails: a picture shows itself, other files their file icon.
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString(dir.file("MH1.png"))));
    w.fileTool_ButtonClick(QStringLiteral("Thumbnails"));
    ASSERT_EQ(files->rowCount(), 3);
    const QImage thumb = files->item(2)->icon().pixmap(64, 64).toImage();
    EXPECT_EQ(files->item(2)->text(), "MH1.png");
    EXPECT_EQ(QColor(thumb.pixel(thumb.width() / 2, thumb.height() / 2)), QColor(Qt::darkGreen));
    w.fileTool_ButtonClick(QStringLiteral("View Details"));
    QAbstractItemView* list = w.filePane->shownView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, w.filePane->itemRect(QStringLiteral("Manhole survey.csv")).center());
    ASSERT_EQ(w.logic().rowCount(), 12);
    EXPECT_EQ(w.logic().currentFile(), dir.file("Manhole survey.csv"));

    // Manual: a click on the plan toggles the nearest row and makes it the
    // grid's active row.
    w.MNU_Select_Click(4);
    EXPECT_TRUE(w.selectItems[4]->isChecked());
    w.planMouse(0, 1, 400341, 200136);
    w.planMouse(2, 1, 400341, 200136);
    EXPECT_TRUE(w.logic().selected(7));  // SV7 at (400340, 200135)
    EXPECT_EQ(w.logic().pointsGrid().activeRow(), 7);
    w.planMouse(1, 0, 400341.25, 200136.5);
    EXPECT_EQ(w.pointerPanel->text(), QStringLiteral("X: %1  Y:%2    ")
                                          .arg(QString::fromStdString(Format(400341.25, gNumberFormat)))
                                          .arg(QString::fromStdString(Format(200136.5, gNumberFormat))));

    // Polygon round the first row of points, closed with the right button.
    w.MNU_Select_Click(5);
    EXPECT_FALSE(w.selectItems[4]->isChecked());
    for (auto [x, y] : {std::pair{400290.0, 200100.0}, {400370.0, 200100.0}, {400370.0, 200120.0},
                        {400290.0, 200120.0}}) {
        w.planMouse(0, 1, x, y);
        w.planMouse(2, 1, x, y);
    }
    w.planMouse(1, 0, 400300, 200125);
    w.grab().save(QString::fromStdString(test::screenshotPath(dir, "import-viewer-polygon.png")));
    w.planMouse(2, 2, 400300, 200125);
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(w.logic().selected(r)) << r;
    EXPECT_FALSE(w.logic().selected(5));
    EXPECT_EQ(w.tools().selectMode, 0);

    // Rows through its dialog, answered by a timer as the user would.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<forms::selectRowDlg*>(top); d && d->isVisible()) {
                EXPECT_EQ(d->toBox->text(), "12");
                d->fromBox->setText("11");
                d->toBox->setText("500");
                d->OKButton->click();
            }
    });
    w.MNU_Select_Click(2);
    EXPECT_TRUE(w.logic().selected(11));
    EXPECT_TRUE(w.logic().selected(12));
    EXPECT_FALSE(w.logic().selected(10));

    // Range: the dialog opens with the extents; OK selects inside them.
    w.logic().clearSelection();
    w.MNU_Select_Click(3);
    ASSERT_NE(w.rangeDialog, nullptr);
    EXPECT_EQ(w.rangeDialog->minBox[0]->text().toStdString(), Format(400300.0, gNumberFormat));
    w.planMouse(0, 1, 400335, 200130);
    w.planMouse(1, 1, 400385, 200200);
    w.planMouse(2, 1, 400385, 200200);
    EXPECT_EQ(w.rangeDialog->maxBox[0]->text().toStdString(), Format(400385.0, gNumberFormat));
    w.grab().save(QString::fromStdString(test::screenshotPath(dir, "import-viewer-range.png")));
    w.rangeDialog->grab().save(QString::fromStdString(test::screenshotPath(dir, "select-range.png")));
    w.rangeDialog->OKButton->click();
    EXPECT_EQ(w.rangeDialog, nullptr);
    EXPECT_EQ(w.tools().selectMode, 0);
    // SV7, SV8, SV11, SV12: x 400340..400360, y 200135..200160.
    std::vector<int> rows;
    for (int r = 1; r <= 12; ++r)
        if (w.logic().selected(r)) rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 11, 12}));

    // Range chosen again while its dialog is open: the dialog goes, nothing
    // is selected and no tool stays on.
    w.logic().clearSelection();
    w.MNU_Select_Click(3);
    ASSERT_NE(w.rangeDialog, nullptr);
    w.MNU_Select_Click(3);
    EXPECT_EQ(w.rangeDialog, nullptr);
    EXPECT_EQ(w.tools().selectMode, 0);
    EXPECT_FALSE(w.tools().rangeBusy);
    EXPECT_FALSE(w.selectItems[3]->isChecked());
    for (int r = 1; r <= 12; ++r) EXPECT_FALSE(w.logic().selected(r)) << r;

    // Pan from the toolbar; the right button ends it.
    w.viewButtons[3]->trigger();
    EXPECT_TRUE(w.displayItems[3]->isChecked());
    const PreviewWindow before = w.shownWindow();
    w.planMouse(0, 1, before.left + 10, before.top - 10);
    w.planMouse(1, 1, before.left + 15, before.top - 10);
    EXPECT_NEAR(w.shownWindow().left, before.left - 5, 1e-6);
    w.planMouse(2, 2, 0, 0);
    EXPECT_EQ(w.tools().viewMode, 0);
    EXPECT_TRUE(w.viewButtons[0]->isChecked());
    w.cancelPanel->click();
    EXPECT_FALSE(w.logic().ok());
    gProjectFolder.clear();
}


// The range dialog closed by Escape or by its title bar, as by Cancel: the
// dialog goes, no row is selected, the Range tool is off and the Select
// menu can start another range.
TEST(ImportViewerForm, TheRangeDialogEndsHoweverItIsClosed) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("levels.csv");
    test::writeFileBytes(f, "MH1,1000.000,2000.000,45.20\r\n"
                            "MH2,1010.000,2005.000,44.90\r\n"
                            "MH3,1020.000,2010.000,44.60\r\n");
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    w.loadFile(f);
    const std::vector<std::pair<const char*, std::function<void(forms::selectRangeDlg&)>>> ways = {
        {"Cancel", [](forms::selectRangeDlg& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }},
        {"Escape", [](forms::selectRangeDlg& d) { QTest::keyClick(d.maxBox[0], Qt::Key_Escape); }},
        {"title bar", [](forms::selectRangeDlg& d) { d.close(); }},
    };
    for (const auto& [how, closeIt] : ways) {
        SCOPED_TRACE(how);
        w.MNU_Select_Click(3);
        ASSERT_NE(w.rangeDialog, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(w.rangeDialog->isVisible());
        // The box typed round every point, then the dialog closed unanswered.
        w.rangeDialog->maxBox[0]->setFocus();
        w.rangeDialog->maxBox[0]->selectAll();
        QTest::keyClicks(w.rangeDialog->maxBox[0], "1100");
        closeIt(*w.rangeDialog);
        QApplication::processEvents();
        EXPECT_EQ(w.rangeDialog, nullptr);
        EXPECT_EQ(w.tools().selectMode, 0);
        EXPECT_FALSE(w.tools().rangeBusy);
        EXPECT_FALSE(w.selectItems[3]->isChecked());
        for (int r = 1; r <= 3; ++r) EXPECT_FALSE(w.logic().selected(r)) << r;
    }
    // And OK still selects inside the box typed.
    w.MNU_Select_Click(3);
    ASSERT_NE(w.rangeDialog, nullptr);
    QApplication::processEvents();
    // The boxes as the user sees them: the least values under "Min" on the
    // left, the greatest under "Max" beside them.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* minGroup = qobject_cast<QGroupBox*>(w.rangeDialog->minBox[i]->parentWidget());
        auto* maxGroup = qobject_cast<QGroupBox*>(w.rangeDialog->maxBox[i]->parentWidget());
        ASSERT_TRUE(minGroup && maxGroup);
        EXPECT_EQ(minGroup->title(), QStringLiteral("Min"));
        EXPECT_EQ(maxGroup->title(), QStringLiteral("Max"));
        EXPECT_LE(minGroup->geometry().right(), maxGroup->geometry().left());
    }
    EXPECT_EQ(w.rangeDialog->minBox[0]->text().toStdString(), Format(1000.0, gNumberFormat));
    EXPECT_EQ(w.rangeDialog->maxBox[1]->text().toStdString(), Format(2010.0, gNumberFormat));
    // A greatest x typed and left with Tab moves the box on the plan at once.
    w.rangeDialog->activateWindow();
    w.rangeDialog->maxBox[0]->setFocus();
    QApplication::processEvents();
    w.rangeDialog->maxBox[0]->selectAll();
    QTest::keyClicks(w.rangeDialog->maxBox[0], "1012");
    QTest::keyClick(w.rangeDialog->maxBox[0], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.tools().range().maxx, 1012.0);
    EXPECT_DOUBLE_EQ(w.tools().range().minx, 1000.0);
    QTest::mouseClick(w.rangeDialog->OKButton, Qt::LeftButton);
    EXPECT_EQ(w.rangeDialog, nullptr);
    EXPECT_TRUE(w.logic().selected(1));
    EXPECT_TRUE(w.logic().selected(2));
    EXPECT_FALSE(w.logic().selected(3));
    w.cancelPanel->click();
    gProjectFolder.clear();
}

// A file whose name holds letters beyond ASCII, in a folder with blanks and
// a dot, as the user meets it in the file pane: named as on the disc, with
// its size, and a click on it loads that very file.
TEST(ImportViewerForm, AFileNamedBeyondAsciiIsShownAndLoadedAsItIs) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string folder = dir.file("Site 2.v1 levels");
    std::filesystem::create_directories(folder);
    const std::string name = "Tr\xC3\xA9" "for manholes.csv";  // as the disc holds it (UTF-8)
    const std::string file = folder + "/" + name;
    // 87 bytes: shown as 1 KB, rounded up.
    test::writeFileBytes(file, "MH1,1000.000,2000.000,45.20\r\n"
                               "MH2,1010.000,2005.000,44.90\r\n"
                               "MH3,1020.000,2010.000,44.60\r\n");
    gProjectFolder = folder;
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    const QString shown = QString::fromUtf8(name.c_str());
    const int row = w.filePane->rowOf(shown);
    ASSERT_GE(row, 0) << "the pane shows " << w.filePane->items()->item(0)->text().toStdString();
    EXPECT_EQ(w.filePane->items()->item(row, 1)->text(), QStringLiteral("1 KB"));
    EXPECT_EQ(w.filePane->items()->item(row, 2)->text(), QStringLiteral("CSV File"));
    EXPECT_FALSE(w.filePane->items()->item(row, 3)->text().isEmpty());
    EXPECT_EQ(w.filePane->items()->item(row, 0)->toolTip(), QString::fromUtf8(file.c_str()));
    // A photograph of the manhole, named the same way, shows itself among
    // the thumbnails.
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString photoName = QString::fromUtf8("Tr\xC3\xA9" "for MH1.png");
    ASSERT_TRUE(photo.save(QString::fromUtf8(folder.c_str()) + "/" + photoName));
    w.fileTool_ButtonClick(QStringLiteral("Thumbnails"));
    const int photoRow = w.filePane->rowOf(photoName);
    ASSERT_GE(photoRow, 0);
    const QImage thumb = w.filePane->items()->item(photoRow)->icon().pixmap(64, 64).toImage();
    EXPECT_EQ(QColor(thumb.pixel(thumb.width() / 2, thumb.height() / 2)), QColor(Qt::darkGreen));
    w.fileTool_ButtonClick(QStringLiteral("View Details"));
    QAbstractItemView* list = w.filePane->shownView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, w.filePane->itemRect(shown).center());
    EXPECT_EQ(w.logic().currentFile(), file);
    ASSERT_EQ(w.logic().rowCount(), 3);
    EXPECT_EQ(w.logic().pointsGrid().text(1, 4, 3), "44.60");
    w.cancelPanel->click();
    gProjectFolder.clear();
}

// A delimiter typed as the user types it: "Other" chosen from the list, ";"
// typed into its box, then Import All pressed with the mouse straight away.
// The rows go across split at the typed delimiter, each value in its field.
TEST(ImportViewerForm, ATypedDelimiterSplitsTheRowsHandedOver) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("levels;semicolons.txt");
    test::writeFileBytes(f, "MH1;1000.000;2000.000;45.20\r\n"
                            "MH2;1010.000;2005.000;44.90\r\n"
                            "MH3;1020.000;2010.000;44.60\r\n");
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    QAbstractItemView* list = w.filePane->shownView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      w.filePane->itemRect(QStringLiteral("levels;semicolons.txt")).center());
    ASSERT_EQ(w.logic().rowCount(), 3);
    EXPECT_EQ(w.logic().pointsGrid().text(1, 1, 1), "MH1;1000.000;2000.000;45.20");  // no comma in the file
    for (auto [col, role] : {std::pair{1, 1}, {5, 11}, {6, 11}, {8, 11}}) {  // ID; no invert, depth or rotation
        w.logic().pointsGrid().setActiveCell(1, col, 1);
        w.logic().MNU_Cols_Click(role);
    }
    w.delimiter->setFocus();
    QTest::keyClick(w.delimiter, Qt::Key_End);
    ASSERT_EQ(w.delimiter->currentText(), QStringLiteral("Other"));
    QTest::mouseClick(w.otherDelimiter, Qt::LeftButton);
    QTest::keyClicks(w.otherDelimiter, ";");
    QTest::mouseClick(w.importAllPanel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(w.logic().ok());
    const std::vector<std::pair<std::string, std::vector<std::string>>> fields = {
        {"NODE ID", {"MH1", "MH2", "MH3"}},
        {"EASTING", {"1000.000", "1010.000", "1020.000"}},
        {"NORTHING", {"2000.000", "2005.000", "2010.000"}},
        {"COVER LEVEL", {"45.20", "44.90", "44.60"}},
    };
    for (const auto& [field, expected] : fields) {
        SCOPED_TRACE(field);
        std::vector<std::string> values;
        std::int32_t n = 0;
        w.logic().GetArrayData(field, values, n);
        ASSERT_EQ(n, 3);
        EXPECT_EQ(std::vector<std::string>(values.begin() + 1, values.begin() + 4), expected);
    }
    gProjectFolder.clear();
}

// The coordinate mode as the window shows it: the Coordinates menu ticks the
// mode chosen, on the menu or on the toolbar alike, and the String box shows
// only in Chainage / Offset mode.
TEST(ImportViewerForm, TheCoordinateMenuTicksTheModeAndTheStringBoxFollowsIt) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    QMenu* coords = nullptr;
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == QStringLiteral("Coordinates")) coords = a->menu();
    ASSERT_NE(coords, nullptr);
    const QList<QAction*> items = coords->actions();
    ASSERT_EQ(items.size(), 2);
    auto shown = [&](bool chainage) {
        EXPECT_EQ(w.logic().chainageMode(), chainage);
        EXPECT_TRUE(items[0]->isCheckable() && items[1]->isCheckable());
        EXPECT_EQ(items[0]->isChecked(), !chainage);
        EXPECT_EQ(items[1]->isChecked(), chainage);
        EXPECT_EQ(w.stringList->isVisible(), chainage);
    };
    shown(false);
    items[1]->trigger();  // Chainage / Offset from the menu
    QApplication::processEvents();
    shown(true);
    items[1]->trigger();  // chosen again: it stays chosen
    QApplication::processEvents();
    shown(true);
    w.coordItems[0]->trigger();  // Easting / Northing from the toolbar
    QApplication::processEvents();
    shown(false);
    gProjectFolder.clear();
}

// Gullies set out by chainage and offset along Mill Road, chosen in the
// String box; the plan then reads five other strings (the last of them
// taking over the slot Mill Road was read into) before Import All. The
// gullies are placed along Mill Road all the same: it runs due north for
// 100 m from (412000, 286000), so chainage 40 offset 3 (to the right) is
// (412003, 286040) and chainage 75 offset -2.5 is (411997.5, 286075).
TEST(ImportViewerForm, AChainageImportFollowsTheStringChosenWhenItsSlotIsReused) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    gProjectFolder = dir.path().string();
    ResetStringSlots();
    auto writeString = [&](const std::string& name, double e, double n) {
        // 120 m due east from (e, n).
        std::filesystem::create_directories(dir.file(name));
        test::writeFileBytes(dir.file(name + "/" + name + ".NST"),
                             "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                             "[HORIZONTAL ALIGNMENT]\r\n"
                             "0.000, 0.000, " + Format(e, "0.000") + ", " + Format(n, "0.000") +
                                 ", 1.570796326795, 0.000, 0.0\r\n"
                             "120.000, 120.000, " + Format(e + 120, "0.000") + ", " + Format(n, "0.000") +
                                 ", 1.570796326795, 0.000, 0.0\r\n"
                             "[LEFT VERTICAL ALIGNMENT]\r\n"
                             "0.000, 31.400, 0.0\r\n"
                             "120.000, 30.800, 0.0\r\n");
    };
    std::filesystem::create_directories(dir.file("MILLRD"));
    test::writeFileBytes(dir.file("MILLRD/MILLRD.NST"),
                         "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                         "; Mill Road centre line\r\n"
                         "[HORIZONTAL ALIGNMENT]\r\n"
                         "0.000, 0.000, 412000.000, 286000.000, 0.000000000000, 0.000, 0.0\r\n"
                         "100.000, 100.000, 412000.000, 286100.000, 0.000000000000, 0.000, 0.0\r\n"
                         "[LEFT VERTICAL ALIGNMENT]\r\n"
                         "0.000, 24.600, 0.0\r\n"
                         "100.000, 24.100, 0.0\r\n");
    const std::vector<std::string> others{"LANE1", "LANE2", "LANE3", "LANE4", "LANE5"};
    for (std::size_t i = 0; i < others.size(); ++i) writeString(others[i], 413000, 287000 + 50.0 * i);
    const std::string f = dir.file("Gullies.csv");
    test::writeFileBytes(f, "G1,40.000,3.000,24.350,23.600,0.750\r\nG2,75.000,-2.500,24.180,23.400,0.780\r\n");

    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    w.loadFile(f);
    w.logic().pointsGrid().setActiveCell(1, 2, 1);
    w.logic().MNU_Cols_Click(9);  // Chainage
    w.logic().pointsGrid().setActiveCell(1, 3, 1);
    w.logic().MNU_Cols_Click(10);  // Offset
    w.logic().pointsGrid().setActiveCell(1, 8, 1);
    w.logic().MNU_Cols_Click(11);  // no Rotation column
    w.coordItems[1]->trigger();    // Chainage / Offset
    QApplication::processEvents();
    const int at = w.stringList->findText(QStringLiteral("MILLRD"), Qt::MatchFixedString);
    ASSERT_GT(at, 0);
    w.stringList->setFocus();
    while (w.stringList->currentIndex() < at) QTest::keyClick(w.stringList, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(w.stringList->currentText(), QStringLiteral("MILLRD"));

    // Other windows read five more strings: the fifth frees Mill Road's slot.
    for (const std::string& name : others) {
        std::int16_t slot = -1;
        bool ok = false;
        ReadString(gProjectFolder, name, 0, slot, ok);
        ASSERT_TRUE(ok) << name;
    }

    w.importAllPanel->click();
    ASSERT_TRUE(w.logic().ok());
    std::vector<std::string> eastings, northings;
    std::int32_t n = 0;
    w.logic().GetArrayData("EASTING", eastings, n);
    ASSERT_EQ(n, 2);
    w.logic().GetArrayData("NORTHING", northings, n);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(Val(eastings[1]), 412003, 1e-6);
    EXPECT_NEAR(Val(northings[1]), 286040, 1e-6);
    EXPECT_NEAR(Val(eastings[2]), 411997.5, 1e-6);
    EXPECT_NEAR(Val(northings[2]), 286075, 1e-6);
    EXPECT_TRUE(ui.boxes().empty());
    ResetStringSlots();
    gProjectFolder.clear();
}

// A right click in the header row pops up the Columns menu; its item gives
// the active column the role, as the menu bar's does.
TEST(ImportViewerForm, ARightClickOnTheTitlesPopsUpTheColumnsMenu) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("levels.csv");
    test::writeFileBytes(f, "MH1,1000.000,2000.000,45.20\r\nMH2,1010.000,2005.000,44.90\r\n");
    forms::importViewer w(nullptr);
    w.resize(900, 560);
    w.show();
    QApplication::processEvents();
    w.loadFile(f);
    QApplication::processEvents();
    QTableView* t = w.pointsGrid->tableView();
    const QModelIndex cell = w.pointsGrid->cellIndex(5, 2);
    t->scrollTo(cell);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cell).center());
    ASSERT_EQ(w.logic().pointsGrid().activeCol(), 5);
    QHeaderView* h = t->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::RightButton, {}, QPoint(h->sectionViewportPosition(4) + 5, 3));
    QApplication::processEvents();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* easting = nullptr;
    for (QAction* a : popup->actions())
        if (a->text() == QStringLiteral("Easting")) easting = a;
    ASSERT_NE(easting, nullptr);
    EXPECT_EQ(popup->actions().size(), 11);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(easting).center());
    QApplication::processEvents();
    EXPECT_EQ(w.logic().pointsGrid().text(1, 5, grid::kTitleRow), "Easting");
    EXPECT_EQ(w.logic().pointsGrid().text(1, 2, grid::kTitleRow), "");
    // A right click on a cell below the titles pops up nothing.
    QTest::mouseClick(t->viewport(), Qt::RightButton, {}, t->visualRect(cell).center());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    gProjectFolder.clear();
}

// File > Import > Import Nodes as the user meets it: the viewer opens, the
// file is clicked in its file pane and Import All pressed; then the nodes are
// in the Nodes sheet, or a box says why none were imported.
class NodeImportThroughTheViewer : public test::NetworkFileTest {
protected:
    void SetUp() override {
        test::NetworkFileTest::SetUp();
        gProjectFolder = file("Site");
        std::filesystem::create_directories(gProjectFolder);
        // The settings folder the program settles at start-up.
        gSysPath = file("Settings") + "/";
        std::filesystem::create_directories(gSysPath);
    }
    void TearDown() override {
        gProjectFolder.clear();
        gSysPath.clear();
    }

    // Gives column `col` a role as the user does: a click on one of its
    // cells, then the role's item of the Columns menu clicked.
    static void giveRole(forms::importViewer* w, int col, const char* role) {
        QTableView* t = w->pointsGrid->tableView();
        const QModelIndex at = w->pointsGrid->cellIndex(col, 3);
        t->scrollTo(at);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(at).center());
        QMenu* cols = nullptr;
        for (QAction* a : w->menuBar()->actions())
            if (a->text() == QStringLiteral("Columns")) cols = a->menu();
        ASSERT_NE(cols, nullptr);
        cols->popup(w->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cols));
        for (QAction* a : cols->actions())
            if (a->text() == QString::fromLatin1(role))
                QTest::mouseClick(cols, Qt::LeftButton, {}, cols->actionGeometry(a).center());
        EXPECT_FALSE(cols->isVisible());
    }

    // Runs the import of the file `name` of the project folder: the viewer
    // is driven by mouse clicks once it shows (the file clicked in the file
    // pane, the roles given, Import All). Returns the nodes added.
    std::int32_t importByClicks(const std::string& name,
                                const std::vector<std::pair<int, const char*>>& roles = {},
                                std::string* titles = nullptr) {
        bool drove = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* w = qobject_cast<forms::importViewer*>(top);
                if (!w || !w->isVisible()) continue;
                w->resize(1000, 640);
                QApplication::processEvents();
                const QRect at = w->filePane->itemRect(QString::fromStdString(name));
                if (!at.isValid()) break;
                QTest::mouseClick(w->filePane->shownView()->viewport(), Qt::LeftButton, {}, at.center());
                for (const auto& [col, role] : roles) giveRole(w, col, role);
                if (titles)
                    for (std::int32_t c = 1; c <= 8; ++c)
                        *titles += std::string(w->logic().pointsGrid().text(1, c, 0)) + "|";
                QTest::mouseClick(w->importAllPanel, Qt::LeftButton);
                drove = true;
                return;
            }
            // Not found: leave the viewer the way the user would.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* w = qobject_cast<forms::importViewer*>(top); w && w->isVisible()) w->cancelPanel->click();
        });
        std::unique_ptr<NodeImportViewer> viewer = forms::RunNodeImportViewer(nullptr);
        EXPECT_TRUE(drove) << "the viewer did not list " << name;
        if (!viewer) return -1;
        std::string network;
        return ImportNodes(grid(), *viewer, network, nullptr);
    }
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(NodeImportThroughTheViewer, TheSampleSurveyAddsItsNodes) {
    std::filesystem::copy_file(test::fixturePath("../../samples/projects/Sample/Survey/Manhole survey.csv"),
                               file("Site/Manhole survey.csv"));
    // Imported as it opens, nothing comes in: the viewer's own titles put
    // the type codes under "Depth" and leave "Rotation" empty. The box says so.
    ui.pushAnswer(vbOK);
    EXPECT_EQ(importByClicks("Manhole survey.csv"), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("row 3, column 6 \"Depth\" holds \"F3C_1800\""), std::string::npos)
        << ui.boxes()[0].text;
    ui.clearEvents();

    // With the roles given from the Columns menu the eight surveyed nodes
    // come in; the title line and the heading line hold no numbers and stay out.
    std::string titles;
    EXPECT_EQ(importByClicks("Manhole survey.csv", {{1, "Node ID"}, {6, "Node Type"}, {8, "None"}}, &titles), 8);
    EXPECT_EQ(titles, "Node ID|Easting|Northing|Cover Level|Invert Level|Node Type|Type||");
    EXPECT_TRUE(ui.boxes().empty());
    const Grid& g = grid();
    ASSERT_EQ(g.dataRowCnt(kNodesSheet), 8);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "SV01");
    EXPECT_EQ(Val(g.text(kNodesSheet, gColNodeEasting, 1)), 400300);
    EXPECT_EQ(Val(g.text(kNodesSheet, gColNodeNorthing, 1)), 200110);
    EXPECT_NEAR(Val(g.text(kNodesSheet, gColNodeCoverLevel, 1)), 11.05, 1e-9);
    EXPECT_NEAR(Val(g.text(kNodesSheet, gColNodeInvertLevel, 1)), 8.45, 1e-9);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeType, 1), "F3C_1800");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 8), "SV08");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeType, 8), "F3B_1500");
    EXPECT_NEAR(Val(g.text(kNodesSheet, gColNodeInvertLevel, 8)), 6.80, 1e-9);
}

TEST_F(NodeImportThroughTheViewer, AnImportThatBringsNothingSaysWhy) {
    // The survey without its heading line: the columns keep the viewer's own
    // titles, and the type codes stand under "Depth".
    std::string text;
    for (const char* line : {"SV01,400300.000,200110.000,11.05,8.45,F3C_1800",
                             "SV02,400320.000,200135.000,10.95,8.20,F3B_1500"})
        text += std::string(line) + "\r\n";
    test::writeFileBytes(file("Site/Manholes.csv"), text);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(importByClicks("Manholes.csv"), 0);
    EXPECT_EQ(grid().dataRowCnt(kNodesSheet), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const std::string said = ui.boxes()[0].text;
    EXPECT_EQ(ui.boxes()[0].title, std::string(kNodeImportTitle));
    EXPECT_EQ(said.rfind("No node was imported.", 0), 0u) << said;
    EXPECT_NE(said.find("row 1, column 6 \"Depth\" holds \"F3C_1800\""), std::string::npos) << said;
    EXPECT_NE(said.find("Columns menu"), std::string::npos) << said;
}

TEST_F(NodeImportThroughTheViewer, AnImportThatLeavesARowOutSaysWhich) {
    // SV02 was surveyed without its invert: with the roles given, the other
    // two come in and the box names the row left out.
    std::string text;
    for (const char* line : {"SV01,400300.000,200110.000,11.05,8.45,F3C_1800",
                             "SV02,400320.000,200135.000,10.95,,F3B_1500",
                             "SV03,400340.000,200160.000,10.80,7.90,F3B_1500"})
        text += std::string(line) + "\r\n";
    test::writeFileBytes(file("Site/Manholes.csv"), text);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(importByClicks("Manholes.csv", {{1, "Node ID"}, {6, "Node Type"}, {8, "None"}}), 2);
    ASSERT_EQ(grid().dataRowCnt(kNodesSheet), 2);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "SV03");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, std::string(kNodeImportTitle));
    EXPECT_EQ(ui.boxes()[0].text,
              "2 nodes were imported.\r\n\r\n1 row of Manholes.csv was left out, for a column of numbers that holds "
              "text or nothing: row 2, column 5 \"Invert Level\" holds \"\". Those nodes were not imported.");
}

}  // namespace
}  // namespace fluvanta
