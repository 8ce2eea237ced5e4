#include "exchange/terrain/GroundPlotRecords.h"

#include <algorithm>

#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

void ResetTerrainExportState() {
    gPointNumber = 0;
    gNodeCodes.clear();
    gPipeCodes.clear();
    gTrenchCodes.clear();
    gArrowCodes.clear();
}

bool CodeInList(const FeatureCodeList& list, std::string_view code) {
    return std::any_of(list.begin(), list.end(), [&](const FeatureCodeEntry& e) { return e.Code == code; });
}

void AddFeatureCode(FeatureCodeList& list, FeatureCodeEntry entry) {
    if (!CodeInList(list, entry.Code)) list.push_back(std::move(entry));
}

std::string CodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += ToUpperAnsi(c);
    return out;
}

std::string BaseCode(int choice, std::string_view cls, std::string_view type, std::string_view layer) {
    switch (choice) {
        case 1: return CodeText(type);
        case 2: return CodeText(std::string(cls) + "_" + std::string(type));
        case 3: return CodeText(layer);
        default: return CodeText(cls);
    }
}

void AppendGroundPlotRecord(std::string& out, std::string_view baseCode, unsigned flags, std::int32_t colour,
                            double easting, double northing, double level) {
    ++gPointNumber;
    out += CStr(gPointNumber);
    out += ",\"";
    out += baseCode;
    if (flags & kStart) out += "/ST";
    if (flags & kClose) out += "/CL";
    out += "/RGB";
    out += CStr(colour);
    if (flags & kNoLevel) out += "/NL";
    out += "\",\"";
    out += Format(easting, gNumberFormat);
    out += "\",\"";
    out += Format(northing, gNumberFormat);
    out += "\",\"";
    out += Format(level, gNumberFormat);
    out += "\"\r\n";
}

void AppendProblem(std::string& problems, std::string_view procedure, const RuntimeError& error) {
    problems += std::string(procedure) + ": " + CStr(error.number()) + ", " + error.description() + "\r\n";
}

void AppendProblem(std::string& problems, std::string_view procedure, std::string_view text) {
    problems += std::string(procedure) + ": " + std::string(text) + "\r\n";
}

}  // namespace fluvanta::exchange
