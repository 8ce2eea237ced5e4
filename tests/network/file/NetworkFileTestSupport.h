#pragma once
// A laid-out set of worksheets in a private folder, for the network file tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::test {

class NetworkFileTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetWorksheets();
        ResetDocumentState();
        ResetPrintingState();
        ResetProjectSettings();
        ResetProfileState();
        ini_ = dir_.file("fluvanta.ini");
        Setup();
    }
    // Lays the four sheets out afresh from the default templates.
    void Setup(std::int32_t rows = 10) { SetupGrids(WorksheetGrid(), ini_, rows); }
    Grid& grid() { return WorksheetGrid(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // The rows of a sheet that hold something, each as all its cells.
    static std::vector<std::vector<std::string>> Rows(const Grid& g, int sheet) {
        std::vector<std::vector<std::string>> rows;
        for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) {
            std::vector<std::string> row;
            bool any = false;
            for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
                row.push_back(g.text(sheet, c, r));
                any = any || !row.back().empty();
            }
            if (any) rows.push_back(row);
        }
        return rows;
    }
    // Both header rows of a sheet, cell by cell.
    static std::vector<std::string> Headers(const Grid& g, int sheet) {
        std::vector<std::string> h;
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
            h.push_back(g.text(sheet, c, grid::kHeaderRow1) + "|" + g.text(sheet, c, grid::kHeaderRow2));
        return h;
    }

    TempDir dir_;
    std::string ini_;
};

// A file's text made whole for a test that writes only the sections it is
// about: the worksheet sections it lacks (a titles line and a section line
// each, no rows) and the settings sections every writer writes after them
// are added after it, the settings with empty values (read as missing ones).
inline std::string CompletedFile(const std::string& text) {
    std::string out = text;
    const auto has = [&](const char* marker) { return text.find(marker) != std::string::npos; };
    if (!has("[nodes]"))
        out += "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,"
               "Cover Type,CoverSlab,ReduceSlab,\r\n[nodes]\r\n";
    if (!has("[pipes]"))
        out += "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,"
               "Gradient 1:n,Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n";
    if (!has("[builder]"))
        out += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First Ring,"
               "First Ring Adjust,0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,"
               "0.150;0.250;0.500;0.750;1.000,Slab Depth,Joints;Brick Depth,Make Up,Cover Depth,Ring Layout,...,"
               "\r\n[builder_types]=\r\n[builder]\r\n";
    if (!has("[buildpipe]"))
        out += "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,Make Up;-1,"
               "...;-1,\r\n[buildpipe]\r\n";
    if (!has("[Library]")) out += "[Library]\r\ndata file=\r\nwide trench=1\r\n";
    if (!has("[ColWidths]")) out += "[ColWidths]\r\nsheetNode=\r\nsheetPipe=\r\nsheetBuilder=\r\nsheetBuildPipe=\r\n";
    if (!has("[Manhole_sizes]"))
        out += "[Manhole_sizes]\r\ncoverWidth=\r\ncoverLength=\r\ncoverDiameter=\r\nshaftDiameter=\r\n";
    if (!has("[Trenches]")) out += "[Trenches]\r\ncolor=\r\n";
    return out;
}

// The rows and header rows of the four worksheets.
struct Snapshot {
    std::vector<std::vector<std::string>> rows[4];
    std::vector<std::string> headers[4];

    static Snapshot Take(const Grid& g) {
        Snapshot s;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            s.rows[sheet - 1] = NetworkFileTest::Rows(g, sheet);
            s.headers[sheet - 1] = NetworkFileTest::Headers(g, sheet);
        }
        return s;
    }
};

}  // namespace fluvanta::test
