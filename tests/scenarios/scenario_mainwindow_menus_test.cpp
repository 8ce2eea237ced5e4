// The menus as a designer reaches them: with the mouse, with Alt and a
// letter, with the desktop's own keys; the tool in use ticked; the caption
// telling of unsaved changes; Esc dropping a tool and the windows it left.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <memory>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioMenus : public Scenario {
protected:
    // What the desktop shows in the window's title bar.
    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }
    QToolButton* toolButton(int toolbar, const char* key) {
        return main().Toolbar[static_cast<std::size_t>(toolbar)]->findChild<QToolButton*>(key);
    }
    // Opens a menu of the bar with the mouse and tells whether an item is ticked.
    bool tickedInMenu(const QString& menu, const QString& item) {
        chooseMenuOpenOnly(menu);
        QAction* a = menuAction({menu, item});
        const bool ticked = a && a->isCheckable() && a->isChecked();
        key(Qt::Key_Escape);
        return ticked;
    }
    void chooseMenuOpenOnly(const QString& menu) {
        QMenuBar* bar = main().menuBar();
        QAction* top = menuAction({menu});
        ASSERT_NE(top, nullptr);
        click(bar, bar->actionGeometry(top).center());
        ASSERT_TRUE(waitFor([top] { return top->menu()->isVisible(); }));
    }
};

TEST_F(ScenarioMenus, TheToolInUseIsTickedInTheDrawAndSelectMenus) {
    start();
    openSample();
    QToolButton* addNode = toolButton(2, "ptadd");
    ASSERT_NE(addNode, nullptr);
    click(addNode, addNode->rect().center());
    EXPECT_TRUE(tickedInMenu("Draw", "Add Node"));
    EXPECT_FALSE(tickedInMenu("Draw", "Add Pipe"));
    EXPECT_TRUE(addNode->isChecked());  // its button stays pressed
    // Chosen from the menu itself, the tool is ticked there; the one before is not.
    chooseMenu({"Draw", "Delete Pipe"});
    EXPECT_TRUE(tickedInMenu("Draw", "Delete Pipe"));
    EXPECT_FALSE(tickedInMenu("Draw", "Add Node"));
    EXPECT_FALSE(addNode->isChecked());
    chooseMenu({"Select", "by Polygon"});
    EXPECT_TRUE(tickedInMenu("Select", "by Polygon"));
    // A command that is no tool is never ticked.
    chooseMenu({"Draw", "Redraw"});
    EXPECT_FALSE(tickedInMenu("Draw", "Redraw"));
}

TEST_F(ScenarioMenus, AltAndALetterOpenTheMenuOfThatLetter) {
    start();
    openSample();
    const struct {
        Qt::Key key;
        const char* menu;
    } cases[] = {{Qt::Key_H, "Help"}, {Qt::Key_T, "Tools"}, {Qt::Key_S, "Settings"}, {Qt::Key_W, "Show"},
                 {Qt::Key_D, "Draw"}, {Qt::Key_L, "Select"}, {Qt::Key_F, "File"}};
    for (const auto& c : cases) {
        key(c.key, Qt::AltModifier, &main());
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "Alt+" << QKeySequence(c.key).toString().toStdString() << " opened nothing";
        EXPECT_EQ(open, menuAction({c.menu})->menu()) << "Alt+" << QKeySequence(c.key).toString().toStdString()
                                                      << " opened " << open->title().toStdString();
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000);
    }
    // Inside a menu every item has a letter of its own: Draw > Add Node by keys alone.
    key(Qt::Key_D, Qt::AltModifier, &main());
    QMenu* draw = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(draw, nullptr);
    QAction* addNode = menuAction({"Draw", "Add Node"});
    ASSERT_NE(addNode, nullptr);
    const QString text = addNode->text();
    const qsizetype amp = text.indexOf('&');
    ASSERT_GE(amp, 0) << text.toStdString();
    key(QKeySequence(text.mid(amp + 1, 1).toUpper())[0].key(), Qt::NoModifier, draw);
    EXPECT_TRUE(waitFor([this] { return tickedInMenu("Draw", "Add Node"); }, 1000));
}

TEST_F(ScenarioMenus, TheCaptionMarksUnsavedChangesAndCtrlSSavesThem) {
    start();
    openSample();
    EXPECT_FALSE(shownCaption().contains('*')) << shownCaption().toStdString();
    clickCell(4, 2);  // MH02's Cover Level
    type("12.35\n");
    EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();
    expectBox("Successfully Saved", QMessageBox::Ok);
    key(Qt::Key_S, Qt::ControlModifier, &main());
    EXPECT_TRUE(waitFor([this] { return !shownCaption().contains('*'); }, 2000)) << shownCaption().toStdString();
    EXPECT_NE(fileText(samplePvx()).find("\"12.350\""), std::string::npos);
}

// A level typed into a cell and saved with Ctrl+S while the cell is still
// being edited: the file holds the level typed.
TEST_F(ScenarioMenus, CtrlSWhileACellIsEditedSavesTheTypedLevel) {
    start();
    openSample();
    clickCell(4, 2);  // MH02's Cover Level
    type("12.35");
    expectBox("Successfully Saved", QMessageBox::Ok);
    key(Qt::Key_S, Qt::ControlModifier, &main());
    EXPECT_TRUE(waitFor([this] { return fileText(samplePvx()).find("\"12.350\"") != std::string::npos; }, 2000));
    EXPECT_EQ(boxesMatching("Successfully Saved"), 1);
    EXPECT_TRUE(waitFor([this] { return !shownCaption().contains('*'); }, 2000)) << shownCaption().toStdString();
}

// ... and the window closed by its title bar while the cell is still being
// edited asks to save, and Yes saves the level typed.
TEST_F(ScenarioMenus, ClosingWhileACellIsEditedAsksToSaveTheTypedLevel) {
    start();
    openSample();
    clickCell(4, 2);  // MH02's Cover Level
    type("12.35");
    expectBox("Do you want to save the changes?", QMessageBox::Yes);
    expectBox("Successfully Saved", QMessageBox::Ok);
    closeByTitleBar(&main());
    EXPECT_TRUE(waitFor([this] { return !main().isVisible(); }, 3000));
    EXPECT_EQ(boxesMatching("Do you want to save the changes?"), 1);
    EXPECT_NE(fileText(samplePvx()).find("\"12.350\""), std::string::npos);
}

// ... and File > Exit chosen with the mouse while the cell is still being
// edited: asked once; Cancel keeps the window with the typed level in its
// cell, and No at the next Exit leaves the file as it was.
TEST_F(ScenarioMenus, ExitWhileACellIsEditedAsksOnceAndDoesAsAnswered) {
    start();
    openSample();
    const std::string before = fileText(samplePvx());
    clickCell(4, 2);  // MH02's Cover Level
    type("12.35");
    ASSERT_TRUE(worksheets().isEditing());
    expectBox("Do you want to save the changes?", QMessageBox::Cancel);
    chooseMenu({"File", "Exit"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Do you want to save the changes?") == 1; }, 3000));
    settle(200);
    EXPECT_TRUE(main().isVisible()) << "Cancel still left";
    EXPECT_EQ(cellText(4, 2), "12.350");
    EXPECT_EQ(fileText(samplePvx()), before);

    expectBox("Do you want to save the changes?", QMessageBox::No);
    chooseMenu({"File", "Exit"});
    EXPECT_TRUE(waitFor([this] { return !main().isVisible(); }, 3000));
    EXPECT_EQ(boxesMatching("Do you want to save the changes?"), 2);
    EXPECT_EQ(fileText(samplePvx()), before);
}

// An item with nothing to work on is greyed: Delete Row on an empty Nodes
// sheet; with the sample's nodes open it can be chosen.
TEST_F(ScenarioMenus, AnItemWithNothingToWorkOnIsGreyed) {
    start();
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 1), "");
    chooseMenuOpenOnly("Edit");
    QAction* deleteRow = menuAction({"Edit", "Delete Row"});
    ASSERT_NE(deleteRow, nullptr);
    EXPECT_FALSE(deleteRow->isEnabled());
    key(Qt::Key_Escape);
    openSample();
    chooseSheet(1);
    chooseMenuOpenOnly("Edit");
    EXPECT_TRUE(deleteRow->isEnabled());
    key(Qt::Key_Escape);
}

// The Recent menu, built again as each network is opened or saved, names
// each file once.
TEST_F(ScenarioMenus, TheRecentMenuNamesEachFileOnce) {
    start();
    openSample();
    expectBox("save any changes", QMessageBox::No);
    openSample();
    ASSERT_TRUE(waitFor([this] { return boxesMatching("save any changes") == 1; }));
    settle(100);
    QAction* recent = menuAction({"File", "Recent"});
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(recent->menu(), nullptr);
    int sample = 0;
    for (QAction* a : recent->menu()->actions())
        if (a->isVisible() && a->text().contains("Sample.pvx", Qt::CaseInsensitive)) ++sample;
    EXPECT_EQ(sample, 1);
}

// A tool bar too short for its buttons shows its extension arrow, drawn
// with the style's own picture (the program makes that picture only when
// an arrow is first drawn). The window places its bars at their full
// length; the bar is cut here by hand.
TEST_F(ScenarioMenus, AToolBarCutShortShowsItsArrowWithTheStylesPicture) {
    start();
    openSample();
    QToolBar* bar = main().Toolbar[2];
    ASSERT_NE(bar, nullptr);
    bar->resize(bar->sizeHint().width() / 3, bar->height());
    QToolButton* arrow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QToolButton* b : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
            if (b->isVisible()) arrow = b;
        return arrow != nullptr;
    })) << "the cut bar shows no arrow";
    const QStyle* shown = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(shown)) shown = proxy->baseStyle();
    const std::unique_ptr<QStyle> fresh(QStyleFactory::create(shown->name()));
    ASSERT_NE(fresh, nullptr);
    QStyleOption option;
    option.initFrom(arrow);
    const QIcon expected = fresh->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, arrow);
    ASSERT_FALSE(arrow->icon().isNull());
    for (int size : {16, 32})
        EXPECT_EQ(arrow->icon().pixmap(QSize(size, size)).toImage(), expected.pixmap(QSize(size, size)).toImage())
            << size;
    EXPECT_EQ(arrow->icon().actualSize(QSize(64, 64)), expected.actualSize(QSize(64, 64)));
    // Greyed as the style greys it when the bar is disabled.
    EXPECT_EQ(arrow->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
              expected.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
}

}  // namespace
}  // namespace fluvanta::scenario
