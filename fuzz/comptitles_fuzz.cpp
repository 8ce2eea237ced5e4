// The component titles import: no network file crashes the reading of its
// titles line or makes it hang, and the Node or Pipe Components sheet rebuilt
// from what was read keeps to a sheet's columns and keeps its rows. The first
// byte picks the sheet; the rest is the network file.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "exchange/imports/ComponentTitlesImport.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int section = (data[0] & 1) ? 1 : 2;
    const std::string path = fuzz::WriteFile("titles.pvx", data + 1, size - 1);
    ResetComponentTitlesState();
    ComponentTitlesImport import(section);
    if (!import.readFile(path)) return 0;
    FUZZ_EXPECT(import.finishEnabled(), "a file read without Finish");
    const ComponentTitlesState& st = gComponentTitlesState;
    const std::size_t listed = st.chamberRingList.size() + st.landingList.size() + st.shaftRingList.size() +
                               st.pipeItemList.size() + st.othersList.size();
    FUZZ_EXPECT(listed <= 2 * size + 64, "lists far longer than the file");
    FUZZ_EXPECT(import.sampleText().size() <= 2 * size + 256, "a summary far longer than the file");

    Grid& g = WorksheetGrid();
    SetupGrids(g, fuzz::Folder() + "/fluvanta.ini", 4);
    const int sheet = section == 1 ? kNodeCompSheet : kPipeCompSheet;
    g.setText(sheet, 1, 1, "MH01");
    g.setText(sheet, 1, 2, "MH02");
    const std::int32_t rows = g.dataRowCnt(sheet);
    if (section == 1)
        ApplyNodeComponentTitles(g, st);
    else
        (void)ApplyPipeComponentTitles(g, st);
    FUZZ_EXPECT(g.maxCols(sheet) <= workbook_limits::kMaxCols, "the sheet grew beyond a sheet's columns");
    FUZZ_EXPECT(g.dataRowCnt(sheet) == rows && g.text(sheet, 1, 2) == "MH02", "the rebuild lost the sheet's rows");
    return 0;
}
