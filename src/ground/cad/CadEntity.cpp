#include "ground/cad/CadEntity.h"

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

namespace {
template <class T>
const T& At(const std::vector<T>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) raiseError(err::SubscriptOutOfRange);
    return list[static_cast<std::size_t>(i)];
}
}  // namespace

Mod_DWG::Mod_DWG() : x_(1, 0.0), y_(1, 0.0), z_(1, 0.0), text_(1) {}

double Mod_DWG::X_Data(std::int32_t i) const { return At(x_, i); }
double Mod_DWG::Y_Data(std::int32_t i) const { return At(y_, i); }
double Mod_DWG::Z_Data(std::int32_t i) const { return level(At(z_, i)); }
const std::string& Mod_DWG::Text(std::int32_t i) const { return At(text_, i); }

void Mod_DWG::appendTextLine(const std::string& t, double x, double y, double z) {
    ++NoPoints;
    if (XUpper() < NoPoints) {
        std::size_t size = static_cast<std::size_t>(NoPoints) + 6;
        x_.resize(size, 0.0);
        y_.resize(size, 0.0);
        z_.resize(size, 0.0);
        text_.resize(size);
    }
    if (static_cast<std::int32_t>(text_.size()) <= NoPoints) text_.resize(x_.size());
    std::size_t i = static_cast<std::size_t>(NoPoints);
    x_[i] = x;
    y_[i] = y;
    z_[i] = z;
    text_[i] = t;
}

}  // namespace fluvanta
