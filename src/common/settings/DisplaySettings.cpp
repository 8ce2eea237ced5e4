#include "common/settings/DisplaySettings.h"
#include "common/Folders.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "common/window/MainWindowView.h"
#include "common/document/DocumentState.h"
#include "common/files/PathHelpers.h"
#include "common/window/MainMenus.h"
#include "common/settings/SettingValues.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

using namespace settings;

namespace {

constexpr const char* kMain = "FLUVANTA";

// The six layer toggles of the Show menu and their keys.
struct Toggle {
    const char* key;
    const std::int16_t* item;
};
const Toggle kToggles[] = {{"showNodes", &gMnuShowNodes},   {"showPipes", &gMnuShowPipes},
                           {"showTrenches", &gMnuShowTrenches}, {"showText", &gMnuShowText},
                           {"showArrows", &gMnuShowArrows}, {"showGeotags", &gMnuShowGeotagPins}};

// A key as ReadIniString gives it: "Not Found" when absent, at most 1023
// characters.
std::string Get(const IniFile& ini, std::string_view section, std::string_view key) {
    auto v = ini.value(section, key);
    if (!v) return "Not Found";
    if (v->size() > 1023) v->resize(1023);
    return *v;
}

void Put(IniFile& ini, std::string_view section, std::string_view key, const std::string& value) {
    try {
        ini.setValue(section, key, value);
    } catch (const RuntimeError&) {
        // A value that cannot be stored is passed over, as a failed write is.
    }
}

void SaveQuietly(IniFile& ini) {
    try {
        ini.save();
    } catch (const RuntimeError&) {
    }
}

// A lenient number rounded to a whole number, halves to even, whatever its
// size: the window's size and state and the layer flags are compared, not
// stored in 16 bits.
double LenientWhole(const std::string& text) { return RoundHalfEven(Lenient(text)); }

// A window state as the window is asked for it: a number that is no int is
// one the window refuses.
int StateAsked(double state) {
    return std::fabs(state) <= 1e9 ? static_cast<int>(state) : -1;
}

// The value kinds of the key table.
enum class Kind { Text, Real, Int16, Colour };
struct KeyRow {
    const char* section;
    const char* key;
    Kind kind;
    void* target;
};

std::vector<KeyRow> KeyTable() {
    return {{"PRECISION", "coords", Kind::Text, &gCoordFormat},
            {"PRECISION", "rads", Kind::Text, &gRadFormat},
            {"PRECISION", "grads", Kind::Text, &gGradFormat},
            {"ARROWS", "size", Kind::Real, &gArrowSize},
            {"ARROWS", "thick", Kind::Int16, &gArrowThickness},
            {"ARROWS", "dist", Kind::Real, &gArrowSpacing},
            {"TEXT", "font", Kind::Text, &gPlanFontName},
            {"TEXT", "offsetX", Kind::Real, &gTextOffsetX},
            {"TEXT", "offsetY", Kind::Real, &gTextOffsetY},
            {"TEXT", "Wheight", Kind::Real, &gTextHeightWorld},
            {"TEXT", "Pheight", Kind::Real, &gTextHeightPoints},
            {"TEXT", "textOpt", Kind::Int16, &gTextSizeInPoints},
            {"SELPT", "size", Kind::Real, &gSelPointSize},
            {"SELPT", "thick", Kind::Int16, &gSelPointThickness},
            {"SELPT", "color", Kind::Colour, &gSelPointColour},
            {"TRENCH", "color", Kind::Colour, &gTrenchColour},
            {"BUILDER OPTIONS", "coverWidth", Kind::Real, &gCoverWidth},
            {"BUILDER OPTIONS", "coverLength", Kind::Real, &gCoverLength},
            {"BUILDER OPTIONS", "coverDiameter", Kind::Real, &gCoverDiameter},
            {"BUILDER OPTIONS", "shaftDiameter", Kind::Real, &gShaftDiameter},
            {"MATERIAL OPTIONS", "default pelf", Kind::Real, &gDefaultPelf}};
}

// The same rows in the order the exit writes them (the plan text's heights
// and size option before its font and offsets).
std::vector<KeyRow> SaveKeyTable() {
    std::vector<KeyRow> rows = KeyTable();
    const std::vector<std::string_view> textOrder = {"Wheight", "Pheight", "textOpt", "font", "offsetX", "offsetY"};
    std::vector<KeyRow> text;
    for (std::string_view key : textOrder)
        for (const KeyRow& r : rows)
            if (std::string_view(r.section) == "TEXT" && r.key == key) text.push_back(r);
    std::vector<KeyRow> out;
    for (const KeyRow& r : rows) {
        if (std::string_view(r.section) != "TEXT") {
            out.push_back(r);
        } else if (std::string_view(r.key) == "font") {
            out.insert(out.end(), text.begin(), text.end());  // the TEXT block, once
        }
    }
    return out;
}

std::string ValueText(const KeyRow& row) {
    switch (row.kind) {
        case Kind::Text: return *static_cast<std::string*>(row.target);
        case Kind::Real: return CStr(*static_cast<double*>(row.target));
        case Kind::Int16: return CStr(*static_cast<std::int16_t*>(row.target));
        case Kind::Colour: return CStr(*static_cast<std::int32_t*>(row.target));
    }
    return {};
}

void TakeValue(const KeyRow& row, const std::string& text) {
    switch (row.kind) {
        case Kind::Text: *static_cast<std::string*>(row.target) = text; break;
        case Kind::Real:
            if (auto v = Strict(text)) *static_cast<double*>(row.target) = *v;
            break;
        case Kind::Int16:
            if (auto v = StrictInt16(text)) *static_cast<std::int16_t*>(row.target) = *v;
            break;
        case Kind::Colour:
            if (auto v = StrictInt32(text)) *static_cast<std::int32_t*>(row.target) = *v;
            break;
    }
}

std::string ShowOrderText(const std::vector<std::int16_t>& order) {
    std::string text;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (i > 1) text += ',';
        text += CStr(order[i]);
    }
    return text;
}

void WriteDefaults(IniFile& ini) {
    Put(ini, kMain, "initial position", "50,50,0");
    Put(ini, kMain, "height", "10000");
    Put(ini, kMain, "width", "15000");
    Put(ini, kMain, "topbotratio", "0.7");
    for (const Toggle& t : kToggles) Put(ini, kMain, t.key, "1");
    Put(ini, kMain, "show order", DefaultShowOrderText());
    Put(ini, kMain, "primary extents", CStr(gExtentsNetwork));
    Put(ini, "PRECISION", "coords", gCoordFormat);
    Put(ini, "PRECISION", "rads", gRadFormat);
    Put(ini, "PRECISION", "grads", gGradFormat);
    Put(ini, "ARROWS", "size", "15");
    Put(ini, "ARROWS", "thick", "2");
    Put(ini, "ARROWS", "dist", "3");
    Put(ini, "TEXT", "Wheight", "0.75");
    Put(ini, "TEXT", "Pheight", "7");
    Put(ini, "TEXT", "textOpt", "1");
    Put(ini, "TEXT", "font", "Arial");
    Put(ini, "TEXT", "offsetX", "1");
    Put(ini, "TEXT", "offsetY", "1");
    Put(ini, "SELPT", "size", "5");
    Put(ini, "SELPT", "thick", "1");
    Put(ini, "SELPT", "color", "1");
    Put(ini, "LONG SECTIONS", "info prop", "0.75");
    Put(ini, "BUILDER OPTIONS", "coverWidth", "0.650");
    Put(ini, "BUILDER OPTIONS", "coverLength", "0.650");
    Put(ini, "BUILDER OPTIONS", "coverDiameter", "0.600");
    Put(ini, "BUILDER OPTIONS", "shaftDiameter", "0.900");
    Put(ini, "MATERIAL OPTIONS", "default pelf", "0.000");
}

}  // namespace

std::string DefaultShowOrderText() {
    return ShowOrderText({0, gDrawOrderText, gDrawOrderNodes, gDrawOrderPipes, gDrawOrderTrenches,
                          gDrawOrderBackground, gDrawOrderGeotags});
}

void WriteDefaultDisplaySettings(const std::string& settingsFile) {
    IniFile ini(settingsFile);
    WriteDefaults(ini);
    SaveQuietly(ini);
}

void ReadDisplaySettings(MainWindowView& window, MenuBarState& menus, const std::string& settingsFile,
                         float& ratio) {
    IniFile ini(settingsFile);
    if (!CheckFileExists(settingsFile, false)) WriteDefaults(ini);

    // A run-time error cancels only the action that raised it.
    const auto action = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError&) {
        }
    };

    std::string v = Get(ini, kMain, "initial position");
    if (Present(v)) {
        const auto f = ListFields(v, true);
        action([&] {
            const double left = Lenient(f.empty() ? std::string() : f[0]);
            const double top = f.size() >= 2 ? Lenient(f[1]) : 0;
            window.moveTo(left, top);
        });
        if (f.size() >= 3) action([&] { window.setWindowState(StateAsked(LenientWhole(f[2]))); });
    } else {
        action([&] { window.setWindowState(kWindowMaximised); });
        Put(ini, kMain, "initial position", "50,50,0");
    }

    double height = 0, width = 0;
    v = Get(ini, kMain, "height");
    if (Present(v)) {
        height = LenientWhole(v);
    } else {
        height = window.geometry().height;
        Put(ini, kMain, "height", CStr(height));
    }
    v = Get(ini, kMain, "width");
    if (Present(v)) {
        width = LenientWhole(v);
    } else {
        width = window.geometry().width;
        Put(ini, kMain, "width", CStr(width));
    }
    action([&] {
        const ScreenMetrics screen = window.screen();
        if (height >= screen.height - 500 && width >= screen.width - 500)
            window.setWindowState(kWindowMaximised);
        else
            window.resize(width, height);
    });

    v = Get(ini, kMain, "topbotratio");
    if (Present(v)) {
        // Held to its range before it is made a Single, which would not hold
        // a value beyond 3.4E+38.
        const double stored = Lenient(v);
        ratio = stored >= 1 ? 0.99f : stored <= 0 ? 0.01f : static_cast<float>(stored);
    } else {
        ratio = 0.7f;
        Put(ini, kMain, "topbotratio", "0.7");
    }

    for (const Toggle& t : kToggles) {
        v = Get(ini, kMain, t.key);
        menus.setChecked(Menu::Show, *t.item, Present(v) && LenientWhole(v) != 0);
    }

    v = Get(ini, kMain, "primary extents");
    if (Present(v)) {
        gPrimaryExtents = LenientInt16(v);
    } else {
        gPrimaryExtents = gExtentsNetwork;
        Put(ini, kMain, "primary extents", CStr(gExtentsNetwork));
    }

    for (const KeyRow& row : KeyTable()) {
        v = Get(ini, row.section, row.key);
        if (Present(v))
            TakeValue(row, v);
        else
            Put(ini, row.section, row.key, ValueText(row));
    }
    SaveQuietly(ini);
}

void SaveDisplaySettings(const MainWindowView& window, const MenuBarState& menus, const std::string& settingsFile,
                         float ratio) {
    const WindowGeometry g = window.geometry();
    std::string place;
    double width = 0, height = 0;
    if (g.state == kWindowMinimised) {
        const ScreenMetrics screen = window.screen();
        place = "10,10,0";
        width = RoundHalfEven(640 * screen.twipsPerPixelX);
        height = RoundHalfEven(480 * screen.twipsPerPixelY);
        if (!(ratio > 0)) ratio = 0.5f;
    } else {
        place = CStr(g.left) + "," + CStr(g.top) + "," + CStr(g.state);
        width = RoundHalfEven(g.width);
        height = RoundHalfEven(g.height);
    }
    IniFile ini(settingsFile);
    Put(ini, kMain, "initial position", place);
    Put(ini, kMain, "height", CStr(height));
    Put(ini, kMain, "width", CStr(width));
    Put(ini, kMain, "topbotratio", CStr(ratio));
    Put(ini, kMain, "show order", ShowOrderText(gShowOrder));
    Put(ini, kMain, "primary extents", CStr(gPrimaryExtents));
    for (const Toggle& t : kToggles) Put(ini, kMain, t.key, menus.checked(Menu::Show, *t.item) ? "1" : "0");
    for (const KeyRow& row : SaveKeyTable()) Put(ini, row.section, row.key, ValueText(row));
    // The choices of this run are lost when the file cannot be written: the
    // user is told.
    SaveSettingsFile(ini);
}

}  // namespace fluvanta
