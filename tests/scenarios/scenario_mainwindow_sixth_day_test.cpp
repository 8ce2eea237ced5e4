// A designer's sixth day on the sample network, in the real window: the
// default cover width typed into Settings > Default Display Settings and the
// dialog left every way a user leaves it, good numbers and bad; Manhole
// Details and Pipe Details printed to "Fluvanta PDF" after an edit, with
// ticks, pages and a traveller height typed, and put away by File > Exit,
// Escape and their title bar; the measure report's options chosen and put
// away by OK, Escape, the title bar and Cancel; the schedules and the clash
// report after the edit; and the network exported to KML and Zentora over
// files of the day before, into a folder that is not there and into one no
// one may write into. Whatever was typed is kept exactly when the user said
// so and not at all when they did not, bad numbers never reach the
// settings, the reports show the levels as edited, nothing is written over
// without a question or told of as done when it was not, and the window the
// user works in takes keys straight after each box or window goes.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioSixthDay : public Scenario {
protected:
    // Settings > Default Display Settings, handed to `act` while it is up;
    // returns once it has gone.
    void inDisplaySettings(const std::function<void(QDialog*)>& act) {
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            auto* dialog = qobject_cast<QDialog*>(d);
            ASSERT_NE(dialog, nullptr) << d->windowTitle().toStdString();
            EXPECT_EQ(dialog->windowTitle(), "Default Display Settings");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            settle(50);
            act(dialog);
        });
        chooseMenu({"Settings", "Default Display Settings"});
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the display settings stayed up";
        settle(50);
    }
    // A tab of the dialog, clicked on its tab bar.
    void chooseTab(QDialog* dialog, const QString& caption) {
        auto* tabs = dialog->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) {
                click(bar, bar->tabRect(i).center());
                ASSERT_TRUE(waitFor([&] { return tabs->currentIndex() == i; }));
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    QString boxText(QDialog* dialog, const char* name) {
        auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        return box ? box->text() : QStringLiteral("(no box)");
    }
    // What a box of the dialog shows when it is opened again; put away
    // with Cancel.
    QString shownAgain(const char* name) {
        QString shown;
        inDisplaySettings([&](QDialog* d) {
            shown = boxText(d, name);
            pressButton(d, "Cancel");
        });
        return shown;
    }
    // The main window still takes keys: MH03's Cover Level typed 12.35 over
    // its invert of 10.300 gives a depth of 2.050 at once; then the level it
    // had is typed back, and its depth with it.
    void expectTheSheetTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window was left up";
        chooseSheet(1);
        const QString cover = cellText(4, 3), depth = cellText(6, 3);
        clickCell(4, 3);
        type("12.35\n");
        EXPECT_EQ(cellText(4, 3), "12.350");
        EXPECT_EQ(cellText(6, 3), "2.050");  // 12.350 - 10.300
        clickCell(4, 3);
        type(cover + "\n");
        EXPECT_EQ(cellText(4, 3), cover);
        EXPECT_EQ(cellText(6, 3), depth);
    }
};

// ---- the display settings, left every way -------------------------------------------------

// How the dialog is left after the width is typed.
enum class Leave { ClickOk, TabThenOk, EnterInTheBox, Escape, TitleBar, ClickCancel };

struct TypedSize {
    const char* name;
    Leave leave;
    bool kept;  // the typed width is the one shown again
};

void PrintTo(const TypedSize& t, std::ostream* os) { *os << t.name; }

const TypedSize kTypedSizes[] = {
    {"ClickOk", Leave::ClickOk, true},        {"TabThenOk", Leave::TabThenOk, true},
    {"EnterInTheBox", Leave::EnterInTheBox, false}, {"Escape", Leave::Escape, false},
    {"TitleBar", Leave::TitleBar, false},      {"ClickCancel", Leave::ClickCancel, false},
};

class ScenarioSixthDaySizes : public ScenarioSixthDay, public ::testing::WithParamInterface<TypedSize> {};

// The sample's default cover width (0.650) typed over with 0.75 on the Node
// Components tab: OK clicked, or Tab (the box shows 0.750) and then OK, keeps
// it and the next opening shows 0.750. Enter in the box answers neither
// button (the dialog stays, the text as typed) and the dialog is then put
// away by Cancel; Escape, the title bar and Cancel keep the width before.

TEST_P(ScenarioSixthDaySizes, ACoverWidthTypedIsKeptOnlyWhenOkTakesIt) {
    const TypedSize& t = GetParam();
    start();
    openSample();
    const QString before = shownAgain("mhcWidth");
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NE(before, "0.750");
    inDisplaySettings([&](QDialog* d) {
        chooseTab(d, "Node Components");
        QLineEdit* box = typeIntoBox(d, "mhcWidth", "0.75");
        ASSERT_NE(box, nullptr);
        switch (t.leave) {
            case Leave::ClickOk: pressButton(d, "OK"); break;
            case Leave::TabThenOk:
                type("\t");
                EXPECT_EQ(box->text(), "0.750") << "the width is not shown in the number format once left";
                pressButton(d, "OK");
                break;
            case Leave::EnterInTheBox:
                type("\n");
                settle(100);
                EXPECT_TRUE(d->isVisible()) << "Enter in the box closed the dialog";
                EXPECT_EQ(box->text(), "0.75");
                pressButton(d, "Cancel");
                break;
            case Leave::Escape: key(Qt::Key_Escape, Qt::NoModifier, box); break;
            case Leave::TitleBar: closeByTitleBar(d); break;
            case Leave::ClickCancel: pressButton(d, "Cancel"); break;
        }
        ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "the dialog stayed up";
    });
    EXPECT_EQ(shownAgain("mhcWidth"), t.kept ? QStringLiteral("0.750") : before);
    expectTheSheetTakesKeys("after the display settings");
}

INSTANTIATE_TEST_SUITE_P(SixthDay, ScenarioSixthDaySizes, ::testing::ValuesIn(kTypedSizes),
                         [](const ::testing::TestParamInfo<TypedSize>& info) { return std::string(info.param.name); });

// Bad numbers typed into the cover width and OK clicked: one that is no
// number is refused with the dialog kept up and the box holding it to mend,
// and the width before stays; a number is kept as the number format shows it.
struct BadSize {
    const char* name;
    const char* typed;
    const char* kept;  // what the box shows when opened again ("" the width before)
};

void PrintTo(const BadSize& b, std::ostream* os) { *os << b.name; }

const BadSize kBadSizes[] = {
    {"Letters", "abc", ""},
    {"BeyondADouble", "1e400", ""},
    // A comma is a thousands separator, never the first sign of a number.
    {"CommaFirst", ",5", ""},
    // Minus nought is nought.
    {"MinusNought", "-0", "0.000"},
    // A number beyond 15 significant digits, kept to 15 of them.
    {"ThirtyDigits", "123456789012345678901234567890", "123456789012346000000000000000.000"},
};

class ScenarioSixthDayBadSizes : public ScenarioSixthDay, public ::testing::WithParamInterface<BadSize> {};

TEST_P(ScenarioSixthDayBadSizes, ABadCoverWidthIsRefusedOrKeptAsANumber) {
    const BadSize& b = GetParam();
    start();
    openSample();
    const QString before = shownAgain("mhcWidth");
    bool refused = false;
    QString shownOnLeaving;
    inDisplaySettings([&](QDialog* d) {
        chooseTab(d, "Node Components");
        QLineEdit* box = typeIntoBox(d, "mhcWidth", QString::fromLatin1(b.typed));
        ASSERT_NE(box, nullptr);
        pressButton(d, "OK");
        settle(100);
        shownOnLeaving = box->text();
        refused = d->isVisible();
        if (refused) {
            EXPECT_TRUE(box->hasFocus()) << "the refused width does not have the focus";
            pressButton(d, "Cancel");
        }
        ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "the dialog stayed up";
    });
    const QString again = shownAgain("mhcWidth");
    if (!*b.kept) {
        EXPECT_TRUE(refused) << "OK took " << b.typed;
        EXPECT_EQ(shownOnLeaving.toStdString(), b.typed) << "the refused text was not left to mend";
        EXPECT_EQ(again, before);
    } else {
        EXPECT_FALSE(refused) << "OK refused " << b.typed;
        EXPECT_EQ(shownOnLeaving.toStdString(), b.kept);
        EXPECT_EQ(again.toStdString(), b.kept);
    }
    expectTheSheetTakesKeys("after a bad width");
}

INSTANTIATE_TEST_SUITE_P(SixthDay, ScenarioSixthDayBadSizes, ::testing::ValuesIn(kBadSizes),
                         [](const ::testing::TestParamInfo<BadSize>& info) { return std::string(info.param.name); });

// ---- the page reports: settings left, numbers after the edit ------------------------------

class ScenarioSixthDayReports : public ScenarioSixthDay {
protected:
    // The Report menu's item, and the window it opens, on the screen.
    forms::ReportWindowForm* openPageReport(const char* item, const QString& title) {
        chooseMenu({"Report", item});
        EXPECT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << item << " opened no window";
        settle(200);
        return dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
    }
    // The tick box of the exclusion list's row named `name`, clicked where it stands.
    void clickTick(QWidget* window, const char* list, const QString& name) {
        auto* view = window->findChild<QTreeWidget*>(QString::fromLatin1(list));
        ASSERT_NE(view, nullptr) << list;
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < view->topLevelItemCount() && !row; ++i)
            if (view->topLevelItem(i)->text(0) == name) row = view->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "no " << name.toStdString() << " in " << list;
        if (auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("exclusionsScroll")))
            scroll->ensureWidgetVisible(view);
        view->scrollToItem(row);
        settle(20);
        QStyleOptionViewItem opt;
        opt.initFrom(view);
        opt.rect = view->visualItemRect(row);
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect tick = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
        click(view->viewport(), tick.center());
        settle(100);
    }
    static QStringList ticked(QWidget* window, const char* list) {
        QStringList out;
        auto* view = window->findChild<QTreeWidget*>(QString::fromLatin1(list));
        if (!view) return {QStringLiteral("(no list)")};
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (view->topLevelItem(i)->checkState(0) == Qt::Checked) out << view->topLevelItem(i)->text(0);
        return out;
    }
    static QStringList pageTitles(forms::ReportWindowForm* w, int column) {
        QStringList out;
        for (int i = 0; i < w->lvPages->topLevelItemCount(); ++i) out << w->lvPages->topLevelItem(i)->text(column);
        return out;
    }
    // An entry of a drop-down list chosen as a user does: the list opened
    // with a click, the entry reached with the arrow keys, Enter.
    void chooseEntry(QComboBox* box, const QString& entry) {
        const int at = box->findText(entry);
        ASSERT_GE(at, 0) << "no entry " << entry.toStdString();
        click(box, box->rect().center());
        QAbstractItemView* popup = box->view();
        ASSERT_TRUE(waitFor([popup] { return popup->isVisible(); }, 2000)) << "the list did not open";
        settle(50);
        const int from = popup->currentIndex().isValid() ? popup->currentIndex().row() : box->currentIndex();
        for (int i = from; i < at; ++i) key(Qt::Key_Down, Qt::NoModifier, popup);
        for (int i = from; i > at; --i) key(Qt::Key_Up, Qt::NoModifier, popup);
        key(Qt::Key_Return, Qt::NoModifier, popup);
        ASSERT_TRUE(waitFor([popup] { return !popup->isVisible(); }, 2000)) << "the list stayed open";
        ASSERT_TRUE(waitFor([box, entry] { return box->currentText() == entry; }, 2000))
            << "the list shows " << box->currentText().toStdString();
    }
    // The page list's row whose column reads `text`, clicked.
    void pickPage(forms::ReportWindowForm* w, const QString& text, int column) {
        QTreeWidget* list = w->lvPages;
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->topLevelItemCount() && !row; ++i)
            if (list->topLevelItem(i)->text(column) == text) row = list->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "no page " << text.toStdString() << " in the list";
        list->scrollToItem(row);
        settle(20);
        click(list->viewport(), list->visualItemRect(row).center());
        ASSERT_TRUE(waitFor([row] { return row->isSelected(); }));
        settle(100);
    }
    // "Pages..." chosen in the print range list and the pages typed.
    void typePages(forms::ReportWindowForm* w, const QString& pages) {
        chooseEntry(w->cboPrintRange, QStringLiteral("Pages..."));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([w] { return w->txtPrintPages->isVisible() && w->txtPrintPages->hasFocus(); }, 2000))
            << "the page box did not take the keys";
        key(Qt::Key_A, Qt::ControlModifier);
        type(pages);
        ASSERT_EQ(w->txtPrintPages->text(), pages);
    }
    // The text a PDF reader finds in a printed file.
    static std::string pdfText(const fs::path& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
        if (!text.waitForFinished(10000)) return "(pdftotext did not answer)";
        return text.readAllStandardOutput().toStdString();
    }
    fs::path documents() const { return home() / "Documents"; }
};

const QString kManholeReport = QStringLiteral("Manhole Builder Report");

// MH03's Cover Level typed 12.25 over its invert of 10.300; Manhole Details
// with the catchpits (type F7_1050: MH09 to MH12) ticked out and pages 2 to
// 3 typed: two pages printed, MH02's and MH03's, MH03's cover at 12.250
// with the invert 1.950 down and the excavation 2.200 down (1.950, the base
// of its F3A_1200 chamber 0.225 and the wall of its FD_0225g outlet 0.025).
// The print keeps the window's settings: File > Exit, and the next opening
// leaves the catchpits out again; a tick changed and the window closed by
// its title bar without a print is not kept. Pages typed that are no pages
// are told of and print nothing. The main window takes keys after each.
TEST_F(ScenarioSixthDayReports, ManholeDetailsPrintsTheEditedLevelsAndKeepsTheTicksOfItsPrint) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);
    type("12.25\n");
    ASSERT_EQ(cellText(6, 3), "1.950");
    const QStringList all = {"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07",
                             "MH08", "MH09", "MH10", "MH11", "MH12", "SW01", "SW02"};
    const QStringList noCatchpits = {"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07", "MH08", "SW01", "SW02"};

    forms::ReportWindowForm* w = openPageReport("Manhole Details", kManholeReport);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(pageTitles(w, 1), all);
    clickTick(w, "exclNodeTypesLV", "F7_1050");
    EXPECT_EQ(ticked(w, "exclNodeTypesLV"), QStringList{"F7_1050"});
    ASSERT_EQ(pageTitles(w, 1), noCatchpits) << "the catchpits ticked out are still listed";
    typePages(w, "2-3");
    if (HasFatalFailure()) return;
    expectBox("Fluvanta PDF", QMessageBox::Ok);
    pressButton(w, "Print");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Fluvanta PDF") == 1; }, 15000)) << "Print said nothing";
    const auto pdfs = PdfsIn(documents());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_TRUE(IsPdfWithPages(pdfs[0], 10000));
    const std::string printed = pdfText(pdfs[0]);
    EXPECT_EQ(PdfPageCount(fileText(pdfs[0])), 2);
    EXPECT_NE(printed.find("Manhole Details: MH02"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Manhole Details: MH03"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Manhole Details: MH01"), std::string::npos) << "page 1 was printed";
    EXPECT_NE(printed.find("level: 12.250"), std::string::npos) << "MH03's cover as typed is not printed";
    EXPECT_NE(printed.find("level: 10.300 (depth: 1.950)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("level: 10.050 (depth: 2.200)"), std::string::npos) << printed;
    chooseMenuOf(w, {"File", "Exit"});
    ASSERT_TRUE(waitFor([] { return windowTitled(kManholeReport) == nullptr; })) << "File > Exit left the report up";
    expectTheSheetTakesKeys("after File > Exit");

    // Opened again: the settings of the print.
    w = openPageReport("Manhole Details", kManholeReport);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ticked(w, "exclNodeTypesLV"), QStringList{"F7_1050"}) << "the ticks of the print were not kept";
    EXPECT_EQ(pageTitles(w, 1), noCatchpits);
    clickTick(w, "exclNodeTypesLV", "F3C_1800");  // MH08 out as well, and no print
    EXPECT_EQ(pageTitles(w, 1).size(), 9);
    closeByTitleBar(w);
    ASSERT_TRUE(waitFor([] { return windowTitled(kManholeReport) == nullptr; })) << "the title bar left the report up";
    expectTheSheetTakesKeys("after the title bar");

    // Again: the tick left without a print is not kept. Pages that are none
    // are told of and print nothing.
    w = openPageReport("Manhole Details", kManholeReport);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ticked(w, "exclNodeTypesLV"), QStringList{"F7_1050"});
    EXPECT_EQ(pageTitles(w, 1), noCatchpits);
    for (const char* pages : {"abc", "1e400", "11", "-0", "99999999999999999999"}) {
        SCOPED_TRACE(pages);
        typePages(w, QString::fromLatin1(pages));
        if (HasFatalFailure()) return;
        const int told = boxesMatching("Print Range Error");
        expectBox("Print Range Error", QMessageBox::Ok);
        pressButton(w, "Print");
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Print Range Error") == told + 1; }, 5000))
            << "pages that are none were not told of";
        EXPECT_EQ(boxesSeen().back().text.toStdString(), "A page value entered is not acceptable or not within the available page range.");
        EXPECT_EQ(PdfsIn(documents()), pdfs) << "pages that are none printed a file";
        EXPECT_EQ(boxesMatching("Fluvanta PDF"), 1);
    }
    chooseMenuOf(w, {"File", "Exit"});
    ASSERT_TRUE(waitFor([] { return windowTitled(kManholeReport) == nullptr; }));
    expectTheSheetTakesKeys("after the pages that are none");
}

// Pipe Details after MH03's Cover Level was typed 12.25: the traveller's
// depth labels follow the page picked (MH03~MH02: its upper chamber MH02
// 12.300 - 10.600 = 1.700 down, its lower MH03 12.250 - 10.300 = 1.950;
// MH04~MH03: 1.950 and MH04's 11.900 - 10.000 = 1.900). A traveller height
// typed is printed and kept by the print; Escape answers Cancel and closes
// the window. A height typed and the window closed by its title bar without
// a print is not kept. The main window takes keys after each.
TEST_F(ScenarioSixthDayReports, PipeDetailsShowsThePickedPipesDepthsAndKeepsTheHeightOfItsPrint) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);
    type("12.25\n");
    ASSERT_EQ(cellText(6, 3), "1.950");
    const QString title = QStringLiteral("Pipe Details Report");
    forms::ReportWindowForm* w = openPageReport("Pipe Details", title);
    ASSERT_NE(w, nullptr);
    const auto depths = [&w] {
        auto* upper = w->findChild<QLabel*>(QStringLiteral("lblUpperDepth"));
        auto* lower = w->findChild<QLabel*>(QStringLiteral("lblLowerDepth"));
        return upper && lower ? upper->text() + " / " + lower->text() : QStringLiteral("(no labels)");
    };
    EXPECT_EQ(depths().toStdString(), "Upper Depth: 1.500 / Lower Depth: 1.700");  // MH02~MH01
    pickPage(w, "MH03~MH02", 1);
    EXPECT_EQ(depths().toStdString(), "Upper Depth: 1.700 / Lower Depth: 1.950") << "the depths are not the picked pipe's";
    auto* height = w->findChild<QLineEdit*>(QStringLiteral("txtTrvHt"));
    ASSERT_NE(height, nullptr);
    ASSERT_EQ(height->text(), "2.5");
    click(height, height->rect().center());
    ASSERT_TRUE(waitFor([height] { return height->hasFocus() && height->selectedText() == height->text(); }));
    type("3");
    ASSERT_EQ(height->text(), "3");
    expectBox("Fluvanta PDF", QMessageBox::Ok);
    pressButton(w, "Print");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Fluvanta PDF") == 1; }, 15000)) << "Print said nothing";
    const auto pdfs = PdfsIn(documents());
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string printed = pdfText(pdfs[0]);
    EXPECT_NE(printed.find("Pipe Details: MH03~MH02"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Trav height = 3.000m"), std::string::npos) << "the height typed is not printed";
    EXPECT_NE(printed.find("Cover level\n12.250"), std::string::npos) << "MH03's cover as typed is not printed";
    EXPECT_NE(printed.find("Depth (cover to invert)\n1.950"), std::string::npos) << printed;
    // The report has the keys again once the box has gone: Escape, as
    // pressed, goes to the window with the focus.
    ASSERT_TRUE(waitFor([w] { return QApplication::activeWindow() == w; }, 3000))
        << "the report did not get the keys back after the box";
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "Escape left the report up";
    expectTheSheetTakesKeys("after Escape");

    w = openPageReport("Pipe Details", title);
    ASSERT_NE(w, nullptr);
    height = w->findChild<QLineEdit*>(QStringLiteral("txtTrvHt"));
    EXPECT_EQ(height->text(), "3") << "the height of the print was not kept";
    pickPage(w, "MH04~MH03", 1);
    EXPECT_EQ(depths().toStdString(), "Upper Depth: 1.950 / Lower Depth: 1.900");
    click(height, height->rect().center());
    ASSERT_TRUE(waitFor([height] { return height->hasFocus() && height->selectedText() == height->text(); }));
    type("4.5");
    closeByTitleBar(w);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the title bar left the report up";
    expectTheSheetTakesKeys("after the title bar");

    w = openPageReport("Pipe Details", title);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtTrvHt"))->text(), "3") << "a height not printed was kept";
    chooseMenuOf(w, {"File", "Exit"});
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "File > Exit left the report up";
    expectTheSheetTakesKeys("after File > Exit");
}

// ---- the measure report's options ------------------------------------------------------------

class ScenarioSixthDayMeasure : public ScenarioSixthDayReports {
protected:
    // The tick box of a class list's row, clicked where it stands.
    void clickClassTick(QWidget* dialog, const char* list, const QString& name) {
        auto* view = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
        ASSERT_NE(view, nullptr) << list;
        const auto rows = view->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << "no " << name.toStdString() << " in " << list;
        view->scrollToItem(rows[0]);
        QStyleOptionViewItem opt;
        opt.initFrom(view);
        opt.rect = view->visualItemRect(rows[0]);
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect tick = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
        click(view->viewport(), tick.center());
        settle(50);
    }
    static QStringList unticked(QWidget* dialog, const char* list) {
        QStringList out;
        auto* view = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
        if (!view) return {QStringLiteral("(no list)")};
        for (int i = 0; i < view->count(); ++i)
            if (view->item(i)->checkState() != Qt::Checked) out << view->item(i)->text();
        return out;
    }
    // What the options show when Report > Measure is chosen, then `leave`
    // puts them away; whether a report window came.
    struct Shown {
        QStringList nodesOut, pipesOut;
        QString banding;
    };
    Shown optionsShown(const std::function<void(QWidget*)>& leave) {
        Shown shown;
        bool asked = false;
        whenDialog([&](QWidget* d) {
            asked = true;
            EXPECT_EQ(d->windowTitle(), "Report Options");
            shown.nodesOut = unticked(d, "lstNodeClasses");
            shown.pipesOut = unticked(d, "lstPipeClasses");
            if (auto* b = d->findChild<QComboBox*>(QStringLiteral("cboBanding"))) shown.banding = b->currentText();
            leave(d);
        });
        chooseMenu({"Report", "Measure"});
        EXPECT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the options stayed up";
        settle(100);
        return shown;
    }
    // A node row of the report's Nodes sheet by the caption of its column.
    static QString reportCell(GridView& sheet, const QString& id, const QString& column) {
        int header = 0, col = 0, row = 0;
        for (int r = 1; r <= 40 && !header; ++r)
            if (sheet.cellIndex(1, r).data().toString() == "Manhole ID") header = r;
        if (!header) return QStringLiteral("(no header row)");
        for (int c = 1; c <= 30 && !col; ++c)
            if (sheet.cellIndex(c, header).data().toString().trimmed() == column) col = c;
        for (int r = header + 1; r <= header + 40 && !row; ++r)
            if (sheet.cellIndex(1, r).data().toString() == id) row = r;
        if (!col || !row) return QStringLiteral("(none)");
        return sheet.cellIndex(col, row).data().toString();
    }
    static QStringList reportIds(GridView& sheet) {
        QStringList out;
        int header = 0;
        for (int r = 1; r <= 40 && !header; ++r)
            if (sheet.cellIndex(1, r).data().toString() == "Manhole ID") header = r;
        for (int r = header + 1; header && r <= header + 40; ++r) {
            const QString id = sheet.cellIndex(1, r).data().toString();
            if (id.isEmpty()) break;
            out << id;
        }
        return out;
    }
};

// MH03's Cover Level typed 12.25; Report > Measure with the storm class
// (MH09 to MH12's catchpits and the surface water chambers) unticked and the
// Standard depth bands chosen. The report lists the foul chambers alone;
// MH03's shows its cover as typed, its depth of 1.950 and the volume dug for
// it: pi x ((1.200 + 2 x 0.150) / 2)^2 x (1.950 + 0.225 + 0.025) = 3.888,
// and MH02's beside it pi x 0.5625 x (1.700 + 0.225 + 0.015) = 3.428. The
// next opening shows the choices of that OK; Escape and the title bar put
// the options away without a report and without a change.
TEST_F(ScenarioSixthDayMeasure, TheOptionsOfTheLastOkAreShownAndTheVolumesFollowTheEdit) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);
    type("12.25\n");
    ASSERT_EQ(cellText(6, 3), "1.950");
    const Shown first = optionsShown([this](QWidget* d) {
        clickClassTick(d, "lstNodeClasses", "storm");
        EXPECT_EQ(unticked(d, "lstNodeClasses"), QStringList{"storm"});
        auto* banding = d->findChild<QComboBox*>(QStringLiteral("cboBanding"));
        ASSERT_NE(banding, nullptr);
        chooseEntry(banding, "Standard");
        pressButton(d, "OK");
    });
    EXPECT_TRUE(first.nodesOut.isEmpty()) << first.nodesOut.join(",").toStdString();
    EXPECT_EQ(first.banding, "None");
    ASSERT_TRUE(waitFor([] { return windowTitled("Report - Measure") != nullptr; })) << "no report";
    QWidget* report = windowTitled("Report - Measure");
    settle(200);
    auto* sheet = report->findChild<GridView*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(reportIds(*sheet), (QStringList{"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07", "MH08"}));
    EXPECT_EQ(reportCell(*sheet, "MH03", "Cover Level"), "12.250");
    EXPECT_EQ(reportCell(*sheet, "MH03", "Depth"), "1.950");
    EXPECT_EQ(reportCell(*sheet, "MH03", "Vol"), "3.888");
    EXPECT_EQ(reportCell(*sheet, "MH02", "Vol"), "3.428");
    closeByTitleBar(report);
    ASSERT_TRUE(waitFor([] { return windowTitled("Report - Measure") == nullptr; })) << "the title bar left the report up";
    expectTheSheetTakesKeys("after the measure report");

    // Escape, then the title bar with storm ticked again: no report, and the
    // choices of the OK stay.
    const Shown second = optionsShown([this](QWidget* d) { key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d); });
    EXPECT_EQ(second.nodesOut, QStringList{"storm"});
    EXPECT_EQ(second.banding, "Standard");
    EXPECT_EQ(windowTitled("Report - Measure"), nullptr) << "Escape made a report";
    const Shown third = optionsShown([this](QWidget* d) {
        clickClassTick(d, "lstNodeClasses", "storm");
        EXPECT_TRUE(unticked(d, "lstNodeClasses").isEmpty());
        closeByTitleBar(d);
        EXPECT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000));
    });
    EXPECT_EQ(third.nodesOut, QStringList{"storm"});
    EXPECT_EQ(windowTitled("Report - Measure"), nullptr) << "the title bar made a report";
    const Shown fourth = optionsShown([this](QWidget* d) { pressButton(d, "Cancel"); });
    EXPECT_EQ(fourth.nodesOut, QStringList{"storm"}) << "a tick put away by the title bar was kept";
    EXPECT_EQ(fourth.banding, "Standard");
    expectTheSheetTakesKeys("after the options put away");
}

// The schedules and the clash report after MH03's Cover Level was typed
// 12.25. The schedules' options put away by Escape make no report; with OK
// the manhole schedule shows MH03 at 12.250, 1.950 down to its invert of
// 10.300 and 0.250 more to dig (its chamber's base 0.225 and its FD_0225g
// outlet's wall 0.025), and MH04 11.900 - 10.000 = 1.900 down; File > Exit
// closes it. The clash options put away by their title bar make no report;
// with OK the report opens and Escape closes it. The main window takes keys
// after each.
TEST_F(ScenarioSixthDayMeasure, SchedulesAndClashReportAfterTheEditCloseEveryWay) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);
    type("12.25\n");
    ASSERT_EQ(cellText(6, 3), "1.950");
    const QString schedules = QStringLiteral("Report - Schedules");
    bool asked = false;
    whenDialog([&](QWidget* d) {
        asked = true;
        EXPECT_EQ(d->windowTitle(), "Report Options");
        key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
    });
    chooseMenu({"Report", "Manhole & Pipe Schedules"});
    ASSERT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }, 5000));
    settle(200);
    EXPECT_EQ(windowTitled(schedules), nullptr) << "Escape made the schedules";
    expectTheSheetTakesKeys("after the schedules' options put away");

    whenDialog([this](QWidget* d) { pressButton(d, "OK"); });
    chooseMenu({"Report", "Manhole & Pipe Schedules"});
    ASSERT_TRUE(waitFor([&] { return windowTitled(schedules) != nullptr; })) << "OK made no schedules";
    settle(200);
    auto* report = qobject_cast<QMainWindow*>(windowTitled(schedules));
    ASSERT_NE(report, nullptr);
    auto* sheet = report->findChild<GridView*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(reportCell(*sheet, "MH03", "Cover Level"), "12.250");
    EXPECT_EQ(reportCell(*sheet, "MH03", "Depth"), "1.950");
    EXPECT_EQ(reportCell(*sheet, "MH03", "Excav. Depth"), "0.250");
    EXPECT_EQ(reportCell(*sheet, "MH04", "Depth"), "1.900");
    chooseMenuOf(report, {"File", "Exit"});
    ASSERT_TRUE(waitFor([&] { return windowTitled(schedules) == nullptr; })) << "File > Exit left the schedules up";
    expectTheSheetTakesKeys("after the schedules");

    const QString clash = QStringLiteral("Clash Report");
    asked = false;
    whenDialog([&](QWidget* d) {
        asked = true;
        EXPECT_EQ(d->windowTitle(), "Clash Reporting");
        closeByTitleBar(d);
    });
    chooseMenu({"Report", "Clash by Intersection"});
    ASSERT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }, 5000));
    settle(300);
    EXPECT_EQ(windowTitled(clash), nullptr) << "the title bar made a clash report";
    expectTheSheetTakesKeys("after the clash options put away");

    whenDialog([this](QWidget* d) {
        auto* all = d->findChild<QRadioButton*>(QStringLiteral("Option0"));
        ASSERT_NE(all, nullptr);
        click(all, QPoint(8, all->height() / 2));
        pressButton(d, "OK");
    });
    chooseMenu({"Report", "Clash by Intersection"});
    ASSERT_TRUE(waitFor([&] { return windowTitled(clash) != nullptr; })) << "OK made no clash report";
    QWidget* window = windowTitled(clash);
    ASSERT_TRUE(waitFor([window] { return QApplication::activeWindow() == window; }, 3000))
        << "the clash report did not get the keys";
    settle(200);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return windowTitled(clash) == nullptr; })) << "Escape left the clash report up";
    expectTheSheetTakesKeys("after the clash report");
}

// ---- exports ---------------------------------------------------------------------------

// A folder no one may write into while it lives: read and search only, and
// for a test run as the superuser (whom permissions do not stop) marked
// unchangeable as well. Put back as it was at its end.
class ShutFolder {
public:
    explicit ShutFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (::geteuid() == 0)
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path()}) == 0;
        const fs::path probe = folder_ / "probe";
        shut_ = !std::ofstream(probe).good();
        std::error_code ec;
        fs::remove(probe, ec);
    }
    ~ShutFolder() {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path()});
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
    }
    bool shut() const { return shut_; }
    QString path() const { return QString::fromStdString(folder_.string()); }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    bool immutable_ = false;
    bool shut_ = false;
};

class ScenarioSixthDayExport : public ScenarioSixthDay {
protected:
    // The KML options answered with their OK, nodes ticked.
    void kmlOptionsOk() {
        whenDialog([this](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "KML Export Options");
            auto* nodes = d->findChild<QCheckBox*>(QStringLiteral("exportCheck0"));
            ASSERT_NE(nodes, nullptr);
            if (!nodes->isChecked()) click(nodes, QPoint(8, nodes->height() / 2));
            pressButton(d, "OK");
        });
    }
    // An export's own options answered with their OK as they stand.
    void optionsOk(const char* title) {
        whenDialog([this, title](QWidget* d) {
            EXPECT_EQ(d->windowTitle().toStdString(), title);
            pressButton(d, "OK");
        });
    }
    // The program's save dialog: a name typed over what its box holds and
    // its Save clicked; `then` is handed the dialog afterwards.
    void nameInSaveDialog(const QString& name, const std::function<void(QWidget*)>& then = {}) {
        whenDialog([=, this](QWidget* d) {
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            ASSERT_NE(box, nullptr) << "no file name box in " << d->windowTitle().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            click(box, box->rect().center());
            ASSERT_TRUE(waitFor([box] { return box->hasFocus(); }));
            key(Qt::Key_A, Qt::ControlModifier);
            type(name);
            auto* save = d->findChild<QPushButton*>(QStringLiteral("btnOpen"));
            ASSERT_NE(save, nullptr);
            click(save, save->rect().center());
            settle(100);
            if (then) then(d);
        });
    }
    // Chooses an export and waits until every window it opened has gone.
    void exportFrom(const QStringList& menu) {
        chooseMenu(menu);
        EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 15000))
            << "a window of the export stayed up";
        settle(200);
    }
    static int placemarks(const std::string& kml) {
        int n = 0;
        for (std::size_t at = kml.find("<Placemark"); at != std::string::npos; at = kml.find("<Placemark", at + 1)) ++n;
        return n;
    }
    static void expectNoTemporaryFiles(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a half-written file was left: " << entry.path();
    }
};

// The KML of the day before in the project folder, exported over: the
// program asks first. Put away by Escape, by its title bar or by its Cancel
// the question leaves the file as it was and says nothing done; "Choose a
// new name" asks for another name and writes that file; "Overwrite" writes
// the network over it, one placemark for each of the fourteen nodes, and
// says so.
TEST_F(ScenarioSixthDayExport, AKmlOverAnIssuedOneIsAskedAboutAndWrittenOnlyWhenSaid) {
    start();
    openSample();
    const fs::path issued = projectFolder() / "Sample network.kml";
    const std::string before =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"
        "<Document><name>Issued 31 December</name></Document></kml>\r\n";
    std::ofstream(issued, std::ios::binary) << before;
    for (const char* answer : {"Escape", "TitleBar", "Cancel"}) {
        SCOPED_TRACE(answer);
        const std::string how = answer;
        kmlOptionsOk();
        bool asked = false;
        nameInSaveDialog(QStringLiteral("Sample network.kml"), [&, how](QWidget*) {
            whenDialog([&, how](QWidget* q) {
                asked = true;
                EXPECT_EQ(q->windowTitle(), "File Exists");
                ASSERT_TRUE(QTest::qWaitForWindowExposed(q));
                if (how == "Escape") key(Qt::Key_Escape, Qt::NoModifier, q->focusWidget() ? q->focusWidget() : q);
                else if (how == "TitleBar") closeByTitleBar(q);
                else pressButton(q, "Cancel");
                EXPECT_TRUE(waitFor([q] { return !q->isVisible(); }, 3000)) << "the question stayed up";
            });
        });
        exportFrom({"File", "Export", "Google Earth KML"});
        EXPECT_TRUE(asked) << "the file was written over without a word";
        EXPECT_EQ(fileText(issued), before);
        EXPECT_EQ(boxesMatching("KML"), 0) << "a box told of an export not made";
    }
    expectTheSheetTakesKeys("after the question put away");

    // A new name.
    kmlOptionsOk();
    nameInSaveDialog(QStringLiteral("Sample network.kml"), [this](QWidget*) {
        whenDialog([this](QWidget* q) {
            auto* other = q->findChild<QRadioButton*>(QStringLiteral("Opt2"));
            ASSERT_NE(other, nullptr);
            click(other, QPoint(8, other->height() / 2));
            pressButton(q, "OK");
            nameInSaveDialog(QStringLiteral("Sample network 2.kml"));
        });
    });
    expectBox("Exporting to KML file completed", QMessageBox::Ok);
    exportFrom({"File", "Export", "Google Earth KML"});
    EXPECT_EQ(boxesMatching("Exporting to KML file completed"), 1);
    EXPECT_EQ(fileText(issued), before) << "a new name wrote over the old file";
    EXPECT_EQ(placemarks(fileText(projectFolder() / "Sample network 2.kml")), 14);

    // Overwrite.
    kmlOptionsOk();
    nameInSaveDialog(QStringLiteral("Sample network.kml"), [this](QWidget*) {
        whenDialog([this](QWidget* q) {
            auto* overwrite = q->findChild<QRadioButton*>(QStringLiteral("Opt1"));
            ASSERT_NE(overwrite, nullptr);
            click(overwrite, QPoint(8, overwrite->height() / 2));
            pressButton(q, "OK");
        });
    });
    expectBox("Exporting to KML file completed", QMessageBox::Ok);
    exportFrom({"File", "Export", "Google Earth KML"});
    EXPECT_EQ(boxesMatching("Exporting to KML file completed"), 2);
    EXPECT_EQ(placemarks(fileText(issued)), 14) << "Overwrite did not write the network";
    expectNoTemporaryFiles(projectFolder());
    expectTheSheetTakesKeys("after the exports");
}

// A KML named into a folder that is not there: the save dialog takes no
// such name and stays up with it, no folder is made and nothing is written
// or told of as done; Escape puts the dialog away.
TEST_F(ScenarioSixthDayExport, AKmlIntoAFolderNotThereIsNotTakenAndNothingIsWritten) {
    start();
    openSample();
    const fs::path missing = projectFolder() / "Issued";
    kmlOptionsOk();
    bool stayed = false;
    nameInSaveDialog(QString::fromStdString((missing / "Sample network.kml").string()), [&](QWidget* d) {
        stayed = d->isVisible();
        key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
    });
    exportFrom({"File", "Export", "Google Earth KML"});
    EXPECT_TRUE(stayed) << "the save dialog took a name in a folder that is not there";
    EXPECT_FALSE(fs::exists(missing)) << "a folder was made";
    EXPECT_EQ(boxesMatching("completed"), 0);
    expectTheSheetTakesKeys("after the save dialog put away");
}

// Exports into a folder no one may write into: each tells which file could
// not be written, says nothing was done, and leaves nothing in the folder.
TEST_F(ScenarioSixthDayExport, ExportsIntoAFolderNoOneMayWriteIntoAreToldAndLeaveNothing) {
    start();
    openSample();
    ShutFolder shut(projectFolder() / "Issued");
    if (!shut.shut()) GTEST_SKIP() << "the folder could not be made unwritable here";
    const std::string folder = shut.folder().string();

    kmlOptionsOk();
    nameInSaveDialog(QString::fromStdString(folder + "/Sample network.kml"));
    QString told;
    whenBox("KML Export", [&](QMessageBox* box) {
        told = box->text();
        readAndDismiss(box, Dismiss::Enter);
    });
    exportFrom({"File", "Export", "Google Earth KML"});
    EXPECT_EQ(told.toStdString(),
              "The KML file " + folder + "/Sample network.kml could not be written: Permission denied. Nothing was saved.");

    optionsOk("Export to Zentora");
    nameInSaveDialog(QString::fromStdString(folder + "/Issued"));
    told.clear();
    whenBox("Export to Zentora", [&](QMessageBox* box) {
        told = box->text();
        readAndDismiss(box, Dismiss::ClickOk);
    });
    exportFrom({"File", "Export", "Zentora"});
    EXPECT_TRUE(told.startsWith("These files could not be written:")) << told.toStdString();
    for (const char* name : {"/Issued.gpf", "/Issued.prs", "/Issued_features.ini"})
        EXPECT_TRUE(told.contains(QString::fromStdString(folder + name))) << name << " is not named: " << told.toStdString();
    EXPECT_EQ(boxesMatching("completed"), 0);
    EXPECT_TRUE(fs::is_empty(shut.folder())) << "something was left in the folder";
    expectTheSheetTakesKeys("after the refused exports");
}

// Zentora over the ground plot of the day before: the question cancelled
// and then the save dialog put away by Escape write nothing and tell of
// nothing done.
TEST_F(ScenarioSixthDayExport, ZentoraCancelledAtTheQuestionOrTheSaveDialogWritesNothing) {
    start();
    openSample();
    const fs::path issued = projectFolder() / "Issued.gpf";
    const std::string before = "Ground plot file\r\n1,MH01,400000.000,200000.000,12.400\r\n";
    std::ofstream(issued, std::ios::binary) << before;
    optionsOk("Export to Zentora");
    bool asked = false;
    nameInSaveDialog(QStringLiteral("Issued"), [&](QWidget*) {
        whenDialog([&](QWidget* q) {
            asked = true;
            EXPECT_EQ(q->windowTitle(), "File Exists");
            pressButton(q, "Cancel");
        });
    });
    exportFrom({"File", "Export", "Zentora"});
    EXPECT_TRUE(asked) << "the ground plot was written over without a word";
    optionsOk("Export to Zentora");
    whenDialog([this](QWidget* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
    });
    exportFrom({"File", "Export", "Zentora"});
    EXPECT_EQ(fileText(issued), before);
    EXPECT_FALSE(fs::exists(projectFolder() / "Issued.prs"));
    EXPECT_FALSE(fs::exists(projectFolder() / "Issued_features.ini"));
    EXPECT_EQ(boxesMatching("Zentora"), 0) << "a box told of an export not made";
    expectTheSheetTakesKeys("after Zentora put away");
}

}  // namespace
}  // namespace fluvanta::scenario
