// The Edit menu and the worksheet pop-up, the Show, Draw and Tools menus, and
// the one entry through which the window hands every menu click to logic.
#include "app/MainWindow.h"

#include "common/commands/CommandRegistry.h"
#include "common/StepGuard.h"
#include "network/support/CoverLevelFromModel.h"
#include "network/support/WorksheetClipboard.h"
#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/SuiteSettings.h"
#include "platform/clipboard/Clipboard.h"
#include "network/calc/AutoCalcRange.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/calc/ShiftSelected.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

// ---- one entry for every menu --------------------------------------------------------

void MainWindow::MenuClick(Menu menu, int index) {
    try {
        Guarded([&] {
            switch (menu) {
                case Menu::Main: Mnu_Main_Click(index); break;
                case Menu::File: Mnu_File_Click(index); break;
                case Menu::Recent: MNU_Recent_Click(index); break;
                case Menu::FileImport: Mnu_File_Import_Click(index); break;
                case Menu::Load: Mnu_Load_Click(index); break;
                case Menu::Export: Mnu_Export_Click(index); break;
                case Menu::Autocad: Mnu_Autocad_Click(index); break;
                case Menu::Edit: Mnu_Edit_Click(index); break;
                case Menu::Show:
                    // Redraw needs the plan drawing loaded.
                    if (index != gMnuShowRedraw || gCommands.redrawPlan) Mnu_Show_Click(index);
                    break;
                case Menu::Draw:
                    if (index != gMnuDrawRedraw || gCommands.redrawPlan) Mnu_Draw_Click(index);
                    break;
                case Menu::Select: MNU_Select_Click(index); break;
                case Menu::Report: Mnu_Report_Click(index); break;
                case Menu::Settings: Mnu_Settings_Click(index); break;
                case Menu::DefaultLib: Mnu_DefaultLib_Click(); break;
                case Menu::Tools: Mnu_Tools_Click(index); break;
                case Menu::Help: Mnu_Help_Click(index); break;
                case Menu::Showfolder: Mnu_Showfolder_Click(index); break;
                case Menu::Grid: Mnu_Grid_Click(index); break;
                case Menu::GridPopup:
                case Menu::None: break;
            }
        });
    } catch (const RuntimeError& e) {
        HandleError(e, MenuDefinition(menu).name);
    }
}

void MainWindow::Mnu_Main_Click(int) {
    // Whichever menu opens, the worksheet items are set for the state now.
    UpdateMenusForSheet(0, 0);
}

// ---- Edit and the worksheet pop-up ------------------------------------------------------

void MainWindow::Mnu_Edit_Click(int index) {
    if (index == gMnuEditShiftSelected) {
        shiftSelectedCommand();
    } else if (index == gMnuEditAutoCalcRange) {
        const int sheet = fpS().activeSheet();
        if (sheet == 3) AutoCalcNodeCompRange(fpS());
        if (sheet == 4) AutoCalcPipeCompRange(fpS());
    } else if (index == gMnuEditRecalcSheet) {
        RecalcSheet(fpS(), fpS().activeSheet());
        gNetworkModified = true;
        redrawPlan();
    } else {
        // Every other Edit item sits at the index of the same pop-up command.
        Mnu_Grid_Click(index);
    }
}

void MainWindow::Mnu_Grid_Click(int index) {
    CommandRegistry& h = gCommands;
    const CommandGrid worksheets = CommandGrid::Worksheets;
    if (index == gMnuGridCut) {
        GridCut(fpS(), worksheets, CommandPlaceOf(fpS()));
        // A cut empties cells: the network has changed.
        gNetworkModified = true;
    } else if (index == gMnuGridCopy) {
        GridCopy(fpS(), CommandPlaceOf(fpS()));
    } else if (index == gMnuGridPaste) {
        const std::int32_t startRow = fpS().activeRow();
        const std::int32_t startCol = fpS().activeCol();
        const std::int32_t lastRow = GridPaste(fpS(), worksheets, CommandPlaceOf(fpS()));
        if (currentSheet == 2) LockPipeCalcColumns(fpS());
        if (currentSheet == 3) SetNodeCompCellTypes(fpS());
        gNetworkModified = true;
        if (currentSheet == 1) {
            for (std::int32_t row = fpS().activeRow(); row <= lastRow; ++row) {
                const std::string id = UniqueNodeIdForRow(fpS(), row);
                if (FindNodeCompRow(fpS(), id) < 1)
                    SetNodeCompValue(fpS(), true, gColNodeCompId, UCase(id), 0, true);
            }
            if (lastRow >= startRow) {
                PasteRows(fpS(), clipboard().text(), startRow, lastRow, startCol);
                // Pasted positions, levels and types reach the pipes at those
                // nodes and the component rows, as after a row is deleted: no
                // pipe is left on a node's old invert or length.
                for (int sheet : {2, 3, 4}) RecalcSheet(fpS(), sheet);
            }
            GetNodeExtents(fpS(), gNetworkMinX, gNetworkMaxX, gNetworkMinY, gNetworkMaxY);
        } else if (currentSheet == 2) {
            // The pasted pipes, then the junction pipes on them (to any
            // depth, each after the pipe it joins): a junction takes its
            // level and place from its main pipe, as when the main pipe's
            // cells are typed.
            std::vector<std::int32_t> rows;
            for (std::int32_t row = startRow; row <= lastRow; ++row) rows.push_back(row);
            AddJunctionPipesOnThem(fpS(), rows);
            RecalcRows(fpS(), 2, rows);
            // The chambers at the pipes and the pipes' own components follow.
            RecalcSheet(fpS(), 3);
            RecalcSheet(fpS(), 4);
        } else if (currentSheet == 3 || currentSheet == 4) {
            // Pasted counts and lengths of components reach their rows' Make Up.
            for (std::int32_t row = startRow; row <= lastRow; ++row) RecalcRow(fpS(), currentSheet, row);
        }
    } else if (index == gMnuGridClear) {
        GridClear(fpS(), worksheets, CommandPlaceOf(fpS()), nullptr);
        if (currentSheet == 2) LockPipeCalcColumns(fpS());
        if (currentSheet == 3) SetNodeCompCellTypes(fpS());
        gNetworkModified = true;
        // Cleared nodes and pipes reach the pipes, the chambers and the
        // pipes' own components.
        for (int sheet : {2, 3, 4}) RecalcSheet(fpS(), sheet);
    } else if (index == gMnuGridAddRow || index == gMnuGridInsertRow) {
        // Node Components rows follow the nodes.
        if (currentSheet == 3) return;
        if (index == gMnuGridAddRow)
            GridAddRows(fpS(), worksheets, CommandPlaceOf(fpS()));
        else
            GridInsertRows(fpS(), worksheets, CommandPlaceOf(fpS()));
        if (currentSheet == 2) LockPipeCalcColumns(fpS());
        gNetworkModified = true;
    } else if (index == gMnuGridDeleteRow) {
        GridDeleteRows(fpS(), worksheets, CommandPlaceOf(fpS()));
        if (currentSheet == 2) LockPipeCalcColumns(fpS());
        if (currentSheet == 3) SetNodeCompCellTypes(fpS());
        if (currentSheet == 1)
            for (int sheet : {2, 3, 4}) RecalcSheet(fpS(), sheet);
        if (currentSheet == 2)
            for (int sheet : {3, 4}) RecalcSheet(fpS(), sheet);
        gNetworkModified = true;
        Mnu_Show_Click(gMnuShowRedraw);
    } else if (index == gMnuGridFindReplace) {
        RunCommand(h.findReplace, *this);
    } else if (index == gMnuGridCentreOnNode) {
        BusyCursor busy;
        RunCommand(h.centreOnNode, *this);
    } else if (index == gMnuGridEditJunction) {
        RunCommand(h.editJunction, *this);
    } else if (index == gMnuGridNodeRotation) {
        RunCommand(h.editNodeRotation, *this);
    } else if (index == gMnuGridSwapPipeNodes) {
        RunCommand(h.swapPipeNodes, *this);
    } else if (index == gMnuGridPipeDetails) {
        RunCommand(h.editPipe, *this);
    } else if (index == gMnuGridAddColumn || index == gMnuGridDeleteColumn || index == gMnuGridRenameColumn) {
        RunCommand(h.editComponentsColumn, *this, index);
    } else if (index == gMnuGridCoverLevel) {
        const int model = primaryList.listIndex;
        const std::string name =
            model >= 0 && model < static_cast<int>(primaryList.items.size()) ? primaryList.items[static_cast<std::size_t>(model)]
                                                                            : std::string();
        CoverLevelFromBackground(fpS(), fpS().activeRow(), model, name, gNorthEast);
    } else if (index == gMnuGridFillDown) {
        fillDown();
    }
}

void MainWindow::fillDown() {
    const int sheet = fpS().activeSheet();
    if (fpS().isBlockSelected(sheet)) {
        const CellRange block = fpS().selection(sheet).normalised();
        const std::int32_t col = block.allCols() ? 1 : block.col;
        const std::int32_t firstRow = block.allRows() ? 1 : block.row;
        const std::int32_t lastRow = block.allRows() ? fpS().dataRowCnt(sheet) : block.row2;
        const std::string value = fpS().text(sheet, col, firstRow);
        bool changed = false;
        for (std::int32_t row = firstRow + 1; row <= lastRow; ++row) {
            if (!fpS().text(sheet, 1, row).empty()) {
                std::string filled = value;
                // A circular node (no positive width, or a type the library
                // does not hold) has no rotation.
                if (sheet == 1 && col == gColNodeRotation && !(GetManholeWidth(fpS().text(1, gColNodeType, row)) > 0))
                    filled.clear();
                if (fpS().text(sheet, col, row) != filled) {
                    fpS().setText(sheet, col, row, filled);
                    changed = true;
                }
            }
            FormatSheetRow(fpS(), sheet, row);
        }
        // Filled cells are an edit of the network like any other.
        if (changed) gNetworkModified = true;
    }
    fpS().refresh();
    switch (sheet) {
        // Filled nodes and pipes reach the sheets that follow them, as typed
        // and pasted ones do: the pipes, the chambers and the pipes' make-up.
        case 1:
        case 2:
            for (int s : {2, 3, 4}) RecalcSheet(fpS(), s);
            break;
        case 3: RecalcSheet(fpS(), 3); break;
        case 4: RecalcSheet(fpS(), 4); break;
        default: break;
    }
}

void MainWindow::shiftSelectedCommand() {
    resetToolbar(2, false);
    resetToolbar(3, false);
    toolbarMode = 0;
    if (!gCommands.shiftDialog || !gCommands.shiftDialog(*this)) return;
    const ShiftSettings& s = shiftSettings;
    ShiftSelectedNodes(fpS(), gSelectedNodes, s.eastShift, s.northShift, s.coverValue, s.invertValue, s.coverMode,
                       s.invertMode, s.outsideModelMode, primaryList.listIndex, gNetworkModified);
    redrawPlan();
}

// ---- Show ----------------------------------------------------------------------------

void MainWindow::Mnu_Show_Click(int index) {
    CommandRegistry& h = gCommands;
    if (index == gMnuShowRedraw) {
        {
            BusyCursor busy;
            RunCommand(h.renderBackgroundModels, *this);
            redrawPlan();
        }
        if (h.junctionWizardShowing && h.junctionWizardShowing() && toolbarMode == 0) toolbarMode = 108;
        if (h.crossSectionShowing && h.crossSectionShowing() && toolbarMode == 0) toolbarMode = 21;
    } else if (index == gMnuShowNodes || index == gMnuShowPipes || index == gMnuShowTrenches ||
               index == gMnuShowText || index == gMnuShowArrows || index == gMnuShowGeotagPins) {
        // The layer switches: the change shows at the next redraw.
        menus.setChecked(Menu::Show, index, !menus.checked(Menu::Show, index));
        menusChanged();
    } else if (index == gMnuShowInfo) {
        if (menus.checked(Menu::Show, index)) {
            // Closing the window un-checks the item (InfoDlgCloser).
            if (h.closeInfoDialog)
                h.closeInfoDialog(*this);
            else
                menus.setChecked(Menu::Show, index, false);
        } else if (h.showInfoDialog) {
            menus.setChecked(Menu::Show, index, true);
            h.showInfoDialog(*this);
        }
        menusChanged();
    } else if (index == gMnuShowShiftInfo) {
        if (menus.checked(Menu::Show, index)) {
            menus.setChecked(Menu::Show, index, false);
            RunCommand(h.hideShiftInfoDialog, *this);
        } else if (h.showShiftInfoDialog) {
            menus.setChecked(Menu::Show, index, true);
            h.showShiftInfoDialog(*this);
        }
        menusChanged();
    } else if (index == gMnuShowClosestGeoPin) {
        // Only while the pins are shown: the point is the last right click.
        if (!menus.enabled(Menu::Show, index) || !menus.checked(Menu::Show, gMnuShowGeotagPins)) return;
        RunCommand(h.closestGeopinData, *this, gRightClickX, gRightClickY);
    } else if (index == gMnuShowNodeRotation || index == gMnuShowEditJunction) {
        // Hidden items, acting only while the worksheet cursor enables them.
        if (!menus.enabled(Menu::Show, index)) return;
        if (index == gMnuShowNodeRotation)
            RunCommand(h.editNodeRotation, *this);
        else
            RunCommand(h.editJunction, *this);
    }
}

// ---- Draw ----------------------------------------------------------------------------

void MainWindow::Mnu_Draw_Click(int index) {
    UncheckToolMenus();
    if (index == gMnuDrawRedraw) {
        Mnu_Show_Click(gMnuShowRedraw);
    } else if (index == gMnuDrawAddNode) {
        Toolbar_ButtonClick(2, "ptadd");
    } else if (index == gMnuDrawAddPipe) {
        Toolbar_ButtonClick(2, "lineadd");
    } else if (index == gMnuDrawAddJunction) {
        RunCommand(gCommands.closeJunctionWizard);
        Toolbar_ButtonClick(2, "juncadd");
    } else if (index == gMnuDrawShiftNode) {
        Toolbar_ButtonClick(2, "ptshift");
    } else if (index == gMnuDrawDeleteNode) {
        Toolbar_ButtonClick(2, "ptdelete");
    } else if (index == gMnuDrawDeletePipe) {
        Toolbar_ButtonClick(2, "linedelete");
    } else if (index == gMnuDrawZoomWindow) {
        Toolbar_ButtonClick(1, "zoomin");
    } else if (index == gMnuDrawZoomRealtime) {
        Toolbar_ButtonClick(1, "zoomreal");
    } else if (index == gMnuDrawZoomExtents) {
        Toolbar_ButtonClick(1, "zoomextents");
    } else if (index == gMnuDrawCentreOnNode) {
        Mnu_Grid_Click(gMnuGridCentreOnNode);
    }
}

// ---- Tools ---------------------------------------------------------------------------

void MainWindow::Mnu_Tools_Click(int index) {
    CommandRegistry& h = gCommands;
    if (index == gMnuToolsRuler) {
        const bool on = !menus.checked(Menu::Tools, index);
        menus.setChecked(Menu::Tools, index, on);
        toolbarMode = on ? 207 : 0;
        view().setPanelText(kPanelMsg, on ? "Ruler: left-click to select node, right-click to release node. ESC to quit. "
                                         : "");
        view().setPanelPicture(kPanelMsg, on);
        view().setRulerBoxVisible(on);
        menusChanged();
    } else if (index == gMnuToolsCrossSection) {
        if ((h.crossSectionShowing && h.crossSectionShowing()) || toolbarMode == 21) {
            RunCommand(h.stopCrossSection, *this);
            if (toolbarMode == 21) toolbarMode = 0;
        } else {
            RunCommand(h.startCrossSection, *this);
        }
    } else if (index == gMnuToolsTest) {
        RunCommand(h.manholeBuilderEditor, *this);
    } else if (index == kMnuToolsCalculator) {
        StartHelperProgram("calc", "the calculator");
    }
}

}  // namespace fluvanta
