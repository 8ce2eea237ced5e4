// Reading older-format workbooks (.xls). libfreexl runs in the helper
// program fluvanta-xls-reader, never in this process: see XlsRecords.h.
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/XlsRecords.h"
#include "platform/shell/HelperProgram.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace fluvanta::workbook_detail {
namespace {

constexpr std::string_view kHelper = "fluvanta-xls-reader";

std::uint64_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The helper may use memory in proportion to the workbook (libfreexl holds
// it whole, with a table of every cell), within sane bounds.
HelperLimits limitsFor(std::uint64_t bytes) {
    HelperLimits l;
    l.memoryBytes = std::min<std::uint64_t>((1ull << 30) + 32 * bytes, 4ull << 30);
    l.cpuSeconds = 60;
    l.wallSeconds = 90;
    return l;
}

// Collects the decoded records into sheets, checking each as untrusted.
class Collector : public xls_records::Sink {
public:
    Collector(std::vector<SheetData>& out, ProblemLog& log, ReadBudget& budget, bool namesOnly)
        : out_(out), log_(log), budget_(budget), namesOnly_(namesOnly) {}

    bool sheet(std::string name) override {
        if (out_.size() >= 65535) return bad("too many sheets");
        out_.push_back({std::move(name), 0, 0, {}});
        return true;
    }
    bool cell(std::int32_t row, std::int32_t col, std::string text) override {
        if (namesOnly_ || out_.empty()) return bad("a cell where none was asked for");
        if (text.empty()) return bad("an empty cell");
        if (row < 1 || col < 1 || row > workbook_limits::kMaxRows || col > workbook_limits::kMaxCols)
            return bad("a cell outside the sheet");
        if (!budget_.take(text.size())) return false;
        int beyond = 0;
        addCell(out_.back(), row, col, std::move(text), beyond);
        return true;
    }
    void problem(std::string line) override {
        if (++problems_ <= 2000) log_.add(std::move(line));
    }
    const std::string& fault() const { return fault_; }

private:
    bool bad(const char* what) {
        fault_ = what;
        return false;
    }
    std::vector<SheetData>& out_;
    ProblemLog& log_;
    ReadBudget& budget_;
    bool namesOnly_;
    int problems_ = 0;
    std::string fault_;
};

std::string signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "a memory fault";
        case SIGABRT: return "an abort";
        case SIGKILL: return "being killed (out of memory or time)";
        case SIGXCPU: return "running out of time";
        case SIGBUS: return "a bus error";
        case SIGFPE: return "an arithmetic fault";
        default: return "signal " + std::to_string(sig);
    }
}

}  // namespace

ReadOutcome readXls(const std::string& path, const SheetChoice& choice, bool namesOnly,
                    std::vector<SheetData>& out, ProblemLog& log) {
    const std::uint64_t bytes = fileSize(path);
    ReadBudget budget(bytes);
    std::vector<SheetData> sheets;
    Collector collect(sheets, log, budget, namesOnly);
    xls_records::Decoder decoder(collect);

    std::vector<std::string> args{path, namesOnly ? "names" : "cells"};
    if (!choice.all) {
        if (!choice.ref.name.empty()) args.insert(args.end(), {"name", choice.ref.name});
        else args.insert(args.end(), {"index", std::to_string(choice.ref.index)});
    }
    HelperRun run = RunHelperProgram(kHelper, args, limitsFor(bytes),
                                     [&](std::string_view piece) { return decoder.feed(piece); });
    if (!run.started) return "it cannot be read here: " + run.startError;
    if (budget.exceeded()) return budget.reason();
    if (run.timedOut) return std::string("the file is damaged (reading it did not come to an end)");
    if (!collect.fault().empty() || (decoder.broken() && !decoder.error().empty()))
        return std::string("the file is damaged (its reader handed back nonsense)");
    if (run.signal) return "the file is damaged (its reader stopped on " + signalName(run.signal) + ")";
    if (!run.succeeded() || !decoder.complete()) return std::string("the file is damaged");
    if (decoder.failed()) return decoder.failure();
    for (auto& s : sheets) out.push_back(std::move(s));
    return std::nullopt;
}

bool xlsOpens(const std::string& path) {
    struct Nothing : xls_records::Sink {
        bool sheet(std::string) override { return false; }
        bool cell(std::int32_t, std::int32_t, std::string) override { return false; }
        void problem(std::string) override {}
    } nothing;
    xls_records::Decoder decoder(nothing);
    HelperRun run = RunHelperProgram(kHelper, {path, "probe"}, limitsFor(fileSize(path)),
                                     [&](std::string_view piece) { return decoder.feed(piece); });
    return run.succeeded() && decoder.complete() && !decoder.failed();
}

}  // namespace fluvanta::workbook_detail
