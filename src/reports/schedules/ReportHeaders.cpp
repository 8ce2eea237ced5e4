#include "common/ProjectSettings.h"
#include "platform/runtime/DateTime.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/ReportOptions.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {

std::string UntriangulatedMessage(const std::string& which) {
    return "The selected " + which +
           " model has not been triangulated. Please triangulate the model and re-try this operations.";
}

void WriteScheduleHeader(const ReportOptionsDialog& d, Grid& report, int sheet) {
    WriteSheetHeaderBlock(report, sheet,
                          {{"Project: " + gProjectTitle},
                           {"Operator: " + gOperator},
                           {"Date: " + FormatDate(Today(), "ddddd")},
                           {"Manhole and Pipe Item Report"},
                           {"(Lengths and gradients measured to centers of nodes)", false}},
                          {{"Finished Level file: " + d.cboModels[0].text()},
                           {"Existing Ground file: " + d.cboModels[1].text()},
                           {"Location file: " + d.cboModels[2].text()},
                           {"Levels using: " + d.measureCaption()}});
}

void WriteVolumeReportHeader(const ReportOptionsDialog& d, Grid& report, int sheet) {
    WriteSheetHeaderBlock(report, sheet,
                          {{"Project: " + gProjectTitle},
                           {"Operator: " + gOperator},
                           {"Date: " + FormatDate(Now(), "c")},
                           {"Manhole and Pipe Volume Report"}},
                          {{"Finished Level file: " + d.cboModels[0].text() + (d.chkUseDips[0] ? " (dipped)" : "")},
                           {"Existing Ground file: " + d.cboModels[1].text() + (d.chkUseDips[1] ? " (dipped)" : "")},
                           {"Location file: " + d.cboModels[2].text()},
                           {"Levels using: " + d.measureCaption()},
                           {"Depth Band option: " + d.cboBanding.text()}});
}

}  // namespace fluvanta::reports
