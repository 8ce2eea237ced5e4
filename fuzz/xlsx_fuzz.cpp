// The .xlsx reader: no package crashes it, a failure leaves the grid as it
// was, and what it reads stays within the sheet limits.
#include "FuzzSupport.h"

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile("input.xlsx", data, size);
    std::vector<std::string> names;
    (void)readWorkbookSheetNames(path, names);
    Grid g;
    g.setSheetCount(2);
    g.setText(1, 1, 1, "kept");
    WorkbookResult r = importExcelBook(g, path);
    if (!r.ok) {
        FUZZ_EXPECT(g.sheetCount() == 2 && g.text(1, 1, 1) == "kept", "a failed read changed the grid");
        FUZZ_EXPECT(!r.message.empty(), "a failure without a message");
    } else {
        for (int s = 1; s <= g.sheetCount(); ++s)
            FUZZ_EXPECT(g.maxRows(s) <= workbook_limits::kMaxRows && g.maxCols(s) <= workbook_limits::kMaxCols,
                        "a sheet grew beyond its limits");
    }
    Grid one;
    one.setSheetCount(1);
    (void)readExcelSheet(one, 1, path, WorkbookSheetRef::at(2), {}, true);
    return 0;
}
