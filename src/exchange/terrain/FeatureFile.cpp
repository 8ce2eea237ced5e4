#include "exchange/terrain/FeatureFile.h"

#include "platform/runtime/Format.h"

namespace fluvanta::exchange {

namespace {
constexpr const char* kPointsHeader =
    "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,Thickness,"
    "Text Position,Annotation Text,Layer,Decimal Places,Font,Code Plane,Height,Texture,Style,Manhole";
constexpr const char* kBreaklinesHeader =
    "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,Smoothing,"
    "Breakline,Parallel,Thickness,Text Position,Annotation Text,Layer,Decimal Places,Font,Block,Scale To Next,"
    "Annotate 1st Only,Code Plane,Height,Pipe,Column Text";
constexpr const char* kLinesHeader =
    "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,Smoothing,"
    "Parallel,Thickness,Text Position,Annotation Text,Layer,Decimal Places,Font,Block,Scale To Next,"
    "Annotate 1st Only,Code Plane,Height,Texture,Pipe,Column Text";
}  // namespace

std::string FeatureDefinitionLine(const FeatureCodeEntry& e, bool breakline) {
    std::string s = e.Code + "=" + e.CodeReference + "," + CStr(e.Colour);
    s += breakline ? ", 0, -1, , 0, 0, 0, 0, 0, 0, 0, 1, 0," : ", 0, -1, , 0, 0, 0, 0, 0, 0, 0, 0,";
    s += CStr(e.Thickness);
    s += ", 0, \"\",";
    s += e.Layer;
    s += ", 0, , 0, 0, 0, 0, 0, , , 0,";
    return s;
}

std::string FeatureFileText() {
    const FeatureCodeList* lists[] = {&gNodeCodes, &gPipeCodes, &gTrenchCodes, &gArrowCodes};
    std::string s = "[Points Header]\r\n";
    s += std::string(kPointsHeader) + "\r\n[Points]\r\n\r\n[Breaklines Header]\r\n";
    s += std::string(kBreaklinesHeader) + "\r\n[Break Lines]\r\n";
    for (const auto* list : lists)
        for (const auto& e : *list)
            if (e.Breakline) s += FeatureDefinitionLine(e, true) + "\r\n";
    s += "\r\n[Lines Header]\r\n";
    s += std::string(kLinesHeader) + "\r\n[Lines]\r\n";
    for (const auto* list : lists)
        for (const auto& e : *list)
            if (!e.Breakline) s += FeatureDefinitionLine(e, false) + "\r\n";
    s += "\r\n";
    return s;
}

}  // namespace fluvanta::exchange
