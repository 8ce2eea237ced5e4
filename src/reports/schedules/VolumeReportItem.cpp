#include "reports/schedules/VolumeReportItem.h"

#include <cmath>

#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

template <class T>
const T* KeyedList<T>::find(const std::string& key) const {
    for (const auto& e : entries_)
        if (EqualsNoCase(e.first, key)) return &e.second;
    return nullptr;
}

template <class T>
bool KeyedList<T>::add(const std::string& key, T value) {
    if (has(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
}

template <class T>
bool KeyedList<T>::remove(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (EqualsNoCase(it->first, key)) {
            entries_.erase(it);
            return true;
        }
    return false;
}

template class KeyedList<std::int16_t>;
template class KeyedList<std::string>;
template class KeyedList<double>;

std::string NumberKey(double value) { return CStr(value); }

void reportItem::initialise() {
    Secondary.emplace();
    Tertiary.emplace();
    dataHeadings.emplace();
    itemsToAdd.emplace();
    itemsToSubtract.emplace();
    IncludeDepths.emplace();
    initialised_ = true;
    if (ExcelColumn == 0) ExcelColumn = 1;
    if (ExcelRow == 0) ExcelRow = 1;
}

void reportItem::tearDown() {
    if (!initialised_) return;
    Secondary.reset();
    Tertiary.reset();
    dataHeadings.reset();
    IncludeDepths.reset();
    initialised_ = false;
}

bool reportItem::IsSurfaceInSeconday(std::int16_t s) const { return Secondary && Secondary->has(CStr(s)); }
bool reportItem::IsSurfaceInTertiary(std::int16_t s) const { return Tertiary && Tertiary->has(CStr(s)); }

void reportItem::AddSecondary(std::int16_t cat) {
    ensureInitialised();
    Secondary->add(CStr(cat), cat);
}
void reportItem::AddTertiary(std::int16_t cat) {
    ensureInitialised();
    Tertiary->add(CStr(cat), cat);
}
void reportItem::AddHeading(const std::string& h) {
    ensureInitialised();
    dataHeadings->add(h, h);
}
void reportItem::AddItemsToAdd(const std::string& item) {
    ensureInitialised();
    if (!itemsToAdd) itemsToAdd.emplace();
    itemsToAdd->add(item, item);
}
void reportItem::AddItemsToSubtract(const std::string& item) {
    ensureInitialised();
    if (!itemsToSubtract) itemsToSubtract.emplace();
    itemsToSubtract->add(item, item);
}
void reportItem::AddDepth(double d) {
    ensureInitialised();
    IncludeDepths->add(NumberKey(d), d);
}

void reportItem::RemoveSecondary(std::int16_t cat) {
    if (initialised_) Secondary->remove(CStr(cat));
}
void reportItem::RemoveTertiary(std::int16_t cat) {
    if (initialised_) Tertiary->remove(CStr(cat));
}
void reportItem::RemoveHeading(const std::string& h) {
    if (initialised_) dataHeadings->remove(h);
}
void reportItem::RemoveDepth(double d) {
    if (initialised_) IncludeDepths->remove(NumberKey(d));
}

std::int32_t reportItem::MassHaulColour() {
    if (massHaulColour_ == 0) massHaulColour_ = 16777215;
    return massHaulColour_;
}

double reportItem::Multiplyer() {
    if (multiplier_ == 0) multiplier_ = 1;
    return multiplier_;
}

bool reportItem::CutVolume() const { return dataHeadings && dataHeadings->has("Cut m\xB3"); }
bool reportItem::FillVolume() const { return dataHeadings && dataHeadings->has("Fill m\xB3"); }
bool reportItem::CutArea() const {
    return dataHeadings && (dataHeadings->has("Cut plan Area m\xB2") || dataHeadings->has("Cut surface Area m\xB2"));
}
bool reportItem::FillArea() const {
    return dataHeadings && (dataHeadings->has("Fill plan Area m\xB2") || dataHeadings->has("Fill surface Area m\xB2"));
}

reportItem reportItem::ClassConstructor() {
    reportItem ri;
    ri.initialise();
    if (Secondary)
        for (const auto& e : Secondary->entries()) ri.AddSecondary(e.second);
    if (Tertiary)
        for (const auto& e : Tertiary->entries()) ri.AddTertiary(e.second);
    if (dataHeadings)
        for (const auto& e : dataHeadings->entries()) ri.AddHeading(e.second);
    ri.ItemDerived = ItemDerived;
    if (itemsToAdd)
        for (const auto& e : itemsToAdd->entries()) ri.AddItemsToAdd(e.second);
    if (itemsToSubtract)
        for (const auto& e : itemsToSubtract->entries()) ri.AddItemsToSubtract(e.second);
    if (IncludeDepths)
        for (const auto& e : IncludeDepths->entries()) ri.AddDepth(e.second);
    ri.Name = Name;
    ri.itemType = itemType;
    ri.ExcelColumn = ExcelColumn;
    ri.primaryGroup = primaryGroup;
    ri.secondaryGroup = secondaryGroup;
    ri.setMassHaulColour(MassHaulColour());
    ri.ExcelRow = ExcelRow;
    ri.mapExcel = mapExcel;
    ri.setMultiplyer(Multiplyer());
    ri.FactorMethod = FactorMethod;
    return ri;
}

std::string reportItem::WriteDataToFile() {
    if (!Secondary || !Tertiary || !dataHeadings || !itemsToAdd || !itemsToSubtract || !IncludeDepths)
        raiseError(91, "WriteDataToFile");
    std::string out;
    const auto line = [&](const std::string& text) { out += text + "\r\n"; };
    line("{");
    line("item name=" + Name);
    line("item is=" + CStr(itemType));
    line("primary group=" + primaryGroup);
    line("secondary group=" + secondaryGroup);
    line("mass haul colour=" + CStr(MassHaulColour()));
    line("multiply=" + CStr(Multiplyer()));
    line("multiply method=" + CStr(FactorMethod));
    line(std::string("exclude from mass haul=") + (ExcludeFromMassHaul ? "1" : "0"));
    line(std::string("excel map=") + (mapExcel ? "1" : "0"));
    line("excel column=" + CStr(ExcelColumn));
    line("excel row=" + CStr(ExcelRow));
    line("decimal places=" + CStr(decimalPlaces));
    line("secondary items:");
    for (const auto& e : Secondary->entries()) line(CStr(e.second));
    line("tertiary items:");
    for (const auto& e : Tertiary->entries()) line(CStr(e.second));
    line("headings:");
    for (const auto& e : dataHeadings->entries()) line(e.second);
    line(std::string("item derived=") + (ItemDerived ? "1" : "0"));
    line("add:");
    for (const auto& e : itemsToAdd->entries()) line(e.second);
    line("subtract:");
    for (const auto& e : itemsToSubtract->entries()) line(e.second);
    line("depths");
    for (const auto& e : IncludeDepths->entries()) line(NumberKey(e.second));
    line("}");
    return out;
}

void BenchVolumeSettings::initialise(const std::string& folder) {
    const std::string file = folder + "Zentora.ini";
    const auto read = [&](const char* key) {
        const std::string v = ReadIniString("bench settings", key, file, kAbsent, kIniSize);
        return IsAbsent(v) ? std::string() : v;
    };
    const std::string slope = read("slope");
    MinimumSlope = slope.empty() ? 2 : Val(slope);
    Direction = Val(read("direction")) != 0 ? 1 : 0;
    const std::string distance = read("distance");
    Distance = distance.empty() ? 1 : Val(distance);
    const std::string surfaces = read("surfaces");
    if (surfaces.empty()) return;
    for (const auto& entry : SplitFieldsList(surfaces, ",", false, false)) {
        if (!IsNumeric(entry)) continue;
        // The entry as written must lie in 0 to 255; it is rounded after
        // (half to even), so 255.2 is no surface, not surface 255.
        const double v = Val(entry);
        if (v < 0 || v > 255) continue;
        bench_[static_cast<std::size_t>(std::nearbyint(v))] = true;
    }
}

bool BenchVolumeSettings::BenchSurface(std::int16_t s) const {
    return s >= 0 && s < 256 && bench_[static_cast<std::size_t>(s)];
}

}  // namespace fluvanta::reports
