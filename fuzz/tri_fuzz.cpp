// The triangle file reader: no file crashes it or makes it hang, the count
// stays within the arrays, and the arrays within what the file can hold.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "ground/models/TriangleFileReader.h"

using namespace fluvanta;
using namespace fluvanta::ground;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile("input.TRI", data, size);
    SplitArray<TriSlots> tri, adj;
    SplitArray<std::int16_t> flags;
    std::int32_t count = 0;
    std::int16_t maxLayer = 0;
    ReadTriangleFile(path, tri, adj, flags, count, maxLayer);
    FUZZ_EXPECT(count >= 0 && count < tri.size() && count < adj.size() && count < flags.size(),
                "count beyond the arrays");
    FUZZ_EXPECT(tri.size() <= static_cast<std::int64_t>(size) + 200, "arrays larger than the file's lines");
    FUZZ_EXPECT(maxLayer >= 1 && maxLayer <= 255, "highest layer out of range");
    return 0;
}
