// The .xlsx reader: no package crashes it, a failure leaves the grid as it
// was, and what it reads stays within the sheet limits.
#include "FuzzSupport.h"


using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile("input.xlsx", data, size);
    fuzz::CheckWorkbookRead(path);
    return 0;
}
