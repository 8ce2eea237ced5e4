#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/WhenModal.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "common/dialogs/DialogState.h"
#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/SelectionDialogs.h"
#include "common/dialogs/forms/GeneralMessage.h"
#include "common/dialogs/forms/Kyr_About.h"
#include "common/dialogs/forms/OptionDlg.h"
#include "common/dialogs/HelpPicture.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "common/dialogs/forms/QtDialogPresenter.h"
#include "common/dialogs/forms/SelectionForms.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

using test::whenModal;

template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Saves a picture of a form when FLUVANTA_SCREENSHOTS names a folder.
void screenshot(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("FLUVANTA_SCREENSHOTS"))
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

class DialogForms : public ::testing::Test {
protected:
    void SetUp() override { ResetDialogState(); }
    void TearDown() override { ResetDialogState(); }
    QtDialogPresenter presenter;
    DialogPresenterOverride use{presenter};
};

TEST_F(DialogForms, OptionChooserAnswersTheClickedOption) {
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "OptionDlg");
        EXPECT_EQ(w->windowTitle(), "Clash Report");
        auto* second = child<QRadioButton>(w, "Option1");
        auto* third = child<QRadioButton>(w, "Option2");
        EXPECT_TRUE(second->isChecked());
        QTest::mouseClick(third, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes take part in the clash check?", 2,
                           {"All pipes", "Pipes in the current view", "Selected pipes"}, 1),
              2);
    EXPECT_FALSE(gDialogOK);

    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 1, {"All", "View"}, 0), -1);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 1, {"All", "View"}, 1), 1);
}

TEST_F(DialogForms, ManyOptionsScrollInsideAWindowNoTallerThanTheScreen) {
    std::vector<std::string> options;
    for (int i = 0; i < 80; ++i) options.push_back("Option number " + std::to_string(i));
    whenModal([this](QWidget* w) {
        EXPECT_LE(w->height() * twipsPerPixel(), presenter.metrics().screenHeight());
        auto* ok = child<QPushButton>(w, "OKButton");
        EXPECT_LE(ok->geometry().bottom(), w->height());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseOption("Many", "Pick one", 79, options, 40), 40);
}

TEST_F(DialogForms, ButtonMessageAnswersThePressedButton) {
    const std::vector<std::string> captions{"&Draw", "&Skip", "Cancel"};
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "GeneralMessage");
        EXPECT_EQ(w->windowTitle(), "Drawing Observations");
        auto* b0 = child<QPushButton>(w, "Button0");
        auto* b2 = child<QPushButton>(w, "Button2");
        EXPECT_EQ(b0->y(), b2->y()) << "a row";
        EXPECT_TRUE(b0->isDefault());
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw the observations?", 3, captions, 0, 0, 2), 1);

    // The access letter, without Alt and in lower case.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_S); });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 3, captions, 0, 0, 2), 1);
    // Escape presses the cancel button; Enter the default one.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 3, captions, 0, 0, 2), 2);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 3, captions, 0, 1, 2), 1);
    // Enter on the button the user moved to presses that one, not the default.
    whenModal([](QWidget* w) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 3, captions, 0, 1, 2), 2);
    // With no cancel button, Escape leaves the window up.
    whenModal([](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(child<QPushButton>(w, "Button2"), Qt::LeftButton);
    });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 3, captions, 0, 0, -1), 2);
}

TEST_F(DialogForms, FunctionKeysGoToTheHelperPrograms) {
    std::vector<int> keys;
    gDialogKeyHandler = [&](std::int16_t k, std::int16_t s) { keys.push_back(k * 10 + s); };
    whenModal([](QWidget* w) {
        QTest::keyClick(w, Qt::Key_F8);
        QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
        QTest::mouseClick(child<QPushButton>(w, "Button0"), Qt::LeftButton);
    });
    ShowButtonMessage("t", "p", 1, {"OK"});
    EXPECT_EQ(keys, (std::vector<int>{1190, 1231}));
}

TEST_F(DialogForms, MultiselectorAllThenOK) {
    MultiselectorModel d;
    d.load();
    for (const char* s : {"MH1", "MH2", "MH3"}) d.itemList.AddItem(s);
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "Pvx_Multiselector");
        EXPECT_EQ(w->windowTitle(), "Multi-select");
        QTest::mouseClick(child<QPushButton>(w, "AllButton"), Qt::LeftButton);
        auto* list = child<QListWidget>(w, "ItemList");
        EXPECT_EQ(list->selectedItems().size(), 3);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    });
    ShowMultiselector(d);
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(d.itemList.selectedItems(), (std::vector<std::string>{"MH1", "MH2", "MH3"}));

    MultiselectorModel gsi;
    gsi.load();
    gsi.Usage = "GSI Export";
    gsi.itemList.AddItem("a");
    whenModal([](QWidget* w) {
        EXPECT_TRUE(child<QRadioButton>(w, "opt0")->isVisible());
        EXPECT_EQ(child<QRadioButton>(w, "opt1")->text(), "GSI 16");
        QTest::mouseClick(child<QRadioButton>(w, "opt1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "CancelButton"), Qt::LeftButton);
    });
    ShowMultiselector(gsi);
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(gsi.opt[1].value);

    // Enter on Cancel, reached from the keyboard, cancels.
    MultiselectorModel keys;
    keys.load();
    keys.itemList.AddItem("MH1");
    whenModal([](QWidget* w) {
        auto* cancel = child<QPushButton>(w, "CancelButton");
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    ShowMultiselector(keys);
    EXPECT_FALSE(gDialogOK);
}

TEST_F(DialogForms, SelectorShiftPressFillsTheGapAndDoubleClickIsOK) {
    SelectorDlgModel d;
    d.load();
    for (int i = 0; i < 8; ++i) d.itemList.AddItem("String " + std::to_string(i));
    d.itemList.setSelected(2, true);
    d.itemList.setSelected(6, true);
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "Pvx_SelectorDlg");
        auto* list = child<QListWidget>(w, "ItemList");
        QRect r = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, r.center());
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    });
    ShowSelectorDlg(d);
    EXPECT_TRUE(gDialogOK);
    // 3, 4 and 5 filled in; item 0 toggled by the click itself.
    std::vector<int> sel = d.itemList.selectedIndexes();
    EXPECT_EQ(std::vector<int>(sel.end() - 5, sel.end()), (std::vector<int>{2, 3, 4, 5, 6}));

    SelectorDlgModel e;
    e.load();
    e.itemList.AddItem("only");
    whenModal([](QWidget* w) {
        auto* list = child<QListWidget>(w, "ItemList");
        QRect r = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    });
    ShowSelectorDlg(e);
    EXPECT_TRUE(gDialogOK);
}

TEST_F(DialogForms, AboutBoxShowsVersionAndOffersTheUpdateChecker) {
    ScriptedUi scripted;
    UiOverride useUi(scripted);
    test::TempDir dir;  // a settings folder with no update checker set up, none beside the program
    gSysPath = dir.path().string() + "/";
    gAppPath = dir.path().string();
    QWidget owner;
    // Closed by its OK button, then by Escape.
    for (bool byEscape : {false, true}) {
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            ASSERT_EQ(w->objectName(), "Kyr_About");
            EXPECT_EQ(w->windowTitle(), "Kyr Survey System for Windows");
            EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "Kyr Fluvanta Modelling");
            EXPECT_EQ(child<QLabel>(w, "About3")->text(), "2.07 Build 31");
            EXPECT_FALSE(child<QLabel>(w, "Kyr_Logo_Box")->pixmap().isNull());
            EXPECT_TRUE(child<QLabel>(w, "Label")->text().startsWith("Tel: "));
            QTest::mouseClick(child<QPushButton>(w, "updatesButton"), Qt::LeftButton);
            EXPECT_TRUE(w->isVisible()) << "the box stays open";
            if (byEscape) QTest::keyClick(w, Qt::Key_Escape);
            else QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        });
        ShowAboutBox("2.07 Build 31", &owner);
        EXPECT_TRUE(seen);
    }
    EXPECT_TRUE(scripted.boxes().empty()) << "no update checker: nothing is shown";
    gAppPath.clear();
    ResetProjectSettings();
}

TEST_F(DialogForms, Screenshots) {
    Kyr_About about(MakeAboutBoxTexts("1.00 Build 1", ProgramBuildDate()));
    about.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    screenshot(about, "about.png");
    // Every control lies inside the window.
    for (QWidget* c : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(about.rect().contains(c->geometry())) << c->objectName().toStdString();

    GeneralMessageModel m;
    m.load();
    m.caption = "Drawing Observations";
    m.prompt = "Do you want the observations drawn on the plan?\r\nThey can take a while to draw.";
    m.captions = {"&Draw", "&Skip", "Cancel"};
    m.tag = "3";
    m.cancelButton = 2;
    GeneralMessage general(m, presenter.metrics());
    general.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&general));
    screenshot(general, "general.png");
    for (QWidget* c : general.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(general.rect().contains(c->geometry())) << c->objectName().toStdString();

    OptionDlgModel o;
    o.load();
    o.caption = "Clash Report";
    o.prompt = "Which pipes take part in the clash check?";
    o.options = {"All pipes", "Pipes in the current view"};
    o.clickOption(0);
    OptionDlg option(o, presenter.metrics());
    option.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&option));
    screenshot(option, "option.png");

    MultiselectorModel ms;
    ms.load();
    for (const char* n : {"MH1", "MH2", "Outfall to the river"}) ms.itemList.AddItem(n);
    ms.Usage = "GSI Export";
    Pvx_Multiselector multi(ms, presenter.metrics());
    multi.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&multi));
    screenshot(multi, "multiselector.png");
    for (QWidget* c : multi.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) {
            EXPECT_TRUE(multi.rect().contains(c->geometry())) << c->objectName().toStdString();
        }
}

// The help picture fills its box, which keeps the pictures' shape however
// the window is sized; a name without a picture leaves the window blank.
TEST(Pvx_FontHelpForm, ShowsThePictureInABoxOfItsShape) {
    Pvx_FontHelp w;
    w.picName = "help_feature_p";
    w.show();
    QApplication::processEvents();
    const QImage shot = w.pic->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor band = shot.pixelColor(4, 4);  // the picture's dark blue title band
    EXPECT_NEAR(band.red(), 31, 12);
    EXPECT_NEAR(band.green(), 78, 12);
    EXPECT_NEAR(band.blue(), 121, 12);
    EXPECT_NEAR(double(w.pic->height()) / w.pic->width(), kHelpPictureRatio, 0.02);
    test::TempDir dir;
    EXPECT_TRUE(w.grab().save(QString::fromStdString(test::screenshotPath(dir, "fonthelp.png"))));

    for (QSize size : {QSize(700, 300), QSize(250, 700)}) {
        w.resize(size);
        QApplication::processEvents();
        EXPECT_NEAR(double(w.pic->height()) / w.pic->width(), kHelpPictureRatio, 0.02) << size.width();
        EXPECT_LE(w.pic->geometry().bottom(), w.Sbar->geometry().top());
        EXPECT_LE(w.pic->geometry().right(), w.width());
    }

    Pvx_FontHelp blank;
    blank.picName = "HELP_CLASH";
    blank.show();
    QApplication::processEvents();
    const QImage empty = blank.pic->grab().toImage();
    EXPECT_EQ(empty.pixelColor(4, 4), blank.palette().window().color());
    EXPECT_EQ(empty.pixelColor(empty.width() / 2, empty.height() / 2), blank.palette().window().color());
}

}  // namespace
}  // namespace fluvanta::forms
