#include "ground/models/ModelStyles.h"

#include <algorithm>
#include <vector>

#include "common/settings/DisplaySettings.h"
#include "common/settings/SettingValues.h"
#include "common/IniSettings.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelLayers.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace settings;

namespace {
constexpr std::int32_t kGrey = 8421504;  // RGB(128, 128, 128)

template <std::size_t N>
void ReadStyleLayers(const std::string& kyrIni, const char* key, const char* defaultName, bool keepEmpty,
                     std::array<std::int16_t, N>& target) {
    const std::string value = ReadIniString("Edit Obs", key, kyrIni);
    std::vector<std::string> fields;
    if (PresentTrimmed(value)) fields = ListFields(value, keepEmpty);
    for (std::size_t i = 0; i < N; ++i) target[i] = ground::LayerIndexOf(i < fields.size() ? fields[i] : defaultName);
}
}  // namespace

void AllocateStyleTables() { gSectionModelIndex = -1; }

void ReadModelDisplayColours(const std::string& kyrIni, Canvas* planPicture) {
    std::int32_t colour1 = 128;  // RGB(128, 0, 0)
    const std::string colours = ReadIniString("Edit Obs", "display colours", kyrIni);
    if (PresentTrimmed(colours)) {
        const auto f = ListFields(colours, true);
        if (!f.empty()) colour1 = LenientInt32(f[0]);
        if (f.size() >= 6 && planPicture) planPicture->setBackColor(LenientInt32(f[5]));
        if (f.size() >= 9) gSectionModelColour = LenientInt32(f[8]);
    }
    using ground::PointStyle;
    auto& styles = ground::gPointStyles;
    styles = {PointStyle{0.1f, colour1, 0}, PointStyle{0.1f, colour1, 5}, PointStyle{0.1f, kGrey, 7},
                    PointStyle{0.1f, 255, 5}, PointStyle{0.1f, 0, 0}};
    ground::gPointStyleSizes = {0.2f, 1.0f, 0.7f, 0.3f, 1.0f};
    const std::string given = ReadIniString("Edit Obs", "point styles", kyrIni);
    if (!PresentTrimmed(given)) return;
    const auto f = ListFields(given, true);
    for (std::size_t s = 0; s < 5; ++s) {
        const std::size_t at = 4 * s;  // 0-based index of the style's first field
        if (f.size() > at) styles[s].colour = LenientInt32(f[at]);
        if (f.size() > at + 1) styles[s].shape = LenientInt16(f[at + 1]);
        // A size beyond a Single's range leaves the default.
        if (f.size() > at + 2)
            if (const auto size = LenientSingle(f[at + 2])) styles[s].penSize = *size;
        if (f.size() > at + 3)
            if (const auto factor = LenientSingle(f[at + 3])) ground::gPointStyleSizes[s] = *factor;
    }
}

void ReadShowOrder(const std::string& fluvantaIni) {
    std::vector<std::string> fields;
    const std::string value = ReadIniString("FLUVANTA", "show order", fluvantaIni);
    if (PresentTrimmed(value)) fields = ListFields(value, false);
    std::vector<std::int16_t> order(7, 0);
    bool good = fields.size() == 6;
    for (std::size_t i = 0; good && i < 6; ++i) {
        const auto code = StrictInt16(fields[i]);
        if (code)
            order[i + 1] = *code;
        else
            good = false;  // a code that is no whole number: the default order
    }
    // The order names each of the six layers once (codes 1 to 6): one that
    // names a layer twice, or one there is not, would leave layers undrawn
    // and the plan without its network, and the order dialog could not list
    // them to put them back.
    if (good) {
        std::vector<std::int16_t> codes(order.begin() + 1, order.end());
        std::sort(codes.begin(), codes.end());
        good = codes == std::vector<std::int16_t>{1, 2, 3, 4, 5, 6};
    }
    if (!good) {
        const auto defaults = ListFields(DefaultShowOrderText(), false);
        for (std::size_t i = 0; i < 6 && i < defaults.size(); ++i) order[i + 1] = LenientInt16(defaults[i]);
    }
    gShowOrder = std::move(order);
}

void ReadStringLayers(const std::string& kyrIni) {
    ReadStyleLayers(kyrIni, "string layers", "Roads", false, ground::gStringStyleLayers);
}

void ReadTriangleLayers(const std::string& kyrIni) {
    ReadStyleLayers(kyrIni, "triangle layers", "Model", true, ground::gTriangleStyleLayers);
}

void ResetModelStyles() {
    ground::ResetPointStyles();
    gSectionModelColour = 0;
    gSectionModelIndex = -1;
}

}  // namespace fluvanta
