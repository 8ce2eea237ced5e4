#include "network/library/DefinitionRecords.h"

#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"

#include <charconv>
#include <cmath>

namespace fluvanta {
double ManholeDetails::CalcBuildHeight() const {
    double sum = std::fabs(bld_baseDepth) + bld_baseFirstRing + std::fabs(bld_taperDepth) +
                 std::fabs(bld_slabDepth) + std::fabs(bld_coverDepth);
    if (bld_makeup > 0) sum += bld_makeup;
    // Rings count height x number; an item of one field names no count and
    // adds nothing.
    for (const std::string* rings : {&bld_chamberString, &bld_landString, &bld_shaftString})
        ForEachBarPair(*rings, [&](std::string_view height, std::string_view count) {
            sum += LeadingNumber(height) * LeadingNumber(count);
        });
    ForEachBarPair(bld_othersString, [&](std::string_view, std::string_view height) { sum += LeadingNumber(height); });
    return sum;
}

std::string_view BuildBoxItem::itemLayer() const {
    switch (itemType) {
        case 0: return "unknown";
        case 1: return "cover";
        case 2: return "brick";
        case 3: return "coverslab";
        case 4: return "shaftring";
        case 5: return "reducerslab";
        case 6: return "chamberring";
        case 7: return "landingslab";
        case 8: return "dai";
        case 10: return "dbi";
        case 11: return "base";
        default: return {};
    }
}

void CopyPipeDetails(const PipeDetails* source, std::shared_ptr<PipeDetails>& target) {
    if (!source) return;
    if (!target) target = std::make_shared<PipeDetails>();
    PipeDetails& t = *target;
    t.ID = source->ID;
    t.pBedDepth = source->pBedDepth;
    t.pBedType = source->pBedType;
    t.pCADlayer = source->pCADlayer;
    t.pClassType = source->pClassType;
    t.pColor = source->pColor;
    t.pDeepDepth = source->pDeepDepth;
    t.pDepthSurround = source->pDepthSurround;
    t.pFeature = source->pFeature;
    t.pInternalDia = source->pInternalDia;
    t.pRadius = source->pRadius;
    t.pRoughCoeff = source->pRoughCoeff;
    t.pShallowDepth = source->pShallowDepth;
    t.pWallWidth = source->pWallWidth;
    t.pDepthAboveBedtop = source->pDepthAboveBedtop;
}

}  // namespace fluvanta
