// The system's printers on Qt's print support: the only file that sees it,
// built as a module of its own and loaded by the printer list when it is
// first asked for them (QtSystemPrinters.h).
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/QtSystemPrinters.h"

namespace fluvanta {
namespace {

class QtSystemPrinterJob final : public SystemPrinterJob {
public:
    explicit QtSystemPrinterJob(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {}
    QPagedPaintDevice& device() override { return printer_; }
    int resolution() const override { return printer_.resolution(); }
    void abort() override { printer_.abort(); }
    QPrinter& printer() { return printer_; }

private:
    QPrinter printer_;
};

}  // namespace
}  // namespace fluvanta

extern "C" __attribute__((visibility("default"))) QList<fluvanta::SystemPrinterFacts> fluvanta_list_system_printers() {
    QList<fluvanta::SystemPrinterFacts> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& pi : QPrinterInfo::availablePrinters()) {
        fluvanta::SystemPrinterFacts facts;
        facts.name = pi.printerName();
        facts.location = pi.location();
        facts.makeAndModel = pi.makeAndModel();
        facts.isDefault = pi.printerName() == defaultName;
        facts.pageSizes = pi.supportedPageSizes();
        facts.defaultPageSize = pi.defaultPageSize();
        facts.colour = pi.supportedColorModes().contains(QPrinter::Color);
        QPrinter probe(pi, QPrinter::HighResolution);
        facts.resolution = probe.resolution();
        facts.pageLayout = probe.pageLayout();
        list.push_back(std::move(facts));
    }
    return list;
}

extern "C" __attribute__((visibility("default"))) fluvanta::SystemPrinterJob* fluvanta_open_system_printer(
    const QString& name, const QString& documentName, int copies, bool colour) {
    const QPrinterInfo pi = QPrinterInfo::printerInfo(name);
    if (pi.isNull()) return nullptr;
    auto* job = new fluvanta::QtSystemPrinterJob(pi);
    QPrinter& printer = job->printer();
    printer.setDocName(documentName);
    printer.setCopyCount(copies);
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    printer.setFullPage(false);
    return job;
}
