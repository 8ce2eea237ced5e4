// "Load / Save Print Settings" on screen, worked with the keys and the mouse:
// a value typed into the grid is kept when the cell is left by Tab or Enter
// and the old one when it is left by Escape; the dialog closed by Escape,
// the title bar or Cancel saves nothing; a name typed into the names combo
// is no saved setting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/printing/PlotState.h"
#include "platform/printer/Printer.h"
#include "platform/qt/GridView.h"
#include "platform/ui/RecordingUi.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "printing/plot_settings/forms/Pvx_PlotOpen.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

class PlotSettingsFormTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUi user;
    UiOverride scope{user};
    void SetUp() override {
        ResetPrinters();
        ResetPlotState();
        gProjectFolder = dir.path().string();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    }
    void TearDown() override {
        ResetPrinters();
        ResetPlotState();
        gProjectFolder.clear();
    }
    // What the plot dialog hands over for the Mill Lane outfall sheet.
    static PlotSetting Handed() {
        PlotSetting s;
        s.DeviceName = kPdfPrinterName;
        s.Port = kPdfPrinterPort;
        s.PaperSize = DMPAPER_A3;
        s.Orientation = 2;
        s.Titles = {"Mill Lane", "Surface water outfall", "Long sections"};
        s.DrawingNumber = "ML-DR-101";
        return s;
    }
    static void typeInto(Pvx_PlotOpen& d, PlotSettingsDialog& model, const std::string& property,
                         const QString& text) {
        const std::int32_t row = model.grid.rowOf(property);
        ASSERT_GT(row, 0) << property;
        model.grid.fpProp.setActiveCell(3, row);
        QTableView* table = d.fpProp->tableView();
        table->setFocus();
        QTest::keyClicks(table, text);
        ASSERT_TRUE(d.fpProp->isEditing()) << property;
    }
    bool fileWritten() const { return std::filesystem::exists(PlotSettingsFilePath()); }
};

TEST_F(PlotSettingsFormTest, AValueTypedInTheGridIsKeptByTabAndEnterAndTheOldOneByEscape) {
    PlotSettingsDialog model(PlotSettingsDialog::Open, Handed());
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    const PlotSetting& s = model.SettingRecords[0];
    struct Case {
        const char* property;
        Qt::Key leftBy;
        const char* title;  // the setting's title line afterwards
        int line;
    } cases[] = {
        {"Title 1", Qt::Key_Tab, "Mill Lane North", 0},
        {"Title 2", Qt::Key_Return, "Foul water outfall", 1},
        {"Title 3", Qt::Key_Escape, "Long sections", 2},
    };
    const QString typed[] = {"Mill Lane North", "Foul water outfall", "Cross sections"};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.property);
        typeInto(d, model, c.property, typed[i]);
        QTest::keyClick(QApplication::focusWidget(), c.leftBy);
        EXPECT_FALSE(d.fpProp->isEditing());
        EXPECT_TRUE(d.isVisible());  // a key that ends an edit does not close the dialog
        EXPECT_EQ(s.Titles[c.line], c.title);
        EXPECT_EQ(model.grid.value(c.property), c.title);
    }
    // Escape once more, with no edit open, closes the dialog: nothing is taken.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(model.ok);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(fileWritten());
}

TEST_F(PlotSettingsFormTest, SaveClosedByEscapeTheTitleBarOrCancelWritesNothing) {
    enum Way { EscapeKey, TitleBar, CancelButton };
    for (Way way : {EscapeKey, TitleBar, CancelButton}) {
        SCOPED_TRACE(way);
        PlotSettingsDialog model(PlotSettingsDialog::SaveAs, Handed());
        Pvx_PlotOpen d(model, nullptr);
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        typeInto(d, model, "Drawing Number", "ML-DR-102");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (way == EscapeKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (way == TitleBar) d.close();
        else QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(model.ok);
        EXPECT_FALSE(gDialogOK);
        EXPECT_TRUE(user.boxes().empty());  // no name was asked for
        EXPECT_FALSE(fileWritten());
    }
}

TEST_F(PlotSettingsFormTest, ANameTypedIntoTheNamesComboIsNoSavedSetting) {
    PlotSetting saved = Handed();
    saved.Titles[0] = "Riverside";
    WritePlotSetting(PlotSettingsFilePath(), saved, "Drainage A1");
    PlotSettingsDialog model(PlotSettingsDialog::Open, Handed());
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    ASSERT_EQ(d.CmboListView->count(), 2);
    d.CmboListView->setFocus();
    d.CmboListView->lineEdit()->selectAll();
    QTest::keyClicks(d.CmboListView->lineEdit(), "Riverside final");
    QTest::keyClick(d.CmboListView->lineEdit(), Qt::Key_Return);
    // Enter presses the default button, as anywhere in the dialog; the names
    // are still "Untitled" and the one saved, and the setting taken is still
    // the handed-over one.
    ASSERT_EQ(d.CmboListView->count(), 2);
    EXPECT_EQ(d.CmboListView->itemText(0), "Untitled");
    EXPECT_EQ(d.CmboListView->itemText(1), "Drainage A1");
    EXPECT_EQ(model.CurrentSetting, 0);
    EXPECT_EQ(model.grid.value("Title 1"), "Mill Lane");
    EXPECT_EQ(d.List1->count(), 2);
}

}  // namespace
}  // namespace fluvanta::test
