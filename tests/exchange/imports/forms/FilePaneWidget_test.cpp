#include "exchange/imports/forms/FilePaneWidget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <filesystem>

#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

// A folder of a survey: a sub-folder and two files.
struct PaneFolder {
    test::TempDir dir;
    PaneFolder() {
        std::filesystem::create_directories(dir.file("Survey"));
        test::writeFileBytes(dir.file("Survey/points.csv"), "P1,1,2\r\n");
        test::writeFileBytes(dir.file("notes.txt"), std::string(3000, 'n'));
    }
};

// A double click on a folder opens it; a click on a file then picks it.
TEST(FilePaneWidget, AFolderOpensWithADoubleClickAndAFileClickedIsPicked) {
    PaneFolder f;
    FilePaneWidget pane(nullptr);
    pane.resize(480, 320);
    pane.show();
    pane.open(f.dir.path().string());
    QApplication::processEvents();
    QSignalSpy picked(&pane, &FilePaneWidget::filePicked);
    QAbstractItemView* v = pane.shownView();
    ASSERT_EQ(v, static_cast<QAbstractItemView*>(pane.detailsView));
    const QPoint folder = pane.itemRect(QStringLiteral("Survey")).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, folder);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, folder);
    QApplication::processEvents();
    EXPECT_EQ(pane.pane().list().CurrentFolder(), f.dir.file("Survey"));
    EXPECT_TRUE(pane.pane().lastFolder.empty());
    EXPECT_EQ(picked.count(), 0);
    const QPoint file = pane.itemRect(QStringLiteral("points.csv")).center();
    QTest::mouseMove(v->viewport(), file);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, file);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString().toStdString(), f.dir.file("Survey/points.csv"));
}

}  // namespace
}  // namespace fluvanta::forms
