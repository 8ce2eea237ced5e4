#include "users/history/HistoryDisplay.h"

#include "common/ProjectSettings.h"
#include "common/geometry/AngleFormat.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "users/history/HistoryEvents.h"
#include "users/history/TrackingEvents.h"

namespace fluvanta {
namespace {

// The comma-separated fields of a detail; a field it does not hold is empty.
class Fields {
public:
    explicit Fields(const std::string& detail) : parts_(Split(detail, ",")) {
        if (parts_.empty()) parts_.emplace_back();
    }
    std::size_t count() const { return parts_.size(); }
    const std::string& raw(std::size_t i) const {
        static const std::string none;
        return i < parts_.size() ? parts_[i] : none;
    }
    bool empty(std::size_t i) const { return raw(i).empty(); }
    double number(std::size_t i) const {
        try {
            return Val(raw(i));
        } catch (const RuntimeError&) {
            return 0;  // a number beyond any range reads as none
        }
    }
    std::string formatted(std::size_t i) const { return Format(number(i), "0.000"); }
    std::string angle(std::size_t i) const { return FormatAngleInMode(number(i), gBearingMode, false, false, "00.0"); }

private:
    std::vector<std::string> parts_;
};

std::string part(const Fields& f, std::size_t i, const char* label, bool blankAfter = true) {
    if (f.empty(i)) return {};
    return std::string(label) + f.formatted(i) + (blankAfter ? " " : "");
}

std::string gradientType(double type) {
    if (type == 1) return "m:Km (x/y * 1000)";
    if (type == 2) return "mm:Km (x/y) * 1000000";
    if (type == 3) return "y/x";
    if (type == 4) return "% (y/x*100)";
    return "1:n (x/y)";
}

std::string pointLine(const Fields& f, const char* name, std::size_t first) {
    return std::string(name) + ", X=" + f.raw(first) + ", Y=" + f.raw(first + 1) + ", Z=" + f.raw(first + 2) + "\r\n";
}

std::string shiftDetail(std::int16_t event, const Fields& f) {
    switch (event) {
    case 2:
        return "Shifted by " + part(f, 0, "Eastings ") + part(f, 1, "Northing ") + part(f, 2, "Level ", false);
    case 4: {
        std::string d = "Shifted by " + part(f, 0, "Target Height ") + part(f, 1, "Slope Distance ");
        if (f.number(2) != 0)
            d += "Vertical Angle " + f.angle(2) +
                 (f.number(6) != 0 ? " Vertical Angle Clockwise" : " Vertical Angle Anti Clockwise");
        return d;
    }
    case 7:
        return "Stretch " + part(f, 0, "East Origin ") + part(f, 1, "North Origin ") +
               part(f, 2, "Scalefactor ", false);
    case 10:
        return "Shifted by East Origin " + f.formatted(0) + " North Origin " + f.formatted(1) + " Gradient N->S " +
               f.formatted(2) + " Gradient E->W " + f.formatted(3) + " Gradient Type " + gradientType(f.number(5));
    case 11: {
        std::string d;
        if (f.count() >= 19) d += pointLine(f, "Old 1", 10) + pointLine(f, "Old 2", 13) + pointLine(f, "Old 3", 16);
        if (f.count() >= 28) d += pointLine(f, "New 1", 19) + pointLine(f, "New 2", 22) + pointLine(f, "New 3", 25);
        if (f.number(0) != 0) d += "Selected Points Only\r\n";
        if (f.number(1) != 0)
            d += "Shift, X= " + f.raw(2) + ", Y= " + f.raw(3) + ", Z= " + f.raw(4) + "\r\n";
        if (f.number(5) != 0) d += "Rotate by " + f.angle(6) + "\r\n";
        if (f.number(7) != 0) d += "Scale by " + f.raw(8) + "\r\n";
        if (f.count() >= 10 && f.number(9) != 0) d += "Tilt\r\n";
        return d;
    }
    default:
        return {};
    }
}

std::string detailOf(const HistoryRecord& r) {
    const Fields f(r.detail);
    switch (r.eventGroup) {
    case 3:
        return r.eventNumber == 4 ? "Factor " + f.raw(0) : std::string();
    case 4:
        return r.eventNumber == 4 ? "Over " + f.raw(0) : std::string();
    case 5:
        if (r.eventNumber == 3) {
            if (f.count() < 2) return {};
            std::string d = "Drag Point from " + part(f, 1, "Original Eastings ") + part(f, 2, "Original Northing ") +
                            part(f, 3, "Original Level ", false);
            if (f.count() >= 5)
                d += "\r\nDrag Point to " + part(f, 4, "New Eastings ") + part(f, 5, "New Northing ") +
                     part(f, 6, "New Level ", false);
            return d;
        }
        break;
    case 6:
        if (r.eventNumber != 5 || f.number(2) == 0) return {};
        return "Rotated " + f.angle(2) + (f.number(5) > 0 ? " Clockwise" : " Anti Clockwise") + " Around" + " East " +
               f.formatted(0) + " North " + f.formatted(1);
    case 19:
        if (f.count() < 2) return {};
        return shiftDetail(r.eventNumber, f);
    default:
        break;
    }
    return f.count() == 9 ? f.raw(8) : r.detail;
}

}  // namespace

void DescribeHistoryRecord(const HistoryRecord& r, std::string& eventText, std::string& detailText) {
    eventText.clear();
    detailText.clear();
    eventText = HistoryEventName(r.eventGroup, r.eventNumber, true);
    if (eventText.empty()) eventText = TrackingEventTitle(TrackingEventCode(r.detail));
    if (eventText.empty()) eventText = r.detail.empty() ? CStr(r.eventGroup) : r.detail;
    detailText = detailOf(r);
}

void DescribeHistoryRecord(std::int32_t index, const std::vector<HistoryRecord>& records, std::string& eventText,
                           std::string& detailText) {
    eventText.clear();
    detailText.clear();
    if (index < 0 || index >= static_cast<std::int32_t>(records.size())) return;
    DescribeHistoryRecord(records[static_cast<std::size_t>(index)], eventText, detailText);
}

}  // namespace fluvanta
