// Shortcut (.lnk) decoding: no input crashes the decoder, and a decoded link
// written again decodes to the same fields.
#include "FuzzSupport.h"

#include "common/files/ShellLink.h"

using namespace fluvanta;

namespace {

// A link's target written again may come back with "\" for "/" and without
// a separator at the end of a share's path: the same place.
std::string place(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

bool same(const ShellLinkData& a, const ShellLinkData& b) {
    return place(a.target) == place(b.target) && a.arguments == b.arguments && a.workingDir == b.workingDir &&
           a.description == b.description && a.iconFile == b.iconFile && a.iconIndex == b.iconIndex &&
           a.showCommand == b.showCommand && a.hotKey == b.hotKey && a.fileAttributes == b.fileAttributes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ShellLinkData link;
    if (!DecodeShellLink(bytes, link)) return 0;
    ShellLinkData again;
    FUZZ_EXPECT(DecodeShellLink(EncodeShellLink(link), again), "a written link does not decode");
    FUZZ_EXPECT(same(link, again), "a written link decodes to other fields (target \"" + link.target + "\" -> \"" +
                                       again.target + "\")");
    // The file route as the file dialog takes it.
    cShellLinkA shortcut;
    (void)shortcut.GetLinkInfo(fuzz::WriteFile("input.lnk", bytes));
    return 0;
}
