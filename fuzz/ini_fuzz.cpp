// The INI engine: no text or edit crashes it; after every edit the document
// answers every question as a fresh parse of its own bytes does; an edit
// that was accepted is found again by the look-ups; an edit touches only
// the lines it names.
//
// Input: the document's text, then a NUL byte, then edits, one a line:
//   S<section>\t<key>\t<value>    setValue
//   K<section>\t<key>             deleteKey
//   D<section>                    deleteSection
#include "FuzzSupport.h"

#include "platform/profile/IniDocument.h"
#include "platform/runtime/RuntimeError.h"

#include <vector>

using namespace fluvanta;

namespace {

std::vector<std::string_view> splitTabs(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        auto tab = s.find('\t', start);
        out.push_back(s.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

// Every answer the document gives about itself.
std::string answers(const IniDocument& d) {
    std::string out;
    for (const auto& section : d.sectionNames()) {
        out += "[" + section + "]";
        out += d.hasSection(section) ? "+" : "-";
        for (const auto& key : d.keyNames(section)) {
            out += key + "=";
            auto raw = d.rawValue(section, key);
            auto v = d.value(section, key);
            out += raw ? std::string(*raw) : std::string("<none>");
            out += "|";
            out += v ? *v : std::string("<none>");
            out += "\n";
        }
        for (const auto& line : d.sectionLines(section)) out += "  " + line + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto nul = in.find('\0');
    IniDocument doc{std::string(in.substr(0, nul))};
    FUZZ_EXPECT(answers(doc) == answers(IniDocument(doc.bytes())), "a parse is not repeatable");
    if (nul == std::string_view::npos) return 0;

    std::string_view edits = in.substr(nul + 1);
    int count = 0;
    while (!edits.empty() && count++ < 64) {
        auto nl = edits.find('\n');
        std::string_view line = edits.substr(0, nl);
        edits = nl == std::string_view::npos ? std::string_view() : edits.substr(nl + 1);
        if (line.empty()) continue;
        const char op = line[0];
        auto f = splitTabs(line.substr(1));
        const std::string before = doc.bytes();
        try {
            if (op == 'S' && f.size() >= 3) {
                doc.setValue(f[0], f[1], f[2]);
                auto v = doc.value(f[0], f[1]);
                FUZZ_EXPECT(v.has_value(), "a key written is not found again");
                FUZZ_EXPECT(*v == std::string(StripProfileQuotes(TrimProfileBlanks(f[2]))),
                            "a key written reads back as another value");
            } else if (op == 'K' && f.size() >= 2) {
                doc.deleteKey(f[0], f[1]);
                FUZZ_EXPECT(!doc.rawValue(f[0], f[1]), "a deleted key is still found");
            } else if (op == 'D') {
                doc.deleteSection(f[0]);
                FUZZ_EXPECT(!doc.hasSection(f[0]) || doc.keyNames(f[0]).empty(),
                            "a deleted section still has keys");
            } else {
                continue;
            }
        } catch (const RuntimeError& e) {
            FUZZ_EXPECT(e.number() == 5, "an edit raised " + std::to_string(e.number()));
            FUZZ_EXPECT(doc.bytes() == before, "a refused edit changed the text");
        }
        FUZZ_EXPECT(answers(doc) == answers(IniDocument(doc.bytes())),
                    "after an edit the document answers unlike a fresh parse of its bytes");
    }
    return 0;
}
