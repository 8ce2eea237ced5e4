#include <gtest/gtest.h>

#include <filesystem>

#include "network/worksheets/Worksheets.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "reports/manholes/SupplierOrderForm.h"
#include "support/TestSupport.h"

namespace fluvanta::reports {
namespace {

class OrderForm : public ::testing::Test {
protected:
    void TearDown() override { gSupplierOrderFormPresenter = nullptr; }
    test::TempDir dir;
    std::string file = dir.file("riverside.pvx");
    ScriptedUi ui_;
    UiOverride over_{ui_};
};

TEST_F(OrderForm, LayoutAndValuesTypedComeBackNextTime) {
    WriteFileAtomic(file, "[Network]\r\n");
    SupplierOrderForm f;
    f.projectFile = file;
    f.PostFormLoad();
    EXPECT_EQ(f.fpOrders.maxRows(1), 9);
    EXPECT_EQ(f.fpOrders.text(1, 1, 6), "Taken from drawing");
    EXPECT_EQ(f.fpOrders.cellTag(1, 1, 6), "drawingNum");
    EXPECT_FALSE(f.fpOrders.editable(1, 1, 6));
    EXPECT_EQ(f.fpOrders.text(1, 2, 1), "");  // never saved: empty, not "Not Found"
    f.fpOrders.setText(1, 2, 1, "PO-4471");
    f.fpOrders.setText(1, 2, 9, "A&B <x>");
    EXPECT_TRUE(f.btnContinue_Click());
    EXPECT_TRUE(f.inputOK);

    SupplierOrderForm again;
    again.projectFile = file;
    again.PostFormLoad();
    EXPECT_EQ(again.fpOrders.text(1, 2, 1), "PO-4471");
    EXPECT_EQ(again.fpOrders.text(1, 2, 9), "A&B <x>");
    // Cancel keeps what was stored.
    again.fpOrders.setText(1, 2, 1, "changed");
    again.btnCancel_Click();
    EXPECT_FALSE(again.inputOK);
    EXPECT_TRUE(again.inputCancelled);
    EXPECT_EQ(LoadOrderHeader(file)[0], "PO-4471");
}

// The grid as the form lays it out: two columns of nine rows in Arial 9, the
// labels 17 characters wide, grey, static and locked, the values 35
// characters wide and edit cells, every row.
TEST_F(OrderForm, TheGridOfLabelsAndValues) {
    SupplierOrderForm f;
    f.PostFormLoad();
    EXPECT_EQ(f.fpOrders.maxCols(1), 2);
    EXPECT_EQ(f.fpOrders.colWidth(1, 1), 17 * 120);
    EXPECT_EQ(f.fpOrders.colWidth(1, 2), 35 * 120);
    for (std::int32_t row = 1; row <= 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f.fpOrders.text(1, 1, row), kOrderHeaderRows[static_cast<std::size_t>(row - 1)].label);
        EXPECT_EQ(f.fpOrders.cellType(1, 1, row), CellType::Static);
        EXPECT_TRUE(f.fpOrders.locked(1, 1, row));
        EXPECT_EQ(f.fpOrders.backColor(1, 1, row), gCellShadeColour);
        EXPECT_EQ(f.fpOrders.cellType(1, 2, row), CellType::Edit);
        EXPECT_TRUE(f.fpOrders.editable(1, 2, row));
        EXPECT_EQ(f.fpOrders.backColor(1, 2, row), Rgb(255, 255, 255));
        for (std::int32_t col : {1, 2}) {
            EXPECT_EQ(f.fpOrders.format(1, col, row).fontName, "Arial");
            EXPECT_EQ(f.fpOrders.format(1, col, row).fontSize, 9);
        }
    }
}

TEST_F(OrderForm, NoFileNameWarnsAndGoesOn) {
    SupplierOrderForm f;
    f.PostFormLoad();
    ui_.pushAnswer(vbOK);
    EXPECT_TRUE(f.btnContinue_Click());
    EXPECT_EQ(ui_.events().back().text, kOrderFileMissingText);
}

TEST_F(OrderForm, AWriteErrorNeverContinuesOnAnEarlierAnswer) {
    WriteFileAtomic(file, "[Network]\r\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    gSupplierOrderFormPresenter = [this](SupplierOrderForm& f) {
        f.inputOK = true;  // as a previous showing might have left it
        ui_.pushAnswer(vbOK);
        f.btnContinue_Click();
    };
    OrderHeader h;
    EXPECT_FALSE(ShowSupplierOrderForm(file, h));
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    // Without a presenter (no window system) the form answers Cancel.
    gSupplierOrderFormPresenter = nullptr;
    EXPECT_FALSE(ShowSupplierOrderForm(file, h));
}

TEST_F(OrderForm, EditStartsEmptyAndDeleteEmpties) {
    SupplierOrderForm f;
    f.PostFormLoad();
    f.fpOrders.setText(1, 2, 3, "Riverside");
    bool cancel = false;
    f.fpOrders.events().beforeEditMode(2, 3, 0, cancel);
    EXPECT_EQ(f.fpOrders.text(1, 2, 3), "");
    f.fpOrders.setText(1, 2, 4, "2027-03-01");
    f.fpOrders.setActiveCell(2, 4);
    int key = 46;
    f.fpOrders.events().keyDown(key, 0);
    EXPECT_EQ(f.fpOrders.text(1, 2, 4), "");
}

}  // namespace
}  // namespace fluvanta::reports
