#include "ground/alignment/StringSlotManagement.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "ground/alignment/StringSlots.h"

using namespace fluvanta;

namespace {

class SlotManagement : public testing::Test {
protected:
    void SetUp() override { ResetStringSlots(); }
    void TearDown() override { ResetStringSlots(); }
    static void Hold(int slot, const char* name) {
        gStringSlots[slot].slotUsed = true;
        gStringSlots[slot].slotName = name;
    }
};

}  // namespace

TEST_F(SlotManagement, CreateStringTakesTheFirstFreeSlot) {
    Hold(0, "ML01");
    Hold(1, "ML02");
    // Rows a longer string left in slot 2.
    for (std::int32_t r : {1, 2}) {
        gStringSlots[2].horzStartChainage[r] = 7;
        gStringSlots[2].horzRadius[r] = 300;
        gStringSlots[2].horzTransition[r] = 50000;
    }
    std::int16_t slot = -1;
    ASSERT_TRUE(CreateString(412000, 286000, 412030, 286040, slot, 0, 0));
    EXPECT_EQ(slot, 2);
    const StringSlot& s = gStringSlots[2];
    EXPECT_TRUE(s.slotUsed);
    EXPECT_EQ(s.slotName, "");
    EXPECT_EQ(s.horzCount, 2);
    EXPECT_EQ(s.horzChainage[1], 0);
    EXPECT_EQ(s.horzChainage[2], 50);
    EXPECT_EQ(s.horzStartChainage[1], 0);
    EXPECT_EQ(s.horzStartChainage[2], 50);
    EXPECT_EQ(s.horzEasting[1], 412000);
    EXPECT_EQ(s.horzNorthing[1], 286000);
    EXPECT_EQ(s.horzEasting[2], 412030);
    EXPECT_EQ(s.horzNorthing[2], 286040);
    EXPECT_EQ(s.horzRadius[2], 0);
    EXPECT_EQ(s.horzTransition[1], 0);
    EXPECT_EQ(s.horzTransition[2], 0);
    EXPECT_NEAR(s.horzBearing[1], std::atan2(30, 40), 1e-12);
    EXPECT_EQ(s.horzBearing[2], s.horzBearing[1]);
    EXPECT_EQ(s.horzRadius[1], 0);
    EXPECT_EQ(gStringSlots[0].slotName, "ML01");
    EXPECT_EQ(gStringSlots[1].slotName, "ML02");
    EXPECT_FALSE(gStringSlots[3].slotUsed);

    std::int16_t curved = -1;
    ASSERT_TRUE(CreateString(0, 0, 10, 0, curved, 25, 100));
    EXPECT_EQ(curved, 3);
    EXPECT_EQ(gStringSlots[3].horzRadius[1], 25);
    EXPECT_EQ(gStringSlots[3].horzRadius[2], 0);
    EXPECT_EQ(gStringSlots[3].horzChainage[1], 100);
}

TEST_F(SlotManagement, AllTakenSlotsAreFreedInTurn) {
    for (int i = 0; i < 5; ++i) Hold(i, "S");
    struct Step {
        std::int16_t next;
        std::int16_t slot;
        std::int16_t after;
    } steps[] = {{3, 3, 4}, {5, 0, 1}, {4, 4, 5}};
    for (const Step& st : steps) {
        for (int i = 0; i < 5; ++i) Hold(i, "S");
        gNextSlotToFree = st.next;
        gStringSlots[st.slot].fromStg = true;
        EXPECT_EQ(GetFreeSlot(), st.slot);
        EXPECT_EQ(gNextSlotToFree, st.after);
        EXPECT_TRUE(gStringSlots[st.slot].slotUsed);  // reserved
        EXPECT_EQ(gStringSlots[st.slot].slotName, "");
        EXPECT_FALSE(gStringSlots[st.slot].fromStg);
    }
}

// With every slot in use the temporary string takes the slot freed in
// turn; with every slot locked as well there is none, and no string.
TEST_F(SlotManagement, CreateStringWhenEverySlotIsTaken) {
    for (int i = 0; i < 5; ++i) Hold(i, "S");
    gNextSlotToFree = 2;
    std::int16_t slot = -1;
    ASSERT_TRUE(CreateString(0, 0, 0, 10, slot, 0, 5));
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(gStringSlots[2].horzChainage[2], 15);
    EXPECT_EQ(gNextSlotToFree, 3);
    for (int i = 0; i < 5; ++i) {
        Hold(i, "S");
        gStringSlots[i].slotLocks = 1;
    }
    std::int16_t none = -1;
    EXPECT_FALSE(CreateString(0, 0, 0, 10, none, 0, 5));
    EXPECT_EQ(none, -1);
}

TEST_F(SlotManagement, LockedSlotsArePassedOver) {
    for (int i = 0; i < 5; ++i) Hold(i, "S");
    gStringSlots[1].slotLocks = 1;
    gStringSlots[2].slotLocks = 2;
    gNextSlotToFree = 1;
    EXPECT_TRUE(FreeOneSlot());
    EXPECT_FALSE(gStringSlots[3].slotUsed);
    EXPECT_EQ(gNextSlotToFree, 4);
    for (int i = 0; i < 5; ++i) gStringSlots[i].slotLocks = 1;
    EXPECT_FALSE(FreeOneSlot());
    EXPECT_EQ(gNextSlotToFree, 4);
    Hold(3, "S");
    EXPECT_EQ(GetFreeSlot(), -1);
}

TEST_F(SlotManagement, FreeingEmptiesCountsButKeepsRows) {
    StringSlot& s = gStringSlots[2];
    Hold(2, "ML01");
    s.fileDate = 45000.5;
    s.horzCount = 3;
    s.horzChainage[3] = 150;
    s.leftVertCount = 2;
    s.rightVertCount = 2;
    s.stgTableACount = 1;
    s.stgTableBCount = 2;
    s.vrgTableACount = 1;
    s.vrgTableBCount = 1;
    s.railCount = 1;
    s.leftBatterCount = 1;
    s.leftVergeCount = 1;
    s.leftCwCount = 1;
    s.rightBatterCount = 1;
    s.rightVergeCount = 1;
    s.rightCwCount = 1;
    s.centreVergeCount = 1;
    const auto counts = [&s] {
        return std::vector<long>{s.horzCount,      s.leftVertCount,    s.rightVertCount,  s.stgTableACount,
                                 s.stgTableBCount, s.vrgTableACount,   s.vrgTableBCount,  s.railCount,
                                 s.leftBatterCount, s.leftVergeCount,  s.leftCwCount,     s.rightBatterCount,
                                 s.rightVergeCount, s.rightCwCount,    s.centreVergeCount};
    };
    s.fromStg = true;
    s.partRead = true;
    s.lineFile = "ML01.LIN";
    s.lowRail = true;
    std::int16_t none = -1;
    FreeStringSlot(none);
    EXPECT_TRUE(s.slotUsed);
    std::int16_t slot = 2;
    FreeStringSlot(slot);
    EXPECT_FALSE(s.slotUsed);
    EXPECT_EQ(s.slotName, "");
    EXPECT_FALSE(s.fileDate.has_value());
    EXPECT_EQ(counts(), std::vector<long>(15, 0));
    EXPECT_EQ(s.horzChainage[3], 150);
    EXPECT_TRUE(s.fromStg);  // until the slot is reserved again
    EXPECT_TRUE(s.partRead);
    EXPECT_EQ(s.lineFile, "ML01.LIN");
    EXPECT_TRUE(s.lowRail);
    EXPECT_EQ(GetFreeSlot(), 0);
}
