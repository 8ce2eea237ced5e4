#include "network/library/DefinitionCollections.h"

#include <gtest/gtest.h>

#include <limits>

#include <random>

using namespace fluvanta;

namespace {

ManholeDetails manhole(std::string id, double width, double length = 1.2) {
    ManholeDetails m;
    m.ID = std::move(id);
    m.mhWidth = width;
    m.mhLength = length;
    m.mhWallWidth = 0.1;
    m.mhClassType = "storm";
    m.mhCADlayer = "MH";
    return m;
}

PipeDetails pipe(std::string id, double dia) {
    PipeDetails p;
    p.ID = std::move(id);
    p.pInternalDia = dia;
    p.pWallWidth = 0.02;
    p.pDeepDepth = 1.3;
    p.pShallowDepth = 1.0;
    p.pBedDepth = 0.1;
    p.pClassType = "foul";
    p.pCADlayer = "P";
    return p;
}

SlabDetails slab(std::string id, double length, double width, double depth) {
    SlabDetails s;
    s.ID = std::move(id);
    s.slabLength = length;
    s.slabWidth = width;
    s.slabDepth = depth;
    return s;
}

class LibraryLookups : public ::testing::Test {
protected:
    void SetUp() override { ResetDefinitionCollections(); }
    void TearDown() override { ResetDefinitionCollections(); }

    static void commitSample() {
        CoverDetails c;
        c.ID = "D400";
        c.cvDepth = 0.1;
        ReplaceDefinitionCollections({manhole("ab", 0.8), manhole("Cd", 0), manhole("AB", 0.5)},
                                     {pipe("FW_0150b", 0.15)}, {c},
                                     {slab("CS1200 ECC600", 1.2, 0, 0.15), slab("CS1200 X", 1.2, 0, 0.2),
                                      slab("RS0", 0, 0, 0.3), slab("RECT", 1.2, 0.9, 0.25)});
    }
};

}  // namespace

TEST_F(LibraryLookups, BeforeAnyCommitEverythingGivesItsDefault) {
    EXPECT_EQ(gManholeDefs, nullptr);
    EXPECT_EQ(GetManholeIDList(), "");
    EXPECT_EQ(GetPipeIDList(), "");
    EXPECT_EQ(GetCoverIDList(), "");
    EXPECT_EQ(GetSlabIDList(), "");
    EXPECT_EQ(GetManholeWidth("AB"), 0.0);
    EXPECT_EQ(GetManholeClassType("AB"), "");
    EXPECT_EQ(GetCoverDepth("D400"), 0.0);
    EXPECT_EQ(GetSlabDepth("", 1.2, 0), 0.0);
    double deep = 5, shallow = 5;
    GetPipeTrenchWidths("FW_0150b", deep, shallow);
    EXPECT_EQ(deep, 0.0);
    EXPECT_EQ(shallow, 0.0);
    EXPECT_EQ(FindPipeDef("FW_0150b"), nullptr);
    EXPECT_TRUE(DefsOrEmpty(gPipeDefs).empty());
}

TEST_F(LibraryLookups, FoundNotFoundAndCase) {
    commitSample();
    EXPECT_EQ(GetManholeWidth("CD"), 0.0);
    EXPECT_EQ(GetManholeLength("cd"), 1.2);   // entered "Cd"
    EXPECT_EQ(GetManholeWallWidth("cD"), 0.1);
    EXPECT_EQ(GetManholeClassType("cd"), "storm");
    EXPECT_EQ(GetManholeCADLayer("CD"), "MH");
    EXPECT_EQ(GetManholeDatumTopBase("CD"), 0.0);
    EXPECT_EQ(GetPipeInternalDia("fw_0150B"), 0.15);
    EXPECT_EQ(GetPipeWallWidth("FW_0150B"), 0.02);
    EXPECT_EQ(GetPipeBedDepth("FW_0150B"), 0.1);
    EXPECT_EQ(GetPipeClassType("FW_0150B"), "foul");
    EXPECT_EQ(GetPipeCADLayer("FW_0150B"), "P");
    EXPECT_EQ(GetCoverDepth("d400"), 0.1);

    // Nothing is trimmed; empty and unknown IDs find nothing.
    EXPECT_EQ(GetPipeInternalDia("FW_0150b "), 0.0);
    EXPECT_EQ(GetPipeInternalDia(" FW_0150b"), 0.0);
    EXPECT_EQ(GetPipeInternalDia(""), 0.0);
    EXPECT_EQ(GetPipeClassType("nope"), "");
    EXPECT_EQ(GetCoverDepth("D40"), 0.0);
    for (double (*get)(std::string_view) : {GetManholeDatumTopBase, GetManholeWidth, GetManholeLength,
                                             GetManholeWallWidth, GetPipeBedDepth, GetPipeWallWidth,
                                             GetPipeInternalDia, GetCoverDepth})
        EXPECT_EQ(get("nope"), 0.0);

    double deep = 7, shallow = 7;
    GetPipeTrenchWidths("fw_0150b", deep, shallow);
    EXPECT_EQ(deep, 1.3);
    EXPECT_EQ(shallow, 1.0);
    GetPipeTrenchWidths("missing", deep, shallow);
    EXPECT_EQ(deep, 0.0);
    EXPECT_EQ(shallow, 0.0);
}

TEST_F(LibraryLookups, FirstRecordInRowOrderWinsOnDuplicates) {
    commitSample();
    EXPECT_EQ(GetManholeWidth("AB"), 0.8);  // "ab" comes before "AB"
    EXPECT_EQ(GetManholeWidth("ab"), 0.8);
    EXPECT_EQ(FindManholeDef("Ab"), &gManholeDefs->records()[0]);
    EXPECT_EQ(GetSlabDepth("", 1.2, 0), 0.15);  // first of two slabs of that size
}

TEST_F(LibraryLookups, IdListsAreUpperCasedInRowOrderJoinedByTabs) {
    commitSample();
    EXPECT_EQ(GetManholeIDList(), "AB\tCD\tAB");
    EXPECT_EQ(GetPipeIDList(), "FW_0150B");  // one ID stands alone
    EXPECT_EQ(GetCoverIDList(), "D400");
    EXPECT_EQ(GetSlabIDList(), "CS1200 ECC600\tCS1200 X\tRS0\tRECT");
    ReplaceDefinitionCollections({}, {}, {}, {});
    EXPECT_EQ(GetManholeIDList(), "");  // committed but empty
}

TEST_F(LibraryLookups, SlabDepthByIdOrBySize) {
    commitSample();
    EXPECT_EQ(GetSlabDepth("cs1200 x", 9, 9), 0.2);       // an ID ignores the size
    EXPECT_EQ(GetSlabDepth("unknown", 1.2, 0), 0.0);      // and does not fall back to it
    EXPECT_EQ(GetSlabDepth("", 1.2, 0.9), 0.25);
    EXPECT_EQ(GetSlabDepth("", 0, 0), 0.0);               // length 0 finds nothing, though RS0 has it
    EXPECT_EQ(GetSlabDepth("", 1.2, -0.0001), 0.0);       // negative width
    EXPECT_EQ(GetSlabDepth("", 1.2000001, 0), 0.0);       // exact comparison
    // A chamber shorter than a metre finds its slab by size as well.
    ReplaceDefinitionCollections({}, {}, {}, {slab("CS900", 0.9, 0, 0.125), slab("RECT675", 0.675, 0.45, 0.1)});
    EXPECT_EQ(GetSlabDepth("", 0.9, 0), 0.125);
    EXPECT_EQ(GetSlabDepth("", 0.675, 0.45), 0.1);
}

// The first thing asked of a new library is an empty ID: no record has one,
// so every lookup gives its default rather than the first record's field.
TEST_F(LibraryLookups, AnEmptyIdAskedFirstFindsNothing) {
    commitSample();
    EXPECT_EQ(FindManholeDef(""), nullptr);
    EXPECT_EQ(GetPipeInternalDia(""), 0.0);
    EXPECT_EQ(GetCoverDepth(""), 0.0);
    EXPECT_EQ(FindSlabDef(""), nullptr);
    EXPECT_EQ(GetManholeWidth("ab"), 0.8);
}

// A slab record with no length (not a number) before a 1.200 m slab for a
// round chamber: asked by size, the 1.200 m one answers with its 0.15.
TEST_F(LibraryLookups, ASlabOfNoSizeIsNeverFoundBySize) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    ReplaceDefinitionCollections({}, {}, {},
                                 {slab("ODD", none, 0, 0.1), slab("CS1200", 1.2, 0, 0.15), slab("CS1500", 1.5, 0, 0.2)});
    EXPECT_EQ(GetSlabDepth("", 1.2, 0), 0.15);
    EXPECT_EQ(GetSlabDepth("", 1.5, 0), 0.2);
    EXPECT_EQ(GetSlabDepth("odd", 0, 0), 0.1);
}

TEST_F(LibraryLookups, ACommitReplacesAllFourTogether) {
    commitSample();
    auto held = gManholeDefs;  // a reader holding the old library keeps it
    ReplaceDefinitionCollections({manhole("NEW", 2)}, {}, {}, {});
    EXPECT_EQ(GetManholeWidth("AB"), 0.0);
    EXPECT_EQ(GetManholeWidth("new"), 2.0);
    EXPECT_EQ(GetPipeInternalDia("FW_0150b"), 0.0);
    EXPECT_EQ(GetCoverDepth("D400"), 0.0);
    EXPECT_EQ(GetSlabDepth("RS0", 0, 0), 0.0);
    ASSERT_NE(gPipeDefs, nullptr);
    EXPECT_EQ(held->size(), 3u);
    EXPECT_EQ(held->find("cd")->ID, "Cd");
}

TEST_F(LibraryLookups, IndexAgreesWithAWalkFromTheTop) {
    // IDs over a small alphabet with accented letters and blanks, so that
    // many differ only in case and many repeat.
    const std::string alphabet = "aAbB \xE9\xC9\xFF\x9F_1";
    std::mt19937 rng(12345);
    std::vector<ManholeDetails> records;
    std::vector<std::string> asked;
    for (int i = 0; i < 400; ++i) {
        std::string id;
        int len = static_cast<int>(rng() % 4);
        for (int k = 0; k < len; ++k) id += alphabet[rng() % alphabet.size()];
        records.push_back(manhole(id, i));
        std::string probe;
        for (int k = 0; k < len; ++k) probe += alphabet[rng() % alphabet.size()];
        asked.push_back(probe);
        asked.push_back(LCase(id));
    }
    ReplaceDefinitionCollections(records, {}, {}, {});
    for (const std::string& id : asked) {
        double walked = 0;
        for (const ManholeDetails& r : records)
            if (UCase(r.ID) == UCase(id)) {
                walked = r.mhWidth;
                break;
            }
        // Asked twice running, as rows of one type ask: the same answer.
        EXPECT_EQ(GetManholeWidth(id), walked) << id;
        EXPECT_EQ(GetManholeWidth(id), walked) << id;
    }
}

TEST_F(LibraryLookups, AnIdAskedAgainOrOfACopyIsAnsweredFromItsOwnRecords) {
    const ManholeDefCollection defs({manhole("ab", 0.8), manhole("Cd", 0), manhole("AB", 0.5)});
    struct Ask {
        const char* id;
        int record;  // -1: none
    };
    // Each asked after the one before: the same text, another case, a miss
    // asked twice, and back.
    const Ask asks[] = {{"AB", 0}, {"AB", 0}, {"ab", 0}, {"zz", -1}, {"zz", -1}, {"cd", 1}, {"cd", 1}, {"", -1}, {"Ab", 0}};
    for (const Ask& a : asks)
        EXPECT_EQ(defs.find(a.id), a.record < 0 ? nullptr : &defs.records()[static_cast<std::size_t>(a.record)]) << a.id;
    // A copy made after "Ab" was asked answers with its own records.
    const ManholeDefCollection copy = defs;
    EXPECT_EQ(copy.find("Ab"), &copy.records()[0]);
    EXPECT_EQ(copy.find("zz"), nullptr);
    EXPECT_EQ(copy.find("CD"), &copy.records()[1]);
}

// A reset forgets all four collections, not only some: after it every
// lookup answers as before any commit.
TEST_F(LibraryLookups, AResetForgetsAllFour) {
    commitSample();
    ASSERT_DOUBLE_EQ(GetPipeInternalDia("FW_0150b"), 0.15);
    ASSERT_DOUBLE_EQ(GetSlabDepth("RS0", 0, 0), 0.3);
    ResetDefinitionCollections();
    EXPECT_EQ(gManholeDefs, nullptr);
    EXPECT_EQ(gPipeDefs, nullptr);
    EXPECT_EQ(gCoverDefs, nullptr);
    EXPECT_EQ(gSlabDefs, nullptr);
    EXPECT_EQ(GetPipeInternalDia("FW_0150b"), 0.0);
    EXPECT_EQ(GetCoverDepth("D400"), 0.0);
    EXPECT_EQ(GetSlabDepth("RS0", 0, 0), 0.0);
    EXPECT_EQ(GetSlabDepth("", 1.2, 0.9), 0.0);
}
