#include "reports/manholes/SupplierOrderForm.h"

#include "network/worksheets/Worksheets.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta::reports {

SupplierOrderForm::SupplierOrderForm() {
    // An edit of a value starts from an empty cell; Delete empties the active cell.
    fpOrders.events().beforeEditMode = [this](std::int32_t col, std::int32_t row, int, bool&) {
        if (col == 2 && row >= 1) fpOrders.setText(1, 2, row, "");
    };
    fpOrders.events().keyDown = [this](int& key, int) {
        // While a value is typed, Delete takes out a character of it.
        if (key != 46 || fpOrders.editMode()) return;
        const std::int32_t c = fpOrders.activeCol(), r = fpOrders.activeRow();
        if (c >= 1 && r >= 1 && fpOrders.editable(1, c, r)) fpOrders.setText(1, c, r, "");
    };
}

void SupplierOrderForm::SetupOrderGrid() {
    fpOrders.setMaxCols(1, 2);
    fpOrders.setMaxRows(1, static_cast<std::int32_t>(kOrderHeaderRows.size()));
    fpOrders.setFont(1, CellRange::all(), "Arial", 9);
    fpOrders.setColWidth(1, 1, 17 * 120);
    fpOrders.setColWidth(1, 2, 35 * 120);
    const CellRange labels{1, 1, 1, static_cast<std::int32_t>(kOrderHeaderRows.size())};
    const CellRange values{2, 1, 2, static_cast<std::int32_t>(kOrderHeaderRows.size())};
    fpOrders.setCellType(1, labels, CellType::Static);
    fpOrders.setLocked(1, labels, true);
    fpOrders.setBackColor(1, labels, static_cast<std::int32_t>(gCellShadeColour));
    fpOrders.setCellType(1, values, CellType::Edit);
    for (std::size_t i = 0; i < kOrderHeaderRows.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i + 1);
        fpOrders.setText(1, 1, r, kOrderHeaderRows[i].label);
        fpOrders.setCellTag(1, 1, r, kOrderHeaderRows[i].key);
    }
}

void SupplierOrderForm::LoadOrderHeader() {
    const OrderHeader h = reports::LoadOrderHeader(projectFile);
    for (std::size_t i = 0; i < h.size(); ++i) fpOrders.setText(1, 2, static_cast<std::int32_t>(i + 1), h[i]);
}

void SupplierOrderForm::PostFormLoad() {
    inputOK = false;
    inputCancelled = false;
    SetupOrderGrid();
    LoadOrderHeader();
}

OrderHeader SupplierOrderForm::header() const {
    OrderHeader h;
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = fpOrders.text(1, 2, static_cast<std::int32_t>(i + 1));
    return h;
}

bool SupplierOrderForm::btnContinue_Click() {
    inputOK = false;
    inputCancelled = false;
    if (projectFile.empty()) {
        ui().msgBox(kOrderFileMissingText, vbOKOnly | vbExclamation, "");
    } else {
        bool saved = false;
        try {
            saved = SaveOrderHeader(projectFile, header());
        } catch (const RuntimeError&) {
            saved = false;
        }
        if (!saved) {
            ui().msgBox("The order header could not be stored in " + projectFile +
                            ".  The order has not been written; check that the file can be written.",
                        vbOKOnly | vbExclamation, "Order Form");
            return false;
        }
    }
    inputOK = true;
    return true;
}

void SupplierOrderForm::btnCancel_Click() {
    inputOK = false;
    inputCancelled = true;
}

bool ShowSupplierOrderForm(const std::string& projectFile, OrderHeader& header) {
    SupplierOrderForm form;
    form.projectFile = projectFile;
    form.PostFormLoad();
    if (gSupplierOrderFormPresenter) gSupplierOrderFormPresenter(form);
    else form.btnCancel_Click();
    if (!form.inputOK) return false;
    header = form.header();
    return true;
}

}  // namespace fluvanta::reports
