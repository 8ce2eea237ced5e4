// The .xls reader: no file brings the program down (libfreexl runs in the
// helper program), a failure leaves the grid as it was, and what it reads
// stays within the sheet limits. The same bytes are also fed to the decoder
// of the helper's records as they arrive, since a helper that went wrong may
// send anything.
#include "FuzzSupport.h"

#include "platform/grid/XlsRecords.h"


using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

namespace {

struct CountingSink : xls_records::Sink {
    std::size_t cells = 0;
    bool sheet(std::string) override { return true; }
    bool cell(std::int32_t, std::int32_t, std::string) override {
        return ++cells < 100000;
    }
    void problem(std::string) override {}
};

void decodeRecords(const std::uint8_t* data, std::size_t size) {
    // With and without the magic line, fed in uneven pieces.
    for (int withMagic = 0; withMagic < 2; ++withMagic) {
        CountingSink sink;
        xls_records::Decoder d(sink);
        if (withMagic && !d.feed(xls_records::kMagic)) continue;
        std::size_t pos = 0, step = 1;
        while (pos < size) {
            std::size_t n = std::min(step, size - pos);
            if (!d.feed(std::string_view(reinterpret_cast<const char*>(data) + pos, n))) break;
            pos += n;
            step = step * 3 + 1;
        }
        FUZZ_EXPECT(!(d.complete() && d.broken()), "a stream both complete and broken");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeRecords(data, size);
    // A ZIP package goes to the newer format's reader: the xlsx target's work.
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') return 0;
    const std::string path = fuzz::WriteFile("input.xls", data, size);
    fuzz::CheckWorkbookRead(path);
    return 0;
}
