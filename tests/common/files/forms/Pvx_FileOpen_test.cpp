#include "common/files/forms/Pvx_FileOpen.h"

#include <QTableWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <FreeImage.h>

#include <filesystem>

#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/FileExistsDialog.h"
#include "common/files/HistoryPanel.h"
#include "common/files/PathHelpers.h"
#include "common/files/PlacesCommands.h"
#include "common/files/forms/FileDialogForms.h"
#include "common/files/forms/FileExistsDlg.h"
#include "common/files/forms/FileListView.h"
#include "common/files/forms/PlacesBar.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/RegistryProfile.h"
#include "common/printing/ListPrinting.h"
#include "platform/qt/QtText.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

void pressKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A GIF picture of one colour with an inner rectangle of another (a thumbnail
// as the survey programs make them).
void writeGif(const std::string& path, int w, int h, QColor fill, QColor inner = {}) {
    FIBITMAP* rgb = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE* line = FreeImage_GetScanLine(rgb, y);
        for (int x = 0; x < w; ++x) {
            const bool in = inner.isValid() && x > w / 8 && x < w / 2 && y > h / 5 && y < h * 3 / 5;
            const QColor c = in ? inner : fill;
            line[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(c.red());
            line[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(c.green());
            line[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(c.blue());
        }
    }
    FIBITMAP* indexed = FreeImage_ColorQuantize(rgb, FIQ_WUQUANT);
    ASSERT_TRUE(indexed);
    EXPECT_TRUE(FreeImage_Save(FIF_GIF, indexed, path.c_str(), 0));
    FreeImage_Unload(indexed);
    FreeImage_Unload(rgb);
}

// Types the text key by key, as the user would.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) pressKey(w, c.toUpper().unicode(), QString(c));
}

void clickWidget(QWidget* viewport, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// A project: Proj/{Coord/, Reports/, net1.pvx, Old.PVX, notes.txt, Coord/ground.gpf}.
struct FormTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    std::string proj;

    void SetUp() override {
        ResetProjectSettings();
        ResetDialogResults();
        gRecentDocsFolder = dir.file("Recent");
        fs::create_directories(dir.path() / "Proj" / "Coord");
        fs::create_directories(dir.path() / "Proj" / "Reports");
        for (const char* f : {"Proj/net1.pvx", "Proj/Old.PVX", "Proj/notes.txt", "Proj/Coord/ground.gpf"})
            test::writeFileBytes(dir.file(f), "x");
        proj = dir.file("Proj");
        gProjectFolder = proj;
    }
    void TearDown() override {
        ResetFileDialogHooks();
        ResetHistoryPanelHooks();
        ResetProjectSettings();
        ResetDialogResults();
        gRecentDocsFolder.clear();
    }
    static std::vector<std::string> listed(Pvx_FileOpen& form) {
        std::vector<std::string> names;
        for (const auto& item : form.FileView1->items()) names.push_back(item.name);
        return names;
    }
    std::string stored(const std::string& key) {
        return Ini2Registry{}.ReadFromRegistry(kFileDialogSection, key, kFileDialogProfile, "Not Found");
    }
};

TEST_F(FormTest, OpenModeAcceptsAFileTypedByName) {
    FileDialogModel model;
    model.setSaveMode(false);
    model.FileTypes("Network Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Open File");
    EXPECT_EQ(form.btnOpen->text(), "Open");
    EXPECT_FALSE(form.btnOpen->isEnabled());
    EXPECT_EQ(form.StatusBar1->currentMessage(), toQString("Path: " + proj));

    typeText(form.txtFileName, "NET1.pvx");
    EXPECT_TRUE(form.btnOpen->isEnabled());
    pressKey(form.txtFileName, Qt::Key_Return);
    EXPECT_TRUE(model.OK_Pressed());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The listed file's own name is left in the box; the path is rebuilt.
    EXPECT_EQ(model.txtFileName(), "net1.pvx");
    EXPECT_EQ(model.fileName(), proj + "/net1.pvx");
    EXPECT_EQ(stored("LastDirUsed"), proj + "/");
}

TEST_F(FormTest, EnterWhileSuggestionsAreOpenPressesOk) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    form.activateWindow();
    form.txtFileName->setFocus();
    typeText(form.txtFileName, "no");
    QWidget* popup = form.txtFileName->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    pressKey(popup, Qt::Key_Down);  // highlight "notes.txt"
    pressKey(popup, Qt::Key_Return);
    EXPECT_TRUE(model.OK_Pressed());
    EXPECT_EQ(model.fileName(), proj + "/notes.txt");
}

TEST_F(FormTest, OpenModeTypedFolderMovesTheListAndUnknownNameStaysOpen) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    typeText(form.txtFileName, "Reports");
    form.btnOpen->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(model.filePath(), proj + "/Reports");
    EXPECT_EQ(form.txtFileName->text(), "");
    EXPECT_TRUE(form.toolbarButton("Back")->isEnabled());

    typeText(form.txtFileName, "missing.pvx");
    form.btnOpen->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(model.OK_Pressed());

    form.toolbarClick("Back");
    EXPECT_EQ(model.filePath(), proj);
    EXPECT_FALSE(form.toolbarButton("Back")->isEnabled());
}

TEST_F(FormTest, SaveModeAddsTheTypesExtension) {
    FileDialogModel model;
    model.setSaveMode(true);
    model.FileTypes("Fluvanta Files (*.pvx)|*.pvx");
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Save File");
    EXPECT_EQ(form.btnOpen->text(), "Save");
    typeText(form.txtFileName, "report");
    pressKey(form.txtFileName, Qt::Key_Return);
    ASSERT_TRUE(model.OK_Pressed());
    EXPECT_EQ(model.fileName(), proj + "/report.pvx");
}

TEST_F(FormTest, TheTypesMaskFiltersTheList) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    EXPECT_EQ(listed(form), (std::vector<std::string>{"Coord", "Reports", "net1.pvx", "notes.txt", "Old.PVX"}));

    model.FileTypes("Network Files (*.pvx)|*.pvx|Text (*.txt)|*.txt");
    form.showModelState();
    EXPECT_EQ(form.cboFileTypes->count(), 2);
    EXPECT_EQ(listed(form), (std::vector<std::string>{"Coord", "Reports", "net1.pvx", "Old.PVX"}));
    // The user's choice of type.
    form.cboFileTypes->setCurrentIndex(1);
    emit form.cboFileTypes->activated(1);
    EXPECT_EQ(model.list().FileMask(), "*.TXT");
    EXPECT_EQ(listed(form), (std::vector<std::string>{"Coord", "Reports", "notes.txt"}));
    // The preview button goes with types set from a filter.
    EXPECT_FALSE(form.toolbarButton("showimage")->isVisible());
}

TEST_F(FormTest, PlacesBarMovesTheList) {
    FileDialogModel model;
    model.setFilePath(proj + "/Reports/");
    Pvx_FileOpen form(model);
    form.show();
    PlacesBar* bar = form.VerticalMenu1;
    ASSERT_EQ(bar->MenuGroupCount(), 4);
    EXPECT_EQ(bar->MenuGroup(), kPlacesKyr);  // nothing stored: "Kyr"
    EXPECT_EQ(bar->MenuGroupCaption(2), "Kyr");
    EXPECT_EQ(bar->MenuItemCount(kPlacesWindows), 6);
    EXPECT_EQ(bar->MenuGroupCaption(1), "Places");
    EXPECT_EQ(bar->MenuItemCaption(kPlacesWindows, 1), "Home");
    EXPECT_EQ(bar->MenuItemCaption(kPlacesKyr, 2), "Coordinate Directory");

    // A click on "Coordinate Directory".
    QListWidget* kyr = bar->groupList(kPlacesKyr);
    const QRect r = kyr->visualItemRect(kyr->item(1));
    clickWidget(kyr->viewport(), r.center());
    EXPECT_EQ(model.filePath(), proj + "/Coord");
    EXPECT_EQ(listed(form), (std::vector<std::string>{"ground.gpf"}));
    EXPECT_EQ(form.StatusBar1->currentMessage(), toQString("Path: " + proj + "/Coord"));
    EXPECT_TRUE(form.toolbarButton("Back")->isEnabled());
    form.toolbarClick("Back");
    EXPECT_EQ(model.filePath(), proj + "/Reports");

    // "Project Directory" and "Initial Directory".
    emit bar->MenuItemClick(kPlacesKyr, 1);
    EXPECT_EQ(model.filePath(), proj);
    emit bar->MenuItemClick(kPlacesWindows, 6);
    EXPECT_EQ(model.filePath(), proj + "/Reports");
}

TEST_F(FormTest, CustomFoldersFromTheListsContextMenu) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    std::vector<std::string> offered;
    auto saved = Pvx_FileOpen::popupChooser();
    Pvx_FileOpen::popupChooser() = [&](QWidget*, const std::vector<std::string>& entries, QPoint) {
        offered = entries;
        return 1;
    };
    // The context menu on the folder "Reports" adds it to the custom group.
    emit form.FileView1->contextMenuAt(1, QPoint());
    Pvx_FileOpen::popupChooser() = saved;
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], "Add Selected Folder to Custom Folders");
    EXPECT_EQ(model.customFolders()[1], proj + "/Reports");
    EXPECT_EQ(form.VerticalMenu1->MenuItemCount(kPlacesCustom), 1);
    EXPECT_EQ(form.VerticalMenu1->MenuItemCaption(kPlacesCustom, 1), "Proj/Reports");
    EXPECT_EQ(form.customizeEntry(1)->text(), toQString(proj + "/Reports"));
    emit form.VerticalMenu1->MenuItemClick(kPlacesCustom, 1);
    EXPECT_EQ(model.filePath(), proj + "/Reports");

    // On the first entry, the folder "Coord", the menu offers that folder; on
    // the empty space below the entries, the folder shown.
    model.setFilePath(proj + "/");
    form.showModelState();
    Pvx_FileOpen::popupChooser() = [&](QWidget*, const std::vector<std::string>& entries, QPoint) {
        offered = entries;
        return 1;
    };
    emit form.FileView1->contextMenuAt(0, QPoint());
    EXPECT_EQ(offered[0], "Add Selected Folder to Custom Folders");
    EXPECT_EQ(model.customFolders()[1], proj + "/Coord");
    emit form.FileView1->contextMenuAt(-1, QPoint());
    Pvx_FileOpen::popupChooser() = saved;
    EXPECT_EQ(offered[0], "Add Current Folder to Custom Folders");
    EXPECT_EQ(model.customFolders()[1], proj);
    EXPECT_EQ(model.customFolders()[2], proj + "/Coord");

    // "Refresh" forgets the thumbnail searches made, so a picture made since
    // is found: the same tree is searched again.
    fs::create_directories(dir.path() / "Proj" / "Thumbnails");
    model.thumbnails().Find(proj, "ground.gpf", "*.GPF");
    const int searched = model.thumbnails().searches();
    model.thumbnails().Find(proj, "ground.gpf", "*.GPF");
    EXPECT_EQ(model.thumbnails().searches(), searched);
    Pvx_FileOpen::popupChooser() = [&](QWidget*, const std::vector<std::string>&, QPoint) { return 3; };
    emit form.FileView1->contextMenuAt(-1, QPoint());
    Pvx_FileOpen::popupChooser() = saved;
    model.thumbnails().Find(proj, "ground.gpf", "*.GPF");
    EXPECT_EQ(model.thumbnails().searches(), searched + 1);
}

TEST_F(FormTest, ListSelectionDoubleClickAndKeys) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    // Selecting a file puts its name in the box; a folder leaves it.
    form.FileView1->selectRow(2);
    EXPECT_EQ(form.txtFileName->text(), "net1.pvx");
    form.FileView1->selectRow(1);
    EXPECT_EQ(form.txtFileName->text(), "net1.pvx");
    // A letter goes to the first entry with that initial.
    pressKey(form.FileView1->currentView(), Qt::Key_O, "o");
    EXPECT_EQ(form.FileView1->selectedRow(), 4);
    EXPECT_EQ(form.txtFileName->text(), "Old.PVX");
    // A double click on a folder enters it without touching Back.
    emit form.FileView1->itemDoubleClicked(0);
    EXPECT_EQ(model.filePath(), proj + "/Coord");
    EXPECT_FALSE(form.toolbarButton("Back")->isEnabled());
    // A double click on a file accepts it.
    emit form.FileView1->itemDoubleClicked(0);
    EXPECT_TRUE(model.OK_Pressed());
    EXPECT_EQ(model.fileName(), proj + "/Coord/ground.gpf");
    EXPECT_FALSE(form.isVisible());
}

// Keys typed in the list: a letter or digit goes to the first entry with
// that initial, other characters do nothing, Return presses OK only with a
// name in the box, Escape cancels.
TEST_F(FormTest, KeysTypedInTheList) {
    test::writeFileBytes(dir.file("Proj/9 fall.txt"), "x");
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    QWidget* view = form.FileView1->currentView();
    // Coord, Reports, 9 fall.txt, net1.pvx, notes.txt, Old.PVX
    struct Case {
        int key;
        const char* text;
        int selectedAfter;
    };
    const Case cases[] = {
        {Qt::Key_9, "9", 2}, {Qt::Key_N, "n", 3}, {Qt::Key_Period, ".", 3},
        {Qt::Key_Minus, "-", 3}, {Qt::Key_R, "R", 1}, {Qt::Key_O, "o", 5},
    };
    for (const Case& c : cases) {
        pressKey(view, c.key, c.text);
        EXPECT_EQ(form.FileView1->selectedRow(), c.selectedAfter) << c.text;
    }
    // Return with an empty name box on a file does nothing.
    form.FileView1->selectRow(2);
    form.txtFileName->clear();
    pressKey(view, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(model.OK_Pressed());
    EXPECT_EQ(model.filePath(), proj);
    // With a name it presses OK.
    form.FileView1->selectRow(3);
    EXPECT_EQ(form.txtFileName->text(), "net1.pvx");
    pressKey(view, Qt::Key_Return);
    EXPECT_TRUE(model.OK_Pressed());
    EXPECT_FALSE(form.isVisible());
    // Escape cancels.
    form.show();
    pressKey(form.FileView1->currentView(), Qt::Key_Escape);
    EXPECT_FALSE(model.OK_Pressed());
    EXPECT_FALSE(form.isVisible());

    // The first and last letters and digits go to their entries too; an
    // underscore, though an entry begins with one, does nothing.
    for (const char* f : {"0 Datum.pvx", "9 Outfall.pvx", "Abbey Road.pvx", "Bridge St.pvx", "Zone 4.pvx", "_draft.pvx"})
        test::writeFileBytes(dir.file(std::string("Proj/Reports/") + f), "x");
    FileDialogModel reports;
    reports.setFilePath(proj + "/Reports");
    Pvx_FileOpen second(reports);
    second.show();
    auto rowOf = [&](const std::string& name) {
        const auto& items = second.FileView1->items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const int bridge = rowOf("Bridge St.pvx");
    const struct {
        int key;
        const char* text;
        const char* name;  // selected after the key
    } initials[] = {{Qt::Key_A, "a", "Abbey Road.pvx"}, {Qt::Key_Z, "z", "Zone 4.pvx"},
                    {Qt::Key_0, "0", "0 Datum.pvx"},    {Qt::Key_9, "9", "9 Outfall.pvx"},
                    {Qt::Key_Underscore, "_", "Bridge St.pvx"}};
    for (const auto& c : initials) {
        second.FileView1->selectRow(bridge);
        pressKey(second.FileView1->currentView(), c.key, c.text);
        EXPECT_EQ(second.FileView1->selectedRow(), rowOf(c.name)) << c.text;
    }
}

// Names on the disc are UTF-8; the list and the name box show them as they
// are, and a name typed that the program's text cannot hold is kept for the
// disc.
TEST_F(FormTest, NonAsciiNamesAreShownAndChosenAsOnTheDisc) {
    test::writeFileBytes(proj + "/caf\xC3\xA9 5\xC2\xB0.pvx", "x");
    test::writeFileBytes(proj + "/\xCE\xA9mega.pvx", "x");
    {
        FileDialogModel model;
        model.FileTypes("Fluvanta Files (*.pvx)|*.pvx");
        model.setFilePath(proj + "/");
        Pvx_FileOpen form(model);
        form.show();
        std::vector<QString> shown;
        for (int r = 0; r < static_cast<int>(form.FileView1->items().size()); ++r)
            shown.push_back(DiscTextToQString(form.FileView1->items()[r].name));
        EXPECT_EQ(shown, (std::vector<QString>{"Coord", "Reports", QString::fromUtf8("café 5°.pvx"), "net1.pvx",
                                               "Old.PVX", QString::fromUtf8("Ωmega.pvx")}));
        form.FileView1->selectRow(2);
        EXPECT_EQ(form.txtFileName->text(), QString::fromUtf8("café 5°.pvx"));
        form.btnOpen->click();
        ASSERT_TRUE(model.OK_Pressed());
        EXPECT_EQ(model.fileName(), proj + "/caf\xC3\xA9 5\xC2\xB0.pvx");
    }
    for (const char* typed : {"Ωmega", "Ωmega2"}) {
        FileDialogModel model;
        model.setSaveMode(true);
        model.FileTypes("Fluvanta Files (*.pvx)|*.pvx");
        model.setFilePath(proj + "/");
        Pvx_FileOpen form(model);
        form.show();
        typeText(form.txtFileName, QString::fromUtf8(typed));
        form.btnOpen->click();
        ASSERT_TRUE(model.OK_Pressed()) << typed;
        EXPECT_EQ(model.fileName(), proj + "/" + typed + ".pvx");
    }
}

// The history panel: printing an empty history says so; archiving asks the
// history module, which answers false while it is not installed.
TEST_F(FormTest, HistoryPanelButtons) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    auto button = [&](const char* key) {
        for (QAction* a : form.HistoryToolbar->actions())
            if (a->objectName() == key) return a;
        return static_cast<QAction*>(nullptr);
    };
    for (const char* key : {"print", "settings", "refresh", "archive", "undoarchive", "options", "dispopt", "search",
                            "notes"})
        EXPECT_TRUE(button(key)) << key;
    EXPECT_EQ(button("archive")->toolTip(), "Archive History");
    ui.pushAnswer(vbOK);
    button("print")->trigger();
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNothingToPrint);

    std::vector<std::string> archived;
    gHistoryArchiver = [&](const std::string& path) {
        archived.push_back(path);
        return false;
    };
    button("notes")->trigger();  // an empty name box: nothing
    typeText(form.txtFileName, "net1.pvx");
    button("notes")->trigger();
    button("archive")->trigger();
    EXPECT_EQ(archived, (std::vector<std::string>{proj + "/net1.pvx", ""}));
    EXPECT_EQ(ui.boxes().size(), 1u);

    // Printer Settings opens the printer set-up over the dialog; here none is
    // installed, and the user is told so.
    ui.pushAnswer(vbOK);
    button("settings")->trigger();
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, "Printer set-up is not available in this version.");
}

// A thumbnail that is no picture: the error goes to the handler as "Drawing
// Raster Image" and the preview stays clear.
TEST_F(FormTest, AnUnreadableThumbnailIsReportedAndNothingDrawn) {
    fs::create_directories(dir.path() / "Proj" / "Thumbnails");
    test::writeFileBytes(proj + "/Thumbnails/ground.gpf.gif", "not a picture");
    FileDialogModel model;
    model.setTypeList({"Coordinate Files (*.gpf)"}, 0);
    model.setShowImagePressed(true);
    Pvx_FileOpen form(model);
    form.show();
    ui.pushAnswer(vbCancel);
    form.FileView1->selectRow(0);
    EXPECT_FALSE(form.Picture1->hasPicture());
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error in Drawing Raster Image");
}

TEST_F(FormTest, EscapeCancelsAndTheCloseBoxStoresNothing) {
    {
        FileDialogModel model;
        model.setFilePath(proj + "/");
        Pvx_FileOpen form(model);
        form.show();
        form.close();  // the close box
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(stored("LastDirUsed"), "Not Found");
    }
    FileDialogModel model;
    model.setFilePath(proj + "/Reports/");
    Pvx_FileOpen form(model);
    form.show();
    pressKey(form.txtFileName, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(model.OK_Pressed());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored("LastDirUsed"), proj + "/Reports/");
    EXPECT_EQ(stored("Last Tab"), "2");
}

// A name typed for saving, then Tab to Cancel and Enter (or Return): the
// dialog is cancelled and gives no file to write.
TEST_F(FormTest, EnterOnTheFocusedCancelButtonCancels) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        FileDialogModel model;
        model.setSaveMode(true);
        model.FileTypes("Network Files (*.pvx)|*.pvx");
        model.setFilePath(proj + "/");
        Pvx_FileOpen form(model);
        form.show();
        form.txtFileName->setFocus();
        typeText(form.txtFileName, "Issue 3");
        ASSERT_TRUE(form.btnOpen->isEnabled());
        form.CancelButton->setFocus();
        pressKey(form.CancelButton, key);
        EXPECT_FALSE(form.isVisible()) << key;
        EXPECT_EQ(form.result(), QDialog::Rejected) << key;
        EXPECT_FALSE(model.OK_Pressed()) << key;
        EXPECT_FALSE(fs::exists(proj + "/Issue 3.pvx")) << key;
    }
}

// Entering the notes box selects the note it holds, so what is typed
// replaces it.
TEST_F(FormTest, EnteringTheNotesBoxSelectsItsText) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Description->setText("Levels checked");
    form.txtFileName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Description->selectedText(), "");
    // A click into the box (the box itself selects only when Tab enters it).
    QTest::mouseClick(form.Description, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_EQ(form.Description->selectedText(), "Levels checked");
    QTest::keyClicks(form.Description, "Invert levels raised");
    EXPECT_EQ(form.Description->text(), "Invert levels raised");
    EXPECT_EQ(model.notes(), "Invert levels raised");
}

// The toolbar as the user clicks it: each view button sets its view; the
// preview button shows and hides the preview; a new folder appears in the
// list at once.
TEST_F(FormTest, ToolbarButtonsChangeTheListAndThePreview) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.show();
    const struct {
        const char* key;
        int mode;
    } views[] = {{"View Large Icons", kViewLargeIcons}, {"View Small Icons", kViewSmallIcons},
                 {"View List", kViewList},               {"Thumbnails", kViewThumbnails},
                 {"View Details", kViewDetails}};
    for (const auto& v : views) {
        form.toolbarButton(v.key)->trigger();
        EXPECT_EQ(form.FileView1->viewMode(), v.mode) << v.key;
        EXPECT_TRUE(form.toolbarButton(v.key)->isChecked()) << v.key;
    }
    ASSERT_TRUE(form.toolbarButton("showimage")->isVisible());
    form.toolbarButton("showimage")->trigger();
    EXPECT_TRUE(form.Picture1->isVisible());
    EXPECT_EQ(form.Picture1->height(), form.FileView1->height());
    form.toolbarButton("showimage")->trigger();
    EXPECT_FALSE(form.Picture1->isVisible());

    ui.pushText("2026 Issue");
    form.toolbarButton("NewDir")->trigger();
    EXPECT_TRUE(fs::is_directory(proj + "/2026 Issue"));
    bool listed = false;
    for (const auto& item : form.FileView1->items()) listed = listed || item.name == "2026 Issue";
    EXPECT_TRUE(listed);

    // The Customize button itself sets the first custom folder.
    ui.pushText(proj + "/Coord");
    form.toolbarButton("Customize")->trigger();
    EXPECT_EQ(model.customFolders()[1], proj + "/Coord");
    EXPECT_EQ(model.customFolders()[2], "");
    EXPECT_EQ(form.VerticalMenu1->MenuItemCount(kPlacesCustom), 1);
    EXPECT_EQ(form.VerticalMenu1->MenuItemCaption(kPlacesCustom, 1), "Proj/Coord");
}

TEST_F(FormTest, StoredStateIsShownAgain) {
    {
        FileDialogModel model;
        model.setFilePath(proj + "/");
        Pvx_FileOpen form(model);
        form.resize(900, 600);
        form.show();
        form.VerticalMenu1->setMenuGroup(kPlacesCustom);
        typeText(form.txtFileName, "net1.pvx");
        form.btnOpen->click();
        ASSERT_TRUE(model.OK_Pressed());
    }
    FileDialogModel model;
    Pvx_FileOpen form(model);
    EXPECT_EQ(form.VerticalMenu1->MenuGroup(), kPlacesCustom);
    EXPECT_EQ(form.size(), QSize(900, 600));
    // The last folder gives "Last Directory"; the visited one a recent entry.
    EXPECT_EQ(form.VerticalMenu1->MenuItemCount(kPlacesWindows), 7);
    EXPECT_EQ(form.VerticalMenu1->MenuItemCount(kPlacesRecent), 1);
    emit form.VerticalMenu1->MenuItemClick(kPlacesWindows, 7);
    EXPECT_EQ(model.filePath(), proj);
}

TEST_F(FormTest, LayoutFollowsTheWindowAndThePreview) {
    FileDialogModel model;
    model.setFilePath(proj + "/");
    Pvx_FileOpen form(model);
    form.resize(900, 600);
    form.show();
    EXPECT_FALSE(form.Picture1->isVisible());
    const int listWidth = form.FileView1->width();
    // Right of the places bar, boxes ending left of the buttons.
    EXPECT_EQ(form.HistoryFramePic->x(), form.VerticalMenu1->width() + 0);
    EXPECT_LT(form.txtFileName->geometry().right(), form.btnOpen->x());
    EXPECT_EQ(form.StatusBar1->geometry().bottom(), form.height() - 1);
    // The places bar, hidden while the regions move, is shown again, as tall
    // as the window less the status bar.
    EXPECT_TRUE(form.VerticalMenu1->isVisible());
    EXPECT_EQ(form.VerticalMenu1->height(), form.height() - form.StatusBar1->height() - 4);
    form.resize(700, 500);
    EXPECT_TRUE(form.VerticalMenu1->isVisible());
    EXPECT_EQ(form.VerticalMenu1->height(), 500 - form.StatusBar1->height() - 4);
    form.resize(900, 600);

    form.toolbarButton("showimage")->setChecked(true);
    form.toolbarClick("showimage");
    EXPECT_TRUE(form.Picture1->isVisible());
    EXPECT_EQ(form.Picture1->width(), form.FileView1->height());
    EXPECT_LT(form.FileView1->width(), listWidth);
    form.toolbarButton("showimage")->setChecked(false);
    form.toolbarClick("showimage");
    EXPECT_EQ(form.FileView1->width(), listWidth);
}

TEST_F(FormTest, PreviewDrawsTheThumbnailOfACoordinateFile) {
    fs::create_directories(dir.path() / "Proj" / "Thumbnails");
    writeGif(proj + "/Thumbnails/ground.gpf.gif", 40, 20, Qt::red);

    FileDialogModel model;
    model.setTypeList({"Coordinate Files (*.gpf)", "All Files (*.*)"}, 0);
    model.setShowImagePressed(true);
    Pvx_FileOpen form(model);
    form.show();
    ASSERT_TRUE(form.Picture1->isVisible());
    EXPECT_EQ(model.filePath(), proj + "/Coord");
    form.FileView1->selectRow(0);
    ASSERT_TRUE(form.Picture1->hasPicture());
    // A wide picture fills the box's width, centred top to bottom.
    const QImage& shown = form.Picture1->picture();
    const int mid = shown.width() / 2;
    EXPECT_EQ(QColor(shown.pixel(mid, shown.height() / 2)), QColor(Qt::red));
    EXPECT_NE(QColor(shown.pixel(mid, 1)), QColor(Qt::red));
}

TEST_F(FormTest, FileExistsFormRecordsTheAnswer) {
    {
        FileExistsDialog question;
        question.fileName = proj + "/net1.pvx";
        question.optVisible[FileExistsDialog::kAppend] = false;
        FileExistsDlg form(question);
        form.show();
        EXPECT_EQ(form.windowTitle(), "File Exists");
        EXPECT_EQ(form.fileName->text(), toQString(proj + "/net1.pvx"));
        EXPECT_FALSE(form.Opt[0]->isVisible());
        EXPECT_TRUE(form.Opt[2]->isChecked());
        // Enter confirms the default answer: a new name.
        pressKey(form.OKButton, Qt::Key_Return);
        EXPECT_TRUE(gDialogOK);
        EXPECT_FALSE(question.Overwrite());
        EXPECT_FALSE(question.Append());
        EXPECT_EQ(question.selected, FileExistsDialog::kNewName);
    }
    FileExistsDialog question;
    FileExistsDlg form(question);
    form.show();
    form.Opt[1]->setChecked(true);
    form.OKButton->click();
    EXPECT_TRUE(question.Overwrite());
    FileExistsDialog again;
    FileExistsDlg second(again);
    second.show();
    second.Opt[1]->setChecked(true);
    pressKey(second.OKButton, Qt::Key_Escape);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(again.Overwrite());

    // Enter on the answer just chosen confirms it (OK is the default button).
    FileExistsDialog chosen;
    FileExistsDlg third(chosen);
    third.show();
    QTest::mouseClick(third.Opt[1], Qt::LeftButton);
    ASSERT_TRUE(third.Opt[1]->isChecked());
    pressKey(third.Opt[1], Qt::Key_Return);
    EXPECT_TRUE(gDialogOK);
    EXPECT_TRUE(chosen.Overwrite());

    // Enter on the Cancel button, reached with Tab after choosing to
    // overwrite, cancels: the old data is not destroyed.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        gDialogOK = true;
        FileExistsDialog tabbed;
        FileExistsDlg fourth(tabbed);
        fourth.show();
        QTest::mouseClick(fourth.Opt[1], Qt::LeftButton);
        fourth.CancelButton->setFocus();
        pressKey(fourth.CancelButton, key);
        EXPECT_FALSE(gDialogOK) << key;
        EXPECT_FALSE(tabbed.Overwrite()) << key;
        EXPECT_FALSE(fourth.isVisible()) << key;
    }
}

// The wrappers show the real forms once they are installed.
TEST_F(FormTest, WrappersUseTheInstalledForms) {
    InstallFileDialogForms(nullptr);
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<Pvx_FileOpen*>(QApplication::activeModalWidget());
        if (!form) return;
        typeText(form->txtFileName, "net1.pvx");
        form->btnOpen->click();
    });
    EXPECT_EQ(OpenFile("Network Files (*.pvx)|*.pvx", proj + "/", "Open Network", ""), proj + "/net1.pvx");

    // Saving over an existing file asks; Overwrite returns the name.
    int step = 0;
    std::function<void()> answer = [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<Pvx_FileOpen*>(w)) {
            typeText(form->txtFileName, "Old");
            form->btnOpen->click();
            ++step;
        } else if (auto* question = qobject_cast<FileExistsDlg*>(w)) {
            question->Opt[1]->setChecked(true);
            question->OKButton->click();
            ++step;
            return;
        }
        if (step < 2) QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    EXPECT_EQ(SaveFileAs("", "", "Fluvanta Files (*.pvx)|*.pvx", false, -1, proj + "/", "Save Network"),
              proj + "/Old.PVX");
    EXPECT_EQ(step, 2);
}

TEST_F(FormTest, Screenshot) {
    test::writeFileBytes(dir.file("Proj/Coord/site.gpf"), "x");
    fs::create_directories(dir.path() / "Proj" / "Thumbnails");
    writeGif(proj + "/Thumbnails/site.gpf.gif", 160, 100, QColor(40, 120, 60), QColor(200, 200, 40));
    FileDialogModel model;
    model.setTypeList({"Fluvanta Files (*.pvx)", "Coordinate Files (*.gpf)", "All Files (*.*)"}, 1);
    model.setCustomFolder(1, proj + "/Reports");
    model.setShowImagePressed(true);
    Pvx_FileOpen form(model);
    form.resize(900, 560);
    form.show();
    form.FileView1->selectRow(1);
    QApplication::processEvents();
    const QPixmap shot = form.grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(toQString(test::screenshotPath(dir, "filedialog.png"))));
    form.toolbarClick("Thumbnails");
    emit form.VerticalMenu1->MenuItemClick(kPlacesKyr, 1);
    form.VerticalMenu1->setMenuGroup(kPlacesCustom);
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(toQString(test::screenshotPath(dir, "filedialog-thumbs.png"))));

    // Save mode, as a caller shows it, with visited folders and a note.
    Ini2Registry reg;
    reg.Write2Registriy(kFileDialogSection, "FolderVisited 1", proj + "/Reports", kFileDialogProfile);
    reg.Write2Registriy(kFileDialogSection, "FolderVisited 2", proj + "/Coord", kFileDialogProfile);
    reg.Write2Registriy(kFileDialogSection, "Last Tab", "3", kFileDialogProfile);
    FileDialogModel saving;
    saving.setSaveMode(true);
    saving.setCaption("Save Network As");
    saving.FileTypes("Fluvanta Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    saving.setFilePath(proj + "/");
    saving.setTxtFileName("Kingsway phase 2");
    Pvx_FileOpen save(saving);
    save.resize(900, 560);
    save.show();
    save.Description->setText("Levels checked against the survey of March");
    QApplication::processEvents();
    EXPECT_EQ(save.windowTitle(), "Save Network As");
    EXPECT_EQ(save.btnOpen->text(), "Save");
    EXPECT_EQ(save.VerticalMenu1->MenuGroup(), kPlacesRecent);
    const QString projName = toQString(FileNameFromPath(proj));
    EXPECT_EQ(save.VerticalMenu1->MenuItemCaption(kPlacesRecent, 1), projName + "/Reports");
    EXPECT_EQ(save.VerticalMenu1->MenuItemCaption(kPlacesRecent, 2), projName + "/Coord");
    EXPECT_TRUE(save.grab().save(toQString(test::screenshotPath(dir, "filedialog-save.png"))));

    FileExistsDialog question;
    question.fileName = "/home/user/Projects/Kingsway Industrial Estate/Drainage/Networks/Kingsway_foul_water_phase2.pvx";
    FileExistsDlg exists(question);
    exists.show();
    QApplication::processEvents();
    EXPECT_TRUE(exists.grab().save(toQString(test::screenshotPath(dir, "fileexists.png"))));
}

}  // namespace
}  // namespace fluvanta
