#pragma once
// A user's run for the long-section tests: four manholes falling
// downstream, MH1 -> MH2 -> MH3 -> MH4, at survey coordinates, with the
// plan lengths 50, 60 and 30 (node chainages 0, 50, 110, 140), a library
// with a rectangular chamber of length 1.2 and a 150 pipe with a bed of 0.1.
//
//   MH1 (400000, 300000) cover 30.00 invert 28.50
//   MH2 (400030, 300040) cover 29.60 invert 28.10
//   MH3 (400030, 300100) cover 29.20 invert 27.60
//   MH4 (400060, 300100) cover 29.00 invert 27.40
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ground/alignment/StringSlots.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/runtime/Format.h"
#include "reports/ReportsTestSupport.h"

namespace fluvanta::test {

inline const std::vector<std::string> kRunGuids = {"{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E01}",
                                                  "{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E02}",
                                                  "{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E03}"};

class LongSectionRun {
public:
    ReportWorksheets sheets;
    Grid& g = sheets.layOut(30);

    LongSectionRun() {
        ResetStringSlots();
        ManholeDetails mh = MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1);
        PipeDetails pipe = MakePipe("S150", "Storm", 0.15, 0.01);
        pipe.pBedDepth = 0.1;
        ReplaceDefinitionCollections({mh}, {pipe}, {}, {});
        Node(1, "MH1", 400000, 300000, 30.00, 28.50, "MH1200");
        Node(2, "MH2", 400030, 300040, 29.60, 28.10, "MH1200");
        Node(3, "MH3", 400030, 300100, 29.20, 27.60, "MH1200");
        Node(4, "MH4", 400060, 300100, 29.00, 27.40, "MH1200");
        PipeRow(1, "MH2", "MH1", "S150", kRunGuids[0], 28.10, 28.50, 50, "1:125");
        PipeRow(2, "MH3", "MH2", "S150", kRunGuids[1], 27.60, 28.10, 60, "1:120");
        PipeRow(3, "MH4", "MH3", "S150", kRunGuids[2], 27.40, 27.60, 30, "1:150");
    }
    ~LongSectionRun() { ResetStringSlots(); }

    void Node(std::int32_t r, const std::string& id, double e, double n, double cover, double invert,
              const std::string& type) {
        SetNodeRow(g, r, id, e, n, cover, invert, type);
    }
    void PipeRow(std::int32_t r, const std::string& down, const std::string& up, const std::string& type,
                 const std::string& guid, double downOutlet, double upOutlet, double length, const std::string& grade) {
        SetPipeRow(g, r, down, up, type, guid, downOutlet, upOutlet, length, grade);
    }
};

}  // namespace fluvanta::test
