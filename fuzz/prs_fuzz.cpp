// The presentation file reader: no file crashes it; a bad value ends the read
// with a run-time error that its caller reports, never anything else.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "ground/models/PresentationFile.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;
using namespace fluvanta::ground;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("input.prs", data, size);
    SurfaceTable surfaces;
    std::array<std::int16_t, kSurfaceCount> numbers{};
    try {
        FUZZ_EXPECT(ReadPresentationFile(fuzz::Folder() + "/input.GPF", surfaces, numbers), "file not read");
        FUZZ_EXPECT(surfaces.lastNumber >= 0 && surfaces.lastNumber < kSurfaceCount, "surface number out of range");
    } catch (const RuntimeError&) {
    }
    return 0;
}
