#include "ground/sections/SectionErrorLog.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextSectionErrorLog = "Taking Sections";
std::FILE* gLog = nullptr;

RuntimeError fileError() {
    const int number = errno == ENOENT ? err::PathNotFound
                       : errno == EACCES || errno == EROFS ? err::PermissionDenied
                       : errno == ENOSPC ? err::DiskFull
                                         : err::PathFileAccess;
    return RuntimeError(number, errorDescription(number));
}

void openLog() {
    gTriErrLogPath = SectionErrorLogPath();
    errno = 0;
    gLog = std::fopen(gTriErrLogPath.c_str(), "wb");
    if (!gLog) throw fileError();
    gTriErrLogFile = 1;
}

void writeLine(const std::string& line) {
    errno = 0;
    if (std::fputs((line + gCrLf).c_str(), gLog) == EOF || std::fflush(gLog) != 0) throw fileError();
}

std::array<std::string, 3> errorLines(const RuntimeError& e, double centreE, double centreN) {
    const std::string number = (e.number() >= 0 ? " " : "") + std::to_string(e.number());
    return {"Error: " + number + " " + e.description(), " taking section.",
            "  from ( " + Format(centreE, "0.000") + ", " + Format(centreN, "0.000") + ")"};
}

}  // namespace

std::string SectionErrorLogPath() {
    return AddBackslashToPath(AddBackslashToPath(gProjectFolder) + gCoordFolder) + "TRIERR.LOG";
}

std::string SectionErrorLines(const RuntimeError& e, double centreE, double centreN) {
    const auto lines = errorLines(e, centreE, centreN);
    return lines[0] + gCrLf + lines[1] + gCrLf + lines[2];
}

ErrorAnswer SectionErrorAnswer(const RuntimeError& error, double centreE, double centreN) {
    if (!gLogSectionErrors) return toErrorAnswer(HandleError(error, kContextSectionErrorLog));
    const auto lines = errorLines(error, centreE, centreN);
    // Opening the log, then its three lines: each a step that the user may
    // retry or pass over when it fails.
    for (int step = gTriErrLogFile == 0 && gLog == nullptr ? 0 : 1; step <= 3;) {
        try {
            if (step == 0) openLog();
            else writeLine(lines[step - 1]);
            ++step;
        } catch (const RuntimeError& logError) {
            const int answer = FileErrorMessage(logError, gTriErrLogPath, "Logging Error");
            if (answer == 0) continue;
            if (answer == 1) {
                // Without an open log there is nothing to write the rest to.
                if (step == 0 && !gLog) break;
                ++step;
                continue;
            }
            gLogSectionErrors = false;
            CloseSectionErrorLog();
            return toErrorAnswer(HandleError(error, kContextSectionErrorLog));
        }
    }
    return ErrorAnswer::Leave;
}

void CloseSectionErrorLog() {
    if (gLog) std::fclose(gLog);
    gLog = nullptr;
    gTriErrLogFile = 0;
}

bool AskBadModel(const std::string& cornerList) {
    if (gIgnoreDtmErrors) return true;
    std::string text = "There is an error in this Digital Terrain Model !" + gCrLf + gCrLf +
                       "This may cause small errors in this cross section" + gCrLf + "and will slow the process down." +
                       gCrLf + gCrLf + "Do you want to continue with this cross section ?";
    if (!cornerList.empty()) text += gCrLf + gCrLf + cornerList;
    return ui().msgBox(text, vbYesNo + vbQuestion) == vbYes;
}

std::string BadModelCornerList(const double entered[3][2], const double left[3][2]) {
    auto corners = [](const double c[3][2]) {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += "( " + Format(c[i][0], gNumberFormat) + ", " + Format(c[i][1], gNumberFormat) + (i < 2 ? "),  " : ")");
        return s;
    };
    return "The triangles concerned are at:" + gCrLf + corners(entered) + gCrLf + corners(left);
}

}  // namespace fluvanta::ground
