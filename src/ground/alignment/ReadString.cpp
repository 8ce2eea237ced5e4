// Reading a string on request, with the messages of its failures.
#include "common/Globals.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlotManagement.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
std::string FolderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}
}  // namespace

void ReadString(const std::string& folder, const std::string& name, std::int16_t mode, std::int16_t& slot,
                bool& success) {
    for (;;) {
        std::int16_t code = 0;
        StringReadReport report;
        ReadDesignString(folder, name, false, mode, slot, success, code, &report);
        if (success) return;
        switch (code) {
            case 30922:
                if (FreeOneSlot()) continue;
                ui().msgBox("Not enough memory to read in string.\r\n(You may be able to free memory by closing some "
                            "other window which is using a string.)",
                            vbCritical, "Read String");
                return;
            case 30920:
                ui().msgBox("Failure to open file: " + report.file, vbExclamation, "Read String");
                return;
            case 30921:
                ui().msgBox("Failure to access directory: " + FolderOf(report.file), vbOKOnly, kProductName);
                return;
            case 30924:
                ui().msgBox("File " + report.file + " not in correct format." +
                                (report.line > 0 ? " (line " + std::to_string(report.line) + ")" : std::string()),
                            vbOKOnly, kProductName);
                return;
            default:
                return;
        }
    }
}

}  // namespace fluvanta
