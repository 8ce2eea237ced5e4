#include "platform/registry/RegistryStore.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

#include "platform/registry/RegistryFile.h"
#include "platform/ui/UiService.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvanta {

namespace fs = std::filesystem;
using regfile::RegKey;

// What identifies one version of a file on disk: a rename over it changes the
// inode, an edit in place the size or the time. (Named, not file-local: a
// hive keeps one.)
struct RegistryFileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const RegistryFileId&) const = default;
};

namespace {

RegistryFileId fileId(const std::string& path) {
    RegistryFileId id;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return id;
}

bool readWholeFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Saves the store through the shared crash-safe writer. Returns 0 or an
// errno-like code for the caller's status.
int writeFileAtomic(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    try {
        WriteFileAtomic(path, bytes);
        return 0;
    } catch (const RuntimeError& e) {
        return e.number() == err::PermissionDenied ? EACCES : EIO;
    }
}

// An exclusive lock on "<file>.lock" while a change is read, made and saved.
class FileLock {
public:
    explicit FileLock(const std::string& file) {
        std::error_code ec;
        fs::path p(file);
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

std::string exeFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeFolder() {
    auto h = envOr("HOME");
    if (!h.empty()) return h;
    if (auto* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

RegKey* findKey(RegKey& root, const std::vector<std::string>& names) {
    RegKey* k = &root;
    for (const auto& n : names) {
        k = k->child(n);
        if (!k) return nullptr;
    }
    return k;
}

std::vector<std::string> joinNames(const std::vector<std::string>& prefix, std::string_view path) {
    auto names = prefix;
    for (auto& n : regfile::splitKeyPath(path)) names.push_back(std::move(n));
    return names;
}

}  // namespace

// ---- hives -----------------------------------------------------------------

struct RegistryStore::Hive {
    std::string file;
    bool readOnly = false;
    RegKey root;
    bool loaded = false;
    RegistryFileId id;
    std::string problem;        // fault of the last reading, "" when none
    int refuseWrites = ERROR_SUCCESS;  // a status that every change answers

    void refresh();
    void reportProblem(const std::string& text) const;
    std::string keepCopy(const std::string& bytes) const;
};

void RegistryStore::Hive::reportProblem(const std::string& text) const {
    ui().msgBox(text, vbOKOnly + vbExclamation, "Settings Store");
}

// A copy of a faulty file beside it: "<file>.bak", else ".bak.1", ".bak.2" ...
// An existing copy with the same bytes is reused, so reading the same faulty
// file again and again does not pile up copies. "" when none could be made.
std::string RegistryStore::Hive::keepCopy(const std::string& bytes) const {
    for (int n = 0; n < 100; ++n) {
        std::string name = file + ".bak" + (n ? "." + std::to_string(n) : std::string());
        std::error_code ec;
        if (fs::exists(name, ec)) {
            std::string old;
            if (readWholeFile(name, old) && old == bytes) return name;
            continue;
        }
        return writeFileAtomic(name, bytes) == 0 ? name : std::string();
    }
    return {};
}

void RegistryStore::Hive::refresh() {
    RegistryFileId now = fileId(file);
    if (loaded && now == id) return;
    loaded = true;
    id = now;
    root.clear();
    problem.clear();
    refuseWrites = ERROR_SUCCESS;
    if (!now.exists) return;

    std::string bytes;
    if (!readWholeFile(file, bytes)) {
        std::string why = std::strerror(errno);
        problem = "the file cannot be read (" + why + ")";
        // Never replace a file whose contents were not seen.
        refuseWrites = ERROR_ACCESS_DENIED;
        reportProblem("The settings file " + file + " cannot be read: " + why +
                      (readOnly ? "." : ".\r\nSettings will not be saved until this is put right."));
        return;
    }
    regfile::ParseError err;
    if (regfile::parseRegistryText(bytes, root, err)) return;

    root.clear();
    problem = "line " + std::to_string(err.line) + ": " + err.reason;
    std::string text = "The settings file " + file + " is damaged and cannot be used (" + problem + ").";
    if (readOnly) {
        reportProblem(text + "\r\nIts settings are ignored.");
        return;
    }
    std::string copy = keepCopy(bytes);
    if (copy.empty()) {
        refuseWrites = ERROR_REGISTRY_CORRUPT;
        reportProblem(text + "\r\nNo copy of it could be made, so settings will not be saved "
                             "until it is repaired or removed.");
    } else {
        reportProblem(text + "\r\nA copy has been kept as " + copy +
                      ". The program goes on with empty settings and writes a new file.");
    }
}

// ---- store -----------------------------------------------------------------

RegistryStore::Paths RegistryStore::defaultPaths() {
    Paths p;
    p.userFile = envOr("FLUVANTA_USER_REGISTRY");
    if (p.userFile.empty()) {
        auto config = envOr("XDG_CONFIG_HOME");
        if (config.empty() || config[0] != '/') config = homeFolder() + "/.config";
        p.userFile = config + "/fluvanta/user-registry.txt";
    }
    p.machineFile = envOr("FLUVANTA_MACHINE_REGISTRY");
    if (p.machineFile.empty()) {
        auto beside = exeFolder();
        std::error_code ec;
        if (!beside.empty() && fs::exists(beside + "/machine-registry.txt", ec))
            p.machineFile = beside + "/machine-registry.txt";
        else
            p.machineFile = "/etc/fluvanta/machine-registry.txt";
    }
    return p;
}

RegistryStore::RegistryStore(Paths paths)
    : paths_(std::move(paths)), user_(std::make_unique<Hive>()), machine_(std::make_unique<Hive>()) {
    user_->file = paths_.userFile;
    machine_->file = paths_.machineFile;
    machine_->readOnly = true;
}

RegistryStore::~RegistryStore() = default;

RegistryStore::Hive* RegistryStore::hiveFor(RegRoot root, std::string& prefix) {
    prefix.clear();
    switch (root) {
    case HKEY_CURRENT_USER: return user_.get();
    case HKEY_CLASSES_ROOT: prefix = "SOFTWARE\\Classes"; return user_.get();
    case HKEY_LOCAL_MACHINE: return machine_.get();
    default: return nullptr;
    }
}

// Finds the key for a read; the root of a hive always exists, even where
// HKEY_CLASSES_ROOT's folder has not been written yet.
int RegistryStore::prepareRead(RegRoot root, std::string_view path, void** key) {
    std::string prefix;
    Hive* h = hiveFor(root, prefix);
    if (!h) return ERROR_INVALID_HANDLE;
    h->refresh();
    auto names = joinNames(regfile::splitKeyPath(prefix), path);
    RegKey* k = findKey(h->root, names);
    if (!k && regfile::splitKeyPath(path).empty()) {
        static RegKey empty;
        k = &empty;
    }
    if (!k) return ERROR_FILE_NOT_FOUND;
    *key = k;
    return ERROR_SUCCESS;
}

// Runs one change under the file lock: re-read the file when another program
// replaced it, edit, and save when the edit succeeded. `edit` gets the hive's
// root and the full names of `path` and answers a status.
template <class F>
int RegistryStore::change(RegRoot root, F&& edit) {
    std::string prefix;
    Hive* h = hiveFor(root, prefix);
    if (!h) return ERROR_INVALID_HANDLE;
    if (h->readOnly) return ERROR_ACCESS_DENIED;
    FileLock lock(h->file);
    h->refresh();
    if (h->refuseWrites != ERROR_SUCCESS) return h->refuseWrites;
    int rc = edit(h->root, regfile::splitKeyPath(prefix));
    if (rc != ERROR_SUCCESS) return rc;
    auto text = regfile::formatRegistryText(
        h->root, "Fluvanta settings store (the registry of the current user).\n"
                 "Written by the program: [key path] lines, each followed by its\n"
                 "\"name\"=kind:data lines (@ is the unnamed value).");
    int err = writeFileAtomic(h->file, text);
    if (err) {
        h->loaded = false;  // the tree now differs from the file: read it again next time
        return err == EACCES || err == EPERM || err == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    }
    h->id = fileId(h->file);
    return ERROR_SUCCESS;
}

int RegistryStore::openKey(RegRoot root, std::string_view path) {
    void* k = nullptr;
    return prepareRead(root, path, &k);
}

int RegistryStore::createKey(RegRoot root, std::string_view path) {
    return change(root, [&](RegKey& top, const std::vector<std::string>& prefix) {
        const auto names = joinNames(prefix, path);
        // Deeper keys could not be read back from the file.
        if (names.size() > regfile::kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
        RegKey* k = &top;
        for (const auto& n : names) k = &k->childOrNew(n);
        return ERROR_SUCCESS;
    });
}

int RegistryStore::deleteKey(RegRoot root, std::string_view path) {
    return change(root, [&](RegKey& top, const std::vector<std::string>& prefix) {
        auto own = regfile::splitKeyPath(path);
        if (own.empty()) return ERROR_ACCESS_DENIED;
        auto names = joinNames(prefix, path);
        auto last = names.back();
        names.pop_back();
        RegKey* parent = findKey(top, names);
        RegKey* k = parent ? parent->child(last) : nullptr;
        if (!k) return ERROR_FILE_NOT_FOUND;
        if (!k->subKeys.empty()) return ERROR_ACCESS_DENIED;
        parent->subKeys.erase(parent->subKeys.find(last));
        return ERROR_SUCCESS;
    });
}

int RegistryStore::deleteTree(RegRoot root, std::string_view path) {
    return change(root, [&](RegKey& top, const std::vector<std::string>& prefix) {
        auto own = regfile::splitKeyPath(path);
        if (own.empty()) return ERROR_ACCESS_DENIED;
        auto names = joinNames(prefix, path);
        auto last = names.back();
        names.pop_back();
        RegKey* parent = findKey(top, names);
        if (!parent || !parent->child(last)) return ERROR_FILE_NOT_FOUND;
        parent->subKeys.erase(parent->subKeys.find(last));
        return ERROR_SUCCESS;
    });
}

int RegistryStore::queryValue(RegRoot root, std::string_view path, std::string_view name, RegValue& out) {
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    const RegValue* v = static_cast<RegKey*>(p)->value(name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    out = *v;
    return ERROR_SUCCESS;
}

int RegistryStore::queryValueEx(RegRoot root, std::string_view path, std::string_view name,
                                std::uint32_t* type, void* data, std::uint32_t* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    RegValue v;
    if (int rc = queryValue(root, path, name, v)) return rc;
    if (type) *type = v.type;
    auto n = static_cast<std::uint32_t>(v.data.size());
    if (!data) {
        if (size) *size = n;
        return ERROR_SUCCESS;
    }
    if (*size < n) {
        *size = n;
        return ERROR_MORE_DATA;
    }
    if (n > 0) std::memcpy(data, v.data.data(), n);  // an empty value's data() may be null
    *size = n;
    return ERROR_SUCCESS;
}

int RegistryStore::setValue(RegRoot root, std::string_view path, std::string_view name, const RegValue& value) {
    return change(root, [&](RegKey& top, const std::vector<std::string>& prefix) {
        RegKey* k = findKey(top, joinNames(prefix, path));
        if (!k) return ERROR_FILE_NOT_FOUND;
        k->setValue(name, value);
        return ERROR_SUCCESS;
    });
}

int RegistryStore::deleteValue(RegRoot root, std::string_view path, std::string_view name) {
    return change(root, [&](RegKey& top, const std::vector<std::string>& prefix) {
        RegKey* k = findKey(top, joinNames(prefix, path));
        if (!k || !k->eraseValue(name)) return ERROR_FILE_NOT_FOUND;
        return ERROR_SUCCESS;
    });
}

int RegistryStore::enumValue(RegRoot root, std::string_view path, std::uint32_t index, std::string& name,
                             RegValue* value) {
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    const auto& values = static_cast<RegKey*>(p)->values;
    if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
    name = values[index].first;
    if (value) *value = values[index].second;
    return ERROR_SUCCESS;
}

int RegistryStore::enumKey(RegRoot root, std::string_view path, std::uint32_t index, std::string& name) {
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    const auto& subKeys = static_cast<RegKey*>(p)->subKeys;
    if (index >= subKeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = subKeys.begin();
    std::advance(it, index);
    name = it->second->name;
    return ERROR_SUCCESS;
}

int RegistryStore::queryInfoKey(RegRoot root, std::string_view path, RegKeyInfo& info) {
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    const RegKey& k = *static_cast<RegKey*>(p);
    info = {};
    info.subKeyCount = static_cast<std::uint32_t>(k.subKeys.size());
    info.valueCount = static_cast<std::uint32_t>(k.values.size());
    for (const auto& [n, c] : k.subKeys)
        info.maxSubKeyLen = std::max(info.maxSubKeyLen, static_cast<std::uint32_t>(c->name.size()));
    for (const auto& [n, v] : k.values) {
        info.maxValueNameLen = std::max(info.maxValueNameLen, static_cast<std::uint32_t>(n.size()));
        info.maxValueLen = std::max(info.maxValueLen, static_cast<std::uint32_t>(v.data.size()));
    }
    return ERROR_SUCCESS;
}

int RegistryStore::valueNames(RegRoot root, std::string_view path, std::vector<std::string>& names) {
    names.clear();
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    for (const auto& [n, v] : static_cast<RegKey*>(p)->values) names.push_back(n);
    return ERROR_SUCCESS;
}

int RegistryStore::subKeyNames(RegRoot root, std::string_view path, std::vector<std::string>& names) {
    names.clear();
    void* p = nullptr;
    if (int rc = prepareRead(root, path, &p)) return rc;
    for (const auto& [n, c] : static_cast<RegKey*>(p)->subKeys) names.push_back(c->name);
    return ERROR_SUCCESS;
}

std::string RegistryStore::fileProblem(RegRoot root) {
    std::string prefix;
    Hive* h = hiveFor(root, prefix);
    if (!h) return {};
    h->refresh();
    return h->problem;
}

// ---- process-wide store ------------------------------------------------------

namespace {
RegistryStore* gInstalledRegistry = nullptr;
std::unique_ptr<RegistryStore> gDefaultRegistry;
}  // namespace

RegistryStore& registry() {
    if (gInstalledRegistry) return *gInstalledRegistry;
    if (!gDefaultRegistry) gDefaultRegistry = std::make_unique<RegistryStore>(RegistryStore::defaultPaths());
    return *gDefaultRegistry;
}

RegistryStore* setRegistry(RegistryStore* store) {
    auto* before = gInstalledRegistry;
    gInstalledRegistry = store;
    return before;
}

void resetRegistry() {
    gInstalledRegistry = nullptr;
    gDefaultRegistry.reset();
}

}  // namespace fluvanta
