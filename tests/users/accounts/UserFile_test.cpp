#include "users/accounts/UserFile.h"

#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::writeFileBytes;

namespace {

struct UserFile : testing::Test {
    test::TempDir dir;
    std::uint32_t savedIterations = gPasswordHashIterations;
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetModuleRights();
        gPasswordHashIterations = 1000;  // quick; the count is stored with each hash
        gWinIniPath = dir.file("win.ini");  // the program's own settings folder
        gSysPath = dir.path().string() + "/";
        writeFileBytes(UserFilePath(), "[do not touch]\r\n");
        std::filesystem::permissions(UserFilePath(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write);
    }
    void TearDown() override {
        gPasswordHashIterations = savedIterations;
        ResetModuleRights();
        ResetProjectSettings();
        ResetProfileState();
    }
    void useOldFile() { std::filesystem::copy_file(test::fixturePath("users/binaries.ini"), UserFilePath(),
                                                    std::filesystem::copy_options::overwrite_existing); }
    static std::string rightsOf(std::initializer_list<int> levels) {
        std::string out;
        int k = 0;
        for (int l : levels) out += RightsCharacter(k++, l);
        return out;
    }
    std::vector<std::string> keys() const { return ProfileKeyNames(UserFilePath(), kUserSection); }
};

}  // namespace

TEST_F(UserFile, ScrambleOrsNeighboursAndAvoidsEquals) {
    EXPECT_EQ(ScrambleUserText("a"), "a");
    EXPECT_EQ(ScrambleUserText("ab"), "cc");
    EXPECT_EQ(ScrambleUserText("AB"), "CC");
    EXPECT_EQ(ScrambleUserText("9="), std::string(2, kScrambleEqualsSubstitute));
    EXPECT_THROW(ScrambleUserText(""), RuntimeError);
}

TEST_F(UserFile, FillersComeFromTheAlphabetAndTheirScrambleIsAWritableKey) {
    for (int i = 0; i < 200; ++i) {
        const std::string f = NewFillerText(12);
        ASSERT_EQ(f.size(), 12u);
        for (char c : f) EXPECT_NE(kFillerAlphabet.find(c), std::string_view::npos);
        const std::string key = ScrambleUserText(f);
        EXPECT_NE(key.front(), '[');
        EXPECT_NE(key.front(), ';');
        EXPECT_EQ(key.find('='), std::string::npos);
    }
    EXPECT_EQ(kFillerAlphabet.size(), 40u);
}

TEST_F(UserFile, EmptyOrUnknownNamesHaveNoRightsAtAll) {
    gModuleRights.fill(9);
    EXPECT_EQ(LoadUserRights("", true), 2);
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    gModuleRights.fill(9);
    EXPECT_EQ(LoadUserRights("Nobody", false), 2);
    EXPECT_EQ(gModuleRights[0], 9);
    EXPECT_EQ(LoadUserRights("Nobody", true), 2);
    EXPECT_EQ(gModuleRights[0], 0);
}

TEST_F(UserFile, WrittenRecordsReadBackWithoutPlainNamesOrPasswords) {
    WriteUserRecord("Ann", "Levels2020", rightsOf({6, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    const std::string bytes = readFileBytes(UserFilePath());
    EXPECT_EQ(bytes.find("Ann"), std::string::npos);
    EXPECT_EQ(bytes.find("Levels2020"), std::string::npos);
    EXPECT_NE(bytes.find("$pbkdf2-sha256$1000$"), std::string::npos);
    EXPECT_EQ(keys().size(), 3u);
    EXPECT_EQ(LoadUserRights("Ann", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gModuleRights[0], 6);
    ResetModuleRights();
    EXPECT_EQ(CheckUserPassword("Ann", "Levels2020", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(readFileBytes(UserFilePath()), bytes);  // nothing to repair: not rewritten
}

TEST_F(UserFile, PasswordsAreComparedExactly) {
    WriteUserRecord("Ann", "Levels2020", rightsOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    gModuleRights.fill(3);
    struct Case {
        const char* password;
        int answer;
    } cases[] = {{"Levels2020", 0}, {"LEVELS2020", 1}, {"levels2020", 1}, {"Levels2021", 1},
                 {"Levels202", 1},  {"Levels20200", 1}, {"", 2}};
    for (const Case& c : cases) {
        gModuleRights.fill(3);
        EXPECT_EQ(CheckUserPassword("Ann", c.password, true), c.answer) << c.password;
        if (c.answer == 1) { EXPECT_EQ(gModuleRights[0], 3) << c.password; }  // left as it was
        if (c.answer == 2) { EXPECT_EQ(gModuleRights, decltype(gModuleRights){}) << c.password; }
    }
    // An empty name answers 2 as well: with the load flag no level stands,
    // without it the levels are left alone.
    gModuleRights.fill(9);
    EXPECT_EQ(CheckUserPassword("", "Levels2020", false), 2);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(CheckUserPassword("", "Levels2020", true), 2);
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
}

TEST_F(UserFile, TwoUsersWithOnePasswordStoreDifferentHashes) {
    WriteUserRecord("Ann", "SamePass1", rightsOf({3}));
    WriteUserRecord("Bob", "SamePass1", rightsOf({3}));
    std::vector<std::string> hashes;
    for (const std::string& k : keys()) {
        const std::string v = ProfileString(UserFilePath(), kUserSection, k, "");
        if (v.rfind("$pbkdf2", 0) == 0) hashes.push_back(v);
    }
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(hashes[0], hashes[1]);
    EXPECT_EQ(CheckUserPassword("Ann", "SamePass1", false), 0);
    EXPECT_EQ(CheckUserPassword("Bob", "SamePass1", false), 0);
}

// A name's key is fixed by the name, while the other keys come from random
// fillers: when a new user's name key is already another user's password
// (or rights) key, that user's record moves to a fresh filler instead of
// having its password overwritten.
TEST_F(UserFile, ANewNameOnAnotherUsersFillerKeyMovesThatRecord) {
    for (int half = 0; half < 2; ++half) {
        writeFileBytes(UserFilePath(), "[do not touch]\r\n");
        WriteUserRecord("Ann", "AnnPass1", rightsOf({3, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        {
            // Ann's password (half 0) or rights (half 1) filler becomes "Bob",
            // so its entry sits under Bob's name key.
            IniFile file(UserFilePath());
            const std::string annKey = ScrambleUserText("Ann");
            const std::string value = *file.value(kUserSection, annKey);
            const std::string filler = value.substr(half * 3, 3);
            const std::string entry = *file.value(kUserSection, ScrambleUserText(filler));
            file.deleteKey(kUserSection, ScrambleUserText(filler));
            file.setValue(kUserSection, ScrambleUserText("Bob"), entry);
            file.setValue(kUserSection, annKey, half == 0 ? "Bob" + value.substr(3) : value.substr(0, 3) + "Bob");
            file.save();
        }
        ASSERT_EQ(CheckUserPassword("Ann", "AnnPass1", false), 0) << half;
        WriteUserRecord("Bob", "BobPass2", rightsOf({9, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
        EXPECT_EQ(keys().size(), 6u) << half;
        ResetModuleRights();
        EXPECT_EQ(CheckUserPassword("Ann", "AnnPass1", true), 0) << half;
        EXPECT_EQ(gModuleRights[0], 3) << half;
        EXPECT_EQ(gModuleRights[1], 6) << half;
        EXPECT_EQ(CheckUserPassword("Bob", "BobPass2", true), 0) << half;
        EXPECT_EQ(gModuleRights[0], 9) << half;
        EXPECT_EQ(CheckUserPassword("Bob", "AnnPass1", false), 1) << half;
    }
}

TEST_F(UserFile, RewritingAUserRemovesTheSupersededEntries) {
    WriteUserRecord("Ann", "FirstPass", rightsOf({3, 3}));
    WriteUserRecord("Ann", "SecondPass", rightsOf({6, 6}));
    EXPECT_EQ(keys().size(), 3u);
    EXPECT_EQ(CheckUserPassword("Ann", "FirstPass", false), 1);
    EXPECT_EQ(CheckUserPassword("Ann", "SecondPass", true), 0);
    EXPECT_EQ(gModuleRights[0], 6);
}

TEST_F(UserFile, AnOldScrambledFileLogsInAndIsConverted) {
    useOldFile();
    const std::string before = readFileBytes(UserFilePath());
    // Its users are users: the login is offered.
    EXPECT_TRUE(UserFileHoldsUsers());
    // Rights are read without a password, and the file is not touched.
    EXPECT_EQ(LoadUserRights("Ann Surveyor", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(readFileBytes(UserFilePath()), before);
    // A wrong password changes nothing.
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2021", true), 1);
    EXPECT_EQ(readFileBytes(UserFilePath()), before);
    // The first success converts the record.
    ResetModuleRights();
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gModuleRights[0], 6);
    const std::string after = readFileBytes(UserFilePath());
    EXPECT_NE(after.find("$pbkdf2-sha256$"), std::string::npos);
    EXPECT_EQ(after.find(ScrambleUserText("Levels2020")), std::string::npos);  // no scrambled password left
    EXPECT_EQ(keys().size(), 6u);  // Ann's three new entries and Chris's three
    // From now on only the exact password passes.
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "levels2020", false), 1);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "LEVELS2020", false), 1);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    // Chris is still in the old form until he logs in.
    EXPECT_EQ(LoadUserRights("Chris", true), 0);
}

TEST_F(UserFile, TheOldFormAcceptedCaseVariantsUntilConverted) {
    useOldFile();
    // The scrambled forms were compared without case, so this variant passed;
    // it is the last time: the record is rewritten with what was typed.
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "levels2020", false), 0);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", false), 1);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "levels2020", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);  // the rights kept their stored form
}

TEST_F(UserFile, SixteenStoredSlotsReadTheLastAsReadOnlyAndAreRepairedAtLogin) {
    useOldFile();
    EXPECT_EQ(LoadUserRights("Chris", true), 0);
    EXPECT_EQ(gModuleRights[16], 3);
    EXPECT_EQ(gModuleRights[5], 6);
    EXPECT_EQ(gModuleRights[10], 0);
    EXPECT_EQ(CheckUserPassword("Chris", "Manhole7", true), 0);
    // The rewrite stores all 17 slots.
    WriteUserRecord("Probe", "x", "");  // (a record of our own to read the rights entry length)
    EXPECT_EQ(LoadUserRights("Chris", true), 0);
    EXPECT_EQ(gModuleRights[16], 3);
}

TEST_F(UserFile, LevelsAreClampedAndOnlyAStoredTwelveMakesASupervisor) {
    struct Case {
        std::string rights;
        std::array<int, 3> slots;  // levels of slots 0, 1 and 16 after loading
    } cases[] = {
        {rightsOf({12, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), {12, 12, 12}},
        {rightsOf({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 12}), {12, 12, 12}},
        // Mended: a character above 12 is damage, not a supervisor grant.
        {rightsOf({13, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), {3, 6, 3}},
        {std::string(1, RightsCharacter(0, 3) - 5) + rightsOf({3, 6}).substr(1), {0, 6, 3}},
        // One damaged character among seventeen sound ones.
        {std::string(1, RightsCharacter(0, 3) - 5) +
             rightsOf({3, 6, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}).substr(1),
         {0, 6, 3}},
        {rightsOf({7, 4}), {7, 4, 3}},  // between the named levels: kept
    };
    for (const Case& c : cases) {
        std::string value;
        for (char r : c.rights) value += std::string("x") + r;
        WriteUserRecord("Dee", "pw", "");
        // Put the case's rights entry in place of the written one.
        for (const std::string& k : keys()) {
            const std::string v = ProfileString(UserFilePath(), kUserSection, k, "");
            if (v.size() == 17 && v.rfind("$", 0) != 0) SetProfileValue(UserFilePath(), kUserSection, k, value);
        }
        ASSERT_EQ(LoadUserRights("Dee", true), 0);
        EXPECT_EQ(gModuleRights[0], c.slots[0]);
        EXPECT_EQ(gModuleRights[1], c.slots[1]);
        EXPECT_EQ(gModuleRights[16], c.slots[2]);
        // A login stores the levels it gave, so the damage is read no more.
        ASSERT_EQ(CheckUserPassword("Dee", "pw", true), 0);
        std::string stored;
        for (const std::string& k : keys()) {
            const std::string v = ProfileString(UserFilePath(), kUserSection, k, "");
            if (v.size() == 34)
                for (std::size_t i = 1; i < v.size(); i += 2) stored += v[i];
        }
        EXPECT_EQ(stored, RightsToText()) << c.rights;
    }
}

// A rights entry cut after the filler of its last slot: that slot has no
// rights character, and reads as read-only like any slot not stored.
TEST_F(UserFile, ARightsEntryCutAfterItsLastFillerReadsTheLastSlotAsReadOnly) {
    const std::string rights = rightsOf({6, 6, 3, 3, 3, 9, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0});
    std::string value;
    for (char r : rights) value += std::string("x") + r;
    value += "x";  // slot 16's filler, without its character
    ASSERT_EQ(value.size(), 33u);
    WriteUserRecord("Dee", "pw", "");
    for (const std::string& k : keys()) {
        const std::string v = ProfileString(UserFilePath(), kUserSection, k, "");
        if (v.size() == 17 && v.rfind("$", 0) != 0) SetProfileValue(UserFilePath(), kUserSection, k, value);
    }
    ASSERT_EQ(LoadUserRights("Dee", true), 0);
    EXPECT_EQ(gModuleRights[0], 6);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gModuleRights[15], 0);
    EXPECT_EQ(gModuleRights[16], 3);
}

// An older record (scrambled password) whose rights entry was cut after the
// filler of its last slot: converted by a check without loading the rights,
// it keeps the sixteen rights it had, and the last slot still reads as
// read-only.
TEST_F(UserFile, ACutOlderRecordIsConvertedWithTheRightsItHad) {
    const std::string rights = rightsOf({6, 6, 3, 3, 3, 9, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0});
    std::string value;
    for (char r : rights) value += std::string("q") + r;
    value += "q";
    SetProfileValue(UserFilePath(), kUserSection, ScrambleUserText("Eve"), "kdmwrt");
    SetProfileValue(UserFilePath(), kUserSection, ScrambleUserText("kdm"), ScrambleUserText("Culvert88"));
    SetProfileValue(UserFilePath(), kUserSection, ScrambleUserText("wrt"), value);
    ASSERT_EQ(CheckUserPassword("Eve", "Culvert88", false), 0);
    const std::string after = readFileBytes(UserFilePath());
    EXPECT_NE(after.find("$pbkdf2-sha256$"), std::string::npos);
    EXPECT_EQ(after.find(std::string(1, '\0')), std::string::npos);
    ASSERT_EQ(LoadUserRights("Eve", true), 0);
    EXPECT_EQ(gModuleRights[0], 6);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gModuleRights[15], 0);
    EXPECT_EQ(gModuleRights[16], 3);
}

TEST_F(UserFile, RightsToTextHoldsSeventeenCharacters) {
    gModuleRights.fill(3);
    gModuleRights[5] = 9;
    const std::string t = RightsToText();
    ASSERT_EQ(t.size(), 17u);
    EXPECT_EQ(RightsLevel(5, t[5]), 9);
    EXPECT_EQ(RightsLevel(16, t[16]), 3);
    EXPECT_EQ(t[0], static_cast<char>(kRightsBaseCode + 3));
}

TEST_F(UserFile, WritingNeedsANameAndAnExistingUserFile) {
    EXPECT_THROW(WriteUserRecord("", "pw", "A"), RuntimeError);
    std::filesystem::remove(UserFilePath());
    try {
        WriteUserRecord("Ann", "pw", "A");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_FALSE(std::filesystem::exists(UserFilePath()));
    EXPECT_EQ(CheckUserPassword("Ann", "pw", true), 2);
}

// Each one-letter user takes three one-letter keys, and keys are matched
// without regard to case, so the 26 letters hold eight such users (24 keys).
// The ninth is refused with error 5 before anything is written, rather than
// writing its entries over those of a user already there.
TEST_F(UserFile, OneLetterNamesAreRefusedOnceTheirKeysRunOut) {
    std::vector<std::string> made;
    for (char c = 'a'; c <= 'k'; ++c) {
        const std::string name(1, c);
        const std::string before = readFileBytes(UserFilePath());
        try {
            WriteUserRecord(name, std::string("Sump-") + name + "-2026", rightsOf({3, 3, 3, 3, 3, 9}));
            made.push_back(name);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 5) << name;
            EXPECT_EQ(readFileBytes(UserFilePath()), before) << name;
        }
        for (const std::string& m : made)
            EXPECT_EQ(CheckUserPassword(m, "Sump-" + m + "-2026", false), 0) << m << " after " << name;
    }
    EXPECT_EQ(made.size(), 8u);
    EXPECT_EQ(keys().size(), 24u);
}

TEST_F(UserFile, AOneCharacterNameHasOneCharacterFillers) {
    WriteUserRecord("Z", "Zebra99", rightsOf({3}));
    const std::string value = ProfileString(UserFilePath(), kUserSection, ScrambleUserText("Z"), "");
    EXPECT_EQ(value.size(), 2u + kHashedRecordMark.size());
    EXPECT_EQ(CheckUserPassword("Z", "Zebra99", false), 0);
}

TEST_F(UserFile, ARealWorkFactorIsTheDefault) {
    EXPECT_GE(savedIterations, 600000u);
    EXPECT_FALSE(PasswordMatches("$pbkdf2-sha256$x$00$00", "a"));
    EXPECT_FALSE(PasswordMatches("$pbkdf2-sha256$10$zz$00", "a"));
}

// The user file's permissions are its protection: a file that users other
// than its owner may write could make anyone a supervisor, so nothing is
// taken from it, nothing is written to it, and the reason is given.
TEST_F(UserFile, AFileOthersMayWriteGivesNoRightsAndIsNotWritten) {
    namespace fs = std::filesystem;
    WriteUserRecord("Ann", "Levels2020", rightsOf({6, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    struct Case {
        fs::perms mode;
        bool trusted;
    } cases[] = {{fs::perms::owner_read | fs::perms::owner_write, true},
                 {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, true},
                 {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write, false},
                 {fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write, false},
                 {fs::perms::all, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fs::permissions(UserFilePath(), c.mode);
        ResetProfileState();
        gWinIniPath = dir.file("win.ini");
        const std::string before = readFileBytes(UserFilePath());
        gModuleRights.fill(3);
        const int answer = CheckUserPassword("Ann", "Levels2020", true);
        if (c.trusted) {
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(gModuleRights[5], 9);
            EXPECT_TRUE(UserFileProblem().empty());
            continue;
        }
        EXPECT_EQ(answer, kUserFileUntrusted);
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
        EXPECT_FALSE(gRightsFromPassword);
        EXPECT_EQ(LoadUserRights("Ann", true), kUserFileUntrusted);
        const std::string problem = UserFileProblem();
        EXPECT_NE(problem.find(UserFilePath()), std::string::npos) << problem;
        EXPECT_NE(problem.find("other"), std::string::npos) << problem;
        try {
            WriteUserRecord("Mallory", "Takeover1", rightsOf({12}));
            ADD_FAILURE() << "written";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 70);
            EXPECT_EQ(e.description(), problem);
        }
        EXPECT_EQ(readFileBytes(UserFilePath()), before);
    }
}

TEST_F(UserFile, AWrittenFileIsWritableByItsOwnerAlone) {
    namespace fs = std::filesystem;
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
    WriteUserRecord("Ann", "Levels2020", rightsOf({3}));
    const fs::perms mode = fs::status(UserFilePath()).permissions();
    EXPECT_EQ(mode & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none);
}

// The login loads rights only when the password checks; a scrambled entry put
// in place of a hashed password is an intruder's, and matches nothing - also
// not the password it was scrambled from - and nothing is rewritten.
TEST_F(UserFile, AScrambledEntryInPlaceOfAHashMatchesNothing) {
    WriteUserRecord("Ann", "Levels2020", rightsOf({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    for (const std::string& k : keys()) {
        const std::string v = ProfileString(UserFilePath(), kUserSection, k, "");
        if (v.rfind("$pbkdf2", 0) == 0) SetProfileValue(UserFilePath(), kUserSection, k, ScrambleUserText("Intruder1"));
    }
    const std::string before = readFileBytes(UserFilePath());
    gModuleRights.fill(0);
    for (const char* password : {"Intruder1", "intruder1", "Levels2020"}) {
        EXPECT_EQ(CheckUserPassword("Ann", password, true), 1) << password;
        EXPECT_EQ(gModuleRights[0], 0) << password;
        EXPECT_FALSE(gRightsFromPassword);
    }
    EXPECT_EQ(readFileBytes(UserFilePath()), before);
}

// An old record passes with its scrambled password once; the record is then
// hashed, and the same scrambled entry put back afterwards passes no more.
TEST_F(UserFile, TheOldScrambledFormPassesOnlyOnce) {
    useOldFile();
    std::filesystem::permissions(UserFilePath(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
    const std::string nameKey = ScrambleUserText("Ann Surveyor");
    const std::string oldName = ProfileString(UserFilePath(), kUserSection, nameKey, "");
    const std::string oldPasswordKey = ScrambleUserText(oldName.substr(0, 12));
    const std::string oldPassword = ProfileString(UserFilePath(), kUserSection, oldPasswordKey, "");
    ASSERT_EQ(oldPassword, ScrambleUserText("Levels2020"));
    ASSERT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", true), 0);
    EXPECT_TRUE(gRightsFromPassword);
    // Put the scrambled entry back under the new record's password key.
    const std::string newName = ProfileString(UserFilePath(), kUserSection, nameKey, "");
    SetProfileValue(UserFilePath(), kUserSection, ScrambleUserText(newName.substr(0, 12)), oldPassword);
    ResetModuleRights();
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", true), 1);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "levels2020", true), 1);
    EXPECT_EQ(gModuleRights[5], 0);
    // Chris was never hashed: his old entry still passes, once.
    EXPECT_EQ(CheckUserPassword("Chris", "Manhole7", true), 0);
}

// A stored work factor above the cap is refused without being worked through
// (one such check would otherwise hold the login up for seconds); one at the
// cap is honoured.
// Hex digits read in either case: a hash copied in capitals still matches.
TEST_F(UserFile, AHashInCapitalHexStillMatches) {
    const std::string stored = HashPassword("Levels2020");
    const std::string mark(kPasswordHashMark);
    const std::string upper = mark + UCase(stored.substr(mark.size()));
    ASSERT_NE(upper, stored);
    EXPECT_TRUE(PasswordMatches(upper, "Levels2020"));
    EXPECT_FALSE(PasswordMatches(upper, "Levels2021"));
}

TEST_F(UserFile, TheWorkFactorIsCapped) {
    gPasswordHashIterations = kMostPasswordHashIterations + 1;
    const std::string over = HashPassword("Levels2020");
    EXPECT_NE(over.find("$1000001$"), std::string::npos);
    EXPECT_FALSE(PasswordMatches(over, "Levels2020"));
    gPasswordHashIterations = kMostPasswordHashIterations;
    EXPECT_TRUE(PasswordMatches(HashPassword("Levels2020"), "Levels2020"));
    EXPECT_EQ(kMostPasswordHashIterations, 1000000u);
    // Any count of digits up to the cap is read, a 9 among them as well.
    gPasswordHashIterations = 1999;
    const std::string nines = HashPassword("Levels2020");
    EXPECT_NE(nines.find("$1999$"), std::string::npos);
    EXPECT_TRUE(PasswordMatches(nines, "Levels2020"));
    EXPECT_FALSE(PasswordMatches("$pbkdf2-sha256$10000000$00112233445566778899aabbccddeeff$" + std::string(64, '0'),
                                 "Levels2020"));
}

// The user file is the program's own: a settings folder named elsewhere (as
// a command line does) brings no users of its own.
TEST_F(UserFile, TheUserFileIsReadFromTheProgramsOwnFolderOnly) {
    namespace fs = std::filesystem;
    const std::string elsewhere = dir.file("Elsewhere");
    fs::create_directories(elsewhere);
    // A user file made in another folder, holding a supervisor.
    gWinIniPath = elsewhere + "/win.ini";
    writeFileBytes(UserFilePath(), "[do not touch]\r\n");
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
    WriteUserRecord("Boss", "Takeover1", rightsOf({12}));
    // The program's own folder holds Ann only; the other folder is named as
    // the suite's settings folder.
    gWinIniPath = dir.file("win.ini");
    WriteUserRecord("Ann", "Levels2020", rightsOf({3}));
    gSysPath = elsewhere + "/";
    EXPECT_EQ(UserFilePath(), dir.file("binaries.ini"));
    EXPECT_EQ(CheckUserPassword("Boss", "Takeover1", true), 2);
    EXPECT_EQ(gModuleRights[0], 0);
    EXPECT_EQ(CheckUserPassword("Ann", "Levels2020", true), 0);
    EXPECT_TRUE(UserFileHoldsUsers());
    writeFileBytes(UserFilePath(), "[do not touch]\r\n");
    EXPECT_FALSE(UserFileHoldsUsers());
    fs::remove(UserFilePath());
    EXPECT_FALSE(UserFileHoldsUsers());
}

// A start-up that finds a user file others may change tells the user and
// leaves no rights standing from an earlier login.
TEST_F(UserFile, AnUntrustedFileAtStartUpLeavesNoRights) {
    WriteUserRecord("Ann", "Levels2020", rightsOf({12}));
    ASSERT_EQ(CheckUserPassword("Ann", "Levels2020", true), 0);
    ASSERT_EQ(gModuleRights[5], 12);
    std::filesystem::permissions(UserFilePath(), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(StartsAtLogin());
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    EXPECT_FALSE(gRightsFromPassword);
}

// The usual shared set-up gives the operator a user file to read but not to
// write. A record that a successful check would bring up to date (an old
// scrambled password, a rights entry of sixteen slots) then stays as it is,
// and the check stands; the first check by someone who may write the file
// brings it up to date.
TEST_F(UserFile, ACheckedPasswordStandsWhereTheRecordCannotBeRewritten) {
    namespace fs = std::filesystem;
    useOldFile();  // Ann: scrambled password; Chris: sixteen rights slots
    // Read-only to everyone: refused even to root.
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readFileBytes(UserFilePath());
    struct Case {
        const char* name;
        const char* password;
        bool load;
        int slot5;  // -1: rights not loaded
    } const cases[] = {
        {"Ann Surveyor", "Levels2020", true, 9},
        {"Ann Surveyor", "Levels2020", false, -1},
        {"Chris", "Manhole7", true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.load ? " loading" : ""));
        ResetModuleRights();
        int answer = -1;
        EXPECT_NO_THROW(answer = CheckUserPassword(c.name, c.password, c.load));
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(gRightsFromPassword, c.load);
        if (c.slot5 >= 0) {
            EXPECT_EQ(gModuleRights[5], c.slot5);
            EXPECT_EQ(gModuleRights[16], 3);
        }
        EXPECT_EQ(readFileBytes(UserFilePath()), before);
        EXPECT_EQ(CheckUserPassword(c.name, "Wrong1", c.load), 1);
    }
    // Someone who may write the file logs in: the record is brought up to date.
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "Levels2020", true), 0);
    EXPECT_NE(readFileBytes(UserFilePath()).find(kPasswordHashMark), std::string::npos);
    EXPECT_EQ(CheckUserPassword("Ann Surveyor", "levels2020", false), 1);  // the old form has gone
}

namespace {

// Settings folders in the test's folder: `outer`/`settings`, the user file
// in the inner one, each folder and the file with the owner and mode given.
struct Place {
    uid_t outerOwner = 0;
    mode_t outerMode = 0755;
    uid_t folderOwner = 0;
    mode_t folderMode = 0755;
    uid_t fileOwner = 0;
    mode_t fileMode = 0600;
};

}  // namespace

// Rights are taken only from a user file that nobody but root or the
// operator could have written or replaced: its owner, its mode, and every
// folder above it.
TEST_F(UserFile, TheUserFileIsTrustedOnlyWhereNoOtherAccountCouldHaveChangedIt) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give files and folders to other accounts";
    const std::string outer = dir.file("outer"), settings = outer + "/settings", file = settings + "/binaries.ini";
    const uid_t other = 4242;
    struct Case {
        const char* what;
        Place place;
        const char* problem;  // "" when trusted; else a part of the message
    } const cases[] = {
        {"root's, 0600", {}, ""},
        {"root's, readable by all", {.fileMode = 0644}, ""},
        {"another account's file", {.fileOwner = other}, "binaries.ini belongs to user 4242"},
        {"another account's file, 0600", {.fileOwner = other, .fileMode = 0600}, "belongs to user 4242"},
        {"a folder anyone may write", {.folderMode = 0777}, "settings, which holds"},
        {"a folder its group may write", {.folderMode = 0775}, "settings, which holds"},
        {"a folder above anyone may write", {.outerMode = 0757}, "outer, which holds"},
        {"a sticky folder of root's", {.folderMode = 01777}, ""},
        {"a sticky folder of another account's", {.folderOwner = other, .folderMode = 01777},
         "settings, which holds the user file " },
        {"a folder of another account's", {.folderOwner = other}, "belongs to user 4242, who could replace"},
        {"a folder above of another account's", {.outerOwner = other}, "outer, which holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outer);
        fs::create_directories(settings);
        gWinIniPath = settings + "/win.ini";
        writeFileBytes(file, "[do not touch]\r\n");
        WriteUserRecord("Ann", "Levels2020", rightsOf({6, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        ASSERT_EQ(::chown(file.c_str(), c.place.fileOwner, 0), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.place.fileMode), 0);
        ASSERT_EQ(::chown(settings.c_str(), c.place.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(settings.c_str(), c.place.folderMode), 0);
        ASSERT_EQ(::chown(outer.c_str(), c.place.outerOwner, 0), 0);
        ASSERT_EQ(::chmod(outer.c_str(), c.place.outerMode), 0);
        ResetProfileState();
        gWinIniPath = settings + "/win.ini";
        gModuleRights.fill(3);
        const std::string problem = UserFileProblem();
        const int answer = CheckUserPassword("Ann", "Levels2020", true);
        if (!*c.problem) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(gModuleRights[5], 9);
            continue;
        }
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_NE(problem.find(file), std::string::npos) << problem;
        EXPECT_EQ(answer, kUserFileUntrusted);
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
        EXPECT_EQ(LoadUserRights("Ann", true), kUserFileUntrusted);
    }
    fs::remove_all(outer);
}

// A link stands for the user file: the folders of the link and those of the
// file it leads to must both be safe.
TEST_F(UserFile, ALinkedUserFileIsTrustedOnlyWhereBothFoldersAreSafe) {
    namespace fs = std::filesystem;
    WriteUserRecord("Ann", "Levels2020", rightsOf({3, 3, 3, 3, 3, 9}));
    const std::string real = UserFilePath();
    struct Case {
        bool openLinkFolder, openFileFolder;
    } const cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openLinkFolder) + std::to_string(c.openFileFolder));
        const std::string linkFolder = dir.file("linked");
        fs::remove_all(linkFolder);
        fs::create_directories(linkFolder);
        fs::create_symlink(real, linkFolder + "/binaries.ini");
        ::chmod(linkFolder.c_str(), c.openLinkFolder ? 0777 : 0755);
        ::chmod(dir.path().c_str(), c.openFileFolder ? 0777 : 0755);
        ResetProfileState();
        gWinIniPath = linkFolder + "/win.ini";
        const std::string problem = UserFileProblem();
        ::chmod(dir.path().c_str(), 0755);
        if (!c.openLinkFolder && !c.openFileFolder) {
            EXPECT_EQ(problem, "");
            continue;
        }
        const std::string open = c.openLinkFolder ? linkFolder : dir.path().string();
        EXPECT_EQ(problem.rfind("The folder " + open + ", which holds the user file " + linkFolder + "/binaries.ini", 0),
                  0u)
            << problem;
    }
    gWinIniPath = dir.file("win.ini");
}

// The password hashes are for the program's users alone: a written file may
// be read by its owner and by its group where the set-up let the group read
// it, by no one else, and written by its owner alone.
TEST_F(UserFile, AWrittenFileIsReadableByItsOwnerAndItsGroupAlone) {
    struct Case {
        mode_t before, after;
    } const cases[] = {{0644, 0640}, {0600, 0600}, {0640, 0640}, {0604, 0600}, {0700, 0600}, {0744, 0640}, {0200, 0200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        ASSERT_EQ(::chmod(UserFilePath().c_str(), c.before), 0);
        WriteUserRecord("Ann", "Levels2020", rightsOf({3}));
        struct stat st {};
        ASSERT_EQ(::stat(UserFilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        ::chmod(UserFilePath().c_str(), 0600);
        EXPECT_EQ(CheckUserPassword("Ann", "Levels2020", false), 0);
    }
    // A write that fails leaves the mode as it was.
    ASSERT_EQ(::chmod(UserFilePath().c_str(), 0444), 0);
    EXPECT_THROW(WriteUserRecord("Ann", "Levels2020", rightsOf({3})), RuntimeError);
    struct stat st {};
    ASSERT_EQ(::stat(UserFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    // The group the set-up gave the file stays with it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(UserFilePath().c_str(), 0644), 0);
        ASSERT_EQ(::chown(UserFilePath().c_str(), 0, 4343), 0);
        WriteUserRecord("Ann", "Levels2020", rightsOf({3}));
        ASSERT_EQ(::stat(UserFilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_gid, 4343u);
        EXPECT_EQ(st.st_uid, 0u);
    }
}

// A user file the operator may not read gives no rights, and says why
// (without it the program would open at demo level without a word). Root
// reads every file, so the operator here is another account.
TEST_F(UserFile, AFileTheOperatorMayNotReadIsExplained) {
    namespace fs = std::filesystem;
    WriteUserRecord("Ann", "Levels2020", rightsOf({3, 3, 3, 3, 3, 9}));
    auto problemAs = [&](mode_t mode) {
        ::chmod(UserFilePath().c_str(), mode);
        if (::geteuid() != 0) return UserFileProblem();
        // The other account must reach the folder: let everyone pass through
        // (not read) the test's own folders on the way, for the while.
        std::vector<std::pair<std::string, mode_t>> opened;
        for (fs::path p = dir.path(); p != p.root_path(); p = p.parent_path()) {
            struct stat st {};
            if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0 && st.st_uid == 0) {
                opened.emplace_back(p.string(), st.st_mode & 07777);
                ::chmod(p.c_str(), (st.st_mode & 07777) | S_IXOTH);
            }
        }
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return std::string("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            if (::setgid(4343) != 0 || ::setuid(4242) != 0) ::_exit(3);
            const std::string problem = UserFileProblem();
            (void)!::write(pipeEnds[1], problem.data(), problem.size());
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        std::string problem;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const auto& [path, mode] : opened) ::chmod(path.c_str(), mode);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? problem : std::string("the child failed");
    };
    EXPECT_EQ(problemAs(0644), "");  // readable by all: readable by the operator too
    const std::string path = UserFilePath();
    EXPECT_EQ(problemAs(0600), "The user file " + path +
                                   " may not be read by you, so no one's rights are taken from it and every module "
                                   "runs at demo level.  Let the group of the program's users read it (for example: "
                                   "chgrp GROUP \"" + path + "\"; chmod 0640 \"" + path + "\").");
    ::chmod(UserFilePath().c_str(), 0600);
}

namespace {

bool LibraryLoaded(const char* name) {
    void* lib = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (lib) ::dlclose(lib);
    return lib != nullptr;
}

}  // namespace

// The hashing library is loaded with the first password checked, not with
// the program: in a process of its own (the test program started afresh
// for this test) it is not there until then, and the check then gives
// PBKDF2-HMAC-SHA256's own answer (RFC 7914, section 11: "passwd", salt
// "salt", one round, the first 32 bytes), a password hashed afresh matches,
// and a wrong one does not.
TEST(UserFileHashing, TheHashingLibraryIsLoadedWithTheFirstPasswordChecked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstCheck = [] {
        if (LibraryLoaded("libcrypto.so.3")) std::_Exit(2);
        const std::string rfc =
            "$pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc";
        if (!PasswordMatches(rfc, "passwd")) std::_Exit(3);
        if (PasswordMatches(rfc, "passwe")) std::_Exit(4);
        if (!LibraryLoaded("libcrypto.so.3")) std::_Exit(5);
        gPasswordHashIterations = 1000;
        const std::string fresh = HashPassword("Levels2020");
        if (!PasswordMatches(fresh, "Levels2020") || PasswordMatches(fresh, "Levels2021")) std::_Exit(6);
        std::_Exit(0);
    };
    EXPECT_EXIT(firstCheck(), ::testing::ExitedWithCode(0), "");
}
