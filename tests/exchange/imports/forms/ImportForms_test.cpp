#include "exchange/imports/forms/ImportForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "network/file/NetworkFileTestSupport.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

class ImportTitlesForm : public test::NetworkFileTest {};

TEST_F(ImportTitlesForm, ShowsTheSummaryAndFinishes) {
    ResetComponentTitlesState();
    ScriptedUi ui;
    UiOverride guard{ui};
    forms::Pvx_ImportComponents w(nullptr, grid(), 2);
    EXPECT_FALSE(w.OKButton->isEnabled());
    ASSERT_TRUE(w.logic().readFile(test::fixturePath("../../samples/projects/Sample/Sample.pvx")));
    w.showRead();
    EXPECT_TRUE(w.OKButton->isEnabled());
    EXPECT_TRUE(w.txtSrcSample->toPlainText().startsWith("Down Node to Up Node: Stub;3"));
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(test::screenshotPath(dir_, "import-titles.png")));
    ui.pushAnswer(vbYes);
    w.OKButton->click();
    EXPECT_EQ(gColsPipeCompItems.size(), 5u);
    EXPECT_TRUE(gNetworkModified);
}

}  // namespace
}  // namespace fluvanta
