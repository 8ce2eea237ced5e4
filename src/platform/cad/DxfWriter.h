#pragma once
// Writing the drawing database (CadDrawing.h) as a text DXF file.
//
// What is written: the header ($ACADVER, the code page, $INSBASE, $EXTMIN,
// $EXTMAX, $LIMMIN, $LIMMAX, $INSUNITS, $HANDSEED), the tables (VPORT,
// LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and, from AutoCAD 2000 on,
// BLOCK_RECORD), the model and paper space blocks, the model space entities
// and, from AutoCAD 2000 on, the root dictionary with its group dictionary.
// Entity kinds written: LINE, CIRCLE, LWPOLYLINE, POLYLINE (2D and 3D),
// TEXT and IMAGE; other kinds are left out and counted in `skipped`. An
// IMAGE links its picture file through an IMAGEDEF in the dictionary
// ACAD_IMAGE_DICT, with its reactor, the RASTERVARIABLES and the classes of
// the three.
//
// Versions. R12 has no handles, no lightweight polylines, no true colours
// and no pictures (an IMAGE is left out, counted in `skipped`): a LWPOLYLINE
// goes out as a 2D POLYLINE with its vertices, and an
// entity with a true colour takes the nearest palette index instead. Texts
// are Windows-1252 up to AutoCAD 2004 and UTF-8 from 2007 on; in every
// version a line end in a text becomes a blank, another control character a
// caret and its letter ("^I" for a tab) and a caret "^ ".
//
// Handles are given afresh in writing order (the handles the drawing holds
// are not kept); owners point at the table, block record or dictionary that
// holds each object.
#include <cstdint>
#include <string>

#include "platform/cad/CadDrawing.h"

namespace fluvanta::cad {

enum class DxfVersion { R12, R2000, R2004, R2007, R2010, R2013 };

// "AC1009", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027".
const char* AcadVersionCode(DxfVersion v);

// The palette index (1..255) whose colour lies nearest to the RGB colour
// 0x00RRGGBB (squared distance; the lowest index wins a tie).
std::int16_t NearestPaletteIndex(std::int32_t rgb);

struct DxfWriteStats {
    long entities = 0;  // entities written
    long skipped = 0;   // entities of kinds the writer does not write
};

// The file's text.
std::string DxfText(const Drawing& d, DxfVersion v, DxfWriteStats* stats = nullptr);
// Writes the file through a temporary file renamed over the target
// (WriteFileAtomic): a failed write leaves the old file, or none, and raises
// RuntimeError.
void WriteDxfFile(const std::string& path, const Drawing& d, DxfVersion v, DxfWriteStats* stats = nullptr);

}  // namespace fluvanta::cad
