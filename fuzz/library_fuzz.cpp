// The definitions library (.ndf) readers of every version, as the library
// editor opens a file: no input crashes them, and a library once read and
// saved is a fixpoint of reading and saving (the second save writes the
// bytes of the first).
#include "FuzzSupport.h"

#include "network/library/DefinitionEditor.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {

// Opens the file in a new editor and saves it to `saveAs`; the text saved,
// or "" when nothing was loaded.
std::string openAndSave(const std::string& path, const std::string& saveAs) {
    DefinitionEditor editor;
    editor.projectFolder = fuzz::Folder();
    std::string p = path;
    editor.OpenLibraryFile(p);
    if (editor.libraryFile().empty()) return {};
    if (!editor.SaveLibraryFile(saveAs)) return {};
    std::string bytes;
    FILE* f = std::fopen(saveAs.c_str(), "rb");
    if (!f) return {};
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::WriteFile("input.ndf", data, size);
    const std::string first = openAndSave(input, fuzz::Folder() + "/first.ndf");
    if (first.empty()) return 0;
    const std::string second = openAndSave(fuzz::Folder() + "/first.ndf", fuzz::Folder() + "/second.ndf");
    FUZZ_EXPECT(second == first, "the second save differs from the first at " + fuzz::FirstDifference(first, second));
    return 0;
}
