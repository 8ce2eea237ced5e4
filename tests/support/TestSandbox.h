#pragma once
// Every test program runs in a folder of its own, never in the user's.
//
// InitTestSandbox, called first thing by the test mains, makes a fresh folder
// under the system temporary folder and points at it everything through which
// the program reaches the user's files:
//   HOME                      <sandbox>/home
//   XDG_CONFIG_HOME           <sandbox>/home/.config
//   XDG_DATA_HOME             <sandbox>/home/.local/share
//   XDG_CACHE_HOME            <sandbox>/home/.cache
//   XDG_DESKTOP_DIR, XDG_DOCUMENTS_DIR   under <sandbox>/home
//   XDG_RUNTIME_DIR           <sandbox>/runtime (mode 0700, as Qt wants it)
//   TMPDIR                    <sandbox>/tmp (so every TempDir lands inside)
//   FLUVANTA_USER_REGISTRY    <sandbox>/home/.config/fluvanta/user-registry.txt
//   FLUVANTA_MACHINE_REGISTRY <sandbox>/machine-registry.txt
// The folder is removed when the program ends.
//
// RunTestsInSandbox runs the tests and checks after each one that it left all
// of the above as they were and that the program's own folders (the registry
// file, win.ini, the recent documents) still resolve inside the sandbox. A
// test that changes them and does not put them back fails, naming what it
// changed; the settings are put back before the next test.
//
// A test that changes one of these variables for a while uses ScopedEnv.
#include <filesystem>
#include <optional>
#include <string>

namespace fluvanta::test {

// Sets up the sandbox; later calls do nothing. Aborts the program when the
// sandbox cannot be made: running the tests without one would write into the
// user's own settings.
void InitTestSandbox();

// Registers the checks and runs every test; the program's exit code.
int RunTestsInSandbox();

// The sandbox folder and its home folder.
const std::filesystem::path& SandboxRoot();
const std::filesystem::path& SandboxHome();

// Sets (or, given no value, removes) an environment variable for the life of
// the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace fluvanta::test
