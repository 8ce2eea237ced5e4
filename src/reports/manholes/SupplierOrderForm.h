#pragma once
// The supplier order form ("Order Form"): a grid of nine header rows, the
// label and its settings key in column 1 (grey, not editable), the value in
// column 2. The values come from and go back to the network file's
// "SupplierOrder" section, so a network's header is typed once.
//
// The form's answer belongs to one showing: it starts as "not continued" on
// every load, so an earlier dialog's answer never lets an export run.
#include <functional>
#include <string>

#include "platform/grid/Grid.h"
#include "reports/manholes/SupplierOrder.h"

namespace fluvanta::reports {

inline constexpr const char* kOrderFileMissingText =
    "Missing the file name of this project.  Your data cannot be saved for re-use.";

class SupplierOrderForm {
public:
    SupplierOrderForm();
    std::string projectFile;
    Grid fpOrders{1};
    bool inputOK = false;
    bool inputCancelled = false;

    // Lays the grid out and fills the stored values.
    void PostFormLoad();
    void SetupOrderGrid();
    void LoadOrderHeader();
    // Continue: stores the values (a warning when the network has no file,
    // a message and no Continue when they cannot be written); true when the
    // export may go on.
    bool btnContinue_Click();
    void btnCancel_Click();
    // The values typed, rows 1 to 9.
    OrderHeader header() const;
};

// Shows the form through the presenter installed by the Qt forms (the
// headless default answers Cancel): the presenter runs the form modally and
// calls btnContinue_Click or btnCancel_Click.
using SupplierOrderFormPresenter = std::function<void(SupplierOrderForm&)>;
inline SupplierOrderFormPresenter gSupplierOrderFormPresenter;

// The window's order form step (gShowSupplierOrderForm) over the form above.
bool ShowSupplierOrderForm(const std::string& projectFile, OrderHeader& header);

}  // namespace fluvanta::reports
