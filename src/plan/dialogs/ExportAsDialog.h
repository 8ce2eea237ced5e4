#pragma once
// The export and delete dialog of a selection, Pvx_ExportAsDlg, for the Select
// menu's "Export Selected" and "Delete Selected": a preview of the selected
// nodes and the pipes among them drawn at the scale of the whole network, the
// selection as the text of a network file or as copies of the worksheets, the
// file type of an export, and the confirmation of a deletion. gDialogOK says
// OK or Cancel; the caller saves or deletes. ShowExportSelectionDialog
// (ExportSelection.h) shows it for the main window.
//
// File types offered: a network file (*.pvx) and a workbook, written as
// .xlsx (the program's workbooks are .xlsx; the save dialog offers *.xlsx).
#include <optional>
#include <string>

#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/ItemList.h"
#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Canvas;
class Grid;

class ExportAsDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_ExportAsDlg";
    static constexpr double kWidth = 7920, kHeight = 7845;
    static constexpr const char* kDeletePrompt =
        "Are you sure you want to permanently delete the selected nodes (and any associated pipes)? ";

    std::string caption = "Export Selected As...";
    bool lblFiletypeVisible = true, cboFiletypeVisible = true;
    bool rtbOutputVisible = false, fpOutputVisible = false, lblDeleteVisible = false;
    bool okEnabled = false;
    std::string okCaption = "OK";
    ItemList cboFiletype;
    std::string rtbOutput;        // the selection as network file text
    Grid* fpOutput = nullptr;     // copies of the worksheets (the caller's)
    // The area the preview shows: the whole network's extents.
    double previewMinX = 0, previewMaxX = 0, previewMinY = 0, previewMaxY = 0;

    void load();
    void clickFiletype(int index);
    // Each activation: the Nodes and Pipes copies are cut to the cells that
    // hold data and made read-only.
    void activate();
    void clickOK();
    void clickCancel();

    // The places of the controls that follow the window's inner size W x H;
    // nothing while minimised or below 5000 x 2500 twips.
    struct Layout {
        ControlPlace cancel, ok, lblDelete, output;
    };
    std::optional<Layout> resize(double innerW, double innerH, bool minimised) const;

    // The preview on `picture` (scaled to the network's extents with a 5 %
    // margin): each pipe of the Pipes copy whose two ends are found (a
    // junction pipe from its junction point to its up node), then a marker
    // at each node of the Nodes copy.
    void drawPreview(Canvas& picture) const;
};

// Sets the dialog up for an export or a deletion.
void SetUpExportDialog(ExportAsDialog& dialog, bool deleting);

}  // namespace fluvanta
