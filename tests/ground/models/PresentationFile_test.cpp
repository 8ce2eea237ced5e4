#include "ground/models/PresentationFile.h"

#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Presentation : ::testing::Test {
    ModelProject project;
    SurfaceTable surfaces;
    std::array<std::int16_t, kSurfaceCount> numbers{};
    bool read(const std::string& text, const std::string& model = "Coord/m.GPF") {
        project.write("Coord/m.prs", text);
        return ReadPresentationFile(project.dir.file(model), surfaces, numbers);
    }
};

}  // namespace

TEST_F(Presentation, FileNames) {
    EXPECT_EQ(PresentationFileName("/j/site.GPF"), "/j/site.prs");
    EXPECT_EQ(PresentationFileName("/j/site"), "/j/site.prs");
    // A name of four characters whose first is the dot is all extension.
    EXPECT_EQ(PresentationFileName(".GPF"), ".prs");
    EXPECT_EQ(PresentationFileName("AGPF"), "AGPF.prs");
    EXPECT_EQ(CadSideFileName("/j/site.GPF"), "/j/site.CAD");
}

TEST_F(Presentation, DefaultsWithoutAFile) {
    surfaces.hatch[0] = 3;
    surfaces.name[7] = "left over";
    EXPECT_FALSE(ReadPresentationFile(project.dir.file("Coord/none.GPF"), surfaces, numbers));
    EXPECT_FALSE(ReadPresentationFile("", surfaces, numbers));
    EXPECT_EQ(surfaces.fillColour[7], 0xFF0000);  // RGB(0, 0, 255)
    EXPECT_EQ(surfaces.cutColour[7], 0x0000FF);   // RGB(255, 0, 0)
    EXPECT_TRUE(surfaces.use[7]);
    EXPECT_TRUE(surfaces.flag[7]);
    EXPECT_EQ(surfaces.hatch[7], -1);
    EXPECT_EQ(surfaces.name[7], "");
    // The first and last surfaces have the defaults too.
    for (int s : {1, 255}) {
        EXPECT_EQ(surfaces.fillColour[s], 0xFF0000) << s;
        EXPECT_EQ(surfaces.cutColour[s], 0x0000FF) << s;
        EXPECT_TRUE(surfaces.use[s]) << s;
        EXPECT_TRUE(surfaces.flag[s]) << s;
        EXPECT_EQ(surfaces.hatch[s], -1) << s;
    }
    EXPECT_EQ(surfaces.fillColour[0], 0);
    EXPECT_FALSE(surfaces.use[0]);
    EXPECT_EQ(surfaces.hatch[0], 3);  // surface 0 keeps its hatch
}

TEST_F(Presentation, SurfaceLines) {
    ASSERT_TRUE(read("[Features]\r\n1,x,y,z,w,v\r\n"
                     "[surfaces]\r\n"
                     "4,255,65280,0,0.25,Footway\r\n"
                     "5,100,200,1,x,\"Kerb, dropped\",2,0,ignored\r\n"
                     "6,1,2,3,4\r\n"
                     "abc,7,8,1,0.5,Unnumbered\r\n"
                     "5,101\r\n"
                     "5,102,0,1,0,Again\r\n"));
    EXPECT_EQ(surfaces.fillColour[4], 255);
    EXPECT_EQ(surfaces.cutColour[4], 65280);
    EXPECT_FALSE(surfaces.use[4]);
    EXPECT_EQ(surfaces.dip[4], 0.25);
    EXPECT_EQ(surfaces.hatch[4], -1);  // six fields: hatch and flag as they were
    EXPECT_TRUE(surfaces.flag[4]);
    EXPECT_EQ(surfaces.dip[5], 0);     // not numeric: 0
    EXPECT_EQ(surfaces.hatch[5], 2);
    EXPECT_FALSE(surfaces.flag[5]);
    EXPECT_EQ(surfaces.fillColour[5], 102);  // a later line overrides
    EXPECT_EQ(surfaces.name[5], "Again");
    EXPECT_EQ(surfaces.fillColour[6], 0xFF0000);  // five fields: skipped
    EXPECT_EQ(surfaces.name[0], "Unnumbered");    // a non-numeric number is surface 0
    EXPECT_EQ(numbers[4], 4);
    EXPECT_EQ(surfaces.lastNumber, 5);
}

TEST_F(Presentation, AHeaderEndsTheSection) {
    ASSERT_TRUE(read("[Surfaces]\r\n2,1,1,1,0,A\r\n[Surfaces]\r\n3,1,1,1,0,B\r\n4,1,1,1,0,[C]\r\n"));
    EXPECT_EQ(surfaces.name[2], "A");
    EXPECT_EQ(surfaces.name[3], "");  // a second [Surfaces] right after ends it
    EXPECT_EQ(surfaces.name[4], "");
}

TEST_F(Presentation, ASurfaceNumberBeyond255IsAnError) {
    EXPECT_THROW(read("[Surfaces]\r\n256,1,1,1,0,X\r\n"), RuntimeError);
}

// Every read starts the surface numbers afresh: a surface that the model
// read before named and this one does not is 0 again, with or without a file.
TEST_F(Presentation, SurfaceNumbersOfAnEarlierReadAreCleared) {
    ASSERT_TRUE(read("[Surfaces]\r\n7,255,255,1,0,Kerb\r\n9,255,255,1,0,Verge\r\n"));
    EXPECT_EQ(numbers[7], 7);
    EXPECT_EQ(numbers[9], 9);
    ASSERT_TRUE(read("[Surfaces]\r\n9,255,255,1,0,Verge\r\n"));
    EXPECT_EQ(numbers[7], 0);
    EXPECT_EQ(numbers[9], 9);
    EXPECT_EQ(surfaces.name[7], "");
    EXPECT_FALSE(ReadPresentationFile(project.dir.file("Coord/none.GPF"), surfaces, numbers));
    EXPECT_EQ(numbers[9], 0);
}

// A number, colour or dip that only begins with a number is no number: 0,
// not the number it begins with. A line of seven fields sets the hatch and
// leaves the flag; an empty eighth field clears the flag.
TEST_F(Presentation, PartlyNumericFieldsAndTheSeventhAndEighthFields) {
    ASSERT_TRUE(read("[Surfaces]\r\n8,12abc,255x,1,0.25m,Ditch\r\n3,1,1,1,0,Seven,4\r\n2,1,1,1,0,Eight,5,\r\n"
                     "7km,1,1,1,0,Seven km\r\n"));
    EXPECT_EQ(surfaces.hatch[3], 4);
    EXPECT_TRUE(surfaces.flag[3]);
    EXPECT_EQ(surfaces.name[3], "Seven");
    EXPECT_EQ(surfaces.hatch[2], 5);
    EXPECT_FALSE(surfaces.flag[2]);
    EXPECT_EQ(surfaces.name[0], "Seven km");
    EXPECT_EQ(surfaces.name[7], "");
    EXPECT_EQ(surfaces.fillColour[8], 0);
    EXPECT_EQ(surfaces.cutColour[8], 0);
    EXPECT_EQ(surfaces.dip[8], 0);
    EXPECT_EQ(surfaces.name[8], "Ditch");
    EXPECT_TRUE(surfaces.use[8]);
}
