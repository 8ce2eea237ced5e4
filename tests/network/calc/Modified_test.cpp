// Every edit of the network marks it modified, so that closing without
// saving never loses an edit silently; a recalculation alone does not.
#include <functional>

#include "EditTestSupport.h"
#include "network/calc/AutoCalcRange.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/NodeShift.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Recalc.h"
#include "network/calc/ShiftSelected.h"

namespace fluvanta {
namespace {

// MH1 <- MH2 <- MH3 (a box chamber), and a junction from MH4 on MH1 <- MH2.
class ModifiedTest : public test::EditTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, mh4 = 0, p12 = 0, p23 = 0, j = 0;
    void build() {
        ResetWorksheets();
        g = &st.layOut(20);
        ResetSelections();
        mh1 = addNode("MH1", 100, 100, 12, 10);
        mh2 = addNode("MH2", 100, 150, 12, 10.5);
        mh3 = addNode("MH3", 100, 200, 12, 11, "BOX");
        mh4 = addNode("MH4", 120, 120, 12, 11);
        p12 = addPipe(mh1, mh2);
        p23 = addPipe(mh2, mh3);
        j = addJunction("J(MH2,20,MH1)", "MH4", p12);
        RecalcAllSheets(*g);
    }
};

TEST_F(ModifiedTest, EveryEditSetsTheFlag) {
    bool& m = gNetworkModified;
    struct Case {
        const char* edit;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"add a node", [&] { AddNodeRow(*g, 5, 5, m, "N", "", -999, -999, -999, 0, "", "", ""); }},
        {"add a pipe", [&] { AddPipeRow(*g, mh3, mh4, m, "P150", 0, -999, 0, 0); }},
        {"edit a pipe", [&] { UpdatePipeRow(*g, p12, m, "P150", -999, 0, 0, 0); }},
        {"turn a box to its new pipe", [&] { AlignNodesToNewPipe(*g, p23); }},
        {"change a pipe's size", [&] { SetPipeTypeAndJunctions(*g, p12, "P150", -0.15); }},
        {"change a node's invert",
         [&] {
             g->setText(kNodesSheet, gColNodeInvertLevel, mh1, "9.900");
             UpdateJunctionPipesOf(*g, mh1, 9.9);
         }},
        {"give a junction its main pipe",
         [&] {
             g->setText(kPipesSheet, gColPipeConnectsTo, j, "");
             CalcJunctionInletLevel(*g, j, "");
         }},
        {"add a junction pipe",
         [&] { ApplyJunctionPipe(nullptr, *g, "J(MH2,30,MH1)", "MH3", m, "P150", "", "I", guidOf(p12)); }},
        {"edit a junction pipe",
         [&] { UpdateJunctionPipeRow(*g, "J(MH2,25,MH1)", "MH4", j, m, "P150", "0", "I", guidOf(p12)); }},
        {"move a node", [&] { SetNodeXY(*g, 101, 100, mh1, m); }},
        {"move a node with its junctions", [&] { ShiftNode(*g, mh1, 100, 100, 100, 95, m); }},
        {"set a cover type", [&] { SetNodeCoverType(*g, mh1, "cv"); }},
        {"paste a cover level",
         [&] {
             g->setText(kNodesSheet, gColNodeCoverLevel, mh1, "12.5");
             PasteRows(*g, "12.5", mh1, mh1, gColNodeCoverLevel);
         }},
        {"delete a selected node",
         [&] {
             gSelectedNodes.assign(*g, {mh4});
             DeleteSelected(*g, gSelectedNodes);
         }},
        {"delete a pipe", [&] { DeletePipeRow(nullptr, *g, p23); }},
        {"delete a pipe's component row", [&] { DeletePipeCompRow(*g, 1); }},
        {"shift the selected nodes",
         [&] {
             gSelectedNodes.assign(*g, {mh1});
             ShiftSelectedNodes(*g, gSelectedNodes, 1, 0, 0, 0, kCoverShift, kInvertShift, kBeyondIgnore, 1, m);
         }},
        {"fill rings",
         [&] {
             g->setSelection(kNodeCompSheet, CellRange::block(gColsNodeCompChamberRings.front(), 1,
                                                              gColsNodeCompChamberRings.back(), 1));
             AutoCalcNodeCompRange(*g);
         }},
        {"fill pipe items",
         [&] {
             g->setSelection(kPipeCompSheet,
                             CellRange::block(gColsPipeCompItems.front(), 1, gColsPipeCompItems.back(), 1));
             AutoCalcPipeCompRange(*g);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        build();
        m = false;
        c.run();
        EXPECT_TRUE(m);
        EXPECT_TRUE(user.boxes().empty());
    }

    build();
    m = false;
    RecalcAllSheets(*g);
    RecalcRow(*g, kPipesSheet, p12);
    EXPECT_FALSE(m);
}

}  // namespace
}  // namespace fluvanta
