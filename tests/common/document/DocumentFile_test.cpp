// The record of the open network's file: whether a save may write over it.
#include "common/document/DocumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

const std::string kNetwork =
    "Pvx file version 1.85\r\n"
    "[Nodes]\r\n"
    "MH1,412650.250,287340.125,54.320,52.880\r\n"
    "MH2,412680.500,287352.750,54.100,52.610\r\n"
    "[Library]\r\n"
    "data file=defaultPvxlibrary.ndf\r\n";

struct DocumentFileTest : ::testing::Test {
    TempDir dir;
    std::string file = dir.file("Estate Road.pvx");
    void SetUp() override {
        ResetProfileState();
        ForgetDocumentFile();
        writeFileBytes(file, kNetwork);
    }
    void TearDown() override {
        ForgetDocumentFile();
        ResetProfileState();
    }
};

}  // namespace

TEST_F(DocumentFileTest, TheFileIsTheRecordedOneWhileItHoldsTheRecordedBytes) {
    EXPECT_EQ(CheckDocumentFile(file, true, kNetwork), DocumentFileState::NotRecorded);
    RecordDocumentFile(file, kNetwork);
    EXPECT_EQ(gDocumentFile.size, static_cast<std::int64_t>(kNetwork.size()));
    EXPECT_TRUE(gDocumentFile.stamp.exists);

    std::string sameSize = kNetwork;
    sameSize[sameSize.find("52.880")] = '4';  // an invert level changed, same length
    const struct {
        const char* name;
        std::string path;
        bool exists;
        std::string bytes;
        DocumentFileState state;
    } cases[] = {
        {"unchanged", file, true, kNetwork, DocumentFileState::Unchanged},
        {"spelled another way", dir.file("sub/../Estate Road.pvx"), true, kNetwork, DocumentFileState::Unchanged},
        {"one value changed", file, true, sameSize, DocumentFileState::Changed},
        {"a line added", file, true, kNetwork + "MH3,1,2,3,4\r\n", DocumentFileState::Changed},
        {"emptied", file, true, "", DocumentFileState::Changed},
        {"gone", file, false, "", DocumentFileState::NotRecorded},
        {"another file", dir.file("Other.pvx"), true, kNetwork, DocumentFileState::NotRecorded},
    };
    std::filesystem::create_directories(dir.file("sub"));
    for (const auto& c : cases) EXPECT_EQ(CheckDocumentFile(c.path, c.exists, c.bytes), c.state) << c.name;

    RecordDocumentFile(file, kNetwork, false);
    EXPECT_EQ(CheckDocumentFile(file, true, kNetwork), DocumentFileState::NotReadWhole);
    EXPECT_EQ(CheckDocumentFile(file, true, sameSize), DocumentFileState::Changed);
    ForgetDocumentFile();
    EXPECT_EQ(CheckDocumentFile(file, true, kNetwork), DocumentFileState::NotRecorded);
}

// The program's own settings writes into the network file move the record
// on; a write that began from bytes somebody else had put there does not.
TEST_F(DocumentFileTest, OwnSettingsWritesMoveTheRecordOn) {
    RecordDocumentFile(file, kNetwork);
    SetProfileValue(file, "Report Options", "scale", "500");
    const std::string afterOwn = readFileBytes(file);
    ASSERT_NE(afterOwn, kNetwork);
    EXPECT_EQ(CheckDocumentFile(file, true, afterOwn), DocumentFileState::Unchanged);
    EXPECT_EQ(CheckDocumentFile(file, true, kNetwork), DocumentFileState::Changed);

    const std::string theirs = afterOwn + "[Pipes]\r\nP1,MH1,MH2\r\n";
    writeFileBytes(file, theirs);
    SetProfileValue(file, "Report Options", "scale", "1000");
    EXPECT_EQ(CheckDocumentFile(file, true, readFileBytes(file)), DocumentFileState::Changed);
    EXPECT_EQ(CheckDocumentFile(file, true, afterOwn), DocumentFileState::Unchanged);

    // Writes into other files leave the record alone, also into a copy of
    // the network that holds the very bytes recorded.
    const std::string other = dir.file("fluvanta.ini");
    SetProfileValue(other, "Report Options", "scale", "200");
    EXPECT_EQ(CheckDocumentFile(file, true, afterOwn), DocumentFileState::Unchanged);
    writeFileBytes(file, afterOwn);
    const std::string copy = dir.file("Estate Road copy.pvx");
    writeFileBytes(copy, afterOwn);
    SetProfileValue(copy, "Report Options", "scale", "2500");
    EXPECT_EQ(gDocumentFile.path, file);
    EXPECT_EQ(CheckDocumentFile(file, true, afterOwn), DocumentFileState::Unchanged);
    EXPECT_EQ(CheckDocumentFile(copy, true, readFileBytes(copy)), DocumentFileState::NotRecorded);
}

TEST(SameFilePath, PlacesNotSpellings) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("Jobs/Site 1"));
    const std::string net = dir.file("Jobs/Site 1/Road.pvx");
    EXPECT_TRUE(SameFilePath(net, dir.file("Jobs/./Site 1/../Site 1/Road.pvx")));
    EXPECT_TRUE(SameFilePath("", ""));
    EXPECT_FALSE(SameFilePath("", net));
    EXPECT_FALSE(SameFilePath(net, ""));
    EXPECT_FALSE(SameFilePath(net, dir.file("Jobs/Site 1/road.pvx")));  // Linux names keep their case
    // Folders of names longer than a folder takes (255 bytes) cannot be
    // looked up: two of them are still told apart by their spelling, and one
    // spelled two ways is still one.
    const std::string longA = dir.file(std::string(300, 'A') + "/Road.pvx");
    const std::string longB = dir.file(std::string(300, 'B') + "/Road.pvx");
    EXPECT_FALSE(SameFilePath(longA, longB));
    EXPECT_TRUE(SameFilePath(longA, dir.file("Jobs/../" + std::string(300, 'A') + "/./Road.pvx")));
}

TEST_F(DocumentFileTest, TheGeotagLibraryStaysWithTheSameFile) {
    RecordDocumentFile(file, kNetwork);
    gDocumentFile.geotagLibrary = dir.file("Estate Road.prs");
    RecordDocumentFile(file, kNetwork + "\r\n");
    EXPECT_EQ(gDocumentFile.geotagLibrary, dir.file("Estate Road.prs"));
    RecordDocumentFile(dir.file("Copy.pvx"), kNetwork);
    EXPECT_EQ(gDocumentFile.geotagLibrary, "");
}
