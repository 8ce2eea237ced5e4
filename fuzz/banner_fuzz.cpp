// Banner definition files: no file crashes the reader or the banner drawing
// or makes them hang, and a banner holds no more plot spaces and elements
// than its lines can describe. Both ways of reading are tried: with the
// messages answered by Escape, and quietly as for the list of banners.
#include <algorithm>

#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerDefinition.h"
#include "printing/banners/BannerTexts.h"
#include "printing/banners/CustomBanner.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetPlotState();
    ResetPrintingState();
    gPageWidth = 16838;
    gPageHeight = 11906;
    const std::string path = fuzz::WriteFile("input.ban", data, size);
    BannerDefinition definition;
    const bool quiet = size > 0 && (data[size - 1] & 1);
    const bool read =
        ReadBannerFile(path, definition, quiet ? BannerReadMessages::Quiet : BannerReadMessages::Shown);
    const std::size_t lines = static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1;
    FUZZ_EXPECT(definition.plotSpaces.size() <= lines + 1, "more plot spaces than lines");
    FUZZ_EXPECT(gPlotWindows.size() <= lines + 2, "more plot windows than lines");
    if (read && size < 4096) {
        DeviceInfo d;
        d.pixelWidth = 8419;
        d.pixelHeight = 5953;
        d.dpiX = d.dpiY = 720;
        d.printer = true;
        RecordingCanvas page(d);
        BannerPrintTexts texts;
        PrintCustomBanner(page, definition, 0.5, texts, {"Text", "Points"});
    }
    return 0;
}
