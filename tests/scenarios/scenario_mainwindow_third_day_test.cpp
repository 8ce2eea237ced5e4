// A designer's third day on the sample network, in the real window: each
// dialog of the main menu looked into and put away, by Escape and by its
// title bar; the network saved under a new name and opened again; a Save As
// that cannot write, into a folder that takes no files or over a read-only
// file. Afterwards nothing waits in a modal loop, the window takes the next
// level typed at once, and what was typed is neither lost nor half-saved.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QWindow>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "ground/forms/bgModelDlg.h"
#include "plan/forms/PlanPicture.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "sections/forms/Pvx_LongSection.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioThirdDay : public Scenario {
protected:
    // What the desktop shows in the window's title bar.
    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }

    // The window back in front, as the window manager puts it when a dialog
    // over it closes; then a level typed into MH03's Cover Level (over its
    // invert of 10.300) goes in at once and its depth follows.
    void expectTypingTaken(const QString& typed, const QString& cover, const QString& depth) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal loop is still running";
        if (!main().isActiveWindow()) main().activateWindow();
        ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); })) << "the main window cannot be brought back";
        chooseSheet(1);
        clickCell(4, 3);
        type(typed + "\n");
        EXPECT_EQ(cellText(4, 3), cover) << "the level typed after the dialog was not taken";
        EXPECT_EQ(cellText(6, 3), depth);
    }

    // The program's file dialog: the name typed over what the box holds, then its Save.
    void saveAs(QWidget* dialog, const QString& name) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr) << "no file name box in " << dialog->windowTitle().toStdString();
        click(box, box->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        ASSERT_EQ(box->text(), name);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("btnOpen"));
        ASSERT_NE(save, nullptr);
        click(save, save->rect().center());
    }

    // Every cell of the four sheets as shown, to the first empty ID and one
    // row past it.
    std::map<int, std::vector<QStringList>> allSheets() {
        std::map<int, std::vector<QStringList>> out;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            chooseSheet(sheet);
            const int cols = worksheets().tableView()->model()->columnCount();
            for (int row = 1;; ++row) {
                QStringList cells;
                for (int col = 1; col <= cols; ++col) cells << cellText(col, row);
                out[sheet].push_back(cells);
                if (cellText(1, row).isEmpty() || !worksheets().cellIndex(1, row + 1).isValid()) break;
            }
        }
        return out;
    }
    static void expectSameSheets(const std::map<int, std::vector<QStringList>>& want,
                                 const std::map<int, std::vector<QStringList>>& got) {
        for (const auto& [sheet, rows] : want) {
            const auto& other = got.at(sheet);
            EXPECT_EQ(other.size(), rows.size()) << "sheet " << sheet << " has another number of rows";
            for (std::size_t r = 0; r < std::min(rows.size(), other.size()); ++r)
                for (qsizetype c = 0; c < std::min(rows[r].size(), other[r].size()); ++c)
                    EXPECT_EQ(other[r][c].toStdString(), rows[r][c].toStdString())
                        << "sheet " << sheet << ", column " << c + 1 << ", row " << r + 1;
        }
    }
};

// ---- the dialogs of the main menu ------------------------------------------------------------

struct MenuDialog {
    const char* name;
    QStringList path;
    const char* title;                  // the dialog's title holds this
    bool asksToSave = false;            // the save question first, answered No
};

void PrintTo(const MenuDialog& d, std::ostream* os) { *os << d.name; }

const MenuDialog kMenuDialogs[] = {
    {"Open", {"File", "Open"}, "Open", true},
    {"SaveAs", {"File", "Save As"}, "Save File"},
    {"ImportXls", {"File", "Import", "Import XLS"}, "Import Excel Wizard"},
    {"ImportOther", {"File", "Import", "Import Other"}, "Import ASCII Wizard"},
    {"NodeComponentsTitles", {"File", "Import", "Node Components Titles"}, "Import Node Components Titles"},
    {"PipeComponentsTitles", {"File", "Import", "Pipe Components Titles"}, "Import Node Components Titles"},
    {"LoadLibrary", {"File", "Load", "Library"}, "Load Fluvanta Library"},
    {"ExportCad2D", {"File", "Export", "AutoCAD", "2D"}, "Export to 2D CAD"},
    {"ExportCad3D", {"File", "Export", "AutoCAD", "3D"}, "Export to 3D CAD"},
    {"ExportKml", {"File", "Export", "Google Earth KML"}, "KML Export Options"},
    {"ExportZentora", {"File", "Export", "Zentora"}, "Export to Zentora"},
    {"PrinterSetup", {"File", "Printer Setup"}, "Print Setup"},
    {"ShiftSelected", {"Edit", "Shift Selected"}, "Shift"},
    {"Schedules", {"Report", "Manhole & Pipe Schedules"}, "Report Options"},
    {"Measure", {"Report", "Measure"}, "Report Options"},
    {"Materials", {"Report", "Materials"}, "Report Options"},
    {"Clash", {"Report", "Clash by Intersection"}, "Clash Reporting"},
    {"LibraryEditor", {"Settings", "Nodes & Pipes Library"}, "Nodes and Pipes Library Editor"},
    {"DisplaySettings", {"Settings", "Default Display Settings"}, "Default Display Settings"},
    {"DrawingOrder", {"Settings", "Drawing Order"}, "Display Drawing Order"},
    {"DepthBands", {"Settings", "Measure Depth Bands"}, "Measure Depth Band Editor"},
    {"StartupLibrary", {"Settings", "Set Startup Library"}, "Set Startup Library"},
    {"About", {"Help", "About Fluvanta"}, "Kyr Survey System"},
    {"DefaultLibrary", {"Help", "Create Default Definitions Library"}, "Save Definition Library File"},
};

class ScenarioMenuDialogs : public ScenarioThirdDay, public ::testing::WithParamInterface<MenuDialog> {};

// Opened from the menu with the mouse, looked at, put away by Escape; then
// again, put away by its title bar's close. Each time the dialog goes, no
// modal loop is left running, and the main window takes the next level
// typed at once.
TEST_P(ScenarioMenuDialogs, PutAwayByEscapeAndByTheTitleBarLeaveTheWindowTakingTyping) {
    const MenuDialog& d = GetParam();
    start();
    openSample();
    const struct {
        bool byTitleBar;
        const char* typed;
        const char* cover;
        const char* depth;  // cover - 10.300
    } rounds[] = {{false, "12.15", "12.150", "1.850"}, {true, "12.2", "12.200", "1.900"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.byTitleBar ? "put away by its title bar" : "put away by Escape");
        QString title;
        bool gone = false;
        // Unchanged on the first round, changed on the second: the question
        // is worded for each.
        if (d.asksToSave) expectBox("save", QMessageBox::No);
        whenDialog([&](QWidget* dialog) {
            title = dialog->windowTitle();
            QPointer<QWidget> guard = dialog;
            settle(100);
            if (round.byTitleBar) {
                closeByTitleBar(dialog);
            } else {
                QWidget* focus = dialog->focusWidget();
                key(Qt::Key_Escape, Qt::NoModifier, focus ? focus : dialog);
            }
            gone = waitFor([&] { return !guard || !guard->isVisible(); }, 3000);
        });
        chooseMenu(d.path);
        ASSERT_TRUE(waitFor([&] { return !title.isEmpty(); }, 5000)) << "no dialog came up";
        EXPECT_TRUE(title.contains(QString::fromUtf8(d.title))) << title.toStdString();
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000))
            << "a modal window is still up";
        EXPECT_TRUE(gone) << "\"" << title.toStdString() << "\" stayed up";
        settle(100);
        // The level typed before the dialog is still there, and still to be saved.
        if (round.byTitleBar) {
            chooseSheet(1);  // the titles' items turn to their own sheet
            EXPECT_EQ(cellText(4, 3), "12.150");
            EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();
        }
        expectTypingTaken(QString::fromLatin1(round.typed), QString::fromLatin1(round.cover),
                          QString::fromLatin1(round.depth));
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(MenuDialogs, ScenarioMenuDialogs, ::testing::ValuesIn(kMenuDialogs),
                         [](const ::testing::TestParamInfo<MenuDialog>& info) { return std::string(info.param.name); });

// ---- saving under another name ------------------------------------------------------------------

// MH03's line in a saved network once its Cover Level is 12.250 over its
// invert of 10.300: depth 1.950.
constexpr const char* kMh03Saved = "\"MH03\",\"400080.000\",\"200012.000\",\"12.250\",\"10.300\",\"1.950\"";

// Levels typed into the Nodes and Pipes sheets and two nodes added with
// odd names, File > Save As under a new name in the project's folder, the program left and started again, the new
// file opened from File > Recent: every cell of the four sheets is as it was
// shown before the save, and the file first opened is as it was.
TEST_F(ScenarioThirdDay, SavedAsAnotherNameAndOpenedAgainEveryCellOfTheFourSheetsIsBack) {
    start();
    openSample();
    const std::string sample = fileText(samplePvx());
    chooseSheet(1);
    clickCell(4, 3);  // MH03's Cover Level, 12.100
    type("12.25\n");
    clickCell(5, 7);  // MH07's Invert Level, 9.100
    type("9.05\n");
    clickCell(2, 9);  // MH09's Easting
    type("400181.5\n");
    // Two nodes added below the last, named with a comma and a double
    // quote, which the file must hold inside its quoted fields.
    const char* added[] = {"N,1\t400130\t200060\t12.3\t11.1\n", "N\"2\t400140\t200070\t12.4\t11.2\n"};
    for (int i = 0; i < 2; ++i) {
        clickCell(1, 14 + i);
        chooseMenu({"Edit", "Add Row"});
        clickCell(1, 15 + i);
        type(QString::fromLatin1(added[i]));
    }
    ASSERT_EQ(cellText(1, 15), "N,1");
    ASSERT_EQ(cellText(1, 16), "N\"2");
    ASSERT_EQ(cellText(6, 16), "1.200");  // 12.400 - 11.200
    chooseSheet(2);
    clickCell(3, 5);  // the MH06 to MH05 pipe's Inlet Level, empty
    type("9.45\n");
    const auto shown = allSheets();
    // 16 nodes and their 16 chambers, 12 pipes and their 12 make-ups.
    ASSERT_GE(shown.at(1).size(), 16u);
    EXPECT_EQ(shown.at(1)[15][0], "N\"2");
    EXPECT_GE(shown.at(3).size(), 16u);
    EXPECT_GE(shown.at(2).size(), 12u);
    EXPECT_GE(shown.at(4).size(), 12u);
    chooseSheet(1);
    ASSERT_EQ(cellText(4, 3), "12.250");
    ASSERT_EQ(cellText(2, 9), "400181.500");

    const fs::path saved = projectFolder() / "Third day.pvx";
    bool asked = false;
    whenDialog([&](QWidget* d) {
        asked = true;
        saveAs(d, QString::fromStdString(saved.string()));
    });
    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save As"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith("third day.pvx"); }, 2000))
        << shownCaption().toStdString();
    EXPECT_EQ(fileText(samplePvx()), sample) << "Save As wrote over the file first opened";
    EXPECT_NE(fileText(saved).find(kMh03Saved), std::string::npos);
    // A double quote in a field is written twice.
    EXPECT_NE(fileText(saved).find("\"N\"\"2\",\"400140.000\",\"200070.000\",\"12.400\",\"11.200\",\"1.200\""),
              std::string::npos);

    exitProgram();
    EXPECT_EQ(boxesMatching("save the changes"), 0) << "saved, yet asked again";
    start();
    chooseMenu({"File", "Recent", "Third day.pvx"});
    ASSERT_TRUE(waitFor([this] { return shownCaption().endsWith("third day.pvx"); }, 5000))
        << shownCaption().toStdString();
    settle(100);
    expectSameSheets(shown, allSheets());
    EXPECT_FALSE(shownCaption().endsWith('*'));
}

// Save As that cannot write: into a folder that takes no new files (a
// read-only share), or over a read-only file, answering Overwrite. The user
// is told the network was not saved; the files on the disc are as they
// were, with nothing half-written beside them; the level typed stays in its
// cell and the caption still marks it unsaved, under the name the network
// had. Leaving asks to save, and Cancel keeps the window; Ctrl+S then saves
// into the file first opened.
struct Unwritable {
    const char* name;
    bool readOnlyFile;  // else a folder that takes no files
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

const Unwritable kUnwritables[] = {
    {"IntoAFolderThatTakesNoFiles", false},
    {"OverAReadOnlyFile", true},
};

// A folder no new file can be made in, even by root: without write rights
// and, where the test runs as root, marked immutable; put back as it ends.
class LockedFolder {
public:
    explicit LockedFolder(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        locked_ = ::geteuid() != 0 || setImmutable(true);
    }
    ~LockedFolder() {
        if (::geteuid() == 0) setImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }
    bool locked() const { return locked_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    fs::path folder_;
    bool locked_ = false;
};

class ScenarioSaveAsUnwritable : public ScenarioThirdDay, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(ScenarioSaveAsUnwritable, TellsAndKeepsTheFilesTheLevelAndTheMark) {
    const Unwritable& u = GetParam();
    const fs::path folder = u.readOnlyFile ? projectFolder() : projectFolder() / "Issued";
    const fs::path target = folder / "Issued.pvx";
    std::optional<LockedFolder> locked;
    std::string targetBefore;
    if (u.readOnlyFile) {
        fs::copy_file(samplePvx(), target);
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        targetBefore = fileText(target);
    } else {
        locked.emplace(folder);
        if (!locked->locked()) GTEST_SKIP() << "no folder can be locked against root here";
    }
    start();
    openSample();
    const std::string sample = fileText(samplePvx());
    chooseSheet(1);
    clickCell(4, 3);  // MH03's Cover Level, 12.100
    type("12.25\n");
    ASSERT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 2000));
    const QString caption = shownCaption();

    whenDialog([&](QWidget* d) { saveAs(d, QString::fromStdString(target.string())); });
    if (u.readOnlyFile) {
        // The file is there: Overwrite, then OK.
        whenDialog([&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "File Exists");
            auto* overwrite = d->findChild<QWidget*>(QStringLiteral("Opt1"));
            auto* ok = d->findChild<QWidget*>(QStringLiteral("OKButton"));
            ASSERT_NE(overwrite, nullptr);
            ASSERT_NE(ok, nullptr);
            click(overwrite, overwrite->rect().center());
            click(ok, ok->rect().center());
        });
    }
    // Told, with Retry and Cancel: Retry, while nothing has changed, tells
    // again; Cancel gives the save up.
    QString told;
    int tellings = 0;
    const auto answer = [&](QMessageBox::StandardButton button) {
        return [&, button](QMessageBox* box) {
            ++tellings;
            told = box->windowTitle() + ": " + box->text();
            QAbstractButton* b = box->button(button);
            ASSERT_NE(b, nullptr) << told.toStdString();
            clickFromScreen(b, b->rect().center());
        };
    };
    whenBox("", answer(QMessageBox::Retry));
    whenBox("", answer(QMessageBox::Cancel));
    chooseMenu({"File", "Save As"});
    ASSERT_TRUE(waitFor([&] { return tellings == 2; }, 5000)) << "the failed save told " << tellings << " times";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
    settle(200);
    EXPECT_EQ(boxesMatching("Successfully"), 0);
    EXPECT_FALSE(told.contains("Successfully")) << told.toStdString();
    EXPECT_TRUE(told.contains("not saved")) << told.toStdString();
    EXPECT_TRUE(told.contains("Issued.pvx")) << told.toStdString();
    EXPECT_EQ(fileText(samplePvx()), sample);
    if (u.readOnlyFile) {
        EXPECT_EQ(fileText(target), targetBefore) << "the read-only file was written over";
    } else {
        EXPECT_TRUE(fs::is_empty(folder)) << "something was left in the locked folder";
    }
    for (const auto& entry : fs::directory_iterator(projectFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_EQ(cellText(4, 3), "12.250");
    EXPECT_EQ(shownCaption(), caption) << "the caption no longer shows the network unsaved under its name";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Leaving asks; Cancel keeps the window and the level.
    expectBox("Do you want to save the changes?", QMessageBox::Cancel);
    chooseMenu({"File", "Exit"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Do you want to save the changes?") == 1; }, 3000));
    settle(200);
    EXPECT_TRUE(main().isVisible()) << "Cancel still left";
    EXPECT_EQ(cellText(4, 3), "12.250");

    // Ctrl+S saves into the file the network came from.
    expectBox("Successfully Saved", QMessageBox::Ok);
    key(Qt::Key_S, Qt::ControlModifier, &main());
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    EXPECT_NE(fileText(samplePvx()).find(kMh03Saved), std::string::npos);
    EXPECT_TRUE(waitFor([this] { return !shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();
    if (u.readOnlyFile) {
        EXPECT_EQ(fileText(target), targetBefore);
    }
}

// The network's own file made read-only while it is open (by a colleague
// issuing it): Ctrl+S is refused with Retry and Cancel, and the file is as
// it was. The file freed again, Retry saves the level typed into it.
TEST_F(ScenarioThirdDay, ASaveRefusedByAReadOnlyFileIsMadeByRetryOnceTheFileIsFreed) {
    start();
    openSample();
    const std::string before = fileText(samplePvx());
    fs::permissions(samplePvx(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    chooseSheet(1);
    clickCell(4, 3);  // MH03's Cover Level, 12.100
    type("12.25\n");
    bool told = false;
    whenBox("", [&](QMessageBox* box) {
        told = true;
        EXPECT_TRUE(box->text().contains("not saved")) << box->text().toStdString();
        EXPECT_EQ(fileText(samplePvx()), before);
        fs::permissions(samplePvx(), fs::perms::owner_write, fs::perm_options::add);
        QAbstractButton* retry = box->button(QMessageBox::Retry);
        ASSERT_NE(retry, nullptr);
        clickFromScreen(retry, retry->rect().center());
    });
    expectBox("Successfully Saved", QMessageBox::Ok);
    key(Qt::Key_S, Qt::ControlModifier, &main());
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    EXPECT_TRUE(told) << "the read-only file was written without a word";
    EXPECT_NE(fileText(samplePvx()).find(kMh03Saved), std::string::npos);
    EXPECT_TRUE(waitFor([this] { return !shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(SaveAs, ScenarioSaveAsUnwritable, ::testing::ValuesIn(kUnwritables),
                         [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// ---- Replace All ---------------------------------------------------------------------------------

// Edit > Find & Replace (Ctrl+F) on the Pipes sheet: "0150G" replaced by
// "0225G" with Replace All. Every 150 mm pipe of the sample becomes FD_0225G
// (the SW_0225B surface water pipe and the larger pipes stay); the Pipe
// Components rows and the chambers' outlet diameters follow at once. The
// dialog stays for more until its title bar puts it away; opened again, Escape
// puts it away. Each time the main window takes the next level typed, and
// the network saved and opened again holds the new types.
TEST_F(ScenarioThirdDay, ReplaceAllReachesEverySheetAndTheFile) {
    start();
    openSample();
    // The sample's pipe types, row by row, and the types after the replace.
    const std::vector<std::string> before = {"FD_0150G", "FD_0150G", "FD_0225G", "FD_0225G", "FD_0300G", "FD_0300G",
                                             "FD_0300G", "FD_0150G", "FD_0150G", "FD_0150G", "FD_0150G", "SW_0225B"};
    std::vector<std::string> after = before;
    for (std::string& t : after)
        if (t == "FD_0150G") t = "FD_0225G";
    const auto types = [this](int sheet, int col) {
        chooseSheet(sheet);
        std::vector<std::string> out;
        for (int row = 1; row <= 12; ++row) out.push_back(cellText(col, row).toStdString());
        return out;
    };
    ASSERT_EQ(types(2, 8), before);
    chooseSheet(3);
    ASSERT_EQ(cellText(1, 2), "MH02");
    ASSERT_EQ(cellText(3, 2), "0.150");  // its outlet, MH02~MH01, a 150 mm pipe

    chooseSheet(2);
    clickCell(1, 1);
    key(Qt::Key_F, Qt::ControlModifier, worksheets().tableView());
    ASSERT_TRUE(waitFor([] { return windowTitled("Find & Replace") != nullptr; })) << "Ctrl+F opened nothing";
    QWidget* dialog = windowTitled("Find & Replace");
    auto* findBox = dialog->findChild<QLineEdit*>("FindBox");
    ASSERT_NE(findBox, nullptr);
    click(findBox, findBox->rect().center());
    type("0150G");
    pressButton(dialog, "Replace");  // its first click shows the Replace With box
    auto* replaceBox = dialog->findChild<QLineEdit*>("ReplaceBox");
    ASSERT_NE(replaceBox, nullptr);
    ASSERT_TRUE(replaceBox->isVisible());
    click(replaceBox, replaceBox->rect().center());
    type("0225G");
    expectBox("Replace All completed.", QMessageBox::Ok);
    pressButton(dialog, "Replace All");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Replace All completed.") == 1; }, 5000));
    settle(100);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog went after Replace All";

    EXPECT_EQ(types(2, 8), after);
    EXPECT_EQ(types(4, 3), after) << "the Pipe Components rows kept the old types";
    chooseSheet(3);
    EXPECT_EQ(cellText(3, 2), "0.225") << "MH02's outlet diameter did not follow its pipe";
    EXPECT_EQ(cellText(3, 5), "0.300");  // MH05, on a 300 mm pipe, as it was
    EXPECT_TRUE(shownCaption().endsWith('*')) << shownCaption().toStdString();

    closeByTitleBar(dialog);
    ASSERT_TRUE(waitFor([] { return windowTitled("Find & Replace") == nullptr; }, 3000)) << "the title bar left it up";
    settle(100);
    expectTypingTaken("12.15", "12.150", "1.850");

    chooseSheet(2);
    clickCell(1, 1);
    key(Qt::Key_F, Qt::ControlModifier, worksheets().tableView());
    ASSERT_TRUE(waitFor([] { return windowTitled("Find & Replace") != nullptr; }));
    dialog = windowTitled("Find & Replace");
    findBox = dialog->findChild<QLineEdit*>("FindBox");
    ASSERT_NE(findBox, nullptr);
    EXPECT_EQ(findBox->text(), "") << "the dialog did not start afresh";
    settle(200);  // looked at first
    key(Qt::Key_Escape, Qt::NoModifier, findBox);
    ASSERT_TRUE(waitFor([] { return windowTitled("Find & Replace") == nullptr; }, 3000)) << "Escape left it up";
    settle(100);
    expectTypingTaken("12.2", "12.200", "1.900");

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    exitProgram();
    start();
    openSample();
    EXPECT_EQ(types(2, 8), after);
    EXPECT_EQ(types(4, 3), after);
    chooseSheet(1);
    EXPECT_EQ(cellText(4, 3), "12.200");
}

// ---- the tool windows ----------------------------------------------------------------------------

// A text a user reads as a number: digits, one sign and one decimal mark,
// nothing of "inf" or "nan".
bool ReadsAsANumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && !text.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

// The label shows its text whole: it is as wide as its text needs.
void ExpectShownWhole(const QLabel* label) {
    const int need = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_GE(label->contentsRect().width(), need)
        << "\"" << label->text().toStdString() << "\" is cut to " << label->contentsRect().width() << " of " << need
        << " pixels";
}

class ScenarioThirdDayWindows : public ScenarioThirdDay {
protected:
    static QWidget* sectionWindow() {
        for (QWidget* w : visibleWindows())
            if (w->objectName() == "Pvx_CrossSection") return w;
        return nullptr;
    }
};

// The live section of the main run: Tools > Cross Section, a line drawn on
// the plan across MH02 to MH03 from (400050, 199995) to (400110, 200020),
// the pointer moved over the section, the vertical exaggeration changed
// (to 0, which draws as 1, to a negative one, and to far more than any
// section needs). The readouts show plain numbers within their panels: the
// level, and the plan point under the pointer, which lies on the line drawn. Closed by its
// title bar, the main window takes the next level typed at once.
TEST_F(ScenarioThirdDayWindows, TheLiveSectionReadsPlainNumbersAndClosedLeavesTheWindowTakingTyping) {
    start();
    openSample();
    chooseMenu({"Tools", "Cross Section"});
    ASSERT_TRUE(waitFor([] { return sectionWindow() != nullptr; }));
    auto* form = dynamic_cast<forms::Pvx_CrossSection*>(sectionWindow());
    ASSERT_NE(form, nullptr);
    settle(200);
    EXPECT_EQ(form->StatusPanels[1]->text(), "Level: n/a");
    EXPECT_EQ(form->StatusPanels[3]->text(), "X:na  Y:na");
    // With no model under the network, the pipes the line cuts are what the
    // section shows.
    QAction* lines = nullptr;
    for (QAction* a : form->viewMenu->actions())
        if (a->text() == "Line intersections") lines = a;
    ASSERT_NE(lines, nullptr);
    if (!lines->isChecked()) chooseMenuOf(form, {"View", "Line intersections"});
    ASSERT_TRUE(lines->isChecked());
    const QPoint from = planPoint(400050, 199995), to = planPoint(400110, 200020);
    click(&plan(), from);
    for (int i = 1; i <= 4; ++i) moveMouse(&plan(), from + (to - from) * i / 4);
    click(&plan(), to);
    settle(300);
    ASSERT_EQ(sectionWindow(), form);

    QWidget* picture = form->Picture1;
    const struct {
        const char* exaggeration;  // typed into its box ("" as it opened: 1)
    } rounds[] = {{""}, {"5"}, {"0.2"}, {"0"}, {"-5"}, {"99999999"}, {"1e300"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(std::string("vertical exaggeration ") + (*round.exaggeration ? round.exaggeration : "1"));
        if (*round.exaggeration) {
            click(form->ExagerateBox, form->ExagerateBox->rect().center());
            key(Qt::Key_A, Qt::ControlModifier);
            type(QString::fromLatin1(round.exaggeration) + "\n");
            settle(100);
        }
        for (const QPoint at : {QPoint(picture->width() / 2, picture->height() / 2), QPoint(3, 3),
                                QPoint(picture->width() - 3, picture->height() - 3)}) {
            pointerOver(picture, at);
            const QString level = form->StatusPanels[1]->text(), place = form->StatusPanels[3]->text();
            SCOPED_TRACE(level.toStdString() + " / " + place.toStdString());
            ASSERT_TRUE(level.startsWith("Level ")) << "the level readout did not follow the pointer";
            EXPECT_TRUE(ReadsAsANumber(level.mid(6)));
            // "East:<e> North:<n>", each with three decimals.
            const qsizetype north = place.indexOf(" North:");
            ASSERT_TRUE(place.startsWith("East:") && north > 0);
            const QString e = place.mid(5, north - 5), n = place.mid(north + 7);
            ASSERT_TRUE(ReadsAsANumber(e) && ReadsAsANumber(n));
            EXPECT_EQ(e.size() - e.indexOf('.'), 4) << "not three decimals";
            EXPECT_EQ(n.size() - n.indexOf('.'), 4) << "not three decimals";
            // The section runs along the line drawn: the point lies on it
            // (or on it drawn on past its ends, where the view shows more).
            // Its distance off the line from (400050, 199995) by (60, 25),
            // 65 m long, is |(e - 400050) x 25 - (n - 199995) x 60| / 65. The
            // clicks' pixels can move each end by half a metre, so the line
            // taken may lie half a metre off, turned by up to 1 m in its 65:
            // the point may be off by 0.5 m and 1/65 of its distance along.
            const double de = e.toDouble() - 400050, dn = n.toDouble() - 199995;
            const double off = std::fabs(de * 25 - dn * 60) / 65;
            EXPECT_LT(off, 0.5 + std::hypot(de, dn) / 65) << "the point under the pointer is not on the section line";
            ExpectShownWhole(form->StatusPanels[1]);
            ExpectShownWhole(form->StatusPanels[3]);
        }
    }

    closeByTitleBar(form);
    ASSERT_TRUE(waitFor([] { return sectionWindow() == nullptr; }, 3000)) << "the title bar left the section open";
    settle(100);
    expectTypingTaken("12.15", "12.150", "1.850");
}

// The box shows its text whole: the text fits the part of the box that
// holds text.
void ExpectShownWhole(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    constexpr int kMargin = 2;  // the line edit's own, each side
    const int need = box->fontMetrics().horizontalAdvance(box->text());
    EXPECT_LE(need, room.width() - 2 * kMargin)
        << "\"" << box->text().toStdString() << "\" does not fit its box of " << room.width() << " pixels";
}

// A scale as the window shows it ("#0"): whole, plain and shown whole.
void ExpectWholeScale(const QLineEdit* box) {
    const QString t = box->text();
    bool whole = !t.isEmpty();
    for (const QChar c : t) whole = whole && c.isDigit();
    EXPECT_TRUE(whole) << "the scale reads \"" << t.toStdString() << "\"";
    ExpectShownWhole(box);
}

// The long section of the main run from MH02 (Report > Long Section, the
// head pipe MH02~MH01 picked in the pipe series list, the options taken as
// they stand): a plot area drawn with two clicks, the ratio of the scales
// changed, three plot spaces chosen, then Manual scale with an X scale
// typed. The scales and the cursor readout are plain numbers shown whole.
// The window closed by its title bar and the series list by its own, the
// main window takes the next level typed at once.
TEST_F(ScenarioThirdDayWindows, TheLongSectionShowsWholeScalesAndClosedLeavesTheWindowTakingTyping) {
    start();
    openSample();
    chooseMenu({"Report", "Long Section"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection - Long Section") != nullptr; }));
    QWidget* series = windowTitled("Pipe Series Selection - Long Section");
    auto* list = series->findChild<QTreeWidget*>("seriesLV");
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1).contains("MH02~MH01")) head = list->topLevelItem(i);
    ASSERT_NE(head, nullptr);
    list->scrollToItem(head);
    click(list->viewport(), list->visualItemRect(head).center());

    bool shown = false, closed = false;
    whenDialog([&](QWidget* options) { pressButton(options, "OK"); });
    whenDialog([&](QWidget* window) {
        shown = true;
        auto* form = dynamic_cast<forms::Pvx_LongSection*>(window);
        ASSERT_NE(form, nullptr) << window->windowTitle().toStdString();
        settle(200);
        // As it opens: the ratio 1 and no plot area yet.
        EXPECT_EQ(form->txtAutoscaleXY->text(), "1.");
        EXPECT_EQ(form->txtHS->text(), "0.");
        EXPECT_EQ(form->txtVS->text(), "0.");

        // A plot area: the Draw Window tool, a click, the pointer moved
        // across and down, a second click.
        auto* bar = window->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        QWidget* drawButton = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == "Draw Window") drawButton = bar->widgetForAction(a);
        ASSERT_NE(drawButton, nullptr);
        click(drawButton, drawButton->rect().center());
        QWidget* profile = window->findChild<QWidget*>("picFull");
        ASSERT_NE(profile, nullptr);
        const QPoint first(profile->width() / 10, profile->height() / 5);
        const QPoint second(profile->width() / 2, profile->height() * 4 / 5);
        click(profile, first);
        for (int i = 1; i <= 4; ++i) pointerOver(profile, first + (second - first) * i / 4);
        click(profile, second);
        settle(100);
        {
            SCOPED_TRACE("a plot area drawn at the ratio 1");
            ExpectWholeScale(form->txtHS);
            ExpectWholeScale(form->txtVS);
            EXPECT_GT(form->txtHS->text().toInt(), 0);
            // At the ratio 1 the X scale is the Y scale (each rounded to the unit).
            EXPECT_LE(std::abs(form->txtHS->text().toInt() - form->txtVS->text().toInt()), 1);
        }
        // The cursor readout: "Ch: <chainage>" over "Lv: <level>".
        pointerOver(profile, QPoint(profile->width() / 3, profile->height() / 2));
        {
            const QStringList lines = form->lblCH->text().split(QRegularExpression("\r?\n"));
            ASSERT_EQ(lines.size(), 2) << form->lblCH->text().toStdString();
            EXPECT_TRUE(lines[0].startsWith("Ch: ") && ReadsAsANumber(lines[0].mid(4))) << lines[0].toStdString();
            EXPECT_TRUE(lines[1].startsWith("Lv: ") && ReadsAsANumber(lines[1].mid(4))) << lines[1].toStdString();
            for (const QString& line : lines)
                EXPECT_GE(form->lblCH->contentsRect().width(), form->lblCH->fontMetrics().horizontalAdvance(line))
                    << "\"" << line.toStdString() << "\" is cut";
        }

        // The ratio 2 typed: the area keeps its height and doubles its
        // width, so the Y scale stays and the X scale is twice it.
        const int y = form->txtVS->text().toInt();
        click(form->txtAutoscaleXY, form->txtAutoscaleXY->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type("2");
        settle(100);
        {
            SCOPED_TRACE("the ratio 2 typed");
            ExpectWholeScale(form->txtHS);
            ExpectWholeScale(form->txtVS);
            EXPECT_EQ(form->txtVS->text().toInt(), y);
            EXPECT_LE(std::abs(form->txtHS->text().toInt() - 2 * y), 1);
            ExpectShownWhole(form->txtAutoscaleXY);
        }

        // Three plot spaces chosen from the list: the plot area is dropped.
        click(form->cboSpaces, form->cboSpaces->rect().center());
        ASSERT_TRUE(waitFor([&] { return form->cboSpaces->view()->isVisible(); }));
        key(Qt::Key_Down, Qt::NoModifier, form->cboSpaces->view());
        key(Qt::Key_Down, Qt::NoModifier, form->cboSpaces->view());
        key(Qt::Key_Return, Qt::NoModifier, form->cboSpaces->view());
        settle(100);
        EXPECT_EQ(form->cboSpaces->currentText(), "3");
        EXPECT_EQ(form->txtHS->text(), "0");
        EXPECT_EQ(form->txtVS->text(), "0");

        // Manual scale, X scale 1:500 typed: the Y scale takes it too.
        click(form->optScaling[1], form->optScaling[1]->rect().center());
        ASSERT_TRUE(form->txtHS->isEnabled());
        click(form->txtHS, form->txtHS->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type("500");
        settle(100);
        EXPECT_EQ(form->txtHS->text(), "500");
        EXPECT_EQ(form->txtVS->text(), "500");
        pointerOver(profile, QPoint(profile->width() * 2 / 3, profile->height() / 3));
        EXPECT_TRUE(form->lblCH->text().startsWith("Ch: ")) << form->lblCH->text().toStdString();
        EXPECT_FALSE(form->lblCH->text().contains("inf") || form->lblCH->text().contains("nan"))
            << form->lblCH->text().toStdString();
        screenshot(window, "third-day-long-section.png");

        QPointer<QWidget> guard = window;
        closeByTitleBar(window);
        closed = waitFor([&] { return !guard || !guard->isVisible(); }, 3000);
    });
    pressButton(series, "OK");
    ASSERT_TRUE(waitFor([&] { return shown; }, 20000)) << "no long section window";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(closed) << "the title bar left the long section open";
    // The series list is there again; its title bar puts it away.
    ASSERT_NE(windowTitled("Pipe Series Selection - Long Section"), nullptr);
    closeByTitleBar(series);
    ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection - Long Section") == nullptr; }, 3000));
    settle(100);
    expectTypingTaken("12.15", "12.150", "1.850");
}

// The Background Models window opened from File > Load > Ground Model, the
// sample survey added and modelled, its triangles switched to Show. The
// window is modeless: the main window takes a level typed while it stands
// open, and again at once after its title bar closes it. Opened again from
// the menu, it lists the model still under the network.
TEST_F(ScenarioThirdDayWindows, TheBackgroundModelsWindowLeavesTheMainWindowTakingTypingOpenAndClosed) {
    start();
    openSample();
    chooseMenu({"File", "Load", "Ground Model"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") != nullptr; }));
    auto* models = qobject_cast<bgModelDlg*>(windowTitled("Background Models"));
    ASSERT_NE(models, nullptr);
    const QString survey = QString::fromStdString((projectFolder() / "Coord" / "Survey.GPF").string());
    whenDialog([&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("txtFileName");
        ASSERT_NE(name, nullptr);
        click(name, name->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type(survey);
        auto* open = dialog->findChild<QPushButton*>("btnOpen");
        ASSERT_NE(open, nullptr);
        click(open, open->rect().center());
    });
    expectBox("not been modelled", QMessageBox::Yes);
    auto* toolbar = models->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolbar, nullptr);
    QWidget* addButton = nullptr;
    for (QAction* a : toolbar->actions())
        if (a->objectName() == "add") addButton = toolbar->widgetForAction(a);
    ASSERT_NE(addButton, nullptr);
    click(addButton, addButton->rect().center());
    ASSERT_TRUE(waitFor([models] { return models->modelList()->topLevelItemCount() == 1; }, 20000))
        << "the survey was not added";
    QTreeWidget* list = models->modelList();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    click(list->viewport(), QPoint(list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3) / 2,
                                   row.center().y()));
    ASSERT_EQ(list->topLevelItem(0)->text(3), "Show");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Typed while the window stands open.
    main().activateWindow();  // a click on the main window's title, as a user brings it forward
    expectTypingTaken("12.15", "12.150", "1.850");
    ASSERT_TRUE(models->isVisible());
    closeByTitleBar(models);
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") == nullptr; }, 3000))
        << "the title bar left the window open";
    settle(100);
    expectTypingTaken("12.2", "12.200", "1.900");

    chooseMenu({"File", "Load", "Ground Model"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") != nullptr; }));
    auto* again = qobject_cast<bgModelDlg*>(windowTitled("Background Models"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->modelList()->topLevelItemCount(), 1);
    EXPECT_TRUE(again->modelList()->topLevelItem(0)->text(0).contains("Survey", Qt::CaseInsensitive))
        << again->modelList()->topLevelItem(0)->text(0).toStdString();
    EXPECT_EQ(again->modelList()->topLevelItem(0)->text(3), "Show");
    closeByTitleBar(again);
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") == nullptr; }, 3000));
    expectTypingTaken("12.25", "12.250", "1.950");
}

// ---- a node moved on the plan ---------------------------------------------------------------------

// Draw > Shift Node, MH03 (400080, 200012) dragged with the mouse some 10 m
// up the run. The Nodes sheet takes the place it was dropped at, its levels
// stay, and the two pipes at it take their new lengths at once. Saved, left
// and opened again, every cell of the four sheets is as it was, and the plan
// at its extents is drawn the same to the pixel.
TEST_F(ScenarioThirdDayWindows, ANodeDraggedOnThePlanMovesItsPipesAndComesBackAsLeft) {
    start();
    openSample();
    chooseMenu({"Draw", "Shift Node"});
    drag(&plan(), planPoint(400080, 200012), planPoint(400086, 200020));
    settle(200);
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 3), "MH03");
    const QString east = cellText(2, 3), north = cellText(3, 3);
    ASSERT_TRUE(ReadsAsANumber(east) && ReadsAsANumber(north)) << east.toStdString() << ", " << north.toStdString();
    const double e = east.toDouble(), n = north.toDouble();
    // Dropped where the pointer let go, to within a pixel or two of the plan.
    EXPECT_NEAR(e, 400086, 1.0);
    EXPECT_NEAR(n, 200020, 1.0);
    EXPECT_EQ(cellText(4, 3), "12.100");
    EXPECT_EQ(cellText(5, 3), "10.300");
    EXPECT_EQ(cellText(6, 3), "1.800");
    // A pipe's length runs along its fall as well: MH03~MH02 falls 0.300
    // from MH02 (400040, 200005) at 10.600 to MH03 at 10.300, and MH04~MH03
    // the same from MH03 to MH04 (400120, 200020) at 10.000. So each is
    // sqrt(dE^2 + dN^2 + 0.3^2) from the place MH03 took, and its gradient
    // 1 in its length over 0.3.
    const double toMh02 = std::sqrt((e - 400040) * (e - 400040) + (n - 200005) * (n - 200005) + 0.09);
    const double toMh04 = std::sqrt((400120 - e) * (400120 - e) + (200020 - n) * (200020 - n) + 0.09);
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 2), "MH03");
    ASSERT_EQ(cellText(5, 2), "MH02");
    ASSERT_EQ(cellText(1, 3), "MH04");
    EXPECT_NEAR(cellText(gColPipeLength, 2).toDouble(), toMh02, 0.0006);
    EXPECT_NEAR(cellText(gColPipeLength, 3).toDouble(), toMh04, 0.0006);
    EXPECT_EQ(cellText(10, 2), QString("1:%1").arg(std::lround(toMh02 / 0.3)));
    EXPECT_EQ(cellText(10, 3), QString("1:%1").arg(std::lround(toMh04 / 0.3)));
    EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();

    const auto shown = allSheets();
    chooseMenu({"Draw", "Zoom Extents"});
    settle(100);
    const QImage drawn = grabPlan();
    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    exitProgram();
    start();
    openSample();
    expectSameSheets(shown, allSheets());
    chooseMenu({"Draw", "Zoom Extents"});
    settle(100);
    const QImage again = grabPlan();
    ASSERT_EQ(again.size(), drawn.size());
    EXPECT_TRUE(again == drawn) << "the plan opened again is drawn otherwise";
}

// Draw > Add Pipe from MH03 (400080, 200012) to SW01 (400092, 199985), OK
// in the Add Pipe dialog with the type it offers: the pipe is the 13th row of
// the Pipes sheet, with its make-up row; saved, left and opened again, every
// cell of the four sheets is as it was shown before the save.
TEST_F(ScenarioThirdDayWindows, APipeAddedOnThePlanComesBackWholeAfterASaveAndAFreshStart) {
    start();
    openSample();
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 13), "");
    chooseMenu({"Draw", "Add Pipe"});
    const QPoint down = planPoint(400080, 200012), up = planPoint(400092, 199985);
    click(&plan(), down);
    moveMouse(&plan(), (down + up) / 2);
    moveMouse(&plan(), up);
    click(&plan(), up);
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") != nullptr; })) << "no Add Pipe dialog";
    QWidget* dialog = windowTitled("Add Pipe");
    auto* ok = dialog->findChild<QPushButton*>("OkButton");
    ASSERT_NE(ok, nullptr);
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") == nullptr; }));
    key(Qt::Key_Escape, Qt::NoModifier, &plan());  // the tool ends
    settle(100);
    chooseSheet(2);
    EXPECT_EQ(cellText(1, 13), "MH03");
    EXPECT_EQ(cellText(5, 13), "SW01");
    // Its plan length: sqrt(12^2 + 27^2) = 29.547 m, a little more along its fall.
    EXPECT_GE(cellText(gColPipeLength, 13).toDouble(), 29.547);
    EXPECT_LT(cellText(gColPipeLength, 13).toDouble(), 29.6);
    chooseSheet(4);
    EXPECT_EQ(cellText(1, 13), "MH03~SW01");
    const auto shown = allSheets();

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    exitProgram();
    start();
    openSample();
    expectSameSheets(shown, allSheets());
}

}  // namespace
}  // namespace fluvanta::scenario
