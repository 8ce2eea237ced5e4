#pragma once
// Reading a text DXF file (R12, and AutoCAD 2000 to 2013; other text
// versions as far as they follow the same layout) into the drawing
// database (CadDrawing.h).
//
// What is read: the HEADER variables (all kept; $ACADVER, $DWGCODEPAGE,
// $INSUNITS, $INSBASE, $EXTMIN, $EXTMAX and $HANDSEED interpreted), the
// LAYER, LTYPE, STYLE and BLOCK_RECORD tables, every block with its
// entities, and the ENTITIES section into *Model_Space (or *Paper_Space for
// entities marked so). CLASSES, OBJECTS and the thumbnail are passed over.
// Entities of the kinds in CadDrawing.h are interpreted; any other kind is
// kept as its groups. Extended data and application groups are passed over.
// An entity without a handle (an R12 file written without handles) is given
// one above every handle of the file.
//
// Texts: files of AutoCAD 2007 and later are UTF-8, earlier ones are in
// their code page with \U+XXXX escapes; both come out as Windows-1252, a
// character it cannot hold becoming "?".
//
// Failures. A DWG file, a binary DXF file, a file that is not DXF, a group
// code or number that cannot be read, or a file that ends inside a section
// or without its closing "0 EOF" is refused with a message naming the file
// and line; `out` is then left as it was - nothing half-read is handed out.
// Reading never takes more memory than a small multiple of the file's size
// (counts in the file are never trusted for reserving), and reports its
// progress through the user interface.
#include <string>
#include <string_view>

#include "platform/cad/CadDrawing.h"

namespace fluvanta::cad {

struct DxfReadResult {
    bool ok = false;
    std::string message;  // why it was refused; "" on success
    long line = 0;        // line of the file where it went wrong (0 when none)
};

// Reads the file (a stored Windows path is found as ResolvePath finds it).
DxfReadResult ReadDxfFile(const std::string& path, Drawing& out);
// Reads DXF text already in memory; `name` names it in messages and becomes
// the drawing's file name.
DxfReadResult ReadDxfText(std::string_view bytes, const std::string& name, Drawing& out);

}  // namespace fluvanta::cad
