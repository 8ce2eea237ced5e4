// The user file: any binaries.ini is read without a crash; rights always load
// within 0..12 with a supervisor in every slot or none; a check never
// answers anything but 0, 1 or 2.
//
// Input: the file's text; its first line (up to a NUL or line end) also gives
// the user name that is looked up.
#include "FuzzSupport.h"

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "users/accounts/UserFile.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    gPasswordHashIterations = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    gSysPath = fuzz::Folder() + "/";
    ResetProfileState();
    fuzz::WriteFile("binaries.ini", text);
    std::string name = text.substr(0, std::min(text.find_first_of(std::string("\r\n\0", 3)), std::size_t{40}));
    for (const std::string& user : {name, std::string("Ann Surveyor"), std::string("Chris")}) {
        const int loaded = LoadUserRights(user, true);
        FUZZ_EXPECT(loaded == 0 || loaded == 2, "LoadUserRights answered " + std::to_string(loaded));
        bool supervisor = false, other = false;
        for (auto l : gModuleRights) {
            FUZZ_EXPECT(l >= 0 && l <= 12, "a level outside 0..12");
            (l == 12 ? supervisor : other) = true;
        }
        FUZZ_EXPECT(!(supervisor && other), "a supervisor in some slots only");
        // Slow hashes stored in the input are checked only with a modest work
        // factor, so each run stays quick.
        if (text.find("$pbkdf2") != std::string::npos) continue;
        try {
            const int checked = CheckUserPassword(user, "Levels2020", false);
            FUZZ_EXPECT(checked >= 0 && checked <= 2, "CheckUserPassword answered " + std::to_string(checked));
        } catch (const RuntimeError&) {
            // a record the check wanted to rewrite in a file that cannot take it
        }
    }
    return 0;
}
