// The coordinate file reader: no file crashes it or makes it hang, and the
// arrays it fills stay within a small multiple of what the file can hold.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "ground/models/CoordinateFileReader.h"

using namespace fluvanta;
using namespace fluvanta::ground;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile("input.GPF", data, size);
    SplitTextArray labels;
    SplitArray<double> X, Y, Z;
    ModelPointRecords records;
    std::int32_t count = 0;
    bool ok = false;
    ReadCoordinateFile(path, labels, X, Y, Z, count, records, ok);
    FUZZ_EXPECT(count >= 0 && count < X.size() && count < labels.size() && count < records.size(),
                "count beyond the arrays");
    // A point line takes at least four bytes and its line end.
    FUZZ_EXPECT(X.size() <= 2 * (static_cast<std::int64_t>(size) / 4 + 2) + 400, "arrays far larger than the file");
    for (std::int32_t i = 1; i <= count; ++i) {
        FUZZ_EXPECT((records.flags(i) & kPointFromCoordinateFile) != 0, "a point record not marked as read");
        FUZZ_EXPECT(IsModelCoordinateInRange(X[i]) && IsModelCoordinateInRange(Y[i]) && IsModelCoordinateInRange(Z[i]),
                    "a point beyond the coordinate range");
    }
    return 0;
}
