#include "ground/cad/CadLayerData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <pugixml.hpp>

#include "ground/cad/CadKeys.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

void StartCadLayerDictionary() { gCadLayerDictionary.emplace(); }

const Kyr_Layers* Return_Layer_Details(std::string_view layerKey) {
    if (!gCadLayerDictionary) return nullptr;
    return gCadLayerDictionary->Find(GenerateLayerKey(layerKey));
}

void CAD_Layer_Data::Add_Entity(std::string p_Handle, std::string p_KeyType, std::string p_Linetype,
                                std::string p_LayerName, std::int32_t p_Colour,
                                std::int16_t p_LineWidth, std::int16_t p_Break, double p_Min_X,
                                double p_Min_Y, double p_Max_X, double p_Max_Y, bool p_HasExtents) {
    Handle = std::move(p_Handle);
    KeyType = std::move(p_KeyType);
    LineType = std::move(p_Linetype);
    LayerName = std::move(p_LayerName);
    LayerKey = GenerateLayerKey(LayerName);
    Colour = p_Colour;
    LineWidth = p_LineWidth;
    Break = p_Break;
    minx = p_Min_X;
    miny = p_Min_Y;
    maxx = p_Max_X;
    maxy = p_Max_Y;
    HasExtents = p_HasExtents;
}

void DWG_LineTypes::Add_Linetype(std::string Name, std::string Descript, std::string data) {
    name_ = std::move(Name);
    description_ = std::move(Descript);
    data_ = std::move(data);
    AddCadLinestyle();
}

void DWG_LineTypes::AddCadLinestyle() {
    converted_ = false;
    // Shape-based patterns cannot be drawn as dashes.
    if (data_.find(".shx") != std::string::npos) return;
    std::vector<std::string> fields = Split(data_, ",");
    long last = static_cast<long>(fields.size()) - 1;
    if (data_.empty()) {
        data_ += ",0";
        fields = Split(data_, ",");
    } else if (last == 0) {
        data_ += ",1";
        fields = Split(data_, ",");
    }
    last = static_cast<long>(fields.size()) - 1;
    if (last <= 0) return;
    if (Trim(name_).empty()) return;
    converted_ = StoreLine(fields);
}

bool DWG_LineTypes::StoreLine(const std::vector<std::string>& fields) {
    // Field 0 is the alignment letter and is never read.
    // A number Val cannot read, or one beyond a float, leaves the line type
    // unconverted (drawn as a plain line) rather than failing the whole read.
    bool readable = true;
    auto value = [&](std::size_t i) {
        double v = 0;
        try {
            v = Val(fields[i]);
        } catch (const RuntimeError&) {
            readable = false;
        }
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) readable = false;
        return readable ? static_cast<float>(v) : 0.0f;
    };
    std::vector<CadSegmentRow> rows;
    if (fields.size() == 2) {
        rows.push_back({0.0f, 0.0f, 0.0f, 0.0f});
        rows.push_back({value(1), 0.0f, 0.0f, 0.0f});
    } else {
        float previousEnd = 0.0f;
        float gap = 0.0f;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            float v = value(i);
            if (v >= 0.0f) {
                float start = previousEnd + gap;
                float end = start + (v == 0.0f ? 0.01f : v);
                rows.push_back({start, 0.0f, end, 0.0f});
                previousEnd = end;
                gap = 0.0f;
            } else {
                gap += std::fabs(v);
            }
        }
        // A trailing gap is carried into the pattern's length by a closing tick.
        if (gap > 0.0f) {
            float start = previousEnd + gap;
            rows.push_back({start, 0.0f, start + 0.01f, 0.0f});
        }
    }
    if (!readable || rows.empty() || rows.size() > static_cast<std::size_t>(INT16_MAX)) return false;
    segments_ = std::move(rows);
    patternTitle_ = "-" + name_ + "," + description_;
    return true;
}

bool DWG_LineTypes::Return_Converted_Line(std::string& OriginalName, std::vector<CadSegmentRow>& FeatStart,
                                          std::int16_t& featCount) const {
    if (!converted_) return false;
    OriginalName = patternTitle_;
    FeatStart = segments_;
    featCount = static_cast<std::int16_t>(segments_.size());
    return true;
}

void DWG_LineTypes::writeLine(pugi::xml_node& parent) const {
    pugi::xml_node e = parent.append_child("CadLineType");
    // The document is UTF-8; our texts are Windows-1252.
    e.append_attribute("Name") = AnsiToUtf8(name_).c_str();
    e.append_attribute("Description") = AnsiToUtf8(description_).c_str();
    e.append_attribute("Data") = AnsiToUtf8(data_).c_str();
}

}  // namespace fluvanta
