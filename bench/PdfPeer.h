#pragma once
// The peer of a report printed to PDF: the same pages, recorded once by the
// report on a recording printer, drawn to a PDF file by Qt alone, a
// QPdfWriter page each and every primitive drawn by DrawRecordedPage, with no
// report logic.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"

namespace fluvanta::bench {

// The pages `print` sends to the PDF printer, recorded instead (the printer
// system is left a recording one: the caller installs its own again).
template <class Print>
std::vector<RecordedPage> RecordedDocument(Print&& print) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo()}));
    SelectPrinter(kPdfPrinterName, kPdfPrinterPort);
    print();
    const auto* recorder = dynamic_cast<const RecordingPrinter*>(gCurrentPrinter.get());
    return recorder ? recorder->lastDocument() : std::vector<RecordedPage>{};
}

// The pages drawn to a PDF file at `path`.
inline void PagesToPdf(const std::vector<RecordedPage>& pages, const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    QPainter painter;
    bool first = true;
    for (const RecordedPage& page : pages) {
        writer.setResolution(int(std::lround(page.device.dpiX)));
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(page.paper.widthMm, page.paper.heightMm), QPageSize::Millimeter),
                                         page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        if (first) painter.begin(&writer);
        else writer.newPage();
        first = false;
        painter.save();
        painter.translate(page.device.offsetX, page.device.offsetY);
        DrawRecordedPage(painter, page);
        painter.restore();
    }
    if (!first) painter.end();
}

}  // namespace fluvanta::bench
