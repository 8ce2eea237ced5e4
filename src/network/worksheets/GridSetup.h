#pragma once
// Layout of the four network worksheets from their column templates: sheet
// names, header rows, column titles and their order, group captions, widths,
// hidden columns, whole-column locks and the per-row formats.
//
// Templates live in fluvanta.ini, one section per sheet, key "0". The section
// is the network file's version number "1.85" (always with a decimal point,
// whatever the machine's locale) followed by "NODE TEMPLATES ",
// "PIPE TEMPLATES ", "BUILDER TEMPLATES " or "BUILDPIPE TEMPLATES ". The value
// is the sheet's entries, each in double quotes, joined by commas; a missing,
// empty or "Not Found" value is replaced by the default template, which is
// then written to the file.
//
// Entries:
//  - Nodes, Pipes: column titles; entry i lays column i (an entry matching no
//    title leaves its column untitled). Pipes repeats "ID", "Outlet Level"
//    and "Hz Offset" (or "offset"): the first is the down node's, the second
//    the up node's.
//  - Node Components: titles, or group lists of titles separated by ";" that
//    fill, in turn, Rings in Chamber, Landings, Rings in Shaft, Others and
//    Custom (further lists are ignored).
//  - Pipe Components: "Down~Up;-1", "Guid Ref;-1", "Type;-1", "Make Up;-1"
//    ("Length;-1" is read as "Make Up;-1"), and two group lists of
//    "title;decimals" items separated by ",": the make-up items, then the
//    Others columns (further lists are ignored).
// Component entries must stand in the order of the default template; a
// column placed after "First Ring Adjust" (Node Components) or after "Type"
// (Pipe Components) takes the next free column.
//
// After each sheet is laid out, RecomputeWorksheetColumns sets the column
// globals from the titles written.
//
// Failures raise RuntimeError to the caller (nothing is trapped here):
//  - a Pipe Components make-up item without its number of decimals (13);
//  - a component template that leaves one of its groups without columns (9).
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;

// The version number that names the template sections, as text.
inline constexpr std::string_view kTemplateVersion = "1.85";

// The section of fluvanta.ini holding the template of sheet 1..4.
std::string TemplateSectionName(int sheet);

// The default templates, entries in double quotes joined by commas.
std::string DefaultNodeTitles();
std::string DefaultPipeTitles();
std::string DefaultBuilderTitles();
std::string DefaultBuildPipeTitles();

// Lays out all four sheets from the templates of `iniPath` with `rows` rows
// each (-1: gTableRows). Gives the grid four sheets, leaves sheet 1 shown and
// current. gGridLoading is true while it runs (and false afterwards, also
// when it fails).
void SetupGrids(Grid& grid, const std::string& iniPath, std::int32_t rows);

// Lay out one sheet from a template value given with its enclosing double
// quotes. The sheet is left current. `iniPath` is not read.
void SetupNodeSheet(Grid& grid, const std::string& iniPath, std::string_view titles, std::int32_t rows);
void SetupPipeSheet(Grid& grid, const std::string& iniPath, std::string_view titles, std::int32_t rows);
void SetupBuilderSheet(Grid& grid, const std::string& iniPath, std::string_view titles, std::int32_t rows);
void SetupBuildPipeSheet(Grid& grid, const std::string& iniPath, std::string_view titles, std::int32_t rows);

// The fixed settings every worksheet gets (header display, edit and scroll
// behaviour); part of each sheet's set-up.
void ApplyWorksheetFixedSettings(Grid& grid, int sheet);

}  // namespace fluvanta
