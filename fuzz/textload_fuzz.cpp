// The delimited text loader: no file crashes it, and what it loads stays
// within the sheet limits. The first byte chooses the delimiters and load
// options; the rest is the file.
#include "FuzzSupport.h"

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kCell[] = {"", "'", "\"", "<>"};
    static const char* const kCol[] = {",", "\t", " ", ";", "", "||", ",", "\t"};
    static const char* const kRow[] = {"", "\r\n", "|", "END"};
    const unsigned pick = data[0];
    const std::string path = fuzz::WriteFile("input.txt", data + 1, size - 1);
    Grid g;
    g.setSheetCount(1);
    g.setMaxRows(1, 2);
    g.setMaxCols(1, 2);
    g.setText(1, 1, 1, "kept");
    const unsigned option = (pick >> 5) & 7;  // header bits and clear-data-only
    WorkbookResult r = loadTextFile(g, 1, path, kCell[pick & 3], kCol[(pick >> 2) & 7], kRow[(pick >> 5) & 3],
                                    option | ((pick & 0x80) ? textload::kAppend : 0));
    FUZZ_EXPECT(r.ok, "a readable file failed to load: " + r.message);
    FUZZ_EXPECT(g.maxRows(1) <= workbook_limits::kMaxRows && g.maxCols(1) <= workbook_limits::kMaxCols + 1,
                "the sheet grew beyond its limits");
    return 0;
}
