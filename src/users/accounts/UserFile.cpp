#include "users/accounts/UserFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

constexpr std::size_t kSaltBytes = 16;
// The most a written user file lets anyone do: its owner read and write it,
// its group read it.
constexpr mode_t kUserFileMostMode = 0640;
constexpr std::size_t kHashBytes = 32;

std::string toHex(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2) return false;
    out.clear();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

bool derive(const std::string& password, const unsigned char* salt, std::size_t saltLen, std::uint32_t iterations,
            unsigned char* out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltLen),
                             static_cast<int>(iterations), EVP_sha256(), static_cast<int>(kHashBytes), out) == 1;
}

// Equal texts, without regard to case, compared in time that does not
// depend on where they differ.
bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const std::string ua = UCase(a), ub = UCase(b);
    return CRYPTO_memcmp(ua.data(), ub.data(), ua.size()) == 0;
}

bool isHashed(std::string_view stored) { return stored.substr(0, kPasswordHashMark.size()) == kPasswordHashMark; }

// The two fillers of a name entry's value, and whether it carries the mark of
// a hashed record. A value of any other length gives what it can, as the
// fillers were always cut from its two ends.
struct NameEntry {
    std::string fillerA, fillerB;
    bool hashed = false;
};
NameEntry splitNameEntry(std::string value, std::size_t n) {
    NameEntry e;
    if (value.size() == 2 * n + kHashedRecordMark.size() && value.ends_with(kHashedRecordMark)) {
        value.resize(2 * n);
        e.hashed = true;
    }
    e.fillerA = value.substr(0, std::min(n, value.size()));
    e.fillerB = value.size() >= n ? value.substr(value.size() - n) : value;
    return e;
}

// One user's record as the file holds it.
struct UserRecord {
    bool exists = false;
    bool hashed = false;  // the record was written with a hashed password
    std::string fillerA, fillerB;
    std::string passwordKey, rightsKey;
    std::optional<std::string> password;  // the password entry's value
    std::string rights;                  // the rights entry's value ("" when missing)
};

UserRecord readRecord(const std::string& name) {
    UserRecord r;
    if (name.empty()) return r;
    const std::string file = UserFilePath();
    const std::string value = ReadIniString(kUserSection, ScrambleUserText(name), file, kAbsent, kIniSize);
    if (value.empty() || IsAbsent(value)) return r;
    r.exists = true;
    NameEntry entry = splitNameEntry(value, name.size());
    r.hashed = entry.hashed;
    r.fillerA = std::move(entry.fillerA);
    r.fillerB = std::move(entry.fillerB);
    if (r.fillerA.empty() || r.fillerB.empty()) return r;
    r.passwordKey = ScrambleUserText(r.fillerA);
    r.rightsKey = ScrambleUserText(r.fillerB);
    r.password = ProfileValue(file, kUserSection, r.passwordKey);
    r.rights = ProfileValue(file, kUserSection, r.rightsKey).value_or("");
    return r;
}

// Decodes a rights entry into levels; true when the record needs repair.
bool decodeRights(const std::string& rights, std::array<std::int16_t, 17>& levels) {
    bool changed = false;
    for (int k = 0; k < kModuleSlots; ++k) {
        const std::size_t at = static_cast<std::size_t>(2 * k + 1);  // position 2k + 2, counted from 1
        int level;
        if (rights.size() <= at) {
            level = kLevelReadOnly;
            changed = true;
        } else {
            level = RightsLevel(k, rights[at]);
            if (level > kLevelSupervisor) {
                // A damaged character grants nothing above read-only; only a
                // stored 12 makes a supervisor.
                level = kLevelReadOnly;
                changed = true;
            } else if (level < 0) {
                level = kLevelDemo;
                changed = true;
            }
        }
        levels[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(level);
    }
    bool supervisor = false;
    for (auto l : levels) supervisor = supervisor || l == kLevelSupervisor;
    if (supervisor)
        for (auto& l : levels)
            if (l != kLevelSupervisor) {
                l = kLevelSupervisor;
                changed = true;
            }
    return changed;
}

// The rights characters of a stored rights entry, as they stand.
std::string storedRightsText(const std::string& rights) {
    std::string out;
    for (std::size_t at = 1; at < rights.size() && out.size() < kModuleSlots; at += 2) out += rights[at];
    return out;
}

}  // namespace

std::string UserFilePath() { return ProgramSettingsFolder() + kUserFileName; }

namespace {

// Only the operator's own account and root may own the user file and the
// folders above it: anyone else could put rights of their choosing there.
bool trustedOwner(uid_t uid) { return uid == 0 || uid == ::geteuid(); }

std::string realPathOf(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string out = real;
    std::free(real);
    return out;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr const char* kNoRightsFromIt = ", so no one's rights are taken from it and every module runs at demo level.  ";

// Why the folders from `folder` up to the root do not keep the user file
// safe: one that belongs to another account, or that users other than its
// owner may write - unless it is sticky (as /tmp is), where no one may
// rename or remove the entries of others. "" when they keep it safe.
std::string foldersProblem(std::string folder, const std::string& file) {
    for (;;) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0)
            return "The folder " + folder + ", which holds the user file " + file + ", cannot be examined" +
                   kNoRightsFromIt;
        if (!trustedOwner(st.st_uid))
            return "The folder " + folder + ", which holds the user file " + file + ", belongs to " +
                   AccountName(st.st_uid) + ", who could replace the file" + kNoRightsFromIt +
                   "Keep the user file in a folder of root's or your own.";
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
            return "The folder " + folder + ", which holds the user file " + file +
                   ", may be changed by users other than its owner, who could replace the file" + kNoRightsFromIt +
                   "Make the folder writable by its owner alone (for example: chmod go-w \"" + folder + "\").";
        if (folder == "/" || folder == ".") return {};
        folder = parentOf(folder);
    }
}

}  // namespace

std::string UserFileProblem() {
    const std::string path = UserFilePath();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "The user file " + path + " may be changed by users other than its owner" + kNoRightsFromIt +
               "Make it writable by its owner alone (for example: chmod go-w \"" + path + "\").";
    if (!trustedOwner(st.st_uid))
        return "The user file " + path + " belongs to " + AccountName(st.st_uid) + ", who could give anyone any rights" +
               kNoRightsFromIt + "Give it to root or to yourself (for example: chown root \"" + path + "\").";
    // The folders that hold the file, and those that hold the link to it
    // where it is one.
    const std::string real = realPathOf(path);
    std::string problem = foldersProblem(parentOf(real), path);
    struct stat link {};
    if (problem.empty() && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        problem = foldersProblem(realPathOf(parentOf(path)), path);
    if (!problem.empty()) return problem;
    if (::access(path.c_str(), R_OK) != 0)
        return "The user file " + path + " may not be read by you" + kNoRightsFromIt +
               "Let the group of the program's users read it (for example: chgrp GROUP \"" + path +
               "\"; chmod 0640 \"" + path + "\").";
    return {};
}

bool UserFileHoldsUsers() {
    const std::string path = UserFilePath();
    if (!FileExists(path)) return false;
    // A name entry's value is its two fillers (and the mark of a hashed
    // record); password and rights entries are longer or hold other texts.
    IniFile file(path);
    const std::vector<std::string> keys = file.keyNames(kUserSection);
    for (const std::string& key : keys) {
        const std::optional<std::string> value = file.value(kUserSection, key);
        if (!value || key.empty()) continue;
        const std::size_t n = key.size();
        const bool plain = value->size() == 2 * n;
        const bool marked = value->size() == 2 * n + kHashedRecordMark.size() && value->ends_with(kHashedRecordMark);
        if (!plain && !marked) continue;
        const NameEntry e = splitNameEntry(*value, n);
        if (file.value(kUserSection, ScrambleUserText(e.fillerA))) return true;
    }
    return false;
}

void ResetModuleRights() {
    gModuleRights.fill(0);
    gRightsFromPassword = false;
}

char RightsCharacter(int slot, int level) { return static_cast<char>(kRightsBaseCode + slot + level); }

int RightsLevel(int slot, char character) {
    return static_cast<int>(static_cast<unsigned char>(character)) - kRightsBaseCode - slot;
}

std::string RightsToText() {
    std::string out;
    for (int k = 0; k < kModuleSlots; ++k) out += RightsCharacter(k, gModuleRights[static_cast<std::size_t>(k)]);
    return out;
}

std::string ScrambleUserText(std::string_view text) {
    if (text.empty()) raiseError(err::InvalidProcedureCall);
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(text[(i + 1) % text.size()]);
        char c = static_cast<char>(a | b);
        if (c == '=') c = kScrambleEqualsSubstitute;
        out[i] = c;
    }
    return out;
}

namespace {

// A filler whose text and scrambled key are no key of the section, nor one of
// `avoid` (compared without regard to case, as keys are matched); `free`
// tells whether one was found. When none is after many draws (a name of one
// letter has one-letter keys, of which there are only as many as the
// alphabet holds letters without regard to case), the last one drawn.
std::string freshFiller(int count, const std::vector<std::string>& keys, const std::vector<std::string>& avoid,
                        bool* free = nullptr) {
    static std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kFillerAlphabet.size() - 1);
    auto taken = [&](const std::string& text) {
        for (const std::string& k : keys)
            if (EqualsNoCase(k, text)) return true;
        for (const std::string& k : avoid)
            if (EqualsNoCase(k, text)) return true;
        return false;
    };
    for (int attempt = 0;; ++attempt) {
        std::string out;
        for (int i = 0; i < count; ++i) out += kFillerAlphabet[pick(device)];
        const bool untaken = !taken(out) && (count == 0 || !taken(ScrambleUserText(out)));
        if (free) *free = untaken;
        if (untaken || attempt > 10000) return out;
    }
}

// A filler for a key of the user file. One that is no longer free would put
// the record's entry over another user's, so the record cannot be held:
// error 5, before anything is written.
std::string keyFiller(int count, const std::vector<std::string>& keys, const std::vector<std::string>& avoid) {
    bool free = false;
    std::string out = freshFiller(count, keys, avoid, &free);
    if (!free) raiseError(err::InvalidProcedureCall);
    return out;
}

}  // namespace

std::string NewFillerText(int count) {
    return freshFiller(count, ProfileKeyNames(UserFilePath(), kUserSection), {});
}

std::string HashPassword(const std::string& password) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) raiseError(err::DeviceIO);
    unsigned char hash[kHashBytes];
    const std::uint32_t iterations = std::max<std::uint32_t>(gPasswordHashIterations, 1);
    if (!derive(password, salt, sizeof salt, iterations, hash)) raiseError(err::DeviceIO);
    return std::string(kPasswordHashMark) + std::to_string(iterations) + "$" + toHex(salt, sizeof salt) + "$" +
           toHex(hash, sizeof hash);
}

bool PasswordMatches(const std::string& stored, const std::string& password) {
    if (!isHashed(stored)) {
        // The older scrambled form, as it was compared.
        return !password.empty() && sameNoCase(ScrambleUserText(password), stored);
    }
    const std::vector<std::string> parts = Split(std::string_view(stored).substr(kPasswordHashMark.size()), "$");
    if (parts.size() != 3) return false;
    std::uint32_t iterations = 0;
    for (char c : parts[0]) {
        if (c < '0' || c > '9' || iterations > kMostPasswordHashIterations) return false;
        iterations = iterations * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // A work factor beyond the cap is not honoured: it would only hold the
    // login up.
    if (iterations > kMostPasswordHashIterations) return false;
    std::vector<unsigned char> salt, want;
    if (iterations == 0 || !fromHex(parts[1], salt) || !fromHex(parts[2], want) || want.size() != kHashBytes)
        return false;
    unsigned char got[kHashBytes];
    if (!derive(password, salt.data(), salt.size(), iterations, got)) return false;
    return CRYPTO_memcmp(got, want.data(), kHashBytes) == 0;
}

int LoadUserRights(const std::string& name, bool load) {
    if (!UserFileProblem().empty()) {
        if (load) ResetModuleRights();
        return kUserFileUntrusted;
    }
    const UserRecord r = readRecord(name);
    if (!r.exists) {
        if (load) ResetModuleRights();
        return 2;
    }
    if (load) {
        decodeRights(r.rights, gModuleRights);
        gRightsFromPassword = false;
    }
    return 0;
}

namespace {

// Brings a record whose password checked up to date. The usual set-up gives
// the operator a user file to read but not to write: the record then stays
// as it is until someone who may write the file logs in, and the check
// stands all the same.
void rewriteWherePossible(const std::string& name, const std::string& password, const std::string& rights) {
    try {
        WriteUserRecord(name, password, rights);
    } catch (const RuntimeError&) {
    }
}

}  // namespace

int CheckUserPassword(const std::string& name, const std::string& password, bool load) {
    if (!UserFileProblem().empty()) {
        if (load) ResetModuleRights();
        return kUserFileUntrusted;
    }
    if (name.empty() || password.empty()) {
        if (load) ResetModuleRights();
        return 2;
    }
    const UserRecord r = readRecord(name);
    if (!r.exists) {
        if (load) ResetModuleRights();
        return 2;
    }
    if (!r.password) return 1;
    const bool scrambled = !isHashed(*r.password);
    // The scrambled form belongs to records written before hashing: in a
    // record that was hashed it is a replaced entry, and matches nothing.
    if (scrambled && r.hashed) return 1;
    if (!PasswordMatches(*r.password, password)) return 1;
    if (load) {
        const bool changed = decodeRights(r.rights, gModuleRights);
        // Converted at once, so that the scrambled form passes only once.
        if (changed || scrambled) rewriteWherePossible(name, password, RightsToText());
        gRightsFromPassword = true;
    } else if (scrambled) {
        rewriteWherePossible(name, password, storedRightsText(r.rights));
    }
    return 0;
}

namespace {

// A user's name key is fixed by the name, so it can fall on the password or
// rights key of another user's record (those keys come from random fillers).
// That record is moved to a fresh filler, so the name entry written next
// cannot overwrite it. True when the key was such a filler key.
bool moveRecordOffKey(IniFile& file, const std::string& nameKey) {
    bool moved = false;
    std::vector<std::string> keys = file.keyNames(kUserSection);
    for (const std::string& owner : keys) {
        if (EqualsNoCase(owner, nameKey)) continue;
        const std::optional<std::string> value = file.value(kUserSection, owner);
        const std::size_t n = owner.size();
        if (!value) continue;
        const NameEntry fillers = splitNameEntry(*value, n);
        if (fillers.fillerA.size() + fillers.fillerB.size() + (fillers.hashed ? kHashedRecordMark.size() : 0) !=
                value->size() ||
            fillers.fillerA.size() != n)
            continue;
        const std::string mark(fillers.hashed ? kHashedRecordMark : std::string_view());
        for (int half = 0; half < 2; ++half) {
            const std::string filler = half == 0 ? fillers.fillerA : fillers.fillerB;
            if (!EqualsNoCase(ScrambleUserText(filler), nameKey)) continue;
            const std::optional<std::string> entry = file.value(kUserSection, ScrambleUserText(filler));
            if (!entry) continue;
            const std::string other = half == 0 ? fillers.fillerB : fillers.fillerA;
            const std::string fresh =
                keyFiller(static_cast<int>(n), keys, {nameKey, other, ScrambleUserText(other)});
            file.deleteKey(kUserSection, ScrambleUserText(filler));
            file.setValue(kUserSection, ScrambleUserText(fresh), *entry);
            file.setValue(kUserSection, owner, (half == 0 ? fresh + other : other + fresh) + mark);
            keys.push_back(ScrambleUserText(fresh));
            moved = true;
            break;
        }
    }
    return moved;
}

}  // namespace

void WriteUserRecord(const std::string& name, const std::string& password, const std::string& rights) {
    if (name.empty()) raiseError(err::InvalidProcedureCall);
    const std::string path = UserFilePath();
    if (!FileExists(ResolvePath(path))) raiseError(err::FileNotFound);
    if (std::string problem = UserFileProblem(); !problem.empty())
        throw RuntimeError(err::PermissionDenied, std::move(problem), "WriteUserRecord");
    // One write of the whole file: the earlier record's entries go, the new
    // ones come, or nothing changes.
    IniFile file(path);
    const std::string nameKey = ScrambleUserText(name);
    const bool keyWasAFiller = moveRecordOffKey(file, nameKey);
    const UserRecord old = keyWasAFiller ? UserRecord{} : readRecord(name);
    // The three keys of the record must differ from each other and from every
    // other key of the file (a one-letter name has one-letter keys).
    std::vector<std::string> keys = file.keyNames(kUserSection);
    std::erase_if(keys, [&](const std::string& k) {
        return EqualsNoCase(k, old.passwordKey) || EqualsNoCase(k, old.rightsKey);
    });
    const std::string fillerA = keyFiller(static_cast<int>(name.size()), keys, {nameKey});
    const std::string fillerB =
        keyFiller(static_cast<int>(name.size()), keys, {nameKey, fillerA, ScrambleUserText(fillerA)});
    std::string value;
    for (int k = 0; k < kModuleSlots; ++k) {
        value += NewFillerText(1);
        if (static_cast<std::size_t>(k) < rights.size()) value += rights[static_cast<std::size_t>(k)];
    }
    if (old.exists) {
        if (!old.passwordKey.empty()) file.deleteKey(kUserSection, old.passwordKey);
        if (!old.rightsKey.empty()) file.deleteKey(kUserSection, old.rightsKey);
    }
    file.setValue(kUserSection, nameKey, fillerA + fillerB + std::string(kHashedRecordMark));
    file.setValue(kUserSection, ScrambleUserText(fillerA), HashPassword(password));
    file.setValue(kUserSection, ScrambleUserText(fillerB), value);
    // The password hashes are for the program's users alone: the file is
    // written (taking the old file's mode, owner and group) readable by its
    // owner and, where the set-up gave it a group that may read it, by that
    // group; no one else may read it, and no one but its owner write it.
    const std::string written = ResolvePath(path);
    struct stat st {};
    const bool hadMode = ::stat(written.c_str(), &st) == 0;
    const mode_t mode = st.st_mode & 07777;
    const bool tighten = hadMode && (mode & ~kUserFileMostMode) != 0;
    if (tighten) ::chmod(written.c_str(), mode & kUserFileMostMode);
    try {
        file.save();
    } catch (...) {
        if (tighten) ::chmod(written.c_str(), mode);
        throw;
    }
}

bool StartsAtLogin() {
    if (const std::string problem = UserFileProblem(); !problem.empty()) {
        ResetModuleRights();
        ui().msgBox(problem, vbOKOnly + vbExclamation, "User File");
        return false;
    }
    return UserFileHoldsUsers();
}

}  // namespace fluvanta
