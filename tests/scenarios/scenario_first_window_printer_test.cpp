// The printers at the program's start: the first window comes up without
// the system's printer libraries, and the first print asks them as the
// start-up used to: Ctrl+P shows the plot dialog with "Fluvanta PDF" chosen
// and the page of the default printer measured.
#include <QComboBox>
#include <QDir>
#include <QLibraryInfo>

#include <link.h>

#include <string>

#include "app/forms/FluvantaMain.h"
#include "common/printing/PlotState.h"
#include "common/printing/PrintingState.h"
#include "plan/forms/PlanPicture.h"
#include "platform/printer/Printer.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

// Whether a print support plugin of Qt's (the system's printer list) is in
// the process.
// Whether a shared object whose path holds `part` is in the process.
bool ObjectLoaded(const char* part) {
    struct Look {
        const char* part;
        bool found;
    } look{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* l = static_cast<Look*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(l->part) != std::string::npos) l->found = true;
            return 0;
        },
        &look);
    return look.found;
}

bool PrinterPluginLoaded() { return ObjectLoaded("/printsupport/"); }

// Whether Qt's print support itself, which the system printers' module
// brings, is in the process.
bool PrintSupportLoaded() { return ObjectLoaded("libQt6PrintSupport.so"); }

bool QtHasPrinterPlugins() {
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/printsupport"));
    return dir.exists() && !dir.entryList(QDir::Files).isEmpty();
}

class ScenarioFirstWindowPrinter : public Scenario {};

TEST_F(ScenarioFirstWindowPrinter, TheFirstWindowComesUpBeforeThePrintersAndTheFirstPrintFindsThem) {
    // Run alone (the suite's own process for this test) no printer plugin
    // is in yet; in a run of every scenario in one process an earlier test
    // may have printed.
    const bool loadedBefore = PrinterPluginLoaded() || PrintSupportLoaded();
    start();
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(gPrinterStartPending) << "the start-up asked the printers before the first window";
    if (!loadedBefore) {
        EXPECT_FALSE(PrinterPluginLoaded());
        EXPECT_FALSE(PrintSupportLoaded()) << "the first window came up with Qt's print support";
    }

    openSample();
    bool shown = false;
    whenDialog([&](QWidget* d) {
        shown = true;
        auto* printers = d->findChild<QComboBox*>("PrinterList");
        ASSERT_NE(printers, nullptr);
        EXPECT_TRUE(printers->currentText().startsWith("Fluvanta PDF")) << printers->currentText().toStdString();
        pressButton(d, "Cancel");
    });
    key(Qt::Key_P, Qt::ControlModifier, main().picMain);
    ASSERT_TRUE(waitFor([&] { return shown; }));
    settle(100);
    EXPECT_FALSE(gPrinterStartPending);
    EXPECT_TRUE(PrintSupportLoaded()) << "the first print did not ask the system's printers";
    if (QtHasPrinterPlugins()) {
        EXPECT_TRUE(PrinterPluginLoaded());
    }
    // The PDF printer's A4 page at 600 dpi: 4960 x 7015 pixels of 2.4 twips.
    EXPECT_TRUE(gPrinterAvailable);
    EXPECT_TRUE(gPrinterSetUp);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 2.4f);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelY, 2.4f);
    EXPECT_FLOAT_EQ(gPageWidth, 4960 * 2.4f);
    EXPECT_FLOAT_EQ(gPageHeight, 7015 * 2.4f);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
}

}  // namespace
}  // namespace fluvanta::scenario
