// A number too large to hold ("1e400") typed into a worksheet cell, and an
// error met by a menu command: the program keeps running with the designer's
// network. A number too large to hold is no number: the cell keeps what was
// typed, as it keeps "abc", and nothing is worked out from it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "app/forms/FluvantaMain.h"
#include "common/document/DocumentState.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/runtime/RuntimeError.h"
#include "scenarios/ScenarioHarness.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fluvanta::scenario {
namespace {

const QColor kOrange(255, 128, 0);

// Every cell text of the four worksheets, by sheet, column and row.
using Texts = std::map<std::tuple<int, int, int>, std::string>;

class ScenarioLargeNumbers : public Scenario {
protected:
    Texts allTexts() {
        Grid& g = worksheets().grid();
        Texts t;
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= g.maxRows(s); ++r)
                for (int c = 1; c <= g.maxCols(s); ++c)
                    if (std::string v = g.text(s, c, r); !v.empty()) t[{s, c, r}] = std::move(v);
        return t;
    }
    // The cells whose text differs between two snapshots, as "sheet:col:row"
    // (those of `sheet` only, when it is given).
    static std::string differences(const Texts& before, const Texts& after, int sheet = 0) {
        std::string out;
        auto note = [&](const std::tuple<int, int, int>& k) {
            if (sheet != 0 && std::get<0>(k) != sheet) return;
            out += std::to_string(std::get<0>(k)) + ":" + std::to_string(std::get<1>(k)) + ":" +
                   std::to_string(std::get<2>(k)) + " ";
        };
        for (const auto& [k, v] : before)
            if (auto it = after.find(k); it == after.end() || it->second != v) note(k);
        for (const auto& [k, v] : after)
            if (!before.count(k)) note(k);
        return out;
    }
    static std::string cellKey(int sheet, int col, int row) {
        return std::to_string(sheet) + ":" + std::to_string(col) + ":" + std::to_string(row) + " ";
    }
    // Types `text` into the cell of the shown sheet and presses Enter; the
    // cells of the worksheets that changed.
    std::string typeInto(int col, int row, const QString& text) {
        const Texts before = allTexts();
        clickCell(col, row);
        type(text + "\n");
        settle(50);
        EXPECT_TRUE(running());
        EXPECT_TRUE(main().isVisible());
        return differences(before, allTexts());
    }
};

// A new network, MH1 as the first node's ID, then the number into each
// number column of the node. The Nodes and Pipes sheets change in the typed
// cell alone; the node's Node Components row follows the node as it does for
// a word: the word typed over the number afterwards changes nothing but the
// cell.
TEST_F(ScenarioLargeNumbers, InEveryNumberColumnOfANewNodeTheTextStaysAndNothingElseChanges) {
    start();
    expectBox("Change Library", QMessageBox::No);
    chooseMenu({"File", "New"});
    main().activateWindow();  // as the window manager does when the box closes
    ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); }));
    chooseSheet(1);
    typeInto(gColNodeId, 1, "MH1");
    ASSERT_EQ(cellText(gColNodeId, 1), "MH1");
    for (const std::int32_t col :
         {gColNodeCoverLevel, gColNodeEasting, gColNodeNorthing, gColNodeInvertLevel, gColNodeDepth}) {
        SCOPED_TRACE("Nodes column " + std::to_string(col));
        const Texts before = allTexts();
        typeInto(col, 1, "1e400");
        const Texts typed = allTexts();
        EXPECT_EQ(differences(before, typed, 1), cellKey(1, col, 1));
        EXPECT_EQ(differences(before, typed, 2) + differences(before, typed, 4), "");
        EXPECT_EQ(cellText(col, 1), "1e400");
        EXPECT_EQ(cellBackground(col, 1), kOrange);
        EXPECT_TRUE(statusText().contains("\"1e400\" is not a number")) << statusText().toStdString();
        EXPECT_EQ(typeInto(col, 1, "abc"), cellKey(1, col, 1));
    }
    // The program goes on: a level typed next is taken as ever.
    typeInto(gColNodeCoverLevel, 1, "12.5");
    EXPECT_EQ(cellText(gColNodeCoverLevel, 1), "12.500");
    EXPECT_NE(cellBackground(gColNodeCoverLevel, 1), kOrange);
    EXPECT_TRUE(gNetworkModified);
}

// The sample's pipe MH02~MH01 (Pipes row 1) and the Node Components row of
// MH01 (row 1).
TEST_F(ScenarioLargeNumbers, InThePipesNumberColumnsTheTextStaysAndNothingElseChanges) {
    start();
    openSample();
    chooseSheet(2);
    ASSERT_EQ(cellText(gColPipeDownId, 1), "MH02");
    for (const std::int32_t col : {gColPipeDownInlet, gColPipeRadius, gColPipeDownOffset, gColPipeUpOffset}) {
        SCOPED_TRACE("Pipes column " + std::to_string(col));
        EXPECT_EQ(typeInto(col, 1, "1e400"), cellKey(2, col, 1));
        EXPECT_EQ(cellText(col, 1), "1e400");
        EXPECT_EQ(cellBackground(col, 1), kOrange);
    }
}

// Node Components reads a cell's number by its leading number: a text that
// holds none reads 0 there. A number too large to hold does the same as a
// word: a ring count of 0 is no ring (empty), a depth of 0 is 0.000, and the
// make-up follows as it does for the word.
TEST_F(ScenarioLargeNumbers, InTheNodeComponentsNumberColumnsItReadsAsAWordDoes) {
    struct Case {
        const char* what;
        std::int32_t col;
        const char* shown;
    };
    start();
    const Case cases[] = {
        {"the first chamber ring count", gColsNodeCompChamberRings.front(), ""},
        {"the first landing count", gColsNodeCompLandings.front(), ""},
        {"the first shaft ring count", gColsNodeCompShaftRings.front(), ""},
        {"the slab depth", gColNodeCompSlabDepth, "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string changedByWord, changedByNumber;
        Texts byWord, byNumber;
        for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("1e400")}) {
            endProgram();
            start();
            openSample();
            chooseSheet(3);
            ASSERT_EQ(cellText(gColNodeCompId, 1), "MH01");
            const std::string changed = typeInto(c.col, 1, typed);
            EXPECT_EQ(cellText(c.col, 1), c.shown) << typed.toStdString();
            (typed == "abc" ? changedByWord : changedByNumber) = changed;
            (typed == "abc" ? byWord : byNumber) = allTexts();
        }
        EXPECT_EQ(changedByNumber, changedByWord);
        EXPECT_EQ(differences(byWord, byNumber), "");
    }
}

// Errors that nothing in the program's own code handles, met while the
// program handles a user's action: each goes to the program's error handler,
// whose box the user answers, and the window goes on with its network.
struct PlantedError {
    const char* what;
    std::function<void()> fail;
    const char* says;  // the box's text holds it
};

void PrintTo(const PlantedError& e, std::ostream* os) { *os << e.what; }

const PlantedError kPlantedErrors[] = {
    {"RunTimeError", [] { raiseError(err::Overflow); }, "Overflow"},
    {"LibraryError", [] { throw std::out_of_range("vector::at"); }, "Internal error: vector::at"},
};

class ScenarioUnhandledError : public ScenarioLargeNumbers, public ::testing::WithParamInterface<PlantedError> {
protected:
    void SetUp() override {
        ScenarioLargeNumbers::SetUp();
        start();
        openSample();
        chooseSheet(1);
        before_ = allTexts();
        modified_ = gNetworkModified;
    }
    // The box came, and the program runs on with the network as it was.
    void expectReportedAndRunning(int boxes) {
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Error in") == boxes; })) << "no error box";
        const SeenBox& box = boxesSeen().back();
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(GetParam().says))) << box.text.toStdString();
        settle(100);
        ASSERT_TRUE(running());
        ASSERT_TRUE(main().isVisible());
        EXPECT_EQ(differences(before_, allTexts()), "");
        EXPECT_EQ(gNetworkModified, modified_);
    }
    // The window manager gives the keyboard back to the main window when a
    // box over it closes.
    void backToMainWindow() {
        main().activateWindow();
        ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); }));
    }
    // A level typed now is taken as ever: MH01's cover over its invert of
    // 10.900 gives the depth.
    void expectTypingWorks() {
        backToMainWindow();
        typeInto(gColNodeCoverLevel, 1, "12.6");
        EXPECT_EQ(cellText(gColNodeCoverLevel, 1), "12.600");
        EXPECT_EQ(cellText(gColNodeDepth, 1), "1.700");
    }

    Texts before_;
    bool modified_ = false;
};

// A command of the menu bar (one planted for the test) fails; chosen again
// it fails again, and each time the box says so.
TEST_P(ScenarioUnhandledError, InAMenuCommand) {
#if defined(__SANITIZE_ADDRESS__)
    // The planted command is no command of the program's (those catch their
    // own errors): its error unwinds through the menu's mouse handling inside
    // Qt, which frees nothing on the way, so what Qt made for the menu and
    // the click is Qt's to lose, not ours.
    __lsan::ScopedDisabler qtFramesSkipped;
#endif
    int ran = 0;
    QMenu* planted = main().menuBar()->addMenu(QStringLiteral("Planted"));
    QObject::connect(planted->addAction(QStringLiteral("Fail")), &QAction::triggered, [&] {
        ++ran;
        GetParam().fail();
    });
    for (int boxes = 1; boxes <= 2; ++boxes) {
        expectBox("Error in", QMessageBox::Ok);
        chooseMenu({"Planted", "Fail"});
        expectReportedAndRunning(boxes);
        EXPECT_EQ(ran, boxes);
        EXPECT_FALSE(planted->isVisible()) << "the menu stayed open";
    }
    expectTypingWorks();
}

// Work that runs later, from a timer, fails.
TEST_P(ScenarioUnhandledError, InATimer) {
    expectBox("Error in", QMessageBox::Ok);
    QTimer::singleShot(10, &main(), [] { GetParam().fail(); });
    expectReportedAndRunning(1);
    expectTypingWorks();
}

// The handler of a cell's edit fails as the edit ends: the box, then the
// editor is closed and the cell holds what was typed.
TEST_P(ScenarioUnhandledError, AsACellEditEnds) {
    Grid& grid = worksheets().grid();
    auto handler = grid.events().editMode;
    grid.events().editMode = [&](std::int32_t col, std::int32_t row, int mode, bool changed) {
        if (mode == 0) GetParam().fail();
        handler(col, row, mode, changed);
    };
    expectBox("Error in", QMessageBox::Ok);
    clickCell(gColNodeNorthing, 1);
    type("200010\n");
    ASSERT_TRUE(waitFor([&] { return boxesMatching("Error in") == 1; })) << "no error box";
    settle(100);
    ASSERT_TRUE(running());
    EXPECT_FALSE(worksheets().isEditing()) << "the cell's editor stayed open";
    EXPECT_EQ(cellText(gColNodeNorthing, 1), "200010");
    grid.events().editMode = handler;
    expectTypingWorks();
}

INSTANTIATE_TEST_SUITE_P(Planted, ScenarioUnhandledError, ::testing::ValuesIn(kPlantedErrors),
                         [](const ::testing::TestParamInfo<PlantedError>& info) { return info.param.what; });

}  // namespace
}  // namespace fluvanta::scenario
