#include "platform/qt/QtUiService.h"

#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/WhenModal.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace fluvanta {
namespace {

using test::whenModal;

void showOwner(QWidget& owner);
QProgressDialog* shownProgress(QWidget& owner);

struct Seen {
    std::vector<int> buttons;  // QMessageBox::StandardButton, sorted
    QString defaultButton;
    QString escapeButton;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows a box with `style`, notes what it looks like and presses `press`.
int showAndPress(QtUiService& svc, int style, QMessageBox::StandardButton press, Seen& seen,
                 const std::string& title = "Close", const std::string& prompt = "Save changes?") {
    whenModal([&seen, press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (auto* b : box->buttons()) seen.buttons.push_back(box->standardButton(b));
        std::sort(seen.buttons.begin(), seen.buttons.end());
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        if (press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(press)->click();
    });
    return svc.msgBox(prompt, style, title);
}

TEST(QtUiService, MessageBoxHasTheButtonsOfItsStyle) {
    QtUiService svc;
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        int answer;
        std::vector<int> buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };
    const std::vector<Case> cases = {
        {vbYesNoCancel + vbQuestion + vbDefaultButton2, QMessageBox::Yes, vbYes, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::No,
         QMessageBox::Question},
        {vbYesNoCancel + vbQuestion, QMessageBox::Cancel, vbCancel, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Yes, QMessageBox::Question},
        {vbAbortRetryIgnore + vbExclamation, QMessageBox::Ignore, vbIgnore,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Abort,
         QMessageBox::Warning},
        {vbRetryCancel + vbCritical, QMessageBox::Retry, vbRetry, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Retry,
         QMessageBox::Critical},
        {vbOKCancel + vbInformation + vbDefaultButton2, QMessageBox::Ok, vbOK, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel,
         QMessageBox::Information},
        {vbYesNo, QMessageBox::No, vbNo, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Yes, QMessageBox::NoIcon},
        {vbOKOnly, QMessageBox::Ok, vbOK, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(showAndPress(svc, c.style, c.press, seen), c.answer) << c.style;
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen.buttons, expected) << c.style;
        QMessageBox probe;
        EXPECT_EQ(seen.defaultButton, probe.addButton(c.defaultButton)->text()) << c.style;
        EXPECT_EQ(seen.icon, c.icon) << c.style;
    }
}

TEST(QtUiService, MessageBoxTextTitleAndEscape) {
    QtUiService svc;
    Seen seen;
    // Closing a Yes-No box answers No; the Windows-1252 é arrives as é and CR LF as a line break.
    EXPECT_EQ(showAndPress(svc, vbYesNo + vbExclamation, QMessageBox::NoButton, seen, "Caf\xE9",
                           "line one\r\nline two"),
              vbNo);
    EXPECT_EQ(seen.title, QString::fromUtf8("Café"));
    EXPECT_EQ(seen.text, QStringLiteral("line one\nline two"));
    EXPECT_FALSE(seen.escapeButton.isEmpty());

    Seen ari;
    EXPECT_EQ(showAndPress(svc, vbAbortRetryIgnore, QMessageBox::NoButton, ari), vbAbort);
}

// Each button set as a user leaves it without clicking: Enter presses the
// default button, Escape and the title bar's close give the box's way out
// (Cancel where there is one, No for Yes-No, OK alone, Abort for
// Abort-Retry-Ignore), never the first, Yes or OK button of a question.
TEST(QtUiService, MessageBoxAnswersEnterEscapeAndCloseAsTheirButtons) {
    QtUiService svc;
    enum class Leave { Enter, Escape, Close };
    struct Case {
        int style;
        Leave leave;
        int answer;
    };
    const Case cases[] = {
        {vbOKOnly, Leave::Enter, vbOK},
        {vbOKOnly, Leave::Escape, vbOK},
        {vbOKOnly, Leave::Close, vbOK},
        {vbOKCancel, Leave::Enter, vbOK},
        {vbOKCancel + vbDefaultButton2, Leave::Enter, vbCancel},
        {vbOKCancel, Leave::Escape, vbCancel},
        {vbOKCancel, Leave::Close, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, Leave::Enter, vbRetry},
        {vbAbortRetryIgnore + vbDefaultButton3, Leave::Enter, vbIgnore},
        {vbAbortRetryIgnore + vbDefaultButton2, Leave::Escape, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton3, Leave::Close, vbAbort},
        {vbYesNoCancel, Leave::Enter, vbYes},
        {vbYesNoCancel + vbDefaultButton2, Leave::Enter, vbNo},
        {vbYesNoCancel + vbDefaultButton3, Leave::Enter, vbCancel},
        {vbYesNoCancel, Leave::Escape, vbCancel},
        {vbYesNoCancel, Leave::Close, vbCancel},
        {vbYesNo, Leave::Enter, vbYes},
        {vbYesNo + vbDefaultButton2, Leave::Enter, vbNo},
        {vbYesNo, Leave::Escape, vbNo},
        {vbYesNo, Leave::Close, vbNo},
        {vbRetryCancel, Leave::Enter, vbRetry},
        {vbRetryCancel + vbDefaultButton2, Leave::Enter, vbCancel},
        {vbRetryCancel, Leave::Escape, vbCancel},
        {vbRetryCancel, Leave::Close, vbCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", left by " +
                     (c.leave == Leave::Enter ? "Enter" : c.leave == Leave::Escape ? "Escape" : "close"));
        bool closed = false;
        whenModal([&c, &closed](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            if (c.leave == Leave::Enter) QTest::keyClick(target, Qt::Key_Return);
            if (c.leave == Leave::Escape) QTest::keyClick(target, Qt::Key_Escape);
            if (c.leave == Leave::Close) box->close();
            closed = !box->isVisible();
        });
        EXPECT_EQ(svc.msgBox("Replace the file?", c.style, "Save"), c.answer);
        EXPECT_TRUE(closed) << "the box stayed open";
    }
}

TEST(QtUiService, ButtonBoxAnswersTheIndex) {
    QtUiService svc;
    QStringList captions;
    QString def;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (auto* b : box->buttons()) captions << b->text();
        def = box->defaultButton()->text();
        for (auto* b : box->buttons())
            if (b->text() == "&No Banner") b->click();
    });
    EXPECT_EQ(svc.buttonBox({"Drawing Observations", "Banner?", {"&Continue", "&No Banner", "Cancel"}, 0, 2}), 1);
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Continue", "&No Banner", "Cancel"}));
    EXPECT_EQ(def, "&Continue");

    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(svc.buttonBox({"t", "p", {"a", "b", "c"}, 0, 2}), 2);  // Escape presses the cancel button
}

// Texts of the program are shown as they are, however they look: a layer
// or node name written like markup ("<B>", "<u>") is not taken for it, in
// a message box, a button box, an input box, the progress and a status panel.
// A button box as a user leaves it with the keys: Enter presses the default
// button (the first where the default names none), Escape the cancel button
// (where there is one), the title bar's close the same; a box of one button
// is still shown and a box of none asks nothing.
TEST(QtUiService, ButtonBoxAnswersEnterEscapeAndClose) {
    QtUiService svc;
    // Reject: the box taken down without a button (as a box of a window
    // that goes away is).
    enum class Leave { Enter, Escape, Close, Reject };
    struct Case {
        std::vector<std::string> captions;
        int defaultIndex;
        int cancelIndex;
        Leave leave;
        int answer;
    };
    const std::vector<std::string> three = {"&Continue", "&No Banner", "Cancel"};
    const Case cases[] = {
        {three, 0, 2, Leave::Enter, 0},
        {three, 1, 2, Leave::Enter, 1},
        {three, 5, 2, Leave::Enter, 0},   // no such default: the first
        {three, -1, 2, Leave::Enter, 0},
        {three, 1, 2, Leave::Escape, 2},
        {three, 1, 2, Leave::Close, 2},
        {{"Cancel", "Save &Anyway"}, 1, 0, Leave::Escape, 0},  // the cancel button first
        {{"Cancel", "Save &Anyway"}, 1, 0, Leave::Close, 0},
        {{"&OK"}, 0, -1, Leave::Enter, 0},
        {{"&OK"}, 0, 0, Leave::Escape, 0},
        {three, 1, 2, Leave::Reject, 2},
        {{"Cancel", "Save &Anyway"}, 1, 0, Leave::Reject, 0},  // the cancel, not the default
        {{"&Continue", "&No Banner"}, 1, -1, Leave::Reject, 1},  // no cancel: the default
        {three, 1, 3, Leave::Reject, 1},  // a cancel past the last button is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.captions.size()) + " buttons, default " + std::to_string(c.defaultIndex) +
                     ", cancel " + std::to_string(c.cancelIndex) + ", left by " +
                     (c.leave == Leave::Enter    ? "Enter"
                      : c.leave == Leave::Escape ? "Escape"
                      : c.leave == Leave::Close  ? "close"
                                                 : "reject"));
        bool shown = false, closed = false;
        whenModal([&c, &shown, &closed](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = true;
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            if (c.leave == Leave::Enter) QTest::keyClick(target, Qt::Key_Return);
            if (c.leave == Leave::Escape) QTest::keyClick(target, Qt::Key_Escape);
            if (c.leave == Leave::Close) box->close();
            if (c.leave == Leave::Reject) box->reject();
            closed = !box->isVisible();
        });
        EXPECT_EQ(svc.buttonBox({"Drawing Observations", "Banner?", c.captions, c.defaultIndex, c.cancelIndex}),
                  c.answer);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closed) << "the box stayed open";
    }
    // No buttons: nothing to ask, nothing shown.
    EXPECT_EQ(svc.buttonBox({"Drawing Observations", "Banner?", {}, 0, -1}), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A button box asked for while work shows its progress stands free of it,
// with the arrow pointer over it while the hourglass is up; without the
// hourglass the box changes no pointer.
TEST(QtUiService, ButtonBoxDuringWorkShowsTheArrowAndPutsTheProgressAside) {
    QWidget owner;
    ASSERT_NO_FATAL_FAILURE(showOwner(owner));
    QtUiService svc(&owner);
    UiOverride use(svc);
    {
        BusyCursor busy;
        ProgressScope progress("Printing the plan...", true);
        EXPECT_FALSE(progress.update(0));
        QTest::qWait(700);
        ASSERT_NE(shownProgress(owner), nullptr);
        bool progressDuringBox = true;
        Qt::CursorShape pointer = Qt::WaitCursor;
        whenModal([&](QWidget* w) {
            progressDuringBox = shownProgress(owner) != nullptr;
            pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
            qobject_cast<QMessageBox*>(w)->buttons().front()->click();
        });
        ui().buttonBox({"Drawing Observations", "Banner?", {"&Continue", "&No Banner", "Cancel"}, 0, 2});
        EXPECT_FALSE(progressDuringBox) << "the progress dialog stood over the box";
        EXPECT_EQ(pointer, Qt::ArrowCursor);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    bool overridden = true;
    whenModal([&](QWidget* w) {
        overridden = QApplication::overrideCursor() != nullptr;
        qobject_cast<QMessageBox*>(w)->buttons().front()->click();
    });
    ui().buttonBox({"Drawing Observations", "Banner?", {"&Continue", "Cancel"}, 0, 1});
    EXPECT_FALSE(overridden) << "a pointer was set over a box of no busy work";
    whenModal([&](QWidget* w) {
        overridden = QApplication::overrideCursor() != nullptr;
        qobject_cast<QMessageBox*>(w)->buttons().front()->click();
    });
    ui().msgBox("Done", vbOKOnly);
    EXPECT_FALSE(overridden) << "a pointer was set over a box of no busy work";
}

TEST(QtUiService, TextsThatLookLikeMarkupAreShownAsTheyAre) {
    const std::string layer = "<b>KERB</b>";
    const QString shownLayer = QString::fromLatin1(layer.c_str());
    // The label that shows `text`, as the user reads it: plain, every
    // character drawn (as wide as its characters are).
    auto expectPlain = [&](QWidget* w) {
        QLabel* shown = nullptr;
        for (auto* l : w->findChildren<QLabel*>())
            if (l->text().contains(shownLayer)) shown = l;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        EXPECT_GE(shown->sizeHint().width(), shown->fontMetrics().horizontalAdvance(shownLayer));
    };
    QtUiService svc;
    whenModal([&](QWidget* w) {
        expectPlain(w);
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(svc.msgBox("Layer " + layer + " has no line style.", vbExclamation, "CAD Import"), vbOK);
    whenModal([&](QWidget* w) {
        expectPlain(w);
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(svc.buttonBox({"CAD Import", "Layer " + layer + "?", {"&Keep", "Cancel"}, 0, 1}), 1);
    whenModal([&](QWidget* w) {
        expectPlain(w);
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(svc.inputBox("New name for " + layer, "Rename Layer", "KERB"), "");

    QStatusBar bar;
    svc.setStatusBar(&bar);
    svc.setStatusText("Selected: " + layer, "selectedNodes");
    expectPlain(&bar);

    QWidget owner;
    ASSERT_NO_FATAL_FAILURE(showOwner(owner));
    QtUiService owned(&owner);
    owned.beginProgress("Reading layer " + layer, false);
    auto* progress = owner.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    expectPlain(progress);
    owned.endProgress();
}

TEST(QtUiService, InputBoxGivesTheTextOrEmptyOnCancel) {
    QtUiService svc;
    QString shownDefault;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        shownDefault = dlg->textValue();
        dlg->setTextValue(QString::fromUtf8("P\u00e9"));
        dlg->accept();
    });
    EXPECT_EQ(svc.inputBox("Node ID", "Add Point", "NODE_001"), "P\xE9");
    EXPECT_EQ(shownDefault, "NODE_001");
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(svc.inputBox("Node ID", "Add Point", "NODE_001"), "");
}

TEST(QtUiService, FilterTranslation) {
    EXPECT_EQ(QtUiService::nameFilters("Text (*.txt)|*.txt|All (*.*)|*.*"),
              QStringList({"Text (*.txt)", "All (*)"}));
    EXPECT_EQ(QtUiService::nameFilters("Networks|*.pvx;*.PVX|Drawings (AutoCAD)|*.dxf"),
              QStringList({"Networks (*.pvx *.PVX)", "Drawings (AutoCAD) (*.dxf)"}));
    EXPECT_TRUE(QtUiService::nameFilters("").isEmpty());
}

TEST(QtUiService, SaveDialogAddsTheDefaultExtension) {
    test::TempDir dir;
    QtUiService svc;
    QStringList filters;
    QString selectedFilter;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        filters = dlg->nameFilters();
        selectedFilter = dlg->selectedNameFilter();
        // The name typed as a user types it: selectFile() leaves the box alone
        // once it has the focus, and when that happens varies from run to run.
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, "net");
        QTest::keyClick(name, Qt::Key_Return);
    });
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.title = "Save Network";
    r.filter = "Text (*.txt)|*.txt|Networks (*.pvx)|*.pvx";
    r.filterIndex = 2;
    r.initialFolder = dir.path().string();
    r.defaultExt = "pvx";
    EXPECT_EQ(svc.chooseFile(r), dir.file("net.pvx"));
    EXPECT_EQ(filters, QStringList({"Text (*.txt)", "Networks (*.pvx)"}));
    EXPECT_EQ(selectedFilter, "Networks (*.pvx)");

    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(svc.chooseFile(r), "");
}

TEST(QtUiService, BusyPointerNestsAndGivesWayToBoxes) {
    QtUiService svc;
    UiOverride use(svc);
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyCursor outer;
        BusyCursor inner;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Qt::CursorShape during = Qt::WaitCursor;
        whenModal([&](QWidget* w) {
            during = QApplication::overrideCursor()->shape();
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        ui().msgBox("Done");
        EXPECT_EQ(during, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The program's window is built and laid out (and its plan drawn) before it
// is on the screen: no hourglass for that, and none left behind; once the
// window is there the hourglass shows for all work, and work still going on
// when it comes shows it from its next progress step, once however many
// steps follow; progress with no work behind it shows none.
TEST(QtUiService, BusyPointerWaitsForTheWindowOnTheScreen) {
    QWidget window;
    window.resize(300, 200);
    QtUiService svc(&window);
    UiOverride use(svc);
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyCursor layingOut;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    auto longWork = std::make_unique<BusyCursor>();
    {
        ProgressScope progress("Reading the network", false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        progress.update(40);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        progress.update(70);  // still the one hourglass
    }
    longWork.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    {
        BusyCursor redraw;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Once seen, the window stays the program's: hidden, the hourglass still
    // shows over its other windows.
    window.hide();
    {
        BusyCursor report;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Progress of no busy work puts up none, with the window seen long since.
    {
        ProgressScope printing("Printing the long section", false);
        printing.update(50);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUiService, StatusTextGoesToTheBarAndItsPanels) {
    QStatusBar bar;
    QtUiService svc;
    svc.setStatusBar(&bar);
    svc.setStatusText("Ready");
    svc.setStatusText("Lib: std.ndf ", "ndf");
    svc.setStatusText("Lib: other.ndf ", "ndf");
    EXPECT_EQ(bar.currentMessage(), "Ready");
    auto* panel = bar.findChild<QLabel*>("ndf");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "Lib: other.ndf ");
    EXPECT_EQ(bar.findChildren<QLabel*>("ndf").size(), 1);
}

TEST(QtUiService, ProgressRunsWithoutWaiting) {
    QtUiService svc;
    UiOverride use(svc);
    ProgressScope p("Working", true);
    for (int i = 0; i <= 100; i += 10) EXPECT_FALSE(p.update(i));
    EXPECT_FALSE(p.update("Unknown length", -1));
}

// The window that owns the boxes and the progress, on the screen.
void showOwner(QWidget& owner) {
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
}

// The progress dialog of work that is still going on, when it is on the screen.
QProgressDialog* shownProgress(QWidget& owner) {
    for (auto* d : owner.findChildren<QProgressDialog*>())
        if (d->isVisible()) return d;
    return nullptr;
}

// A box asked for while work shows its progress (a printer saying where the
// document went): the progress dialog neither stands over it nor takes its
// clicks, however long the user takes to read it, whether the work was
// quick (the dialog not shown yet, due after its minimum duration) or long
// (the dialog up already); it is seen again when the work goes on.
TEST(QtUiService, ABoxDuringWorkIsNeitherCoveredNorBlockedByTheProgress) {
    for (const int workedMs : {0, 700}) {
        SCOPED_TRACE("the work ran " + std::to_string(workedMs) + " ms before the box");
        QWidget owner;
        ASSERT_NO_FATAL_FAILURE(showOwner(owner));
        QtUiService svc(&owner);
        UiOverride use(svc);
        ProgressScope progress("Printing page 1 of 2", true);
        EXPECT_FALSE(progress.update(0));
        QTest::qWait(workedMs);
        ASSERT_EQ(shownProgress(owner) != nullptr, workedMs > 0);

        bool progressDuringBox = true, closedByClick = false;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QTest::qWait(700);  // past the progress dialog's minimum duration
            progressDuringBox = shownProgress(owner) != nullptr;
            // OK clicked as a pointer clicks it: through the window system,
            // where a modal window in front keeps clicks from the box.
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              ok->mapTo(box, ok->rect().center()));
            QTest::qWait(20);
            closedByClick = !box->isVisible();
        });
        EXPECT_EQ(ui().msgBox("The document was written to\r\n/home/user/Documents/Report.pdf", vbInformation,
                              "Fluvanta PDF"),
                  vbOK);
        EXPECT_FALSE(progressDuringBox) << "the progress dialog stood over the box";
        EXPECT_TRUE(closedByClick) << "OK did not close the box";

        EXPECT_FALSE(progress.update("Printing page 2 of 2", 50));
        EXPECT_NE(shownProgress(owner), nullptr) << "the work went on without its progress";
    }
}

// A box asked for while the user works in a second window of the program
// (a report window in front of the main one) stands over that window, and
// once it has gone that window has the keys again: Escape pressed next is
// its own. A box asked for from the main window stands over the main one.
TEST(QtUiService, ABoxStandsOverTheWindowInFrontAndGivesItTheKeysBack) {
    QWidget program;
    ASSERT_NO_FATAL_FAILURE(showOwner(program));
    QtUiService svc(&program);
    UiOverride use(svc);
    QWidget report(&program, Qt::Window);
    report.setWindowTitle(QStringLiteral("Pipe Details Report"));
    report.resize(300, 200);
    report.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));

    // Also while work goes on in the window with its progress (a print run
    // that ends with a box saying where the document went).
    const struct {
        QWidget* front;
        bool working;
        const char* name;
    } cases[] = {{&report, false, "the report in front"},
                 {&report, true, "the report in front, printing"},
                 {&program, false, "the main window in front"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ProgressScope> work;
        if (c.working) {
            work.emplace("Printing page 1 of 1", true);
            EXPECT_FALSE(work->update(50));
        }
        // The window is the one the user works in (a window whose own
        // window is in front counts as active to Qt's test helper).
        c.front->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.front; }));
        QWidget* over = nullptr;
        whenModal([&](QWidget* w) {
            over = w->parentWidget();
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(ui().msgBox("The document was written to\r\n/home/user/Documents/Pipe Details Report.pdf",
                              vbInformation, "Fluvanta PDF"),
                  vbOK);
        EXPECT_EQ(over, c.front) << "the box stood over another window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.front; }, 2000))
            << "the window lost the keys to the box";

        // A text asked for (a page range, a row number) likewise.
        over = nullptr;
        whenModal([&](QWidget* w) {
            over = w->parentWidget();
            auto* input = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(input, nullptr);
            input->setTextValue(QStringLiteral("3"));
            input->accept();
        });
        EXPECT_EQ(ui().inputBox("Which row# ?", "Junction Missing Main Pipe", ""), "3");
        EXPECT_EQ(over, c.front) << "the text was asked for over another window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.front; }, 2000))
            << "the window lost the keys to the text box";
    }
}

// The dialogs that ask for a text, a file or a folder while work shows its
// progress stand free of it, with the arrow pointer over them; the progress
// is seen again when the work goes on. An open dialog that wants an existing
// file takes only one, and every file dialog is the program's own (the same
// on every desktop).
TEST(QtUiService, TextFileAndFolderDialogsDuringWorkShowTheArrowAndPutTheProgressAside) {
    test::TempDir dir;
    QWidget owner;
    ASSERT_NO_FATAL_FAILURE(showOwner(owner));
    QtUiService svc(&owner);
    UiOverride use(svc);
    ProgressScope progress("Importing survey points...", true);
    EXPECT_FALSE(progress.update(0));
    QTest::qWait(700);  // past the progress dialog's minimum duration
    ASSERT_NE(shownProgress(owner), nullptr);
    enum class Ask { Text, OpenExisting, OpenAny, Save, Folder };
    {
        BusyCursor busy;
        for (const Ask ask : {Ask::Text, Ask::OpenExisting, Ask::OpenAny, Ask::Save, Ask::Folder}) {
            SCOPED_TRACE(int(ask));
            bool progressDuringBox = true, ownDialog = false;
            Qt::CursorShape pointer = Qt::WaitCursor;
            QFileDialog::FileMode mode = QFileDialog::AnyFile;
            whenModal([&](QWidget* w) {
                progressDuringBox = shownProgress(owner) != nullptr;
                pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
                if (auto* files = qobject_cast<QFileDialog*>(w)) {
                    ownDialog = files->testOption(QFileDialog::DontUseNativeDialog);
                    mode = files->fileMode();
                }
                qobject_cast<QDialog*>(w)->reject();
            });
            FileDialogRequest file;
            file.initialFolder = dir.path().string();
            file.filter = "Survey points (*.txt)|*.txt";
            switch (ask) {
                case Ask::Text: ui().inputBox(InputBoxRequest{"Layer name?", "Import", "Survey"}); break;
                case Ask::OpenExisting: ui().chooseFile(file); break;
                case Ask::OpenAny:
                    file.fileMustExist = false;
                    ui().chooseFile(file);
                    break;
                case Ask::Save:
                    file.mode = FileDialogRequest::Mode::Save;
                    ui().chooseFile(file);
                    break;
                case Ask::Folder: ui().chooseFolder(FolderDialogRequest{"Survey folder", dir.path().string()}); break;
            }
            EXPECT_FALSE(progressDuringBox) << "the progress dialog stood over the box";
            EXPECT_EQ(pointer, Qt::ArrowCursor);
            EXPECT_EQ(ownDialog, ask != Ask::Text);
            EXPECT_EQ(mode, ask == Ask::OpenExisting ? QFileDialog::ExistingFile
                            : ask == Ask::Folder     ? QFileDialog::Directory
                                                     : QFileDialog::AnyFile);
            EXPECT_FALSE(progress.update("Importing survey points...", 10));
            EXPECT_NE(shownProgress(owner), nullptr) << "the work went on without its progress";
        }
    }
    // Work without the hourglass: a dialog sets no pointer.
    bool overridden = true;
    whenModal([&](QWidget* w) {
        overridden = QApplication::overrideCursor() != nullptr;
        qobject_cast<QDialog*>(w)->reject();
    });
    FileDialogRequest open;
    open.initialFolder = dir.path().string();
    ui().chooseFile(open);
    EXPECT_FALSE(overridden) << "a pointer was set over a dialog of no busy work";
}

// The progress dialog shows the work's text and share, a spinning bar while
// the share is not known, and goes with its work. With a window it holds
// that window only; without one, the whole program.
TEST(QtUiService, ProgressShowsItsTextAndShareAndGoesWithItsWork) {
    const auto progressOf = [](QWidget* owner) -> QProgressDialog* {
        if (owner) {
            const auto all = owner->findChildren<QProgressDialog*>();
            return all.isEmpty() ? nullptr : all.front();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w)) return d;
        return nullptr;
    };
    for (const bool withWindow : {true, false}) {
        SCOPED_TRACE(withWindow ? "with a window" : "without one");
        QWidget owner;
        if (withWindow) {
            ASSERT_NO_FATAL_FAILURE(showOwner(owner));
        }
        QtUiService svc(withWindow ? &owner : nullptr);
        UiOverride use(svc);
        {
            ProgressScope progress("Reading ground.tri", true);
            QProgressDialog* dialog = progressOf(withWindow ? &owner : nullptr);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowModality(), withWindow ? Qt::WindowModal : Qt::ApplicationModal);
            EXPECT_FALSE(progress.update(0));
            EXPECT_EQ(dialog->labelText(), QStringLiteral("Reading ground.tri"));
            EXPECT_EQ(dialog->maximum(), 100);
            EXPECT_EQ(dialog->value(), 0);
            EXPECT_FALSE(progress.update("Triangulating", -1));
            EXPECT_EQ(dialog->labelText(), QStringLiteral("Triangulating"));
            EXPECT_EQ(dialog->maximum(), 0);  // a bar that spins
            EXPECT_FALSE(progress.update("Triangulating", 40));
            EXPECT_EQ(dialog->minimum(), 0);
            EXPECT_EQ(dialog->maximum(), 100);
            EXPECT_EQ(dialog->value(), 40);
            EXPECT_FALSE(progress.update("Triangulating", 150));  // at most the whole
            EXPECT_EQ(dialog->value(), 100);
        }
        EXPECT_EQ(progressOf(withWindow ? &owner : nullptr), nullptr) << "the progress outlived its work";
    }
}

// Cancel pressed in the progress dialog before a box still cancels the work
// after it, and the cancelled work's progress does not come back.
TEST(QtUiService, CancelBeforeABoxStillCancelsTheWork) {
    QWidget owner;
    ASSERT_NO_FATAL_FAILURE(showOwner(owner));
    QtUiService svc(&owner);
    UiOverride use(svc);
    ProgressScope progress("Printing page 1 of 3", true);
    EXPECT_FALSE(progress.update(0));
    QTest::qWait(700);
    QProgressDialog* dialog = shownProgress(owner);
    ASSERT_NE(dialog, nullptr);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    whenModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    ui().msgBox("A page could not be drawn", vbExclamation, "Printing");
    EXPECT_TRUE(progress.update("Printing page 2 of 3", 33));
    EXPECT_EQ(shownProgress(owner), nullptr);
}

}  // namespace
}  // namespace fluvanta
