// The point-list reader (FileParser) of the coordinate imports: no file
// crashes it or makes it hang, its rows are the file's non-empty lines, a
// cell outside the table is empty, and a second split by another delimiter
// keeps the rows. The first byte picks the delimiters; the rest is the file.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "exchange/geo/FileParser.h"

using namespace fluvanta;
using namespace fluvanta::exchange;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kDelimiter[] = {",", "\t", " ", ";", "", "||", "\r\n", "\""};
    const unsigned pick = data[0];
    const std::string path = fuzz::WriteFile("points.txt", data + 1, size - 1);
    FileParser p;
    p.DelimitedBy(kDelimiter[pick & 7]);
    const bool ok = p.getFile(path, static_cast<std::int16_t>((pick >> 3) & 3), static_cast<std::int16_t>((pick >> 5) & 3));
    std::size_t lines = 1;
    for (std::size_t i = 1; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
    FUZZ_EXPECT(p.NumberOfRows() >= 0 && static_cast<std::size_t>(p.NumberOfRows()) <= lines,
                "more rows than the file has lines");
    FUZZ_EXPECT(!ok || p.NumberOfRows() > 0, "a read that succeeded without a row");
    FUZZ_EXPECT(p.NumberOfCols() >= 0 && static_cast<std::size_t>(p.NumberOfCols()) <= size, "more columns than bytes");
    const std::int32_t rows = p.NumberOfRows();
    FUZZ_EXPECT(p.getValue(0, 1).empty() && p.getValue(1, 0).empty() && p.getValue(1, rows + 1).empty() &&
                    p.getValue(p.NumberOfCols() + 1, 1).empty(),
                "a cell outside the table");
    for (std::int32_t r = 1; r <= std::min(rows, 64); ++r)
        for (std::int32_t c = 1; c <= std::min<std::int32_t>(p.NumberOfCols(), 16); ++c) (void)p.getValue(c, r);
    p.DelimitedBy(kDelimiter[(pick + 1) & 7]);
    FUZZ_EXPECT(p.NumberOfRows() == rows, "a new delimiter changed the rows");
    p.tearDown();
    return 0;
}
