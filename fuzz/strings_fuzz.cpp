// The alignment string readers: no design string file, DOS string file or
// verge file crashes them; a failed read names no slot; a string read
// answers chainage and offset questions without failing.
//
// Input: the first byte chooses the files; the rest, split at the first NUL,
// is the string file and the verge file. Error boxes are answered by Escape
// (leave the routine): their OK retries the failing step, which on a value
// that always fails the same way asks again until the user cancels.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include <filesystem>

#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    std::filesystem::create_directories(fuzz::Folder() + "/strings/S");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t nul = rest.find('\0');
    std::string_view first = rest.substr(0, nul);
    std::string_view second = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    const std::string folder = fuzz::Folder() + "/strings";
    std::error_code ec;
    for (const char* ext : {".NST", ".STG", ".VRG"}) std::filesystem::remove(folder + "/S/S" + ext, ec);
    fuzz::WriteFile(std::string("strings/S/S") + ((mode & 1) ? ".STG" : ".NST"), first);
    if (!second.empty()) fuzz::WriteFile("strings/S/S.VRG", second);

    ResetStringSlots();
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDesignString(folder, "S", (mode & 2) != 0, -1, slot, ok, code);
    if (!ok) {
        for (const StringSlot& s : gStringSlots) FUZZ_EXPECT(s.slotName != "S", "a failed read named a slot");
        return 0;
    }
    FUZZ_EXPECT(slot >= 0 && slot < kStringSlotCount && gStringSlots[slot].slotName == "S", "no slot named");
    const StringSlot& s = gStringSlots[slot];
    if (s.horzCount > 0) {
        double ch = 0, off = 0, e = 0, n = 0;
        std::int32_t el = 0;
        (void)StringChainageAndOffset(slot, s.horzEasting[1] + 1.5, s.horzNorthing[1] - 2.5, 0.001, ch, off, el);
        double o = 1.0;
        (void)CoordsFromChainageOffset(s.horzChainage[1], o, slot, "", false, e, n);
    }
    return 0;
}
