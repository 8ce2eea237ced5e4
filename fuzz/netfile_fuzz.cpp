// The network file (.pvx) readers of every version: no input crashes them,
// and a file once read and saved is a fixpoint of reading and saving (the
// second save writes the bytes of the first, and both read into the same
// worksheets).
#include "FuzzSupport.h"

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

namespace {

void freshSheets() {
    ResetWorksheets();
    ResetDocumentState();
    ResetPrintingState();
    ResetProjectSettings();
    ResetProfileState();
    SetupGrids(WorksheetGrid(), fuzz::Folder() + "/fluvanta.ini", 10);
}

// Every cell text and header of the four worksheets.
std::string sheetsText(const Grid& g) {
    std::string out;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        std::vector<std::int32_t> rows{grid::kHeaderRow1, grid::kHeaderRow2, grid::kTitleRow};
        for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) rows.push_back(r);
        for (std::int32_t r : rows) {
            for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
                out += g.text(sheet, c, r);
                out += '\x1f';
            }
            out += '\n';
        }
        out += '\x1e';
    }
    return out;
}

// Reads a file into fresh sheets; false when it is refused or a reader
// raised a run-time error.
bool load(const std::string& path) {
    freshSheets();
    try {
        return LoadNetworkFile(WorksheetGrid(), path);
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::WriteFile("input.pvx", data, size);
    if (!load(input)) return 0;
    const std::string first = BuildNetworkFileText(WorksheetGrid());
    const std::string saved = fuzz::WriteFile("first.pvx", first);
    FUZZ_EXPECT(load(saved), "a saved file is refused");
    const std::string sheets1 = sheetsText(WorksheetGrid());
    const std::string second = BuildNetworkFileText(WorksheetGrid());
    FUZZ_EXPECT(second == first, "the second save differs from the first at " + fuzz::FirstDifference(first, second));
    FUZZ_EXPECT(load(fuzz::WriteFile("second.pvx", second)), "a saved file is refused");
    FUZZ_EXPECT(sheetsText(WorksheetGrid()) == sheets1, "a saved file reads back into other worksheets");
    // Saved over the input: the text written as it is made, with the settings
    // the input carries over, is the text made whole from the input's bytes.
    const std::string over = fuzz::WriteFile("over.pvx", data, size);
    const std::string whole =
        BuildNetworkFileText(WorksheetGrid(), std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        SaveNetworkFile(WorksheetGrid(), over);
    } catch (const RuntimeError&) {
        fuzz::Fail("netfile", "saving over the input failed");
    }
    std::string streamed;
    ReadFileBytes(over, streamed);
    FUZZ_EXPECT(streamed == whole, "the file saved over the input differs from the whole text at " +
                                       fuzz::FirstDifference(whole, streamed));
    return 0;
}
