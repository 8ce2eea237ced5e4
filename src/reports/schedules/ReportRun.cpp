#include "reports/schedules/ReportRun.h"

#include "ground/models/OpenBackgroundModel.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ExclusionLists.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/ReportLookups.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {

DrainReportWindow& PrepareReportWindow(const std::string& caption) {
    DrainReportWindow& w = DrainReport();
    w.setCaption(caption);
    for (int item : {kFileApplyPipeChanges, kFileImportIdfTable, kFileLoadImpermeabilityModel})
        w.setFileMenuVisible(item, false);
    w.setMainMenuVisible(kMainEdit, false);
    w.setMainMenuVisible(kMainPipeSizes, false);
    w.setStatusText("");
    w.showModeless();
    Grid& g = w.volGrid();
    g.setSheetCount(0);
    g.setSheetCount(2);
    g.pointers().sheet = 1;
    g.setActiveSheet(1);
    return w;
}

bool ClassExcluded(const std::string& excludedClasses, const std::string& typeClass) {
    return ListHoldsName(excludedClasses, ClassOrBlank(typeClass));
}

bool TakeModelRecord(int k, const std::string& which, ground::ModelRecord& record) {
    record = ground::ModelRecord{};
    if (k <= 0) return true;
    const auto* model = k < static_cast<int>(ground::gBackgroundModels.size())
                            ? ground::gBackgroundModels[static_cast<std::size_t>(k)].get()
                            : nullptr;
    if (!model || model->NumberOfTrriangles() < 1) {
        ui().msgBox(UntriangulatedMessage(which), vbOKOnly, kMeasureTitle);
        return false;
    }
    ground::gBackgroundModels[static_cast<std::size_t>(k)]->GetModelRecord(record);
    return true;
}

void FitFirstColumn(Grid& report, int sheet) {
    double widest = 0;
    const std::int32_t last = report.dataRowCnt(sheet);
    for (std::int32_t r = kReportFrozenRows + 1; r <= last; ++r)
        widest = std::max(widest, report.measureText(report.text(sheet, 1, r), report.format(sheet, 1, r)));
    report.setColWidth(sheet, 1, widest + 2 * kCharacterWidthTwips);
}

PipeEndModelLevels WritePipeEndColumns(ReportSheet& pipes, const Grid& report, std::int32_t row,
                                       const PipeRowEnds& ends, const std::string& downId, const std::string& upId,
                                       double inlet, double downOffset, double upOffset) {
    const auto modelLevel = [&](std::int32_t col, const std::string& id) {
        const std::string text = GetReportModelLevel(report, UCase(id));
        if (text.empty()) return std::optional<double>{};
        pipes.putLevel(col, row, Val(text));
        return std::optional<double>{Val(text)};
    };
    PipeEndModelLevels models;
    models.down = modelLevel(2, downId);
    models.up = modelLevel(8, upId);
    if (ends.down.found) {
        pipes.putLevel(3, row, ends.down.coverLevel);
        pipes.putNumber(4, row, ends.down.invertLevel);
    }
    if (inlet != 0) pipes.putNumber(5, row, inlet);
    if (downOffset != 0) pipes.putNumber(6, row, downOffset);
    if (ends.up.found) {
        pipes.putLevel(9, row, ends.up.coverLevel);
        pipes.putNumber(10, row, ends.up.invertLevel);
    }
    if (upOffset != 0) pipes.putNumber(11, row, upOffset);
    return models;
}

}  // namespace fluvanta::reports
