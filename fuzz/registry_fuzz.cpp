// The registry store file: no input crashes the reader, the writer or the
// store; whatever is read is written so that it reads back as the same tree
// (format(parse(format(t))) == format(t)); and the written text stays within
// a small multiple of the text read.
#include "FuzzSupport.h"

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryStore.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    regfile::RegKey root;
    regfile::ParseError err;
    if (regfile::parseRegistryText(text, root, err)) {
        const std::string written = regfile::formatRegistryText(root, "header");
        FUZZ_EXPECT(written.size() <= 256 + 4 * size, "a " + std::to_string(size) + "-byte file is written as " +
                                                         std::to_string(written.size()) + " bytes");
        regfile::RegKey back;
        regfile::ParseError err2;
        FUZZ_EXPECT(regfile::parseRegistryText(written, back, err2),
                    "the written text does not read (line " + std::to_string(err2.line) + ": " + err2.reason + ")");
        FUZZ_EXPECT(regfile::formatRegistryText(back, "header") == written, "the written text is no fixpoint");
    } else {
        FUZZ_EXPECT(err.line >= 1 && !err.reason.empty(), "a refusal without its line and reason");
    }

    // The store over the same bytes: read, change a value, read back.
    const std::string user = fuzz::WriteFile("user-registry.txt", text);
    std::remove((user + ".bak").c_str());
    RegistryStore store({user, fuzz::Folder() + "/no-machine-registry.txt"});
    RegKeyInfo info;
    (void)store.queryInfoKey(HKEY_CURRENT_USER, "", info);
    std::vector<std::string> names;
    (void)store.subKeyNames(HKEY_CURRENT_USER, "", names);
    if (store.createKey(HKEY_CURRENT_USER, "Software\\Fuzz") == ERROR_SUCCESS) {
        FUZZ_EXPECT(store.setValue(HKEY_CURRENT_USER, "Software\\Fuzz", "v", RegValue::sz("x")) == ERROR_SUCCESS,
                    "a value cannot be set in a key just made");
        RegistryStore again({user, fuzz::Folder() + "/no-machine-registry.txt"});
        RegValue v;
        FUZZ_EXPECT(again.queryValue(HKEY_CURRENT_USER, "Software\\Fuzz", "v", v) == ERROR_SUCCESS &&
                        v == RegValue::sz("x"),
                    "a value written is not read back");
    }
    return 0;
}
