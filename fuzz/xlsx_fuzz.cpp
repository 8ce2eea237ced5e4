// The .xlsx reader: no package crashes it, a failure leaves the grid as it
// was, and what it reads stays within the sheet limits.
#include "FuzzSupport.h"

#include <cstring>


using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An OLE2 file goes to the older format's reader: the xls target's work.
    static const std::uint8_t kOle2[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size >= 8 && std::memcmp(data, kOle2, 8) == 0) return 0;
    const std::string path = fuzz::WriteFile("input.xlsx", data, size);
    fuzz::CheckWorkbookRead(path);
    return 0;
}
