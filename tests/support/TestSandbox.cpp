#include "support/TestSandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/files/FileList.h"
#include "platform/profile/Profile.h"
#include "platform/registry/RegistryStore.h"

namespace fluvanta::test {

namespace fs = std::filesystem;

namespace {

struct Sandbox {
    fs::path root;
    fs::path home;
    pid_t owner = 0;
    std::vector<std::pair<std::string, std::string>> env;  // what each variable must hold

    ~Sandbox() {
        // Only the process that made it removes it (a forked child that
        // exits must not take the folder from under its parent).
        if (owner != ::getpid() || root.empty()) return;
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Sandbox* gSandbox = nullptr;

[[noreturn]] void Refuse(const std::string& why) {
    std::fprintf(stderr, "Test sandbox: %s. The tests are not run, so that they cannot write into the user's own "
                         "settings.\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string("<unset>");
}

bool Inside(const std::string& path, const fs::path& root) {
    const std::string p = fs::path(path).lexically_normal().string();
    const std::string r = root.string();
    return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
}

// What the last test left wrong, put right again; empty when all is well.
std::vector<std::string> CheckAndRestore() {
    std::vector<std::string> faults;
    for (const auto& [name, value] : gSandbox->env) {
        if (Env(name.c_str()) == value) continue;
        faults.push_back(name + " was left as " + Env(name.c_str()) + " instead of " + value);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    const std::pair<const char*, std::string> places[] = {
        {"the registry file", registry().paths().userFile},
        {"the registry file of a new store", RegistryStore::defaultPaths().userFile},
        {"win.ini", WinIniPath()},
        {"the recent documents folder", RecentDocsFolder()},
    };
    bool outside = false;
    for (const auto& [what, path] : places)
        if (!Inside(path, gSandbox->root)) {
            faults.push_back(std::string(what) + " is " + path + ", outside the test's own folder");
            outside = true;
        }
    if (outside) {
        resetRegistry();
        ResetProfileState();
        gRecentDocsFolder.clear();
    }
    return faults;
}

class SandboxCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override {
        for (const std::string& f : CheckAndRestore()) {
            const std::string text = std::string(test.test_suite_name()) + "." + test.name() + ": " + f;
            std::fprintf(stderr, "TEST SANDBOX BROKEN: %s\n", text.c_str());
            faults_.push_back(text);
        }
    }
    std::vector<std::string> faults_;
};

SandboxCheck* gCheck = nullptr;

// Reports at the end what the checks found, as a failure of the program.
class SandboxReport : public ::testing::Environment {
public:
    void SetUp() override {
        for (const std::string& f : CheckAndRestore()) ADD_FAILURE() << "Test sandbox broken before the tests: " << f;
    }
    void TearDown() override {
        for (const std::string& f : gCheck->faults_) ADD_FAILURE() << "A test left the sandbox: " << f;
    }
};

}  // namespace

void InitTestSandbox() {
    if (gSandbox) return;
    static Sandbox sandbox;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty()) base = "/tmp";
    std::string templ = (base / "fluvanta-test-XXXXXX").string();
    if (!::mkdtemp(templ.data())) Refuse("no folder could be made under " + base.string());
    sandbox.root = templ;
    sandbox.owner = ::getpid();
    sandbox.home = sandbox.root / "home";
    const fs::path& h = sandbox.home;
    const fs::path runtime = sandbox.root / "runtime";
    const std::pair<const char*, fs::path> vars[] = {
        {"HOME", h},
        {"XDG_CONFIG_HOME", h / ".config"},
        {"XDG_DATA_HOME", h / ".local/share"},
        {"XDG_CACHE_HOME", h / ".cache"},
        {"XDG_DESKTOP_DIR", h / "Desktop"},
        {"XDG_DOCUMENTS_DIR", h / "Documents"},
        {"XDG_RUNTIME_DIR", runtime},
        {"TMPDIR", sandbox.root / "tmp"},
        {"FLUVANTA_USER_REGISTRY", h / ".config/fluvanta/user-registry.txt"},
        {"FLUVANTA_MACHINE_REGISTRY", sandbox.root / "machine-registry.txt"},
    };
    for (const fs::path& dir : {h, h / ".config", h / ".local/share", h / ".cache", sandbox.root / "tmp", runtime})
        if (!fs::create_directories(dir, ec) && ec) {
            fs::remove_all(sandbox.root, ec);
            Refuse("the folder " + dir.string() + " could not be made");
        }
    ::chmod(runtime.c_str(), 0700);
    for (const auto& [name, value] : vars) {
        if (::setenv(name, value.c_str(), 1) != 0) Refuse(std::string("the variable ") + name + " could not be set");
        sandbox.env.emplace_back(name, value.string());
    }
    gSandbox = &sandbox;
    // Whatever the program worked out before the variables were set.
    resetRegistry();
    ResetProfileState();
}

int RunTestsInSandbox() {
    InitTestSandbox();
    gCheck = new SandboxCheck;  // owned by GoogleTest's listener list from here on
    ::testing::UnitTest::GetInstance()->listeners().Append(gCheck);
    ::testing::AddGlobalTestEnvironment(new SandboxReport);
    return RUN_ALL_TESTS();
}

const fs::path& SandboxRoot() {
    InitTestSandbox();
    return gSandbox->root;
}

const fs::path& SandboxHome() {
    InitTestSandbox();
    return gSandbox->home;
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
}

}  // namespace fluvanta::test
