#include "exchange/geo/TransformationSettingsForm.h"

#include <cmath>
#include <memory>

#include "common/AngleText.h"
#include "common/TextHelpers.h"
#include "common/files/PathHelpers.h"
#include "exchange/geo/Transformation.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

namespace {

// The settings field (kSettingsKeys index) behind each numeric box, in the
// order WGSBox, natBox, helBox, siteGrid.
constexpr int kWgsFields[2] = {0, 1};
constexpr int kNatFields[5] = {2, 3, 4, 5, 6};
constexpr int kHelFields[7] = {9, 10, 11, 12, 13, 14, 15};
constexpr int kSiteFields[3] = {16, 17, 18};

std::string Shown(int field, double value) {
    if (field == 4 || field == 18) return Format(value, "0.000000000");
    return Format(value, gNumberFormat);
}

}  // namespace

std::string TransformationSettingsForm::leaveNumberBox(const std::string& text, const std::string& entryText) {
    return IsNumberBoxText(text) ? text : entryText;
}

void TransformationSettingsForm::load() {
    Transformation t;
    t.Init(useGlobalSettings);
    loaded_ = *t.getSettings();
    t.tearDown(false, false);
    if (loaded_.siteScale == 0) loaded_.siteScale = 1;
    auto fill = [&](auto& boxes, const int* fields) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = Shown(fields[i], SettingsField(loaded_, fields[i]));
            shownText_[fields[i]] = boxes[i];
        }
    };
    fill(WGSBox, kWgsFields);
    fill(natBox, kNatFields);
    fill(helBox, kHelFields);
    fill(siteGrid, kSiteFields);
    latList = loaded_.PHIO < 0 ? "S" : "N";
    longList = loaded_.LAMO < 0 ? "W" : "E";
    latBox = FormatAngle(std::fabs(loaded_.PHIO), false, false, "00.0");
    longBox = FormatAngle(std::fabs(loaded_.LAMO), false, false, "00.0");
    shownLat_ = latBox;
    shownLatList_ = latList;
    shownLong_ = longBox;
    shownLongList_ = longList;
}

void TransformationSettingsForm::ok() {
    auto r = std::make_shared<tranformationSettings>();
    auto take = [&](const auto& boxes, const int* fields) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int f = fields[i];
            SettingsField(*r, f) = boxes[i] == shownText_[f] ? SettingsField(loaded_, f) : LeadingNumber(boxes[i]);
        }
    };
    take(WGSBox, kWgsFields);
    take(natBox, kNatFields);
    take(helBox, kHelFields);
    take(siteGrid, kSiteFields);
    // An origin is kept as loaded while its box and side stand as shown; one
    // typed that reads as no angle saves nothing (never 0, the equator or
    // the meridian, in its place).
    auto origin = [](const std::string& box, bool negative, const char* name) {
        double a = 0;
        if (!ParseAngleText(box, a))
            throw RuntimeError(err::InvalidProcedureCall,
                               std::string("the ") + name + " \"" + box + "\" is not an angle.");
        return negative ? -a : a;
    };
    r->PHIO = latBox == shownLat_ && latList == shownLatList_ ? loaded_.PHIO
                                                              : origin(latBox, latList == "S", "latitude of origin");
    r->LAMO = longBox == shownLong_ && longList == shownLongList_
                  ? loaded_.LAMO
                  : origin(longBox, longList == "W", "longitude of origin");
    Transformation t;
    t.Init(false);
    t.setSettings(r);
    // The suite's file tells of each key it could not take; an edit it did
    // not take is not saved and must not pass for saved.
    const bool saved = t.SaveSettings(useGlobalSettings);
    t.tearDown(false, useGlobalSettings);
    if (!saved)
        throw RuntimeError(err::PathFileAccess,
                           "the suite settings file " + SettingsFolder() + "kyr.ini could not be written.");
}

}  // namespace fluvanta::exchange
