#pragma once
// The system's printers through Qt's print support (QPrinterInfo, QPrinter).
// They live in a module of their own (QtSystemPrintersModule.cpp, built as
// kSystemPrintersModule beside the program and its helpers) that the printer
// list loads the first time it is asked for the system's printers or one of
// them is opened, so that the program does not load Qt's print support to
// start. Only Qt's types cross: the program makes its printers of them.
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace fluvanta {

// What Qt tells of one system printer.
struct SystemPrinterFacts {
    QString name;
    QString location;
    QString makeAndModel;
    bool isDefault = false;  // the system's default printer
    QList<QPageSize> pageSizes;
    QPageSize defaultPageSize;
    bool colour = false;     // prints in colour
    int resolution = 0;      // of a high-resolution job on it
    QPageLayout pageLayout;  // of a new job on it
};

// A job on a system printer (a QPrinter), its document named and its copies
// and colour mode set, full page off.
class SystemPrinterJob {
public:
    virtual ~SystemPrinterJob() = default;
    // The printer's paint device, for the painter and the page layout.
    virtual QPagedPaintDevice& device() = 0;
    virtual int resolution() const = 0;
    virtual void abort() = 0;
};

// The module's file name and the functions it exports.
inline constexpr const char* kSystemPrintersModule = "fluvanta-system-printers.so";
inline constexpr const char* kListSystemPrinters = "fluvanta_list_system_printers";
inline constexpr const char* kOpenSystemPrinter = "fluvanta_open_system_printer";
// The system's printers, in Qt's order.
using ListSystemPrintersFn = QList<SystemPrinterFacts> (*)();
// A new job on the printer named, at high resolution; nullptr when the
// system has no printer of that name.
using OpenSystemPrinterFn = SystemPrinterJob* (*)(const QString& name, const QString& documentName, int copies,
                                                  bool colour);

}  // namespace fluvanta
