// The import wizard's own split of delimited text: no file crashes the parse
// or makes it hang, the parse grid keeps to a sheet's columns and to the
// file's lines, and the mapping page takes exactly the parsed cells. The
// first byte chooses the delimiter, text qualifier and header rows; the rest
// is the file.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include <algorithm>

#include "exchange/imports/AsciiImportWizard.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kDelimiter[] = {",", "\t", " ", ";", "", "||", ",", "|"};
    static const char* const kQualifier[] = {"", "\"", "'", ""};
    const unsigned pick = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = fuzz::WriteFile("survey.csv", text);
    AsciiImportWizard w(1);
    w.takeFile(path);
    w.delimiter = kDelimiter[pick & 7];
    w.qualifier = kQualifier[(pick >> 3) & 3];
    w.headerRows = static_cast<int>(pick >> 5);
    w.refresh();
    const Grid& g = w.importGrid();
    FUZZ_EXPECT(g.maxCols(1) >= 0 && g.maxCols(1) <= kWizardMaxColumns, "the parse grid beyond a sheet's columns");
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' || c == '\r';
    FUZZ_EXPECT(static_cast<std::size_t>(g.maxRows(1)) <= lines, "more parsed rows than the file has lines");
    FUZZ_EXPECT(SplitLines(w.sample).size() <= static_cast<std::size_t>(kWizardSampleLines), "a sample beyond its lines");
    const std::int32_t rows = g.dataRowCnt(1), cols = g.dataColCnt(1);
    FUZZ_EXPECT(w.toMapping(), "the mapping page refused a parse");
    const Grid& s = w.sourceGrid();
    FUZZ_EXPECT(s.dataRowCnt(1) == rows && s.dataColCnt(1) == cols, "the mapping took other cells than the parse");
    for (std::int32_t r = 1; r <= std::min(rows, 4); ++r)
        for (std::int32_t c = 1; c <= std::min(cols, 64); ++c)
            FUZZ_EXPECT(s.text(1, c, r) == g.text(1, c, r), "a mapped cell differs from its parsed cell");
    return 0;
}
