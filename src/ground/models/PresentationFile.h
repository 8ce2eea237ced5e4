#pragma once
// The companion files of a ground model: the presentation file (<stem>.prs),
// whose [Surfaces] section gives the display settings of each surface (the
// triangles that share a layer number), and the CAD side file (<stem>.CAD).
//
// [Surfaces] lines: comma-separated, a field in double quotes may hold
// commas, at least six fields:
//   number (0..255), fill colour, cut colour, use (not 0 = true), dip, name
//   [, hatch (-1 solid, 0..5 the hatches) [, flag (not 0 = true)]]
// A line with fewer fields is skipped; a non-numeric number, colour, use or
// dip counts as 0; a later line for the same surface overrides an earlier
// one field by field. A line holding "[" ends the section (a second
// "[Surfaces]" right after it included). A surface number outside 0..255, or
// a value beyond its type, ends the read with a run-time error that the
// caller reports.
//
// Colours are 0x00BBGGRR values.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ground/cad/CadBlock.h"

namespace fluvanta::ground {

inline constexpr int kSurfaceCount = 256;
// RGB(0, 0, 255) and RGB(255, 0, 0).
inline constexpr std::int32_t kDefaultSurfaceFill = 0xFF0000;
inline constexpr std::int32_t kDefaultSurfaceCut = 0x0000FF;

// The settings of surfaces 0..255 (the surface table of a model).
struct SurfaceTable {
    std::array<std::int32_t, kSurfaceCount> fillColour{};
    std::array<std::int32_t, kSurfaceCount> cutColour{};
    std::array<bool, kSurfaceCount> use{};
    std::array<double, kSurfaceCount> dip{};
    std::array<std::string, kSurfaceCount> name{};
    std::array<std::int16_t, kSurfaceCount> hatch{};
    std::array<bool, kSurfaceCount> flag{};
    std::int16_t lastNumber = 0;
};

// The surface buffers of the model file last read.
inline SurfaceTable gSurfaces;

// Reads the model's presentation file into the buffers. Every call starts from
// the defaults (surfaces 1..255: fill RGB(0,0,255), cut RGB(255,0,0), use and
// flag true, dip 0, no name, hatch -1; surface 0 empty but for its hatch,
// which keeps its previous value). `numbers` receives each line's surface
// number at that number. True when a presentation file was read to its end;
// false for an empty model name or no presentation file.
bool ReadPresentationFile(const std::string& modelFileName, SurfaceTable& surfaces,
                          std::array<std::int16_t, kSurfaceCount>& numbers);

// The presentation file of a model file: the last four characters replaced by
// ".prs" when the fourth from the end is ".", else ".prs" appended.
std::string PresentationFileName(const std::string& modelFileName);
// The CAD side file: the model file name with its last three characters
// replaced by "CAD".
std::string CadSideFileName(const std::string& modelFileName);

// The three CAD dictionaries of a model.
struct ModelCadData {
    std::shared_ptr<CadBlocks> blocks = std::make_shared<CadBlocks>();
    std::shared_ptr<CadLineTypesDictionary> lineTypes = std::make_shared<CadLineTypesDictionary>();
    std::shared_ptr<CadEntityData> entities = std::make_shared<CadEntityData>();
};

// Reads the model's CAD side file into three new dictionaries (empty when
// there is no side file) and, when it holds entity data, links it to the
// feature definitions (LinkCadFeatures).
void ReadCadSideFile(const std::string& modelFileName, ModelCadData& cad);

}  // namespace fluvanta::ground
