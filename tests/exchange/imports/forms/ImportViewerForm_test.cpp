#include "exchange/imports/forms/ImportViewerForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(ImportViewerForm, ShowsTheRowsAndTheirPointsAndHandsOver) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "P" + std::to_string(i) + "," + std::to_string(400000 + (i % 8) * 12.5) + "," +
                std::to_string(200000 + (i / 8) * 9.0) + ",12.5,10.9,1.6\r\n";
    const std::string f = dir.file("survey.csv");
    test::writeFileBytes(f, text);
    forms::importViewer w(nullptr);
    w.show();
    QApplication::processEvents();
    w.loadFile(f);
    w.logic().selectRows(9, 16);
    w.drawPreview(false);
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(test::screenshotPath(dir, "import-viewer.png")));
    EXPECT_EQ(w.logic().rowCount(), 40);
    w.logic().pointsGrid().setActiveCell(1, 8, 1);
    w.logic().MNU_Cols_Click(11);  // no Rotation column
    w.importSelectedPanel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.logic().ok());
    std::vector<std::string> eastings;
    std::int32_t n = 0;
    w.logic().GetArrayData("EASTING", eastings, n);
    EXPECT_EQ(n, 8);
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta
