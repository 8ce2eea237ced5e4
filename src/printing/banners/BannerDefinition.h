#pragma once
// A custom banner: the title block and page furniture of a printed plan, as
// one banner definition file (".ban") describes it, and the reader of those
// files. Banner files are written by the separate banner editor; this program
// only reads them, always through ReadBannerFile.
//
// Units and conventions:
// - corners are twips (1440 an inch, 56.693 a millimetre) on the banner's
//   page, from the top-left corner of the printable page, x to the right and
//   y DOWN. A rotated banner is turned a quarter turn when it is drawn
//   (CustomBanner.h); callers that compare its paper with the printer's swap
//   paperWidth and paperHeight first.
// - pen widths are millimetres, font sizes points, colours RGB as 32-bit
//   integers with red in the low byte.
//
// The file: Windows-1252 text, one item a line. The first non-blank line
// begins with the signature "Kyr Banner Definition, Version 1.0"; then
// sections in any order, each a head line ("Paper Size", "Plot Space",
// "Lines,<n>", "Boxes,<n>", "Texts,<n>", "Variables,<n>", "Graphics,<n>",
// "Arrow", "PlotKey", "PlotFeat,<n>", "Rotate") followed by its records.
// Records are split at every comma (no quoting: a font or file name cannot
// hold a comma); numbers are read leniently (the leading number of a field,
// 0 when none); flags are true when their number is not 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

// Two corners and a pen: lines, boxes, text and variable boxes, plot spaces
// and the plot key (the last four keep their pen fields at 0).
struct BannerShape {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float penWidth = 0;       // millimetres
    std::int32_t colour = 0;  // RGB, red in the low byte
    std::int16_t penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5/6 2/3-pixel solid
    bool operator==(const BannerShape&) const = default;
};

struct BannerText {
    std::string text;  // trimmed, commas kept
    BannerShape box;
    std::string fontName;
    bool bold = false, italic = false, underline = false;
    float fontSize = 0;  // points
};

// A text whose wording is filled in when the page prints (BannerTexts.h).
struct BannerVariable {
    std::int32_t variable = 0;  // index into BannerVariableNames()
    BannerShape box;
    std::string fontName;
    bool bold = false, italic = false, underline = false;
    float fontSize = 0;
    std::int16_t plotWindow = 0;  // whose scale, rotation and origin it shows
};

struct BannerPicture {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string fileName;  // as written in the file (BannerPictures.h finds it)
};

// A feature legend box.
struct BannerPlotFeature {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int16_t legendKinds = 0;  // 0 point and line features, 1 points only, 2 lines only
    std::int16_t legendScope = 0;  // 1 only the features used on the plot; else all
};

struct BannerDefinition {
    float paperWidth = 0, paperHeight = 0;  // twips, the paper it was designed for
    bool rotated = false;
    std::vector<BannerShape> lines;
    std::vector<BannerShape> boxes;
    std::vector<BannerText> texts;
    std::vector<BannerVariable> variables;
    std::vector<BannerPicture> graphics;
    BannerPicture arrow;
    bool hasArrow = false;
    // Plot space i holds plot window i of the print, in the order read.
    std::vector<BannerShape> plotSpaces;
    std::vector<bool> plotSpaceDefined;
    BannerShape plotKey;
    bool hasPlotKey = false;
    std::vector<BannerPlotFeature> plotFeatures;

    int plotSpaceCount() const { return static_cast<int>(plotSpaces.size()); }
    // Plot space i, or zero corners when i is not a plot space read.
    BannerShape plotSpace(int i) const;
    // Whether plot space i was read from the file (false beyond them).
    bool plotSpaceIsDefined(int i) const;
};

inline constexpr const char* kBannerSignature = "Kyr Banner Definition, Version 1.0";
inline constexpr const char* kNoBannerName = "No Banner";
inline constexpr const char* kReadCustomBannerTitle = "Read Custom Banner";

// How the reader tells the user about a bad file.
enum class BannerReadMessages {
    Shown,  // boxes titled "Read Custom Banner", errors asked through FileErrorMessage
    Quiet,  // nothing shown; any fault gives false (lists of banners)
};

// Reads the banner file `path` into `definition`.
// - "" or "No Banner": no file is read, true; the definition then has no
//   elements, rotated false, and one plot space of zero corners that is not
//   defined; its paper size is left as it was.
// - true: the file was read and gave a paper size.
// - false: no such file (nothing shown), a wrong signature, no paper size or
//   a file cut short - ending before its last section has the records its
//   head promises, or inside a text or a variable (a box says which), or a
//   run-time error while reading that the user
//   chose not to skip (FileErrorMessage under "Read Banner File"); the
//   definition then holds what was read before it.
// Every plot space read lengthens gPlotWindows (keeping its records) so
// that plot window i exists for plot space i.
bool ReadBannerFile(const std::string& path, BannerDefinition& definition,
                    BannerReadMessages messages = BannerReadMessages::Shown);

// The 28 names of the banner variables, by index: "Rotation", "Origin East",
// ... "Surveyor".
inline constexpr int kBannerVariableCount = 28;
const std::array<const char*, kBannerVariableCount>& BannerVariableNames();

// Indexes of the variables that carry the print's own texts and numbers.
enum BannerVariableIndex : int {
    bvRotation = 0,
    bvOriginEast = 1,
    bvOriginNorth = 2,
    bvFileName = 3,
    bvDate = 4,
    bvOperator = 5,
    bvScale = 7,
    bvDrawingNumber = 8,
    bvProjectName = 9,
    bvTitle1 = 10,
    bvTitle2 = 11,
    bvTitle3 = 12,
    bvClient = 13,
    bvNotes = 14,
    bvDatum = 24,
    bvGrid = 25,
    bvIssue = 26,
    bvSurveyor = 27,
};

// The empty extents that points then widen: minimums 1e20, maximums -1e20.
void ResetExtents(double& minX, double& minY, double& maxX, double& maxY);

}  // namespace fluvanta
