// The network dialogs' Qt forms, offscreen: filled through their controls as
// the user fills them, pressed, and the rows they write checked. With
// FLUVANTA_SCREENSHOTS naming a folder, each form is also saved there as a
// PNG to be looked at.
#include <array>

#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/DialogResult.h"
#include "common/SuiteSettings.h"
#include "common/ProjectSettings.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/AddPointDialog.h"
#include "plan/dialogs/ColumnDialogs.h"
#include "plan/dialogs/ExportAsDialog.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/dialogs/FindReplaceCommand.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/dialogs/NodeRotation.h"
#include "plan/dialogs/PipeAddEdit.h"
#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/dialogs/ShiftDialog.h"
#include "plan/forms/ColumnForms.h"
#include "plan/forms/GeneralForms.h"
#include "plan/forms/Pvx_AddPipeDlg.h"
#include "plan/forms/Pvx_AddPointDlg.h"
#include "plan/forms/Pvx_EditNodeRotn.h"
#include "plan/forms/Pvx_ExportAsDlg.h"
#include "platform/qt/GridView.h"
#include "plan/forms/Pvx_Junction2.h"
#include "plan/forms/Pvx_RangeSelectDlg.h"
#include "plan/forms/Pvx_ShiftPoints.h"
#include "plan/forms/QtNetworkDialogs.h"
#include "plan/forms/SearchAndReplace.h"
#include "plan/worksheet/NetworkEditing.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {
namespace {

// Saves a form as a PNG when FLUVANTA_SCREENSHOTS names a folder.
// Types `text` over all a box holds, key by key, as a user does.
void TypeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void Screenshot(QWidget& form, const char* name) {
    const char* folder = std::getenv("FLUVANTA_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    form.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class FormsTest : public test::EditTest {
protected:
    std::unique_ptr<HeadlessMainWindow> view;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<forms::QtNetworkDialogs> host;
    std::unique_ptr<NetworkEditing> editing;
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, box = 0, main = 0;

    void SetUp() override {
        EditTest::SetUp();
        ResetCommands();
        ResetMenuIndexConstants();
        SetMenuIndexConstants();
        ResetDialogResults();
        gSysPath = st.dir.file("settings");
        std::filesystem::create_directories(gSysPath);
        view = std::make_unique<HeadlessMainWindow>();
        window = std::make_unique<MainWindow>(*view, *g);
        owner = std::make_unique<QWidget>();
        owner->resize(1200, 800);
        host = std::make_unique<forms::QtNetworkDialogs>(owner.get());
        setNetworkDialogs(host.get());
        editing = std::make_unique<NetworkEditing>(*window);
        mh1 = addNode("MH1", 100, 100, 12.0, 10.5);
        mh2 = addNode("MH2", 130, 140, 12.3, 10.75);
        mh3 = addNode("MH4", 142, 76, 12.5, 11.0);
        box = addNode("BX1", 160, 120, 12.4, 10.9, "BOX");
        main = addPipe(mh1, mh2);
        addPipe(mh2, box, "P150");
        RecalcSheet(*g, kNodeCompSheet, false);
        RecalcSheet(*g, kPipeCompSheet, false);
        gNetworkModified = false;
    }
    void TearDown() override {
        editing.reset();
        setNetworkDialogs(nullptr);
        host.reset();
        owner.reset();
        window.reset();
        view.reset();
        ResetCommands();
        ResetMenuIndexConstants();
        gSysPath.clear();
        gNetworkModified = false;
        EditTest::TearDown();
    }
    template <class Form>
    Form* formOf(const DialogModelBase& model) {
        return dynamic_cast<Form*>(host->formOf(model));
    }
    void activate(int sheet, std::int32_t col, std::int32_t row) {
        g->setActiveSheet(sheet);
        g->setActiveCell(col, row);
    }
    // A form made the active window, so that its controls take the focus.
    static void makeActive(QWidget* form) {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form, 500);
    }
    // The add-pipe dialog's form, with the pipe picked from `first` to
    // `second` on the plan.
    forms::Pvx_AddPipeDlg* openAddPipeForm(std::int32_t first, std::int32_t second) {
        AddPipeFirstPick(*window, first);
        AddPipeSecondPick(*window, second);
        return formOf<forms::Pvx_AddPipeDlg>(*addPipeTool()->dialog);
    }
    // Clicks an option button on its indicator.
    static void clickOption(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(FormsTest, TheAddPipeDialogIsFilledAndItsOkWritesThePipe) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add Pipe"));
    // The type from the list, the backdrop rule with 0.5, the offsets typed.
    const int p150 = form->codeList->findText(QStringLiteral("P150"));
    ASSERT_GT(p150, 0);
    form->codeList->setCurrentIndex(p150);
    emit form->codeList->activated(p150);
    clickOption(form->optConnect[1]);
    ASSERT_TRUE(form->txtOffset->isVisible());
    type(form->txtOffset, QStringLiteral("0.5"));
    EXPECT_EQ(form->lblWithOffset[1]->text(), QStringLiteral("11.400"));  // 10.9 + 0.5 at the box
    type(form->txtDownOffset, QStringLiteral("0.2"));
    Screenshot(*form, "Pvx_AddPipeDlg");
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "BX1");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH4");
    EXPECT_EQ(pipeText(gColPipeType, row), "P150");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "11.400");
    EXPECT_EQ(pipeText(gColPipeDownOffset, row), "0.200");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_FALSE(form->isVisible());
}

// The gradient's triangle beside "1" and "n": a slope from the top left down
// to the right, its level foot and its upright side, in black. On a recording
// canvas of 1000 x 1000 pixels its corners stand at 15 %, 85 % across and
// 20 %, 70 % down: (150, 200), (850, 700), (150, 700).
TEST_F(FormsTest, TheAddPipeDialogsGradientTriangleIsASlopeOverItsFoot) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->triangle->draw);
    RecordingCanvas canvas;
    form->triangle->draw(canvas);
    const std::array<std::array<PointD, 2>, 3> sides{{
        {PointD{150, 200}, PointD{850, 700}},
        {PointD{850, 700}, PointD{150, 700}},
        {PointD{150, 700}, PointD{150, 200}},
    }};
    std::vector<const Primitive*> lines;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Line) lines.push_back(&p);
    ASSERT_EQ(lines.size(), sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(lines[i]->device.size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_NEAR(lines[i]->device[j].x, sides[i][j].x, 1e-6);
            EXPECT_NEAR(lines[i]->device[j].y, sides[i][j].y, 1e-6);
        }
        EXPECT_EQ(lines[i]->pen.colour, 0);
    }
}

// Each level rule shows its own box only: the backdrop above the outlet its
// offset box, the backdrop invert its invert box, the other two neither.
// Curved, the radius box stands on the row of the way chosen, and the
// section's picture is drawn anew as a level is typed.
TEST_F(FormsTest, TheAddPipeDialogShowsTheBoxesOfTheRuleAndTheWayChosen) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    const struct {
        int option;
        bool offsetShown, invertShown;
    } rules[] = {{2, false, false}, {1, true, false}, {3, false, true}, {0, false, false}, {2, false, false}};
    for (const auto& r : rules) {
        SCOPED_TRACE(r.option);
        if (!form->optConnect[r.option]->isChecked()) clickOption(form->optConnect[r.option]);
        ASSERT_TRUE(form->optConnect[r.option]->isChecked());
        EXPECT_EQ(form->txtOffset->isVisible(), r.offsetShown);
        EXPECT_EQ(form->txtInvert->isVisible(), r.invertShown);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(form->lblWithOffset[k]->isVisible(), k == r.option) << k;
    }

    // The section through BX1 draws the pipe at its level: 0.55 below the
    // invert of 10.900 it moves in the picture.
    ASSERT_NE(form->pic->canvas(), nullptr);
    const QImage atInvert = form->pic->canvas()->composed();
    clickOption(form->optConnect[3]);
    TypeOver(form->txtInvert, QStringLiteral("10.35"));
    EXPECT_EQ(form->lblWithOffset[3]->text(), QStringLiteral("10.350"));
    EXPECT_NE(form->pic->canvas()->composed(), atInvert);

    QTest::mouseClick(form->chkStraight, Qt::LeftButton, {}, QPoint(6, form->chkStraight->height() / 2));
    ASSERT_TRUE(form->txtRadius->isVisible());
    EXPECT_EQ(form->txtRadius->y(), form->optRadius[0]->y());
    clickOption(form->optRadius[1]);
    ASSERT_TRUE(form->optRadius[1]->isChecked());
    EXPECT_EQ(form->txtRadius->y(), form->optRadius[1]->y());
    clickOption(form->optRadius[0]);
    EXPECT_EQ(form->txtRadius->y(), form->optRadius[0]->y());
}

// Cancel after typing writes nothing and keeps nothing typed: the same two
// nodes picked again open on the level rule and offsets of before.
TEST_F(FormsTest, CancelInTheAddPipeDialogWritesAndKeepsNothingTyped) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    clickOption(form->optConnect[3]);
    TypeOver(form->txtInvert, QStringLiteral("10.95"));
    EXPECT_EQ(form->lblWithOffset[3]->text(), QStringLiteral("10.950"));
    TypeOver(form->txtDownOffset, QStringLiteral("0.2"));
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 2);
    EXPECT_FALSE(gNetworkModified);
    AddPipeSecondPick(*window, mh3);
    form = formOf<forms::Pvx_AddPipeDlg>(*addPipeTool()->dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtDownOffset->text(), QStringLiteral("0.000"));
    EXPECT_TRUE(form->optConnect[2]->isChecked());  // outlet to invert, as at the first pick
    EXPECT_EQ(form->lblWithOffset[2]->text(), QStringLiteral("10.900"));  // BX1's invert
}

// A first node picked anew loads the add-pipe dialog afresh: the window of
// the dialog before goes with it, and the next pipe gets a window of its own.
TEST_F(FormsTest, TheAddPipeDialogsWindowGoesWhenTheDialogIsLoadedAfresh) {
    AddPipeFirstPick(*window, box);
    AddPipeSecondPick(*window, mh3);
    QPointer<QWidget> before = formOf<forms::Pvx_AddPipeDlg>(*addPipeTool()->dialog);
    ASSERT_FALSE(before.isNull());
    ASSERT_TRUE(before->isVisible());
    AddPipeFirstPick(*window, mh1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    AddPipeSecondPick(*window, mh3);
    auto* after = formOf<forms::Pvx_AddPipeDlg>(*addPipeTool()->dialog);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->isVisible());
    EXPECT_EQ(after->windowTitle(), QStringLiteral("Add Pipe"));
}

// A pipe type typed into the type box (in any case) is the type written,
// whether OK is clicked or Repeat pressed by its key; a text that names no
// type gives the box back to the type chosen when it is left.
TEST_F(FormsTest, APipeTypeTypedIntoTheTypeBoxIsTheOneWritten) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    AddPipeDialog& model = *addPipeTool()->dialog;
    makeActive(form);
    QLineEdit* typed = form->codeList->lineEdit();
    ASSERT_NE(typed, nullptr);
    const auto typeInto = [&](const QString& text) { TypeOver(typed, text); };
    typeInto(QStringLiteral("xyz"));
    form->txtDownOffset->setFocus();
    EXPECT_EQ(form->codeList->currentText(), QString());
    EXPECT_EQ(model.codeList.ListIndex(), 0);
    typeInto(QStringLiteral("p150"));
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "BX1");
    EXPECT_EQ(pipeText(gColPipeType, row), "P150");
    // The chain goes on from MH4; this time Repeat pressed by its key, the
    // focus still in the box.
    AddPipeSecondPick(*window, mh1);
    makeActive(form);
    typeInto(QStringLiteral("P300"));
    ASSERT_TRUE(typed->hasFocus());
    form->repeatButton->click();
    row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 4);
    EXPECT_EQ(pipeText(gColPipeType, row), "P300");
}

// A backdrop invert pasted into its box, then OK clicked: the pipe's level
// at its down node is the level pasted (down BX1 on the pick order).
TEST_F(FormsTest, ABackdropInvertPastedIntoItsBoxIsTheLevelWritten) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    clickOption(form->optConnect[3]);
    ASSERT_TRUE(form->txtInvert->isVisible());
    QGuiApplication::clipboard()->setText(QStringLiteral("10.35"));
    form->txtInvert->setFocus();
    form->txtInvert->selectAll();
    QTest::keyClick(form->txtInvert, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->txtInvert->text(), QStringLiteral("10.35"));
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 3);
    ASSERT_EQ(pipeText(gColPipeDownId, row), "BX1");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.350");
}

// A pipe of 30 m between MH5 (invert 10.000) and MH6 (10.300) falls 0.300,
// 1 in 100, whichever node is picked first: the lower node is the down node.
// The form shows the length and the gradient, and OK writes the pipe from
// MH5 up to MH6 with that fall.
TEST_F(FormsTest, AThirtyMetrePipeAtOneInAHundredIsShownAndWrittenDownToItsLowerNode) {
    const std::int32_t mh5 = addNode("MH5", 200, 100, 11.5, 10.0);
    const std::int32_t mh6 = addNode("MH6", 224, 118, 11.8, 10.3);  // 24 x 18: 30 m away
    for (const bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst);
        auto* form = lowerFirst ? openAddPipeForm(mh5, mh6) : openAddPipeForm(mh6, mh5);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        makeActive(form);
        EXPECT_TRUE(form->codeList->hasFocus());  // the type comes first
        EXPECT_EQ(form->lblLength->text(), QStringLiteral("30.000"));
        EXPECT_EQ(form->lblGradient->text(), QStringLiteral("100.0"));
        EXPECT_TRUE(form->optConnect[2]->isChecked());
        EXPECT_EQ(form->lblWithOffset[2]->text(), QStringLiteral("10.000"));  // MH5's invert
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        const std::int32_t row = g->dataRowCnt(kPipesSheet);
        ASSERT_EQ(row, lowerFirst ? 3 : 4);
        EXPECT_EQ(pipeText(gColPipeDownId, row), "MH5");
        EXPECT_EQ(pipeText(gColPipeUpId, row), "MH6");
        // The row's length runs along the slope: sqrt(30^2 + 0.3^2) = 30.0015.
        EXPECT_EQ(pipeText(gColPipeLength, row), "30.001");
        EXPECT_EQ(pipeText(gColPipeGradient, row), "1:100");
        EXPECT_EQ(pipeText(gColPipeDownOutlet, row), "10.000");
        EXPECT_EQ(pipeText(gColPipeUpOutlet, row), "10.300");
        EXPECT_EQ(pipeText(gColPipeRadius, row), "");
    }
}

// The offsets and the radius typed key by key, as a user does, and left by
// Tab: a text that is no number becomes 0, a number is shown in the
// worksheet's format. Straight unticked with a radius of 30 between BX1 and
// MH4 (47.539 m apart) gives the arc 2 R asin(c / 2R); 12 is too small for
// the distance ("???"). OK writes the offsets and the radius typed.
TEST_F(FormsTest, OffsetsAndARadiusTypedAndTabbedAwayAreThePipeWritten) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    TypeOver(form->txtUpOffset, QStringLiteral("left"));
    QTest::keyClick(form->txtUpOffset, Qt::Key_Tab);
    EXPECT_EQ(form->txtUpOffset->text(), QStringLiteral("0.000"));
    TypeOver(form->txtUpOffset, QStringLiteral("-0.35"));
    QTest::keyClick(form->txtUpOffset, Qt::Key_Tab);
    EXPECT_EQ(form->txtUpOffset->text(), QStringLiteral("-0.350"));
    TypeOver(form->txtDownOffset, QStringLiteral("0.4"));
    QTest::keyClick(form->txtDownOffset, Qt::Key_Tab);
    EXPECT_EQ(form->txtDownOffset->text(), QStringLiteral("0.400"));

    ASSERT_FALSE(form->txtRadius->isVisible());
    QTest::mouseClick(form->chkStraight, Qt::LeftButton, {}, QPoint(6, form->chkStraight->height() / 2));
    ASSERT_FALSE(form->chkStraight->isChecked());
    ASSERT_TRUE(form->txtRadius->isVisible());
    const double chord = std::hypot(160.0 - 142.0, 120.0 - 76.0);
    TypeOver(form->txtRadius, QStringLiteral("12"));
    EXPECT_EQ(form->lblLength->text(), QStringLiteral("???"));
    TypeOver(form->txtRadius, QStringLiteral("3x0"));  // the letter is not taken
    EXPECT_EQ(form->txtRadius->text(), QStringLiteral("30"));
    QTest::keyClick(form->txtRadius, Qt::Key_Tab);
    EXPECT_EQ(form->txtRadius->text(), QStringLiteral("30.000"));
    const double arc = 2 * 30 * std::asin(chord / 60);
    EXPECT_EQ(form->lblLength->text(), QString::number(arc, 'f', 3));
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "BX1");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH4");
    EXPECT_NEAR(std::fabs(LeadingNumber(pipeText(gColPipeRadius, row))), 30, 1e-9);
    EXPECT_NEAR(LeadingNumber(pipeText(gColPipeUpOffset, row)), -0.35, 1e-9);
    EXPECT_NEAR(LeadingNumber(pipeText(gColPipeDownOffset, row)), 0.4, 1e-9);
}

// Coming back to the dialog from the plan puts the focus in the type box
// again, wherever it was left, and keeps what was typed.
TEST_F(FormsTest, BackFromThePlanTheAddPipeDialogStartsAtTheType) {
    auto* form = openAddPipeForm(box, mh3);
    ASSERT_NE(form, nullptr);
    owner->show();
    makeActive(form);
    TypeOver(form->txtDownOffset, QStringLiteral("0.3"));
    ASSERT_TRUE(form->txtDownOffset->hasFocus());
    makeActive(owner.get());
    ASSERT_FALSE(form->isActiveWindow());
    makeActive(form);
    EXPECT_TRUE(form->codeList->hasFocus());
    EXPECT_EQ(form->txtDownOffset->text(), QStringLiteral("0.300"));  // written back when left
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 3);
    EXPECT_EQ(pipeText(gColPipeDownOffset, 3), "0.300");
}

// Escape and the window's own close are Cancel: nothing is written, and the
// form goes.
TEST_F(FormsTest, EscapeAndTheCloseBoxInTheAddPipeDialogWriteNothing) {
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape);
        auto* form = openAddPipeForm(box, mh3);
        ASSERT_NE(form, nullptr);
        makeActive(form);
        TypeOver(form->txtDownOffset, QStringLiteral("0.2"));
        if (byEscape)
            QTest::keyClick(form->txtDownOffset, Qt::Key_Escape);
        else
            form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(g->dataRowCnt(kPipesSheet), 2);
        EXPECT_FALSE(gNetworkModified);
    }
}

// The edit road as the user meets it: the pipe MH1 -> MH2 (P300) opened from
// the worksheet shows its own type, offsets and radius; a backdrop invert and
// an up offset typed and OK rewrite that row alone, its nodes kept.
TEST_F(FormsTest, AnEditedPipeShowsItsRowAndOkWritesWhatWasTyped) {
    g->setText(kPipesSheet, gColPipeDownOffset, main, "0.25");
    g->setText(kPipesSheet, gColPipeRadius, main, "-40");
    activate(kPipesSheet, gColPipeType, main);
    window->Mnu_Grid_Click(gMnuGridPipeDetails);
    auto* form = formOf<forms::Pvx_AddPipeDlg>(*addPipeTool()->dialog);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    makeActive(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit Pipe Details"));
    EXPECT_EQ(form->codeList->currentText(), QStringLiteral("P300"));
    EXPECT_EQ(form->txtDownOffset->text(), QStringLiteral("0.250"));
    EXPECT_EQ(form->txtUpOffset->text(), QStringLiteral("0.000"));
    EXPECT_FALSE(form->chkStraight->isChecked());
    EXPECT_TRUE(form->txtRadius->isVisible());
    EXPECT_EQ(form->txtRadius->text(), QStringLiteral("-40.000"));
    EXPECT_TRUE(form->optConnect[2]->isChecked());  // no inlet level of its own
    EXPECT_EQ(form->lblWithOffset[2]->text(), QStringLiteral("10.500"));  // MH1's invert
    clickOption(form->optConnect[3]);
    TypeOver(form->txtInvert, QStringLiteral("10.42"));
    EXPECT_EQ(form->lblWithOffset[3]->text(), QStringLiteral("10.420"));
    TypeOver(form->txtUpOffset, QStringLiteral("-0.1"));
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 2);
    EXPECT_EQ(pipeText(gColPipeDownId, main), "MH1");
    EXPECT_EQ(pipeText(gColPipeUpId, main), "MH2");
    EXPECT_EQ(pipeText(gColPipeType, main), "P300");
    EXPECT_EQ(pipeText(gColPipeDownInlet, main), "10.420");
    EXPECT_EQ(pipeText(gColPipeUpOffset, main), "-0.100");
    EXPECT_EQ(pipeText(gColPipeDownOffset, main), "0.250");
    EXPECT_EQ(pipeText(gColPipeRadius, main), "-40.000");
    EXPECT_EQ(pipeText(gColPipeUpOffset, main + 1), "");
    EXPECT_TRUE(gNetworkModified);
}

// The junction node typed into its box, in lower case, and Next clicked at
// once: the node joined is the one typed. A text naming no node leaves the
// node chosen before, and the box shows it again when left.
TEST_F(FormsTest, AJunctionNodeTypedIntoItsBoxIsTheNodeJoined) {
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& model = *junctionWizard();
    auto* form = formOf<forms::Pvx_Junction2>(model);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    JunctionWizardPickMainPipe(*window, main, 110, 110);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_TRUE(form->Frame[2]->isVisible());
    QLineEdit* typed = form->cboNodeId->lineEdit();
    ASSERT_NE(typed, nullptr);
    const auto typeInto = [&](const QString& text) { TypeOver(typed, text); };
    typeInto(QStringLiteral("mh4"));
    ASSERT_EQ(form->cboNodeId->currentText(), QStringLiteral("mh4"));  // kept while typed
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(model.juncupNode(), "MH4");
    EXPECT_TRUE(form->Frame[3]->isVisible());
    EXPECT_EQ(form->lblValues[2]->text(), QStringLiteral("MH4"));
    QTest::mouseClick(form->btnBack, Qt::LeftButton);
    ASSERT_TRUE(form->Frame[2]->isVisible());
    typeInto(QStringLiteral("MH77"));
    form->btnHelp->setFocus();
    EXPECT_EQ(model.juncupNode(), "MH4");
    EXPECT_EQ(form->cboNodeId->currentText(), QStringLiteral("MH4"));
    typeInto(QString());  // emptied: no node chosen
    form->btnHelp->setFocus();
    EXPECT_EQ(model.juncupNode(), "");
}

TEST_F(FormsTest, TheJunctionWizardIsWalkedThroughAndFinishWritesTheJunction) {
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& model = *junctionWizard();
    auto* form = formOf<forms::Pvx_Junction2>(model);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    EXPECT_TRUE(form->Frame[1]->isVisible());
    JunctionWizardPickMainPipe(*window, main, 110, 110);
    EXPECT_EQ(form->mainDown->text(), QStringLiteral("MH1"));
    Screenshot(*form, "Pvx_Junction2_step1");
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(form->Frame[2]->isVisible());
    const int mh4 = form->cboNodeId->findText(QStringLiteral("MH4"));
    form->cboNodeId->setCurrentIndex(mh4);
    emit form->cboNodeId->activated(mh4);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(form->Frame[3]->isVisible());
    type(form->Dist, QStringLiteral("20"));
    form->btnNext->setFocus();  // leaving the distance computes the point
    EXPECT_EQ(form->Dist->text(), QStringLiteral("20.000"));
    EXPECT_FALSE(form->angle->text().isEmpty());
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(form->Frame[4]->isVisible());
    const int p150 = form->cboJType->findText(QStringLiteral("P150"));
    form->cboJType->setCurrentIndex(p150);
    emit form->cboJType->activated(p150);
    EXPECT_EQ(form->juncInv->text(), QStringLiteral("10.600"));
    EXPECT_EQ(form->lblGradient->text(), QStringLiteral("125.000"));
    Screenshot(*form, "Pvx_Junction2_step4");
    EXPECT_EQ(form->btnNext->text(), QStringLiteral("Finish"));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    const std::int32_t row = g->dataRowCnt(kPipesSheet);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(pipeText(gColPipeDownId, row), "J(MH2,20.000,MH1)");
    EXPECT_EQ(pipeText(gColPipeUpId, row), "MH4");
    EXPECT_EQ(pipeText(gColPipeDownInlet, row), "10.600");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, row), "I");
    EXPECT_FALSE(JunctionWizardShowing());
}

// "Next Junction", then "Use Last": the window shows the last main pipe again
// with Next enabled, ready for the second junction on it.
TEST_F(FormsTest, UseLastInTheJunctionWizardShowsTheLastMainPipeWithNextEnabled) {
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& model = *junctionWizard();
    auto* form = formOf<forms::Pvx_Junction2>(model);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    JunctionWizardPickMainPipe(*window, main, 110, 110);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    const int mh4 = form->cboNodeId->findText(QStringLiteral("MH4"));
    form->cboNodeId->setCurrentIndex(mh4);
    emit form->cboNodeId->activated(mh4);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    type(form->Dist, QStringLiteral("20"));
    form->btnNext->setFocus();
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    const int p150 = form->cboJType->findText(QStringLiteral("P150"));
    form->cboJType->setCurrentIndex(p150);
    emit form->cboJType->activated(p150);
    ASSERT_TRUE(form->btnRepeat->isEnabled());
    QTest::mouseClick(form->btnRepeat, Qt::LeftButton);
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 3);
    ASSERT_TRUE(form->btnUseLast->isVisible());
    EXPECT_FALSE(form->btnNext->isEnabled());
    QTest::mouseClick(form->btnUseLast, Qt::LeftButton);
    EXPECT_EQ(form->mainDown->text(), QStringLiteral("MH1"));
    EXPECT_TRUE(form->btnNext->isEnabled());
}

// An angle typed into step 3 of a wizard just opened, then left by Tab or by
// a click on Next, places the connection point: MH4 stands 48 off the main
// pipe, the foot of its perpendicular 6 from MH1, so 90 degrees gives 6.
TEST_F(FormsTest, AnAngleTypedIntoTheJunctionWizardPlacesThePoint) {
    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "a click on Next");
        OpenAddJunctionWizard(*window);
        JunctionWizardDialog& model = *junctionWizard();
        auto* form = formOf<forms::Pvx_Junction2>(model);
        ASSERT_NE(form, nullptr);
        makeActive(form);
        JunctionWizardPickMainPipe(*window, main, 110, 110);
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        const int mh4 = form->cboNodeId->findText(QStringLiteral("MH4"));
        form->cboNodeId->setCurrentIndex(mh4);
        emit form->cboNodeId->activated(mh4);
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        ASSERT_TRUE(form->Frame[3]->isVisible());
        TypeOver(form->angle, QStringLiteral("90"));
        if (byTab) {
            QTest::keyClick(form->angle, Qt::Key_Tab);
            EXPECT_EQ(form->Dist->text(), QStringLiteral("6.000"));
        }
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        EXPECT_TRUE(form->Frame[4]->isVisible());
        EXPECT_EQ(form->angle->text(), QStringLiteral("90.000"));
        EXPECT_EQ(form->Dist->text(), QStringLiteral("6.000"));
        EXPECT_EQ(form->lblValues[3]->text(), QStringLiteral("6.000"));
        EXPECT_EQ(model.nodeString(), "J(MH2,6.000,MH1)");
        QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        EXPECT_FALSE(JunctionWizardShowing());
    }
}

// Step 1 shows both ends of the main pipe picked with their offsets; step 3
// left by Back keeps the angle as typed, unchecked (no point is placed and
// the distance stays empty); step 4's four ways of joining stand one under
// another, none over the next; Help opens the help picture. At step 2
// Next can be pressed before a node is chosen, and says what is missing.
TEST_F(FormsTest, TheJunctionWizardShowsTheMainPipeAndBackLeavesATypedAngleUnchecked) {
    g->setText(kPipesSheet, gColPipeDownOffset, main, "0.25");
    g->setText(kPipesSheet, gColPipeUpOffset, main, "-0.4");
    OpenAddJunctionWizard(*window);
    JunctionWizardDialog& model = *junctionWizard();
    auto* form = formOf<forms::Pvx_Junction2>(model);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    JunctionWizardPickMainPipe(*window, main, 110, 110);
    EXPECT_EQ(form->mainDown->text(), QStringLiteral("MH1"));
    EXPECT_EQ(form->mainUp->text(), QStringLiteral("MH2"));
    EXPECT_EQ(form->txtDownOff->text(), QStringLiteral("0.250"));
    EXPECT_EQ(form->txtUpOff->text(), QStringLiteral("-0.400"));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_TRUE(form->Frame[2]->isVisible());
    EXPECT_EQ(form->lblValues[0]->text(), QStringLiteral("MH1"));  // the checklist's down and up nodes
    EXPECT_EQ(form->lblValues[1]->text(), QStringLiteral("MH2"));
    // No junction node chosen yet: Next is there to press, and says so.
    ASSERT_TRUE(form->btnNext->isEnabled());
    user.pushAnswer(vbOK);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_FALSE(user.boxes().empty());
    EXPECT_EQ(user.boxes().back().text, "You haven't completed step 2.");
    EXPECT_TRUE(form->Frame[2]->isVisible());
    const int mh4 = form->cboNodeId->findText(QStringLiteral("MH4"));
    form->cboNodeId->setCurrentIndex(mh4);
    emit form->cboNodeId->activated(mh4);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    ASSERT_TRUE(form->Frame[3]->isVisible());
    TypeOver(form->angle, QStringLiteral("90"));
    QTest::mouseClick(form->btnBack, Qt::LeftButton);
    EXPECT_TRUE(form->Frame[2]->isVisible());
    EXPECT_EQ(form->angle->text(), QStringLiteral("90"));
    EXPECT_EQ(form->Dist->text(), QString());
    EXPECT_EQ(model.Dist, "");

    for (int k = 0; k + 1 < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(form->optJoinAt[k]->y(), form->optJoinAt[k + 1]->y());
        EXPECT_FALSE(form->optJoinAt[k]->geometry().intersects(form->optJoinAt[k + 1]->geometry()));
    }

    QTest::mouseClick(form->btnHelp, Qt::LeftButton);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("JuncHelpDlg") && w->isVisible()) help = w;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Junction Help"));
    help->close();
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(JunctionWizardShowing());
}

// A cover level typed into the Add Point dialog survives a second click on
// "Enter level", the option already chosen, and OK passes it on.
TEST_F(FormsTest, TheAddPointDialogKeepsATypedCoverLevelWhenEnterLevelIsClickedAgain) {
    AddPointDialog point;
    point.load();
    AddPointChoices remembered;
    remembered.levelOption = AddPointDialog::kLevelEnter;
    FillAddPointDialog(point, *g, 412345.679, 278901.235, remembered);
    point.setVisible(true);
    forms::Pvx_AddPointDlg pointForm(point, owner.get());
    pointForm.show();
    makeActive(&pointForm);
    ASSERT_TRUE(pointForm.levelOpt[AddPointDialog::kLevelEnter]->isChecked());
    type(pointForm.NewPt[2], QStringLiteral("12.3"));
    clickOption(pointForm.levelOpt[AddPointDialog::kLevelEnter]);
    EXPECT_EQ(pointForm.NewPt[2]->text(), QStringLiteral("12.3"));
    QTest::mouseClick(pointForm.OkButton, Qt::LeftButton);
    const AddPointResult r = ReadAddPointDialog(point, remembered);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.coverLevel, 12.3);
}

TEST_F(FormsTest, TheSmallFormsShowTheirModels) {
    // Each modal form shown as the host would, looked at, and cancelled.
    AddPointDialog point;
    point.load();
    FillAddPointDialog(point, *g, 412345.679, 278901.235, {});
    point.setVisible(true);
    forms::Pvx_AddPointDlg pointForm(point, owner.get());
    pointForm.show();
    EXPECT_EQ(pointForm.NewPt[0]->text(), QStringLiteral("412345.679"));
    EXPECT_FALSE(pointForm.NewPt[2]->isEnabled());
    Screenshot(pointForm, "Pvx_AddPointDlg");
    QTest::mouseClick(pointForm.CancelButton, Qt::LeftButton);
    EXPECT_EQ(point.cancelTag, "Cancelled");

    ShiftDialog shift;
    shift.load();
    shift.east = "10.000";
    shift.lblModel = "<None>";
    shift.setVisible(true);
    forms::Pvx_ShiftPoints shiftForm(shift, owner.get());
    shiftForm.show();
    clickOption(shiftForm.optCover[2]);
    EXPECT_FALSE(shiftForm.OKButton->isEnabled());
    EXPECT_TRUE(shiftForm.frmModel->isVisible());
    Screenshot(shiftForm, "Pvx_ShiftPoints");
    QTest::mouseClick(shiftForm.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(gDialogOK);
    // Enter on Cancel, reached from the keyboard, cancels: the points are
    // not shifted by the default OK.
    {
        ShiftDialog again;
        again.load();
        again.east = "10.000";
        again.lblModel = "<None>";
        again.setVisible(true);
        forms::Pvx_ShiftPoints form(again, owner.get());
        form.show();
        ASSERT_TRUE(form.OKButton->isEnabled());
        form.CancelButton->setFocus();
        QTest::keyClick(form.CancelButton, Qt::Key_Return);
        EXPECT_FALSE(gDialogOK);
        EXPECT_FALSE(again.visible());
    }

    RangeSelectDialog range;
    range.load();
    range.setVisible(true);
    forms::Pvx_RangeSelectDlg rangeForm(range, owner.get());
    rangeForm.show();
    clickOption(rangeForm.RangeOpt[1]);
    EXPECT_TRUE(rangeForm.Radius->isEnabled());
    EXPECT_FALSE(rangeForm.Min[0]->isEnabled());
    Screenshot(rangeForm, "Pvx_RangeSelectDlg");

    GeneralOkCancelDialog question;
    question.load();
    question.caption = "Cover Level from background";
    question.lblQuestion = "Do you want to use this level as the cover level?";
    question.lblArray.push_back({"Model selected:\r\nEasting:\r\nNorthing:", true, {120, 120, 2700, 720}, 1});
    question.lblArray.push_back({"ground.tin\r\n412345.679\r\n278901.235", true, {2940, 120, 2900, 720}, 0});
    question.setVisible(true);
    forms::Pvx_GeneralOkCancel questionForm(question, owner.get());
    questionForm.show();
    Screenshot(questionForm, "Pvx_GeneralOkCancel");
    QTest::mouseClick(questionForm.OKButton, Qt::LeftButton);
    EXPECT_EQ(question.btnCode, 1);

    GeneralDialog text;
    text.caption = "Available Pipe Sizes:";
    text.msg = "  150 mm\r\n  225 mm\r\n  300 mm";
    text.fontName = "Courier";
    text.fontSize = 10;
    text.setVisible(true);
    forms::Pvx_GeneralDialog textForm(text, owner.get());
    textForm.show();
    Screenshot(textForm, "Pvx_GeneralDialog");

    AddColumnDialog add;
    add.load();
    add.theVal = "2.5";
    add.theOpt = AddColumnDialog::kQuantities;
    add.setVisible(true);
    forms::Pvx_AddColumn addForm(add, owner.get());
    addForm.show();
    EXPECT_EQ(addForm.Text1->text(), QStringLiteral("2.5"));
    Screenshot(addForm, "Pvx_AddColumn");
}

// The title dialog of the Pipe Components column editor as the user meets
// it: OK before Lengths or Quantities is chosen does nothing; a quantity
// column's title must be a number, and no title may hold the template's
// separators; the title typed is the one handed back on OK (Enter), and
// Escape and the close box hand nothing back.
TEST_F(FormsTest, TheAddColumnTitleIsCheckedAndHandedBackAsTyped) {
    const char* kNumericOnly =
        "You selected numeric for this field.  You must enter a numeric-only header (example: 2.5)";
    const struct {
        int option;  // 0 Lengths, 1 Quantities
        const char* typed;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {1, "Stub", kNumericOnly},
        {1, "1e400", kNumericOnly},
        {1, ",5", kNumericOnly},
        {1, "2,5", kNumericOnly},  // a decimal comma is no number
        {1, "2,500", kTitleSeparatorRefusal},
        {0, "Bend;long", kTitleSeparatorRefusal},
        {1, "2.5", nullptr},
        {0, "Rocker", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AddColumnDialog add;
        add.load();
        add.setVisible(true);
        forms::Pvx_AddColumn form(add, owner.get());
        form.show();
        makeActive(&form);
        EXPECT_FALSE(form.Text1->isVisible());
        user.clearEvents();
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(gDialogOK);
        EXPECT_TRUE(user.boxes().empty());
        clickOption(form.opt[c.option]);
        EXPECT_TRUE(form.Text1->isVisible());
        EXPECT_EQ(form.Label2->text().toStdString(), c.option == 1
                                                         ? "Please enter the length of pipe to use as the header:"
                                                         : "Please enter what you want the header to read as:");
        TypeOver(form.Text1, QString::fromLatin1(c.typed));
        if (c.refusal) user.pushAnswer(vbOK);
        QTest::keyClick(form.Text1, Qt::Key_Return);
        if (c.refusal) {
            ASSERT_EQ(user.boxes().size(), 1u);
            EXPECT_EQ(user.boxes()[0].text, c.refusal);
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(gDialogOK);
            EXPECT_TRUE(form.Text1->hasFocus());
            EXPECT_EQ(form.Text1->text().toStdString(), c.typed);
        } else {
            EXPECT_TRUE(user.boxes().empty());
            EXPECT_TRUE(gDialogOK);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(add.Text1, c.typed);
            EXPECT_EQ(add.opt, c.option);
        }
    }
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close box");
        AddColumnDialog add;
        add.load();
        add.setVisible(true);
        forms::Pvx_AddColumn form(add, owner.get());
        form.show();
        makeActive(&form);
        clickOption(form.opt[1]);
        TypeOver(form.Text1, QStringLiteral("3.0"));
        gDialogOK = true;
        if (byEscape)
            QTest::keyClick(form.Text1, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(gDialogOK);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(add.visible());
    }
}

// The general question as the user meets it: Enter straight away presses
// Cancel, the default button, so a question like "use this level as the
// cover level?" is never answered yes by a stray Enter; an option chosen and
// OK answers 1 with that option; OK with none chosen answers 1 with none;
// Escape and the close box answer -99.
TEST_F(FormsTest, TheGeneralQuestionAnswersAsItIsClosed) {
    enum Way { EnterAtOnce, OptionThenOk, OkWithNoOption, Escape, CloseBox };
    const struct {
        Way way;
        int code;
        std::array<bool, 3> options;
    } cases[] = {
        {EnterAtOnce, -99, {false, false, false}},
        {OptionThenOk, 1, {false, true, false}},
        {OkWithNoOption, 1, {false, false, false}},
        {Escape, -99, {false, false, false}},
        {CloseBox, -99, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        GeneralOkCancelDialog question;
        question.load();
        question.lblQuestion = "Select which end of the series to start from:";
        question.opt[0] = {"Upper node", true, false};
        question.opt[1] = {"Lower node", true, false};
        question.opt[2] = {"", false, false};
        question.setVisible(true);
        forms::Pvx_GeneralOkCancel form(question, owner.get());
        form.show();
        makeActive(&form);
        switch (c.way) {
            case EnterAtOnce: QTest::keyClick(&form, Qt::Key_Return); break;
            case OptionThenOk:
                clickOption(form.opt[1]);
                QTest::mouseClick(form.OKButton, Qt::LeftButton);
                break;
            case OkWithNoOption: QTest::mouseClick(form.OKButton, Qt::LeftButton); break;
            case Escape: QTest::keyClick(&form, Qt::Key_Escape); break;
            case CloseBox: form.close(); break;
        }
        EXPECT_EQ(question.btnCode, c.code);
        EXPECT_FALSE(form.isVisible());
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(question.opt[i].value, c.options[i]) << i;
    }
}

// Edit > Shift Selected as a user meets it: 2.5 typed over the East box's
// 0.000, Tab away (the box shows 2.500), then the dialog closed one of the
// four ways. OK moves the selected node exactly 2.5 east and nothing else;
// Cancel, Escape and the close box move nothing.
TEST_F(FormsTest, AShiftTypedIntoTheShiftDialogMovesTheSelectedNodeByExactlyThatOnOkOnly) {
    enum class Close { Ok, Cancel, Escape, CloseBox };
    const struct {
        const char* what;
        Close how;
        const char *easting, *eastShown;  // MH1's Easting after; the East box at the next opening
    } cases[] = {
        {"OK", Close::Ok, "102.500", "2.500"},
        {"Cancel", Close::Cancel, "100.000", "0.000"},
        {"Escape", Close::Escape, "100.000", "0.000"},
        {"close box", Close::CloseBox, "100.000", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->shiftSettings = ShiftSettings{};
        g->setText(kNodesSheet, gColNodeEasting, mh1, "100.000");
        g->setText(kNodesSheet, gColNodeNorthing, mh1, "100.000");
        gSelectedNodes.assign(*g, {mh1});
        bool drove = false;
        std::string shownAfterTab;
        std::function<void()> drive = [&] {
            auto* form = dynamic_cast<forms::Pvx_ShiftPoints*>(QApplication::activeModalWidget());
            if (!form) {
                QTimer::singleShot(20, drive);
                return;
            }
            drove = true;
            makeActive(form);
            TypeOver(form->east, QStringLiteral("2.5"));
            QTest::keyClick(form->east, Qt::Key_Tab);
            shownAfterTab = form->east->text().toStdString();
            switch (c.how) {
                case Close::Ok: QTest::mouseClick(form->OKButton, Qt::LeftButton); break;
                case Close::Cancel: QTest::mouseClick(form->CancelButton, Qt::LeftButton); break;
                case Close::Escape: QTest::keyClick(form->north, Qt::Key_Escape); break;
                case Close::CloseBox: form->close(); break;
            }
        };
        QTimer::singleShot(0, drive);
        window->Mnu_Edit_Click(gMnuEditShiftSelected);
        ASSERT_TRUE(drove);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(shownAfterTab, "2.500");
        EXPECT_EQ(nodeText(gColNodeEasting, mh1), c.easting);
        EXPECT_EQ(nodeText(gColNodeNorthing, mh1), "100.000");
        EXPECT_EQ(nodeText(gColNodeEasting, mh2), "130.000");
        EXPECT_EQ(nodeText(gColNodeNorthing, mh2), "140.000");

        // The next opening shows the shift taken (or the one before).
        std::string eastShown;
        std::function<void()> look = [&] {
            auto* form = dynamic_cast<forms::Pvx_ShiftPoints*>(QApplication::activeModalWidget());
            if (!form) {
                QTimer::singleShot(20, look);
                return;
            }
            eastShown = form->east->text().toStdString();
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        };
        QTimer::singleShot(0, look);
        window->Mnu_Edit_Click(gMnuEditShiftSelected);
        EXPECT_EQ(eastShown, c.eastShown);
    }
}

// The shift dialog filled through its controls: each box takes what is typed
// into it and no other, each option clicked is the one handed on, and with
// North above East (as the project may set) the two rows change places with
// their captions. Levels from the model show the model's name and its frame.
TEST_F(FormsTest, EachShiftBoxAndOptionIsHandedOnAsChosen) {
    for (const bool northFirst : {false, true}) {
        SCOPED_TRACE(northFirst);
        ShiftDialog shift;
        shift.load();
        shift.northFirst = northFirst;
        shift.lblModel = "ground.tin";
        shift.setVisible(true);
        forms::Pvx_ShiftPoints form(shift, owner.get());
        form.show();
        makeActive(&form);
        EXPECT_EQ(form.north->y() < form.east->y(), northFirst);
        EXPECT_EQ(form.Label1->y(), form.east->y());  // "Shift Eastings by:" beside the East box
        EXPECT_EQ(form.Label2->y(), form.north->y());
        EXPECT_FALSE(form.frmModel->isVisible());
        const std::pair<QLineEdit*, const char*> typed[] = {
            {form.east, "1.5"}, {form.north, "-2.25"}, {form.levelInvert, "10.4"}};
        for (const auto& [box, text] : typed) {
            TypeOver(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        clickOption(form.optInvert[1]);
        EXPECT_TRUE(form.optInvert[1]->isChecked());
        EXPECT_FALSE(form.optInvert[0]->isChecked());
        clickOption(form.optCover[2]);
        EXPECT_TRUE(form.optCover[2]->isChecked());
        EXPECT_TRUE(form.frmModel->isVisible());
        EXPECT_TRUE(form.lblModel->isVisible());
        EXPECT_EQ(form.lblModel->text(), QStringLiteral("ground.tin"));
        EXPECT_EQ(form.levelCover->text(), QStringLiteral("0.000"));
        ASSERT_TRUE(form.OKButton->isEnabled());
        clickOption(form.optOtherModel[2]);
        EXPECT_TRUE(form.optOtherModel[2]->isChecked());
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(gDialogOK);
        EXPECT_EQ(shift.east, "1.500");
        EXPECT_EQ(shift.north, "-2.250");
        EXPECT_EQ(shift.levelInvert, "10.400");
        EXPECT_EQ(shift.optInvert, 1);
        EXPECT_EQ(shift.optCover, 2);
        EXPECT_EQ(shift.optOtherModel, 2);
    }
}

// The Add Point dialog as a user meets it: a position, an invert and an ID
// typed over what the boxes show, each left by Tab, then the dialog closed
// one of four ways. OK hands back exactly what was typed; Cancel, Escape
// and the close box hand back nothing.
TEST_F(FormsTest, WhatIsTypedIntoTheAddPointDialogIsHandedBackOnOkOnly) {
    enum class Close { Ok, Cancel, Escape, CloseBox };
    const struct {
        const char* what;
        Close how;
    } cases[] = {{"OK", Close::Ok}, {"Cancel", Close::Cancel}, {"Escape", Close::Escape}, {"close box", Close::CloseBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddPointDialog point;
        point.load();
        AddPointChoices remembered;
        remembered.levelOption = AddPointDialog::kLevelEnter;
        FillAddPointDialog(point, *g, 412345.679, 278901.235, remembered);
        point.setVisible(true);
        forms::Pvx_AddPointDlg form(point, owner.get());
        form.show();
        makeActive(&form);
        const std::pair<QLineEdit*, const char*> typed[] = {
            {form.NewPt[0], "412350.5"}, {form.NewPt[1], "278905.25"}, {form.NewPt[2], "12.75"}, {form.Invert, "10.25"},
            {form.NodeID, "mh9"}};
        for (const auto& [box, text] : typed) {
            TypeOver(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        switch (c.how) {
            case Close::Ok: QTest::mouseClick(form.OkButton, Qt::LeftButton); break;
            case Close::Cancel: QTest::mouseClick(form.CancelButton, Qt::LeftButton); break;
            case Close::Escape: QTest::keyClick(form.NodeID, Qt::Key_Escape); break;
            case Close::CloseBox: form.close(); break;
        }
        EXPECT_FALSE(point.visible());
        EXPECT_FALSE(form.isVisible());
        const AddPointResult r = ReadAddPointDialog(point, remembered);
        ASSERT_EQ(r.ok, c.how == Close::Ok);
        if (!r.ok) continue;
        EXPECT_EQ(r.easting, 412350.5);
        EXPECT_EQ(r.northing, 278905.25);
        EXPECT_EQ(r.coverLevel, 12.75);
        EXPECT_EQ(r.invertLevel, 10.25);
        EXPECT_EQ(r.nodeId, "mh9");
        EXPECT_TRUE(user.boxes().empty());
    }
}

// A position that is no number is refused at OK: the dialog stays open with
// what was typed, and Escape then closes it handing back nothing.
TEST_F(FormsTest, TheAddPointDialogRefusesAnEastThatIsNoNumberAndStaysOpen) {
    AddPointDialog point;
    point.load();
    FillAddPointDialog(point, *g, 412345.679, 278901.235, {});
    point.setVisible(true);
    forms::Pvx_AddPointDlg form(point, owner.get());
    form.show();
    makeActive(&form);
    TypeOver(form.NewPt[0], QStringLiteral("41x2"));
    user.pushAnswer(vbOK);
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "East must be numeric");
    EXPECT_TRUE(point.visible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.NewPt[0]->text(), QStringLiteral("41x2"));
    QTest::keyClick(form.NewPt[0], Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    AddPointChoices remembered;
    EXPECT_FALSE(ReadAddPointDialog(point, remembered).ok);
}

// Each box of the Add Point dialog has its caption on its own row, and with
// North put above East the two rows change places under their captions;
// the Node ID box takes up to 100 characters.
TEST_F(FormsTest, TheAddPointBoxesHaveTheirCaptionsAndNorthCanComeFirst) {
    const bool was = gNorthEast;
    for (const bool northFirst : {false, true}) {
        SCOPED_TRACE(northFirst ? "north first" : "east first");
        gNorthEast = northFirst;
        AddPointDialog point;
        point.load();
        FillAddPointDialog(point, *g, 412345.679, 278901.235, {});
        point.setVisible(true);
        forms::Pvx_AddPointDlg form(point, owner.get());
        form.show();
        const std::pair<QLineEdit*, const char*> rows[] = {
            {form.NewPt[0], "East: "}, {form.NewPt[1], "North: "}, {form.NewPt[2], "Cover Level: "}, {form.Invert, "Invert Level: "}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(rows[i].second);
            ASSERT_NE(form.Label2[i + 1], nullptr);
            EXPECT_EQ(form.Label2[i + 1]->text(), QString::fromLatin1(rows[i].second));
            EXPECT_TRUE(form.Label2[i + 1]->isVisible());
            // The caption's row is its box's row.
            EXPECT_EQ(form.Label2[i + 1]->geometry().center().y(), rows[i].first->geometry().center().y());
        }
        EXPECT_EQ(form.NewPt[1]->y() < form.NewPt[0]->y(), northFirst);
        // A Node ID runs to 100 characters; the 101st key is not taken.
        TypeOver(form.NodeID, QString(101, QLatin1Char('M')));
        EXPECT_EQ(form.NodeID->text(), QString(100, QLatin1Char('M')));
    }
    gNorthEast = was;
}

// An ID the network holds already, kept at the question: the dialog stays
// open with the ID box in hand and its text selected, to be typed over.
TEST_F(FormsTest, ADuplicateIdKeptAtTheQuestionLeavesTheIdSelectedToTypeOver) {
    AddPointDialog point;
    point.load();
    FillAddPointDialog(point, *g, 412345.679, 278901.235, {});
    point.setVisible(true);
    forms::Pvx_AddPointDlg form(point, owner.get());
    form.show();
    makeActive(&form);
    TypeOver(form.NodeID, QStringLiteral("MH1"));
    form.OkButton->setFocus();
    user.pushAnswer(vbYes);
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.NodeID);
    EXPECT_EQ(form.NodeID->selectedText(), QStringLiteral("MH1"));
}

// Node rotation through the worksheet's pop-up command: "manual value"
// clicked, 30 degrees typed and left by Tab, then OK writes 030 degrees
// 00'00.0 (the degree sign of the code page) to the chamber's Rotation;
// Cancel, Escape and the close box leave it.
TEST_F(FormsTest, ARotationTypedIntoTheRotationDialogIsWrittenOnOkOnly) {
    enum class Close { Ok, Cancel, Escape, CloseBox };
    const struct {
        const char* what;
        Close how;
    } cases[] = {{"OK", Close::Ok}, {"Cancel", Close::Cancel}, {"Escape", Close::Escape}, {"close box", Close::CloseBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->setText(kNodesSheet, gColNodeRotation, box, "");
        const std::string before = nodeText(gColNodeRotation, box);
        activate(kNodesSheet, gColNodeId, box);
        bool drove = false;
        std::function<void()> drive = [&] {
            auto* form = dynamic_cast<forms::Pvx_EditNodeRotn*>(QApplication::activeModalWidget());
            if (!form) {
                QTimer::singleShot(20, drive);
                return;
            }
            drove = true;
            makeActive(form);
            QListWidget* list = form->lvChoice;
            const int manual = list->count() - 1;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(manual)).center());
            form->mebRotn->setFocus();
            form->mebRotn->selectAll();
            QTest::keyClicks(form->mebRotn, QStringLiteral("030'00'00.0"));
            QTest::keyClick(form->mebRotn, Qt::Key_Tab);
            switch (c.how) {
                case Close::Ok: QTest::mouseClick(form->OKButton, Qt::LeftButton); break;
                case Close::Cancel: QTest::mouseClick(form->CancelButton, Qt::LeftButton); break;
                case Close::Escape: QTest::keyClick(form->lvChoice, Qt::Key_Escape); break;
                case Close::CloseBox: form->close(); break;
            }
        };
        QTimer::singleShot(0, drive);
        window->Mnu_Grid_Click(gMnuGridNodeRotation);
        ASSERT_TRUE(drove);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(nodeText(gColNodeRotation, box), c.how == Close::Ok ? std::string("030\xB0" "00'00.0") : before);
    }
}

// The rotation dialog opens with the choice list in hand; the angle box takes
// only the characters of an angle; a part angle left by Tab is shown in full;
// Try turns the preview to the typed angle without closing the dialog.
TEST_F(FormsTest, TheRotationBoxTakesOnlyAnAngleAndTryTurnsThePreview) {
    NodeRotationDialog rotation;
    rotation.nodeRow = box;
    rotation.parentGrid = g;
    ASSERT_TRUE(rotation.load());
    rotation.setVisible(true);
    forms::Pvx_EditNodeRotn form(rotation, owner.get());
    form.show();
    makeActive(&form);
    EXPECT_EQ(QApplication::focusWidget(), form.lvChoice);
    QListWidget* list = form.lvChoice;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(list->count() - 1)).center());
    ASSERT_TRUE(form.mebRotn->isEnabled());
    form.mebRotn->setFocus();
    form.mebRotn->selectAll();
    // The letter is refused by the box: 7 degrees 30 minutes is what it holds.
    QTest::keyClicks(form.mebRotn, QStringLiteral("7x'30'0"));
    EXPECT_EQ(form.mebRotn->text(), QStringLiteral("7'30'0"));
    QTest::keyClick(form.mebRotn, Qt::Key_Tab);
    EXPECT_EQ(form.mebRotn->text(), QStringLiteral("007'30'00.0"));
    ASSERT_TRUE(form.btnTest->isEnabled());
    QTest::mouseClick(form.btnTest, Qt::LeftButton);
    // 7.5 degrees = 7.5 * pi / 180 = pi / 24 radians.
    EXPECT_NEAR(rotation.previewRotation, std::atan(1.0) / 6, 1e-9);
    EXPECT_NEAR(rotation.chosenRotation, std::atan(1.0) / 6, 1e-9);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(rotation.res, 0);
}

TEST_F(FormsTest, TheRotationColumnEditorExportAndFindFormsShowTheirModels) {
    NodeRotationDialog rotation;
    rotation.nodeRow = box;
    rotation.parentGrid = g;
    ASSERT_TRUE(rotation.load());
    rotation.setVisible(true);
    forms::Pvx_EditNodeRotn rotationForm(rotation, owner.get());
    rotationForm.show();
    EXPECT_EQ(rotationForm.lvChoice->count(), 3);
    QTest::mouseClick(rotationForm.lvChoice->viewport(), Qt::LeftButton, {},
                      rotationForm.lvChoice->visualItemRect(rotationForm.lvChoice->item(0)).center());
    EXPECT_EQ(rotation.selected, 0);
    Screenshot(rotationForm, "Pvx_EditNodeRotn");
    // "manual value", 45 degrees typed over the box's text, and OK clicked
    // straight away: the dialog closes with the typed angle.
    QTest::mouseClick(rotationForm.lvChoice->viewport(), Qt::LeftButton, {},
                      rotationForm.lvChoice->visualItemRect(rotationForm.lvChoice->item(2)).center());
    ASSERT_TRUE(rotationForm.mebRotn->isEnabled());
    rotationForm.mebRotn->setFocus();
    rotationForm.mebRotn->selectAll();
    QTest::keyClicks(rotationForm.mebRotn, QStringLiteral("045'00'00.0"));
    QTest::mouseClick(rotationForm.OKButton, Qt::LeftButton);
    EXPECT_EQ(rotation.res, 1);
    EXPECT_NEAR(rotation.chosenRotation, std::atan(1.0), 1e-9);  // a quarter of a right angle

    ColumnEditorDialog editor;
    editor.load();
    editor.fpEdit.setMaxCols(1, g->maxCols(kPipeCompSheet));
    editor.fpEdit.setMaxRows(1, 3);
    for (std::int32_t c = 1; c <= g->maxCols(kPipeCompSheet); ++c) {
        editor.fpEdit.setText(1, c, grid::kHeaderRow1, g->text(kPipeCompSheet, c, grid::kHeaderRow2));
        const bool item = c >= gColsPipeCompItems.front() && c <= gColsPipeCompItems.back();
        editor.fpEdit.setColHidden(1, c, !item);
    }
    editor.lowCol = gColsPipeCompItems.front();
    editor.highCol = gColsPipeCompItems.back();
    editor.setVisible(true);
    forms::Pvx_ColumnEditor editorForm(editor, owner.get());
    editorForm.show();
    EXPECT_TRUE(editorForm.btnDel->isEnabled());
    Screenshot(editorForm, "Pvx_ColumnEditor");

    // A selection of MH1 and MH2 as the export gives it: titles in row 1.
    Grid output(4);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        output.setMaxCols(sheet, g->maxCols(sheet));
        output.setMaxRows(sheet, 4);
    }
    output.setText(1, 1, 1, "Node ID");
    for (std::int32_t r : {mh1, mh2})
        for (std::int32_t c = 1; c <= g->maxCols(kNodesSheet); ++c)
            output.setText(1, c, r + 1, g->text(kNodesSheet, c, r));
    output.setText(2, 1, 1, "Down ID");
    for (std::int32_t c = 1; c <= g->maxCols(kPipesSheet); ++c) output.setText(2, c, 2, g->text(kPipesSheet, c, main));
    const std::string text = "Pvx file version 1.85\r\n[Nodes]\r\n\"MH1\",100.000,100.000\r\n";
    ExportAsDialog exportModel;
    exportModel.load();
    exportModel.rtbOutput = text;
    exportModel.fpOutput = &output;
    exportModel.previewMinX = 100;
    exportModel.previewMaxX = 160;
    exportModel.previewMinY = 76;
    exportModel.previewMaxY = 140;
    SetUpExportDialog(exportModel, false);
    exportModel.setVisible(true);
    forms::Pvx_ExportAsDlg exportForm(exportModel, owner.get());
    exportForm.show();
    EXPECT_FALSE(exportForm.OKButton->isEnabled());
    exportForm.cboFiletype->setCurrentIndex(1);
    emit exportForm.cboFiletype->activated(1);
    EXPECT_TRUE(exportForm.OKButton->isEnabled());
    EXPECT_TRUE(exportForm.rtbOutput->isVisible());
    Screenshot(exportForm, "Pvx_ExportAsDlg");

    activate(kPipesSheet, 1, 1);
    RunFindReplace(*window);
    FindReplaceDialog& find = *editing->dialogs().findReplace;
    auto* findForm = formOf<forms::SearchAndReplace>(find);
    ASSERT_NE(findForm, nullptr);
    EXPECT_FALSE(findForm->OkButton->isEnabled());
    type(findForm->FindBox, QStringLiteral("MH"));
    EXPECT_TRUE(findForm->OkButton->isEnabled());
    QTest::mouseClick(findForm->Replace, Qt::LeftButton);
    EXPECT_TRUE(findForm->ReplaceBox->isVisible());
    Screenshot(*findForm, "SearchAndReplace");
    QTest::mouseClick(findForm->OkButton, Qt::LeftButton);
    // The first match after the active cell: the up ID of the same row.
    EXPECT_EQ(g->activeCol(), gColPipeUpId);
    EXPECT_EQ(g->activeRow(), 1);
}

// The export dialog as the user meets it: the file type picked with the keys
// shows the text of a network file or the grid of an Excel workbook, OK
// answers yes and Cancel no; the deletion's question shows the prompt and a
// Delete button in hand.
TEST_F(FormsTest, TheExportDialogShowsThePickedTypeAndAnswersAsClosed) {
    enum class Use { NetworkFile, Workbook, Delete };
    const struct {
        const char* what;
        Use use;
        bool ok;
    } cases[] = {{"network file, OK", Use::NetworkFile, true}, {"network file, Cancel", Use::NetworkFile, false},
                 {"workbook, OK", Use::Workbook, true}, {"delete, Delete", Use::Delete, true},
                 {"delete, Cancel", Use::Delete, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid output(4);
        for (int sheet = 1; sheet <= 2; ++sheet) {
            output.setMaxCols(sheet, g->maxCols(sheet));
            output.setMaxRows(sheet, 3);
        }
        output.setText(1, 1, 1, "Node ID");
        for (std::int32_t c2 = 1; c2 <= g->maxCols(kNodesSheet); ++c2) output.setText(1, c2, 2, g->text(kNodesSheet, c2, mh1));
        ExportAsDialog model;
        model.load();
        model.rtbOutput = "Pvx file version 1.85\r\n[Nodes]\r\n\"MH1\",100.000,100.000\r\n";
        model.fpOutput = &output;
        SetUpExportDialog(model, c.use == Use::Delete);
        model.setVisible(true);
        gDialogOK = !c.ok;
        forms::Pvx_ExportAsDlg form(model, owner.get());
        form.show();
        makeActive(&form);
        if (c.use == Use::Delete) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Delete Selected"));
            EXPECT_FALSE(form.cboFiletype->isVisible());
            EXPECT_TRUE(form.lblDelete->isVisible());
            EXPECT_EQ(form.lblDelete->text(), QString::fromLatin1(ExportAsDialog::kDeletePrompt));
            EXPECT_TRUE(form.fpOutput->isVisible());
            EXPECT_FALSE(form.rtbOutput->isVisible());
            EXPECT_EQ(form.OKButton->text(), QStringLiteral("Delete"));
            EXPECT_TRUE(form.OKButton->isEnabled());
        } else {
            EXPECT_FALSE(form.lblDelete->isVisible());
            EXPECT_FALSE(form.OKButton->isEnabled());
            form.cboFiletype->setFocus();
            // The list opens with no row chosen: the first Down lands on its
            // empty row, the next on the network file, a third on the workbook.
            EXPECT_EQ(form.cboFiletype->currentIndex(), -1);
            QTest::keyClick(form.cboFiletype, Qt::Key_Down);
            QTest::keyClick(form.cboFiletype, Qt::Key_Down);
            if (c.use == Use::Workbook) QTest::keyClick(form.cboFiletype, Qt::Key_Down);
            const bool workbook = c.use == Use::Workbook;
            EXPECT_EQ(form.cboFiletype->currentIndex(), workbook ? 2 : 1);
            EXPECT_TRUE(form.OKButton->isEnabled());
            EXPECT_EQ(form.OKButton->text(), QStringLiteral("OK"));
            EXPECT_EQ(form.rtbOutput->isVisible(), !workbook);
            EXPECT_EQ(form.fpOutput->isVisible(), workbook);
            // The text shown line by line, the file's CR LF as line ends.
            EXPECT_EQ(form.rtbOutput->toPlainText(),
                      QStringLiteral("Pvx file version 1.85\n[Nodes]\n\"MH1\",100.000,100.000\n"));
        }
        QTest::mouseClick(c.ok ? form.OKButton : form.CancelButton, Qt::LeftButton);
        EXPECT_EQ(gDialogOK, c.ok);
        EXPECT_FALSE(model.visible());
        EXPECT_FALSE(form.isVisible());
    }
}

// Find & Replace as the user meets it: the texts typed key by key, Replace
// to show the replace box, Replace All, then Escape. The typed texts reach
// the cells, only the cells that hold the text sought change, and Escape
// ends the dialog with the grid's pointers put back.
TEST_F(FormsTest, FindAndReplaceTypedByKeysReplacesAllAndEscapeEndsIt) {
    activate(kPipesSheet, 1, 1);
    g->pointers().row = 2;
    g->pointers().col = 3;
    RunFindReplace(*window);
    FindReplaceDialog& find = *editing->dialogs().findReplace;
    auto* form = formOf<forms::SearchAndReplace>(find);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    const std::string before = g->text(kPipesSheet, gColPipeType, main);
    ASSERT_EQ(before, "P300");
    ASSERT_EQ(g->text(kPipesSheet, gColPipeType, 2), "P150");
    type(form->FindBox, QStringLiteral("p150"));
    QTest::mouseClick(form->Replace, Qt::LeftButton);
    ASSERT_TRUE(form->ReplaceBox->isVisible());
    ASSERT_TRUE(form->Replace_All->isVisible());
    type(form->ReplaceBox, QStringLiteral("P300"));
    user.pushAnswer(vbOK);
    QTest::mouseClick(form->Replace_All, Qt::LeftButton);
    EXPECT_EQ(user.boxes().back().text, "Replace All completed.");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeType, 2), "P300");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeType, main), before);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_TRUE(form->isVisible());  // every column: the dialog stays
    QTest::keyClick(form->FindBox, Qt::Key_Escape);
    EXPECT_FALSE(find.visible());
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(editing->dialogs().findReplaceDriver, nullptr);
    EXPECT_TRUE(editing->dialogs().findReplaceDriver->finished());
    EXPECT_EQ(g->pointers().row, 2);
    EXPECT_EQ(g->pointers().col, 3);
}

// Find & Replace put away by Escape the moment it shows, before the window
// system has made it active: the model ends at once, the window goes once
// its activation is in (or half a second on, here where none comes), and
// its owner is the active window then, so that the keyboard is back with
// the user's sheet.
TEST_F(FormsTest, FindAndReplacePutAwayAtOnceHandsTheActivationBackToItsOwner) {
    owner->show();
    makeActive(owner.get());
    ASSERT_EQ(QApplication::activeWindow(), owner.get());
    activate(kPipesSheet, 1, 1);
    RunFindReplace(*window);
    FindReplaceDialog& find = *editing->dialogs().findReplace;
    auto* form = formOf<forms::SearchAndReplace>(find);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    ASSERT_NE(QApplication::activeWindow(), form);
    QTest::keyClick(form->FindBox, Qt::Key_Escape);
    EXPECT_FALSE(find.visible());
    EXPECT_TRUE(form->isVisible()) << "hidden before the window system made it active";
    EXPECT_TRUE(QTest::qWaitFor([form] { return !form->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == owner.get(); }, 1000))
        << "the owner did not get the activation back";
}

// The Find & Replace check boxes, ticked by the user, rule the search: the
// second pipe's type P150 is found for "p150" and "P150" only as the boxes
// allow, and Cancel ends the dialog.
TEST_F(FormsTest, TheFindChecksTickedByTheUserRuleWhatIsFound) {
    enum Tick { None = 0, Case = 1, Whole = 2, Column = 4 };
    const struct {
        const char* what;
        const char* sought;
        int ticks;
        const char* notFound;  // the message, or null when P150 is found
    } cases[] = {
        {"any case", "p150", None, nullptr},
        {"match case", "p150", Case, "Unable to find a match."},
        {"match case, same case", "P150", Case, nullptr},
        {"part of a word", "P15", None, nullptr},
        {"whole word", "P15", Whole, "Unable to find a match."},
        {"this column, the up IDs", "P150", Column, "Unable to find a match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activate(kPipesSheet, gColPipeUpId, 1);
        RunFindReplace(*window);
        FindReplaceDialog& find = *editing->dialogs().findReplace;
        auto* form = formOf<forms::SearchAndReplace>(find);
        ASSERT_NE(form, nullptr);
        makeActive(form);
        type(form->FindBox, QString::fromLatin1(c.sought));
        const std::pair<int, QCheckBox*> checks[] = {
            {Case, form->MatchCase}, {Whole, form->MatchWholeWord}, {Column, form->ThisCol}};
        for (const auto& [tick, check] : checks) {
            if (!(c.ticks & tick)) continue;
            ASSERT_TRUE(check->isVisible());
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
            EXPECT_TRUE(check->isChecked());
        }
        EXPECT_EQ(find.MatchCase, (c.ticks & Case) != 0);
        EXPECT_EQ(find.MatchWholeWord, (c.ticks & Whole) != 0);
        EXPECT_EQ(find.ThisCol, (c.ticks & Column) != 0);
        const std::size_t boxes = user.boxes().size();
        if (c.notFound) user.pushAnswer(vbOK);
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        if (c.notFound) {
            ASSERT_EQ(user.boxes().size(), boxes + 1);
            EXPECT_EQ(user.boxes().back().text, c.notFound);
        } else {
            EXPECT_EQ(user.boxes().size(), boxes);
            EXPECT_EQ(g->activeCol(), gColPipeType);
            EXPECT_EQ(g->activeRow(), 2);
        }
        if (form->isVisible()) {
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            EXPECT_FALSE(form->isVisible());
        }
        EXPECT_FALSE(find.visible());
    }
}

// Find & Replace as it opens: the Find box is in hand, Find and Replace...
// wait for a text, and the Replace With caption shows only with its box.
TEST_F(FormsTest, FindAndReplaceOpensOnTheFindBoxAndShowsReplaceWithOnRequest) {
    activate(kPipesSheet, gColPipeUpId, 1);
    RunFindReplace(*window);
    auto* form = formOf<forms::SearchAndReplace>(*editing->dialogs().findReplace);
    ASSERT_NE(form, nullptr);
    makeActive(form);
    EXPECT_EQ(QApplication::focusWidget(), form->FindBox);
    EXPECT_FALSE(form->ReplaceLabel->isVisible());
    EXPECT_FALSE(form->ReplaceBox->isVisible());
    EXPECT_FALSE(form->OkButton->isEnabled());
    EXPECT_FALSE(form->Replace->isEnabled());
    EXPECT_TRUE(form->ThisCol->isVisible());
    type(form->FindBox, QStringLiteral("P150"));
    EXPECT_TRUE(form->OkButton->isEnabled());
    ASSERT_TRUE(form->Replace->isEnabled());
    QTest::mouseClick(form->Replace, Qt::LeftButton);
    EXPECT_TRUE(form->ReplaceLabel->isVisible());
    EXPECT_TRUE(form->ReplaceBox->isVisible());
}

// Find & Replace chosen again while its window is open: the window of the
// first use goes, and one window of the new use is left.
TEST_F(FormsTest, FindAndReplaceOpenedAgainLeavesOneWindow) {
    activate(kPipesSheet, 1, 1);
    RunFindReplace(*window);
    QPointer<forms::SearchAndReplace> first = formOf<forms::SearchAndReplace>(*editing->dialogs().findReplace);
    ASSERT_FALSE(first.isNull());
    RunFindReplace(*window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    auto* second = formOf<forms::SearchAndReplace>(*editing->dialogs().findReplace);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
}

// The range dialog as the user fills it: each box shows its own value and
// what is typed into it, key by key, reaches that value and no other; OK
// reports the dialog done with the values typed.
TEST_F(FormsTest, EachRangeBoxShowsAndTakesItsOwnValue) {
    gDialogOK = true;
    RangeSelectDialog range;
    range.load();
    EXPECT_FALSE(gDialogOK);
    range.Min = {"100.000", "200.000", "10.000"};
    range.Max = {"160.000", "240.000", "12.000"};
    range.Ctr = {"130.000", "220.000"};
    range.Radius = "25.000";
    bool closed = false, closedOk = false;
    range.onClosed = [&](bool ok) {
        closed = true;
        closedOk = ok;
    };
    range.setVisible(true);
    forms::Pvx_RangeSelectDlg form(range, owner.get());
    form.show();
    makeActive(&form);
    const struct {
        QLineEdit* box;
        const char* shown;
        const char* typed;
        const std::string* value;
    } boxes[] = {
        {form.Min[0], "100.000", "101.5", &range.Min[0]}, {form.Min[1], "200.000", "202.5", &range.Min[1]},
        {form.Min[2], "10.000", "10.5", &range.Min[2]},   {form.Max[0], "160.000", "161.5", &range.Max[0]},
        {form.Max[1], "240.000", "241.5", &range.Max[1]}, {form.Max[2], "12.000", "12.5", &range.Max[2]},
        {form.Ctr[0], "130.000", "131.5", &range.Ctr[0]}, {form.Ctr[1], "220.000", "221.5", &range.Ctr[1]},
        {form.Radius, "25.000", "26.5", &range.Radius},
    };
    for (const auto& b : boxes) EXPECT_EQ(b.box->text().toStdString(), b.shown) << b.shown;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.typed);
        if (b.box == form.Ctr[0]) clickOption(form.RangeOpt[1]);  // the centre and radius boxes open
        ASSERT_TRUE(b.box->isEnabled());
        TypeOver(b.box, QString::fromLatin1(b.typed));
        QTest::keyClick(b.box, Qt::Key_Tab);
        EXPECT_EQ(*b.value, b.typed);
    }
    // Every value as typed, none written over by another box.
    EXPECT_EQ(range.Min, (std::array<std::string, 3>{"101.5", "202.5", "10.5"}));
    EXPECT_EQ(range.Max, (std::array<std::string, 3>{"161.5", "241.5", "12.5"}));
    EXPECT_EQ(range.Ctr, (std::array<std::string, 2>{"131.5", "221.5"}));
    EXPECT_EQ(range.Radius, "26.5");
    EXPECT_TRUE(user.boxes().empty());
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    EXPECT_TRUE(gDialogOK);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(closedOk);
    EXPECT_FALSE(form.isVisible());
}

// Enter presses OK while the caret is still in the box just typed: a text
// that is no number is refused there as it is when the box is left, the
// focus stays in it and the dialog stays open, so no range is taken from a
// value the user never gave. A box of the other option, closed, is not
// looked at.
TEST_F(FormsTest, TheRangeDialogRefusesABadValueTypedJustBeforeEnter) {
    const struct {
        bool circle;
        RangeSelectDialog::Box box;
        const char* typed;
        const char* message;
    } cases[] = {
        {false, RangeSelectDialog::Max0, "abc", "Coordinate must be numeric"},
        {false, RangeSelectDialog::Min2, "1e400", "Coordinate must be numeric"},
        {false, RangeSelectDialog::Min1, "2OO005", "Coordinate must be numeric"},
        {true, RangeSelectDialog::Ctr0, "E400100", "Coordinate must be numeric"},
        {true, RangeSelectDialog::Ctr1, "north", "Coordinate must be numeric"},
        {true, RangeSelectDialog::RadiusBox, "25m", "Radius must be numeric"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RangeSelectDialog range;
        range.load();
        range.Min = {"400000.000", "200000.000", "8.800"};
        range.Max = {"400280.000", "200110.000", "11.250"};
        range.Ctr = {"400100.000", "200050.000"};
        range.Radius = "0.000";
        // A closed box of the other option holding no number never blocks OK.
        if (c.circle) {
            range.Max[0] = "";
            range.Min[1] = "-";
        } else {
            range.Ctr[0] = "centre";
            range.Radius = "?";
        }
        int closedCount = 0;
        range.onClosed = [&](bool) { ++closedCount; };
        range.setVisible(true);
        forms::Pvx_RangeSelectDlg form(range, owner.get());
        form.show();
        makeActive(&form);
        if (c.circle) clickOption(form.RangeOpt[1]);
        QLineEdit* box = nullptr;
        switch (c.box) {
            case RangeSelectDialog::Max0: box = form.Max[0]; break;
            case RangeSelectDialog::Min1: box = form.Min[1]; break;
            case RangeSelectDialog::Min2: box = form.Min[2]; break;
            case RangeSelectDialog::Ctr0: box = form.Ctr[0]; break;
            case RangeSelectDialog::Ctr1: box = form.Ctr[1]; break;
            default: box = form.Radius; break;
        }
        user.clearEvents();
        user.pushAnswer(vbOK);
        TypeOver(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].text, c.message);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(range.visible());
        EXPECT_FALSE(gDialogOK);
        EXPECT_EQ(closedCount, 0);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text().toStdString(), c.typed);
        // Put right, Enter takes the range.
        TypeOver(box, QStringLiteral("400,050.5"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(user.boxes().size(), 1u);
        EXPECT_TRUE(gDialogOK);
        EXPECT_EQ(closedCount, 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(range.text(c.box), "400,050.5");
    }
}

// The rest of the range dialog as the user meets it: a box left with no
// number is refused and keeps the focus, the options swap which boxes are
// open, Reset Min/Max puts back the bounds given (an axis of one value too),
// and Escape or the title bar's close cancel it.
TEST_F(FormsTest, TheRangeDialogRefusesChecksResetsAndCancels) {
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close");
        RangeSelectDialog range;
        range.load();
        gDialogOK = true;
        range.dMinx = 100;
        range.dMaxX = 160;
        range.dMinY = 250;  // the wrong way round: its boxes are kept
        range.dMaxY = 200;
        range.dMinZ = 10;  // one level only
        range.dMaxZ = 10;
        bool closed = false, closedOk = true;
        range.onClosed = [&](bool ok) {
            closed = true;
            closedOk = ok;
        };
        range.setVisible(true);
        forms::Pvx_RangeSelectDlg form(range, owner.get());
        form.show();
        makeActive(&form);
        user.clearEvents();
        user.pushAnswer(vbOK);
        TypeOver(form.Min[1], QStringLiteral("north"));
        QTest::keyClick(form.Min[1], Qt::Key_Tab);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].text, "Coordinate must be numeric");
        EXPECT_TRUE(form.Min[1]->hasFocus());
        EXPECT_EQ(range.Min[1], "north");
        TypeOver(form.Min[1], QStringLiteral("205"));
        // The circle opens the centre and radius and closes the bounds; the
        // box option the other way about.
        clickOption(form.RangeOpt[1]);
        EXPECT_EQ(range.rangeOpt, 1);
        EXPECT_TRUE(form.Radius->isEnabled());
        EXPECT_FALSE(form.Max[2]->isEnabled());
        clickOption(form.RangeOpt[0]);
        EXPECT_EQ(range.rangeOpt, 0);
        EXPECT_FALSE(form.Radius->isEnabled());
        EXPECT_TRUE(form.Max[2]->isEnabled());
        QTest::mouseClick(form.MaxMinButton, Qt::LeftButton);
        EXPECT_EQ(form.Min[0]->text(), QStringLiteral("99.999"));
        EXPECT_EQ(form.Max[0]->text(), QStringLiteral("160.001"));
        EXPECT_EQ(form.Min[1]->text(), QStringLiteral("205"));
        EXPECT_EQ(form.Max[1]->text(), QStringLiteral("0.000"));
        EXPECT_EQ(form.Min[2]->text(), QStringLiteral("9.999"));
        EXPECT_EQ(form.Max[2]->text(), QStringLiteral("10.001"));
        if (byEscape)
            QTest::keyClick(form.Max[0], Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(gDialogOK);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(closedOk);
        EXPECT_FALSE(range.visible());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(user.boxes().size(), 1u);  // leaving a box for Cancel never warns
    }
}

}  // namespace
}  // namespace fluvanta
