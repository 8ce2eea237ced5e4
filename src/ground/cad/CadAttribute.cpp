#include "ground/cad/CadAttribute.h"

#include "ground/cad/CadKeys.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

void DWG_Attributes::InsertionPoint(std::span<const double> IPnt) {
    if (IPnt.size() < 3) raiseError(err::SubscriptOutOfRange);
    for (int i = 0; i < 3; ++i) ip_[i] = IPnt[static_cast<std::size_t>(i)];
}

double DWG_Attributes::Ip(std::int16_t index) const {
    if (index < 0 || index > 2) return 0.0;
    return ip_[index];
}

void DWG_Attributes::Ip(std::int16_t index, double value) {
    if (index < 0 || index > 2) return;
    ip_[index] = value;
}

void DWG_Attributes::Layer(std::string name) {
    p_Layer = std::move(name);
    LayerKey = GenerateLayerKey(p_Layer);
}

bool DWG_Attributes::IsAttribute_SpotHight(double& retVal, bool CheckLimits, double MinVal,
                                           double MaxVal) const {
    if (!IsNumeric(Text)) return false;
    retVal = Val(Text);
    if (!CheckLimits) return true;
    return MinVal <= retVal && retVal <= MaxVal;
}

}  // namespace fluvanta
