// Peak memory of opening a network file, for bench/netfile_bench (which
// starts this program once per measure, so that each peak is its own):
//   netfile_rss_probe open   <file.pvx> <fluvanta.ini>  the worksheets laid out, the file opened
//   netfile_rss_probe fields <file.pvx>                 the file's lines split into comma fields,
//                                                       each field a string of its own
//   netfile_rss_probe setup  <file.pvx> <fluvanta.ini>  the worksheets laid out only
// Prints the peak resident set size in KiB (VmHWM: this program's own; the
// run time's ru_maxrss would count the memory of the process that started it).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "network/file/NetworkFileLoading.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1], path = argv[2];
    std::size_t held = 0;
    std::vector<std::vector<std::string>> lines;
    if (mode == "fields") {
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) return 3;
        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            auto& fields = lines.emplace_back();
            std::size_t from = 0;
            for (std::size_t comma; (comma = line.find(',', from)) != std::string_view::npos; from = comma + 1)
                fields.emplace_back(line.substr(from, comma - from));
            if (from < line.size()) fields.emplace_back(line.substr(from));
            held += fields.size();
        }
    } else if (mode == "open" || mode == "setup") {
        if (argc < 4) return 2;
        SetupGrids(WorksheetGrid(), argv[3], 75);
        if (mode == "open" && !LoadNetworkFile(WorksheetGrid(), path)) return 4;
        held = static_cast<std::size_t>(WorksheetGrid().dataRowCnt(kPipesSheet));
    } else {
        return 2;
    }
    long peak = -1;
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
        if (l.rfind("VmHWM:", 0) == 0) peak = std::atol(l.c_str() + 6);
    std::printf("%ld %zu\n", peak, held);
    return 0;
}
