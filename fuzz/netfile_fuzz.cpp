// The network file (.pvx) readers of every version: no input crashes them,
// a file that is not whole is read as far as it can be (as when the user
// opens what could be read), and a file once read and saved is whole and a
// fixpoint of reading and saving (the second save writes the bytes of the
// first, and both read into the same worksheets).
//
// Large files from small inputs: an input that begins with the four bytes
// FF 'R' 'P' FF is a pattern. A count follows (four bytes, little-endian,
// taken modulo 1,200,000), then a head, a piece and a tail parted by FF
// bytes: the file is the head, the piece as many times as the count says,
// and the tail. So a few bytes make a section of more rows than a worksheet
// shows, or a cell longer than a cell keeps.
#include "FuzzSupport.h"

#include <algorithm>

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

// Reads what can be read of a file into fresh sheets; false when no reader
// takes it, it holds more than a network can, or a reader raised a run-time
// error. `whole`: whether the file was whole.
bool load(const std::string& path, bool& whole) {
    freshSheets();
    try {
        const OpenedNetworkFile file(path);
        whole = file.whole();
        if (!file.probe().readable || !file.scan().tooLarge.empty()) return false;
        // Every line given to the reader is a line of the file.
        FUZZ_EXPECT(file.scan().lines.size() <= static_cast<std::size_t>(
                                                     std::count(file.bytes().begin(), file.bytes().end(), '\n') +
                                                     std::count(file.bytes().begin(), file.bytes().end(), '\r') + 1),
                    "more lines read than the file holds");
        ReadOpenedNetworkFile(WorksheetGrid(), file);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}
bool load(const std::string& path) {
    bool whole = false;
    const bool read = load(path, whole);
    FUZZ_EXPECT(!read || whole, "a saved file is not whole");
    return read;
}

// The file an input stands for: the input itself, or the file its pattern makes.
std::string FileOf(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    if (size < 8 || in.substr(0, 4) != "\xFFRP\xFF") return std::string(in);
    const std::uint32_t count = (static_cast<std::uint32_t>(data[4]) | static_cast<std::uint32_t>(data[5]) << 8 |
                                 static_cast<std::uint32_t>(data[6]) << 16 | static_cast<std::uint32_t>(data[7]) << 24) %
                                1200000;
    const std::string_view rest = in.substr(8);
    const std::size_t a = rest.find('\xFF');
    const std::size_t b = a == std::string_view::npos ? a : rest.find('\xFF', a + 1);
    if (b == std::string_view::npos) return std::string(in);
    const std::string_view piece = rest.substr(a + 1, b - a - 1);
    std::string file(rest.substr(0, a));
    file.reserve(file.size() + piece.size() * count + rest.size());
    for (std::uint32_t i = 0; i < count; ++i) file += piece;
    file += rest.substr(b + 1);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t bytesSize) {
    const std::string made = FileOf(bytes, bytesSize);
    const auto* data = reinterpret_cast<const std::uint8_t*>(made.data());
    const std::size_t size = made.size();
    const std::string input = fuzz::WriteFile("input.pvx", data, size);
    bool inputWhole = false;  // an input need not be whole: what can be read of it is read
    if (!load(input, inputWhole)) return 0;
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
