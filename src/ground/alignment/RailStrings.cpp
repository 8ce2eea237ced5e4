// Rail strings in road form.
#include <cmath>
#include <utility>

#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

constexpr std::string_view kRoadFormatRailStrings = "FORMAT - KYR NEW STRING FILE VERSION";
constexpr std::string_view kRailFormatRailStrings = "FORMAT - KYR RAIL STRING FILE VERSION";

double CellNumber(const StringCell& c) {
    if (const double* d = std::get_if<double>(&c)) return *d;
    return Val(std::get<std::string>(c));
}

bool CellEmpty(const StringCell& c) {
    const std::string* s = std::get_if<std::string>(&c);
    return s && s->empty();
}

// A cell negated as a number; a text that is no number raises error 13.
double Negated(const StringCell& c) {
    if (const double* d = std::get_if<double>(&c)) return -*d;
    return -CDbl(std::get<std::string>(c));
}

}  // namespace

double LevelWidthFromCrossfall(double crossfall, double gauge) { return gauge * std::cos(std::atan(crossfall / 100)); }

void CheckStringType(const std::string& folder, const std::string& name, std::int16_t& slot) {
    ErrorTrap trap(HandlerFor("CheckStringType"));
    trap.step([&] {
        // The file the string was read from: the .NST, else the .STG (with a
        // format line; a DOS string never comes here).
        const std::string trimmed = Trim(name);
        std::string path = StringFilePath(folder, trimmed, ".NST");
        if (!FileExists(path)) path = StringFilePath(folder, name, ".STG");
        TextLines t = ReadTextLines(path);
        std::string first;
        for (const std::string& l : t.lines)
            if (!l.empty()) {
                first = l;
                break;
            }
        std::string upper = UCase(first);
        if (upper.find(kRoadFormatRailStrings) != std::string::npos) return;
        if (upper.find(kRailFormatRailStrings) != std::string::npos) {
            std::int16_t position = ConvertRailAlignmet2Road(slot);
            if (position < 0 || position > 3) position = 1;
            return;
        }
        bool success = false;
        std::int16_t code = 0;
        ReadDesignString(gProjectFolder, name, false, 2, slot, success, code);
    });
}

std::int16_t ConvertRailAlignmet2Road(std::int16_t slot) {
    std::int16_t position = 0;
    ErrorTrap trap(HandlerFor("ConvertRailAlignmet2Road"));
    trap.step([&] {
        StringSlot& s = StringSlotAt(slot);
        const std::int16_t n = s.leftCwCount;
        const double g = gRailGauge;
        s.rightCwCount = n;
        auto grow = [&](auto& table) {
            if (table.upper() < n) table.redimPreserve(n + 10);
        };
        grow(s.railChainage);
        grow(s.rail1);
        grow(s.rail2);
        grow(s.rail3);
        grow(s.rail4);
        grow(s.rail5);
        grow(s.rail6);
        grow(s.leftCwChainage);
        grow(s.leftCwA);
        grow(s.leftCwB);
        grow(s.rightCwChainage);
        grow(s.rightCwA);
        grow(s.rightCwB);

        // The rail that carries the profile. Without rail rows of its own the
        // string follows its centre line: rows beyond the count are another
        // string's.
        if (s.lowRail) {
            position = 3;
        } else {
            double first = s.railCount >= 1 ? CellNumber(std::as_const(s.rail1)[1]) : 0.0;
            position = first > 0 ? 0 : first < 0 ? 2 : 1;
        }
        s.lowRail = position == 3;

        for (std::int16_t i = 1; i <= n; ++i) {
            s.rail2[i] = 0.0;
            s.rail4[i] = 0.0;
            s.rail5[i] = 0.0;
            s.rail6[i] = 0.0;
            s.railChainage[i] = std::as_const(s.leftCwChainage)[i];
            s.rightCwChainage[i] = std::as_const(s.leftCwChainage)[i];
            const StringCell leftA = std::as_const(s.leftCwA)(1, i);
            double w = LevelWidthFromCrossfall(CellNumber(leftA), g);
            s.leftCwB(1, i) = w / 2;
            switch (position) {
                case 0:
                    s.rail1[i] = -std::fabs(w / 2);
                    s.rail3[i] = std::fabs(w / 2);
                    break;
                case 2:
                    s.rail1[i] = std::fabs(w / 2);
                    s.rail3[i] = -std::fabs(w / 2);
                    break;
                default:
                    s.rail1[i] = 0.0;
                    s.rail3[i] = 0.0;
                    break;
            }
            s.rightCwB(1, i) = w / 2;
            s.rightCwA(1, i) = leftA;
            if (!CellEmpty(leftA)) s.rightCwA(1, i) = Negated(leftA);
            for (int group = 2; group <= 5; ++group) {
                s.leftCwA(group, i) = std::string();
                s.leftCwB(group, i) = std::string();
                s.rightCwA(group, i) = std::string();
                s.rightCwB(group, i) = std::string();
            }
        }
        s.railCount = n;
    });
    return position;
}

}  // namespace fluvanta
