#include "ground/features/FeatureFiles.h"

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureLookup.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelLayers.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

using Steps = ErrorSteps;

double number(std::string_view field) { return ValOfText(field); }
std::int16_t integer(std::string_view field) { return CInt(number(field)); }
std::int32_t longValue(std::string_view field) { return CLng(number(field)); }
float single(std::string_view field) { return CSng(number(field)); }

// Room for definition n of a table (grown to n + 100; 16-bit counts).
template <class Def>
void roomFor(std::vector<Def>& defs, std::int32_t n) {
    if (n > 32767) raiseError(err::Overflow);
    if (static_cast<std::size_t>(n) >= defs.size()) defs.resize(static_cast<std::size_t>(n) + 101);
}

std::size_t extraIndex = 0;  // next free entry of gFeatureExtraTable while a file is read

void storeAnnotation(const std::string& text, std::int16_t textPosition, std::int16_t& annotationIndex) {
    if (extraIndex >= gFeatureExtraTable.size()) gFeatureExtraTable.resize(extraIndex + 11);
    gFeatureExtraTable[extraIndex] = text;
    if (textPosition > 0) annotationIndex = static_cast<std::int16_t>(extraIndex);
    ++extraIndex;
}

// The positions of the fields from 11 on, by section (-1: none).
struct Columns {
    int smoothing, breakline, parallel, thickness, textPosition, annotation, layer, decimals, font, extra1, height,
        texture, extra2, extra3, manhole, block, scaleToNext, annotateFirst, pipe, columnText;
};
constexpr Columns kPointColumns{-1, -1, -1, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, -1, -1, -1, -1, 24};
constexpr Columns kLineColumns{11, -1, 12, 13, 14, 15, 16, 17, 18, -1, 23, 24, -1, -1, -1, 19, 20, 21, 25, 26};
constexpr Columns kBreakColumns{11, 12, 13, 14, 15, 16, 17, 18, 19, -1, 24, 25, -1, -1, -1, 20, 21, 22, 26, 27};

// Every field a [Points], [Lines] or [Break Lines] value can give, with
// the defaults of a field that is absent.
struct DefinitionFields {
    std::string codeReference;
    std::int32_t colour = 0;
    std::int16_t pen = 1;
    bool use = false;
    std::int16_t defAnnotation = 0;
    float textSize = 0, textX = 0, textY = 0, sizeX = 0, sizeY = 0;
    std::int16_t smoothing = 0, breakline = 0, parallel = 0;
    float thickness = 0.2f;
    std::int16_t textPosition = 0, annotationIndex = 0, decimals = 0;
    std::string font, texture, manhole, pipe;
    std::int16_t extra1 = 0, extra3 = 0;
    std::int32_t extra2 = 0;
    float height = 0;
    bool block = false, scaleToNext1 = false, scaleToNext2 = false, annotateFirst = false, columnText = false;
    std::int16_t layerIndex = 0;
};

// Reads one entry's value into `f`; false when the user left.
bool readFields(Steps& step, const std::string& key, const std::string& rawValue, const Columns& col,
                std::int16_t defaultDecimals, DefinitionFields& f) {
    std::string value;
    value.reserve(rawValue.size());
    for (char ch : rawValue)
        if (ch != '"') value += ch;
    const std::vector<std::string> v = Split(value, ",");
    const int n = static_cast<int>(v.size());
    const auto has = [&](int i) { return i >= 0 && i < n; };
    f.textSize = static_cast<float>(gTextHeightWorld);
    f.decimals = defaultDecimals;
    if (n >= 11) {
        f.codeReference = v[0];
        if (!step([&] { f.colour = longValue(v[1]); })) return false;
        if (!step([&] { f.pen = integer(v[2]); })) return false;
        if (!step([&] { f.use = integer(v[3]) != 0; })) return false;
        if (!step([&] { f.defAnnotation = integer(v[5]); })) return false;
        if (!step([&] { f.textSize = single(v[6]); })) return false;
        if (!step([&] { f.textX = single(v[7]); })) return false;
        if (!step([&] { f.textY = single(v[8]); })) return false;
        if (!step([&] { f.sizeX = single(v[9]); })) return false;
        if (!step([&] { f.sizeY = single(v[10]); })) return false;
    }
    const auto take = [&](int i, auto&& body) { return !has(i) || step([&] { body(v[static_cast<std::size_t>(i)]); }); };
    bool ok = take(col.smoothing, [&](const std::string& s) { f.smoothing = integer(s); }) &&
              take(col.breakline,
                   [&](const std::string& s) {
                       f.breakline = integer(s);
                       if (f.breakline < 0 || f.breakline > 4) f.breakline = 0;
                   }) &&
              take(col.parallel, [&](const std::string& s) { f.parallel = integer(s); }) &&
              take(col.thickness, [&](const std::string& s) { f.thickness = single(s); }) &&
              take(col.textPosition, [&](const std::string& s) { f.textPosition = integer(s); });
    if (!ok) return false;
    std::string annotation;
    if (f.textPosition != 0 && has(col.annotation)) annotation = v[static_cast<std::size_t>(col.annotation)];
    if (annotation.empty()) f.textPosition = 0;
    else if (!step([&] { storeAnnotation(annotation, f.textPosition, f.annotationIndex); })) return false;
    std::string layer;
    if (has(col.layer)) layer = v[static_cast<std::size_t>(col.layer)];
    if (!step([&] { f.layerIndex = FeatureLayerIndex(layer.empty() ? DefaultFeatureLayer(key) : layer); }))
        return false;
    ok = take(col.decimals,
              [&](const std::string& s) {
                  if (!Trim(s).empty()) f.decimals = integer(s);
              }) &&
         take(col.font, [&](const std::string& s) { f.font = s; }) &&
         take(col.extra1, [&](const std::string& s) { f.extra1 = integer(s); }) &&
         take(col.height, [&](const std::string& s) { f.height = single(s); }) &&
         take(col.texture, [&](const std::string& s) { f.texture = s; }) &&
         take(col.extra2, [&](const std::string& s) { f.extra2 = longValue(s); }) &&
         take(col.extra3, [&](const std::string& s) { f.extra3 = integer(s); }) &&
         take(col.manhole, [&](const std::string& s) { f.manhole = s; }) &&
         take(col.block, [&](const std::string& s) { f.block = number(s) != 0; }) &&
         take(col.scaleToNext,
              [&](const std::string& s) {
                  const double x = number(s);
                  f.scaleToNext1 = x > 0;
                  f.scaleToNext2 = x > 1;
              }) &&
         take(col.annotateFirst, [&](const std::string& s) { f.annotateFirst = number(s) != 0; }) &&
         take(col.pipe, [&](const std::string& s) { f.pipe = s; }) &&
         take(col.columnText, [&](const std::string& s) { f.columnText = number(s) != 0; });
    return ok;
}

template <class Def>
void fillCommon(Def& d, const FeatureKey& k, const DefinitionFields& f) {
    d.code = FixedText32(k.code);
    d.codeReference = FixedText32(f.codeReference);
    d.colour = f.colour;
    d.layerIndex = f.layerIndex;
    d.pen = f.pen;
    d.use = f.use;
    d.defAnnotation = f.defAnnotation;
    d.sizeX = f.sizeX;
    d.sizeY = f.sizeY;
    d.height = f.height;
    d.textSize = f.textSize;
    d.textX = f.textX;
    d.textY = f.textY;
    d.thickness = f.thickness;
    d.annotationIndex = f.annotationIndex;
    d.textPosition = f.textPosition;
    d.decimalPlaces = f.decimals;
    d.font = f.font;
    d.texture = f.texture;
    d.columnText = f.columnText;
}

// The classic 16-colour palette of the DOS files.
std::int32_t paletteColour(std::int16_t n) {
    static constexpr std::array<std::array<int, 3>, 16> kPalette{{{0, 0, 0},
                                                                  {0, 0, 128},
                                                                  {0, 128, 0},
                                                                  {0, 128, 128},
                                                                  {128, 0, 0},
                                                                  {128, 0, 128},
                                                                  {128, 128, 0},
                                                                  {192, 192, 192},
                                                                  {128, 128, 128},
                                                                  {0, 0, 255},
                                                                  {0, 255, 0},
                                                                  {0, 255, 255},
                                                                  {255, 0, 0},
                                                                  {255, 0, 255},
                                                                  {255, 255, 0},
                                                                  {255, 255, 255}}};
    if (n < 0 || n > 15) raiseError(err::SubscriptOutOfRange);
    const auto& c = kPalette[static_cast<std::size_t>(n)];
    return c[0] + c[1] * 256 + c[2] * 65536;
}

std::string unquoted(const std::string& s) {
    if (s.size() > 1 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The companion of a DOS list file: its extension replaced by MOR.
std::string companionOf(const std::string& listFile) {
    const std::size_t slash = listFile.find_last_of("/\\");
    const std::size_t dot = listFile.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return listFile + ".MOR";
    return listFile.substr(0, dot + 1) + "MOR";
}

// A companion value's fields 1..count. A field is there when the value
// reaches it, empty or not: an empty field reads as 0 like any text that
// holds no number (so ",,3" sets the layer and annotation fields to 0 and 3,
// while a colour of 0 still keeps the palette colour).
struct CompanionFields {
    std::vector<std::string> f;
    int count = 0;
    bool has(int i) const { return i >= 1 && i <= count; }
    const std::string& at(int i) const { return f[static_cast<std::size_t>(i)]; }
};

bool readCompanion(const std::string& companion, const char* section, const std::string& code, CompanionFields& out) {
    out.count = 0;
    if (companion.empty() || code.empty()) return false;
    const std::string value = ReadIniString(section, code, companion, kAbsent, kIniSize);
    if (IsAbsent(value)) return false;
    SplitFields(value, ",", true, false, out.f, out.count);
    return out.count > 0;
}

}  // namespace

FeatureKey ParseFeatureKey(std::string_view key) {
    FeatureKey k;
    const std::size_t L = key.size();
    const auto trailing = [&](char w) {
        std::size_t i = L;  // 1-based position of the last character that is not w
        while (i >= 2 && key[i - 1] == w) --i;
        return i;
    };
    std::size_t i = L >= 2 ? trailing('#') : L;
    if (i < L) {
        k.code = std::string(key.substr(0, i));
        k.hashDigits = static_cast<std::int32_t>(L - i);
    } else if ((i = L >= 2 ? trailing('?') : L) < L) {
        k.code = std::string(key.substr(0, i));
        k.queryChars = static_cast<std::int32_t>(L - i);
    } else {
        const std::size_t p = key.find('*');
        if (p != std::string_view::npos && p >= 1) {
            k.code = std::string(key.substr(0, p));
            k.queryChars = -1;
        } else {
            k.code = std::string(key);
        }
    }
    return k;
}

void StartFeatureDefinitionTables() {
    gPointFeatureDefs.assign(101, PointFeatureDef{});
    gLineFeatureDefs.assign(101, LineFeatureDef{});
    gFeatureExtraTable.assign(11, std::string());
}

void ReadFeaturesFile(const std::string& path) {
    BusyCursor busy;
    Steps step("Reading Features File");
    const std::string file = path.empty() ? std::string() : ResolvePath(path);
    const std::int16_t defaultDecimals = DefaultDecimals();
    gPointFeatureCount = 0;
    gLineFeatureCount = 0;
    extraIndex = 0;
    if (gPointFeatureDefs.empty()) gPointFeatureDefs.resize(1);
    if (gLineFeatureDefs.empty()) gLineFeatureDefs.resize(1);

    struct Section {
        const char* name;
        const Columns* columns;
        bool points;
        bool breakLines;
    };
    const Section sections[] = {{"Points", &kPointColumns, true, false},
                                {"Lines", &kLineColumns, false, false},
                                {"Break Lines", &kBreakColumns, false, true}};
    for (const Section& section : sections) {
        if (file.empty()) break;
        std::vector<std::string> keys;
        std::int16_t keyCount = 0;
        if (!step([&] { ReadIniKeyNames(section.name, file, keys, keyCount); })) break;
        for (std::int16_t i = 0; i < keyCount && !step.left(); ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i)];
            const std::string value = ReadIniString(section.name, key, file, kAbsent, kIniSize);
            DefinitionFields f;
            if (!readFields(step, key, value, *section.columns, defaultDecimals, f)) break;
            const FeatureKey k = ParseFeatureKey(key);
            step([&] {
                if (k.hashDigits > 32767 || k.queryChars > 32767) raiseError(err::Overflow);
                if (section.points) {
                    const std::int32_t n = gPointFeatureCount + 1;
                    roomFor(gPointFeatureDefs, n);
                    PointFeatureDef& d = gPointFeatureDefs[static_cast<std::size_t>(n)];
                    d = PointFeatureDef{};
                    fillCommon(d, k, f);
                    d.hashDigits = k.hashDigits;
                    d.queryChars = k.queryChars;
                    d.extraOption1 = f.extra1;
                    d.extraOption2 = f.extra2;
                    d.extraOption3 = f.extra3;
                    d.manhole = f.manhole;
                    gPointFeatureCount = static_cast<std::int16_t>(n);
                } else {
                    const std::int32_t n = gLineFeatureCount + 1;
                    roomFor(gLineFeatureDefs, n);
                    LineFeatureDef& d = gLineFeatureDefs[static_cast<std::size_t>(n)];
                    d = LineFeatureDef{};
                    fillCommon(d, k, f);
                    d.hashDigits = static_cast<std::int16_t>(k.hashDigits);
                    d.queryChars = static_cast<std::int16_t>(k.queryChars);
                    d.breakline = section.breakLines ? f.breakline : 0;
                    d.smoothing = f.smoothing;
                    d.parallel = f.parallel;
                    d.block = f.block;
                    d.scaleToNext1 = f.scaleToNext1;
                    d.scaleToNext2 = f.scaleToNext2;
                    d.annotateFirstOnly = f.annotateFirst;
                    d.pipe = f.pipe;
                    gLineFeatureCount = static_cast<std::int16_t>(n);
                }
            });
        }
        if (step.left()) break;
    }
    // The tables are sorted whatever happened: the look-up's binary search
    // needs them in order, also after a reading that stopped early.
    SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
    if (step.left()) return;

    const char* styles[3] = {"REC", "SQR", "C"};
    for (int s = 0; s < 3 && !step.left(); ++s) {
        std::vector<std::string> fields;
        int count = 0;
        if (!file.empty()) {
            const std::string value = ReadIniString("standard", styles[s], file, kAbsent, kIniSize);
            if (!IsAbsent(value) && !value.empty()) SplitFields(value, ",", true, false, fields, count);
        }
        LineModeStyle& style = gLineModeStyles[static_cast<std::size_t>(s)];
        step([&] { style.colour = count >= 1 ? longValue(fields[1]) : 0; });
        step([&] { style.widthFactor = count >= 2 ? single(fields[2]) : 0.2f; });
        if (count < 3) step([&] { FeatureLayerIndex("Symbols"); });
    }
}

void ReadDosFeatures(const std::string& path) {
    Steps step("Reading DOS Features");
    gPointFeatureCount = 0;
    gLineFeatureCount = 0;
    if (gPointFeatureDefs.empty()) gPointFeatureDefs.resize(1);
    if (gLineFeatureDefs.empty()) gLineFeatureDefs.resize(1);
    const std::string file = path.empty() ? std::string() : ResolvePath(path);
    TextLines lines;
    if (!file.empty() && FileExists(file)) step([&] { lines = ReadTextLines(file); });
    if (lines.existed && !step.left()) {
        const std::string companionPath = ResolvePath(companionOf(file));
        const std::string companion = FileExists(companionPath) ? companionPath : std::string();
        std::size_t line = 0;
        // The next line; error 62 past the end of the file.
        const auto nextLine = [&]() -> const std::string& {
            if (line >= lines.lines.size()) raiseError(err::InputPastEnd);
            return lines.lines[line++];
        };
        const auto atEnd = [&] { return line >= lines.lines.size(); };
        std::vector<std::string> fields;  // kept from line to line: a short line takes the rest from the one before
        int count = 0;

        std::int32_t n = 0;
        step([&] { n = integer(nextLine()); });
        for (std::int32_t e = 0; e < n && !step.left(); ++e) {
            if (atEnd()) {
                step([&] { nextLine(); });  // reported once; nothing more can be read
                break;
            }
            std::string code, graphic;
            std::int16_t pen = 0, colourNumber = 0;
            bool use = false;
            if (!step([&] {
                    SplitFields(nextLine(), ",", true, false, fields, count);
                    if (fields.size() < 6) fields.resize(6);
                    code = unquoted(fields[1]);
                    graphic = unquoted(fields[4]);
                }))
                break;
            if (!code.empty() && code[0] == '#') continue;
            step([&] { pen = integer(fields[2]); });
            step([&] { colourNumber = integer(fields[3]); });
            step([&] { use = count >= 5 && integer(fields[5]) != 0; });
            std::int16_t layer = 0;
            step([&] { layer = FeatureLayerIndex(DefaultFeatureLayer(code)); });
            // A point or a line definition, as the graphic's first character
            // says; the companion's fields 1 to 8 mean the same for both.
            const auto add = [&](auto& defs, std::int16_t& defCount, const char* section) {
                using Def = typename std::remove_reference_t<decltype(defs)>::value_type;
                step([&] {
                    const std::int32_t k = defCount + 1;
                    roomFor(defs, k);
                    Def& d = defs[static_cast<std::size_t>(k)];
                    d = Def{};
                    d.code = FixedText32(code);
                    d.codeReference = FixedText32(graphic);
                    d.layerIndex = layer;
                    d.pen = pen;
                    d.use = use;
                    defCount = static_cast<std::int16_t>(k);
                });
                step([&] { defs[static_cast<std::size_t>(defCount)].colour = paletteColour(colourNumber); });
                CompanionFields c;
                if (!readCompanion(companion, section, code, c)) return;
                Def& d = defs[static_cast<std::size_t>(defCount)];
                if (c.has(1)) step([&] { if (const auto v = longValue(c.at(1)); v != 0) d.colour = v; });
                if (c.has(2)) step([&] { d.layerIndex = integer(c.at(2)); });
                if (c.has(3)) step([&] { d.defAnnotation = integer(c.at(3)); });
                if (c.has(4)) step([&] { d.textSize = single(c.at(4)); });
                if (c.has(5)) step([&] { d.textX = single(c.at(5)); });
                if (c.has(6)) step([&] { d.textY = single(c.at(6)); });
                if (c.has(7)) step([&] { d.sizeX = single(c.at(7)); });
                if (c.has(8)) step([&] { d.sizeY = single(c.at(8)); });
                if constexpr (std::is_same_v<Def, LineFeatureDef>)
                    if (c.has(9)) step([&] { d.smoothing = integer(c.at(9)); });
            };
            if (!graphic.empty() && graphic[0] == '.') add(gPointFeatureDefs, gPointFeatureCount, "POINTS");
            else if (!graphic.empty() && graphic[0] == '-') add(gLineFeatureDefs, gLineFeatureCount, "LINES");
        }
        // The break-line count follows the entries; a list that ends before
        // it is reported (past the end of the file) like any other short list.
        std::int32_t m = 0;
        if (!step.left()) step([&] { m = integer(nextLine()); });
        for (std::int32_t e = 0; e < m && !step.left(); ++e) {
            if (atEnd()) {
                step([&] { nextLine(); });
                break;
            }
            std::string code, type;
            bool use = false;
            if (!step([&] {
                    SplitFields(nextLine(), ",", true, false, fields, count);
                    if (fields.size() < 4) fields.resize(4);
                    code = unquoted(fields[1]);
                    type = unquoted(fields[2]);
                }))
                break;
            step([&] { use = count >= 3 && integer(fields[3]) != 0; });
            std::int16_t layer = 0;
            step([&] { layer = FeatureLayerIndex(DefaultFeatureLayer(code)); });
            const std::string kind = UCase(type);
            step([&] {
                const std::int32_t k = gLineFeatureCount + 1;
                roomFor(gLineFeatureDefs, k);
                LineFeatureDef& d = gLineFeatureDefs[static_cast<std::size_t>(k)];
                d = LineFeatureDef{};
                d.code = FixedText32(code);
                d.codeReference = FixedText32("-SOLID");
                d.layerIndex = layer;
                d.breakline = kind == "CONLEFT" ? 2 : kind == "CONRIGHT" ? 3 : 1;
                d.use = use;
                gLineFeatureCount = static_cast<std::int16_t>(k);
            });
            CompanionFields c;
            if (readCompanion(companion, "BRKLINES", code, c)) {
                LineFeatureDef& d = gLineFeatureDefs[static_cast<std::size_t>(gLineFeatureCount)];
                if (c.has(1)) step([&] { if (const auto v = longValue(c.at(1)); v != 0) d.colour = v; });
                if (c.has(2)) step([&] { d.layerIndex = integer(c.at(2)); });
                if (c.has(3)) step([&] { d.defAnnotation = integer(c.at(3)); });
                if (c.has(4)) step([&] { d.sizeX = single(c.at(4)); });
                if (c.has(5)) step([&] { d.sizeY = single(c.at(5)); });
                if (c.has(6)) step([&] { d.smoothing = integer(c.at(6)); });
            }
        }
    }
    SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
}

void ReadFeatureData(const std::string& featDataFile, const std::string& featuresFile,
                     const std::string& featuresDatFile) {
    Steps step("Reading Feature Data");
    step([&] { ReadFeatureDefinitions(featDataFile); });
    if (!step([&] { StartFeatureDefinitionTables(); })) return;
    const auto exists = [](const std::string& p) { return !p.empty() && FileExists(ResolvePath(p)); };
    if (!exists(featuresFile) && !exists(featuresDatFile)) {
        gPointFeatureCount = 0;
        gLineFeatureCount = 0;
        ui().msgBox("No Features file found for this project.\r\nPlease create one or copy one from another project.",
                    vbOKOnly);
        return;
    }
    if (!step([&] { ReadFeaturesFile(featuresFile); })) return;
    if (gPointFeatureCount == 0 && gLineFeatureCount == 0)
        if (!step([&] { ReadDosFeatures(featuresDatFile); })) return;
    if (gPointFeatureCount == 0 && gLineFeatureCount == 0) ui().msgBox("No Features found in file.", vbOKOnly);
}

}  // namespace fluvanta::ground
