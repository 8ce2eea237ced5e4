// Angles typed into the Nodes sheet's Rotation and Cover Angle cells, as a
// designer types them: the digits fill the cell's places of degrees,
// minutes, seconds and decimals in order. The angle typed is kept, a
// rotation is written again in degrees, minutes and seconds, an angle the
// cell already holds survives F2 and Enter, and the network saved and
// opened again has them.
#include <QColor>

#include <string>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

const QColor kUnreadOrange(255, 128, 0);

class ScenarioAngles : public Scenario {
protected:
    void typeInto(int col, int row, const QString& text) {
        clickCell(col, row);
        type(text);
        key(Qt::Key_Return);
        settle(50);
    }
    void save() {
        const int before = boxesMatching("Successfully Saved");
        expectBox("Successfully Saved", QMessageBox::Ok);
        chooseMenu({"File", "Save"});
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Successfully Saved") == before + 1; }));
    }
};

TEST_F(ScenarioAngles, TypedRotationsAndCoverAnglesAreKeptAndSaved) {
    start();
    openSample();
    chooseSheet(1);
    ASSERT_EQ(cellText(gColNodeId, 4), "MH04");
    // A cover turned 45 degrees 30 minutes 15 seconds: ten digits for the
    // ten places, kept as typed.
    typeInto(gColNodeCoverAngle, 4, "0453015000");
    EXPECT_EQ(cellText(gColNodeCoverAngle, 4), QString::fromUtf8("045°30'15.000"));
    EXPECT_NE(cellBackground(gColNodeCoverAngle, 4), kUnreadOrange);
    // Opened with F2 and left with Enter, it stays.
    clickCell(gColNodeCoverAngle, 4);
    key(Qt::Key_F2);
    ASSERT_TRUE(worksheets().isEditing());
    key(Qt::Key_Return);
    settle(50);
    EXPECT_EQ(cellText(gColNodeCoverAngle, 4), QString::fromUtf8("045°30'15.000"));

    // A rectangular chamber (F1A_1200, 1.200 by 0.750) turned 30 degrees:
    // the rotation is written again with the degree sign and seconds to one
    // place, the degrees in three digits.
    typeInto(gColNodeType, 5, "F1A_1200");
    ASSERT_EQ(cellText(gColNodeType, 5), "F1A_1200");
    typeInto(gColNodeRotation, 5, "0300000000");
    EXPECT_EQ(cellText(gColNodeRotation, 5), QString::fromUtf8("030°00'00.0"));
    EXPECT_NE(cellBackground(gColNodeRotation, 5), kUnreadOrange);
    clickCell(gColNodeRotation, 5);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    settle(50);
    EXPECT_EQ(cellText(gColNodeRotation, 5), QString::fromUtf8("030°00'00.0"));

    save();
    expectBox("save any changes", QMessageBox::No);
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(gColNodeCoverAngle, 4), QString::fromUtf8("045°30'15.000"));
    EXPECT_EQ(cellText(gColNodeRotation, 5), QString::fromUtf8("030°00'00.0"));
}

// Only the degrees typed: what was typed stays in the cell, marked as an
// angle the cell cannot read yet, never taken for another angle.
TEST_F(ScenarioAngles, DegreesAloneStayAsTypedAndMarked) {
    start();
    openSample();
    chooseSheet(1);
    typeInto(gColNodeCoverAngle, 4, "45");
    EXPECT_TRUE(cellText(gColNodeCoverAngle, 4).startsWith(QString::fromUtf8("45°")))
        << cellText(gColNodeCoverAngle, 4).toStdString();
    EXPECT_EQ(cellBackground(gColNodeCoverAngle, 4), kUnreadOrange);
}

}  // namespace
}  // namespace fluvanta::scenario
