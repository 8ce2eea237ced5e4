// Project templates in kyr.ini: no file crashes the reading of the template
// list or of a template's directories, the tables stay within the file, and
// what is read is written so that it reads back the same (one save may tidy
// the file, and the next store the defaults the list shows by position; a
// third save changes nothing).
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "common/ProjectSettings.h"
#include "users/projects/ProjectTemplates.h"

using namespace fluvanta;

namespace {

struct Templates {
    std::vector<std::string> names;
    TemplateDefaults defaults;
    std::vector<std::vector<std::string>> trees;
    std::vector<std::array<std::string, 2>> treeDefaults;
    bool operator==(const Templates&) const = default;
};

Templates Load() {
    Templates t;
    const int n = LoadTemplateList(t.names, t.defaults);
    FUZZ_EXPECT(n >= 0 && static_cast<std::size_t>(n) <= t.names.size(), "a count beyond the names");
    t.names.resize(static_cast<std::size_t>(n));
    t.defaults.resize(static_cast<std::size_t>(n));
    for (const std::string& name : t.names) {
        std::vector<std::string> dirs;
        std::string obs, coord;
        const int count = LoadTemplateTree(name, dirs, obs, coord);
        FUZZ_EXPECT(count >= 0 && static_cast<std::size_t>(count) <= dirs.size(), "a count beyond the directories");
        dirs.resize(static_cast<std::size_t>(count));
        t.trees.push_back(std::move(dirs));
        t.treeDefaults.push_back({obs, coord});
    }
    return t;
}

void Save(const Templates& t) {
    SaveTemplateList(t.names, t.defaults);
    for (std::size_t i = 0; i < t.names.size(); ++i) SaveTemplateTree(t.names[i], t.trees[i]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    gSysPath = fuzz::Folder() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("kyr.ini", data, size);
    const Templates first = Load();
    std::size_t lines = 1;
    // A CR alone ends a line too, as the settings reader takes it.
    for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
    FUZZ_EXPECT(first.names.size() <= lines + BuiltInTemplates().size(), "more templates than the file has lines");
    std::size_t dirs = 0;
    for (const auto& tree : first.trees) dirs += tree.size();
    // A built-in template (or one whose section is empty) brings its own list.
    FUZZ_EXPECT(dirs <= first.names.size() * (lines + 21), "more directories than the file has lines");

    Save(first);
    const Templates second = Load();
    Save(second);
    const Templates third = Load();
    // The first save may move a template up (a name listed twice is kept
    // once); the list then shows the built-in defaults of its new place for
    // one with none stored, and the second save stores them. Nothing else
    // changes, and a third save changes nothing at all.
    FUZZ_EXPECT(third.names == second.names && third.defaults == second.defaults && third.trees == second.trees,
                "templates saved again read back otherwise");
    for (std::size_t i = 0; i < second.names.size(); ++i)
        for (std::size_t k = 0; k < 2; ++k)
            FUZZ_EXPECT(third.treeDefaults[i][k] == second.treeDefaults[i][k] ||
                            (second.treeDefaults[i][k].empty() &&
                             second.defaults[i][k] == BuiltInDefaultDirectory(static_cast<int>(i), static_cast<int>(k)) &&
                             third.treeDefaults[i][k] == second.defaults[i][k]),
                        "a template's stored defaults saved again read back otherwise");
    Save(third);
    FUZZ_EXPECT(Load() == third, "templates saved a third time read back otherwise");
    return 0;
}
