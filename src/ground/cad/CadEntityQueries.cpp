// Queries of an entity record: nearest vertex, spot-height text, line type.
#include "ground/cad/CadEntity.h"

#include "common/geometry/PlaneGeometry.h"
#include "ground/cad/CadImportLayers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
// A vertex search stops once the best distance is this small.
constexpr double kCloseEnough = 0.0005;
}  // namespace

bool Mod_DWG::findNearestDXFPoint(double X, double Y, bool p_Show_Points, bool p_Show_Lines, bool p_Show_Text,
                                  bool p_Show_Blocks, bool IgnoreNulls, double& NearestDist,
                                  std::int32_t& PointNum) const {
    std::int32_t found = 0;
    if (KeyType == "POINT" || KeyType == "CIRCLE" || KeyType == "INSERT") {
        bool searched = KeyType == "INSERT" ? p_Show_Blocks : p_Show_Points;
        if (searched) {
            double d = Distance(X, Y, p_X1, p_Y1);
            if (d <= NearestDist && !(IgnoreNulls && p_Z1 == kCadMissingLevel)) {
                found = 1;
                NearestDist = d;
            }
        }
    } else if (KeyType == "POLYLINE" || KeyType == "ARC" || KeyType == "ELLIPSE" || KeyType == "SPLINE" ||
               KeyType == "TEXT" || KeyType == "LINE") {
        bool searched = KeyType == "TEXT" ? p_Show_Text : p_Show_Lines;
        if (searched) {
            std::int32_t last = std::min<std::int32_t>(NoPoints, static_cast<std::int32_t>(x_.size()) - 1);
            last = std::min<std::int32_t>(last, static_cast<std::int32_t>(std::min(y_.size(), z_.size())) - 1);
            for (std::int32_t i = 1; NearestDist > kCloseEnough && i <= last; ++i) {
                double d = Distance(X, Y, x_[static_cast<std::size_t>(i)], y_[static_cast<std::size_t>(i)]);
                if (d <= NearestDist && !(IgnoreNulls && z_[static_cast<std::size_t>(i)] == kCadMissingLevel)) {
                    found = i;
                    NearestDist = d;
                }
            }
        }
    }
    PointNum = found >= 1 ? found : 0;
    return found >= 1;
}

bool Mod_DWG::IsText_SportHight(std::int32_t Index, double& retVal, bool CheckLimits, double MinVal,
                                double MaxVal) const {
    if (KeyType == "TEXT" || KeyType == "MTEXT") {
        retVal = Val(Text(Index));
    } else if (KeyType == "ATTDEF" && p_AttribType != "Elevation") {
        const std::string& t = Text(Index);
        if (const auto v = TryParseNumber(t)) retVal = *v;
    }
    if (!CheckLimits) return true;
    return MinVal <= retVal && retVal <= MaxVal;
}

std::string Mod_DWG::Return_EntityLinetype(const std::vector<CadLayerRecord>& layerRecords) const {
    std::string lower = LCase(p_Linetype);
    if (lower == "bylayer" || lower == "byblock") {
        if (p_LayerNo < 0 || static_cast<std::size_t>(p_LayerNo) >= layerRecords.size())
            raiseError(err::SubscriptOutOfRange);
        return layerRecords[static_cast<std::size_t>(p_LayerNo)].lineType;
    }
    return p_Linetype;
}

}  // namespace fluvanta
