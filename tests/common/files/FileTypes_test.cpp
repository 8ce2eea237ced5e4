#include "common/files/FileTypes.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(FileTypes, NamesMasksAndExtensions) {
    EXPECT_EQ(FilterTypeNames("Network Files (*.pvx)|*.pvx|All Files (*.*)|*.*"),
              (std::vector<std::string>{"Network Files (*.pvx)", "All Files (*.*)"}));
    EXPECT_EQ(FilterTypeNames(""), (std::vector<std::string>{"All Files (*.*)"}));

    struct Case {
        const char* name;
        const char* mask;
        const char* ext;
    } cases[] = {
        {"Network Files (*.pvx)", "*.PVX", ".pvx"},
        {"Drawings (*.dxf *.dwg)", "*.DXF; *.DWG", ".dxf *.dwg"},
        {"All Files (*.*)", "*.*", ".*"},
        {"Everything", "*.*", ""},
        {"All NDF files (*.NDF)", "*.NDF", ".ndf"},
        // A name cut short: the mask runs to the end; no extension is added.
        {"Network Files (*.pvx", "*.PVX", ""},
        {"Plans (A1)(*.dwg", "*.DWG", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeMaskOf(c.name), c.mask) << c.name;
        EXPECT_EQ(DefaultExtensionOf(c.name), c.ext) << c.name;
    }
}

TEST(FileTypes, NameRules) {
    EXPECT_EQ(AppendDefaultExtension("report", ".pvx"), "report.pvx");
    EXPECT_EQ(AppendDefaultExtension("report.pvx", ".pvx"), "report.pvx");
    EXPECT_EQ(AppendDefaultExtension("report", ".*"), "report");
    EXPECT_EQ(FolderPart("/jobs/a/net.pvx"), "/jobs/a/");
    EXPECT_EQ(FolderPart("C:\\jobs\\net.pvx"), "C:\\jobs\\");
    EXPECT_EQ(FolderPart("net.pvx"), "net.pvx");
    EXPECT_EQ(LastTwoPathParts("/jobs/A12/Coord"), "A12/Coord");
    EXPECT_EQ(LastTwoPathParts("C:\\Jobs\\A12\\Coord"), "A12\\Coord");
    EXPECT_EQ(LastTwoPathParts("/jobs/"), "/jobs/");
    EXPECT_EQ(LastTwoPathParts("Coord"), "Coord");
    EXPECT_EQ(StatusPathText("/jobs", "jobs"), "Path: /jobs");
    EXPECT_EQ(StatusPathText("::{20D04FE0}", "Computer"), "Path: Computer");
}

}  // namespace
}  // namespace fluvanta
