#include "users/accounts/UserFile.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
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
    }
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
    }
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
TEST_F(UserFile, TheWorkFactorIsCapped) {
    gPasswordHashIterations = kMostPasswordHashIterations + 1;
    const std::string over = HashPassword("Levels2020");
    EXPECT_NE(over.find("$1000001$"), std::string::npos);
    EXPECT_FALSE(PasswordMatches(over, "Levels2020"));
    gPasswordHashIterations = kMostPasswordHashIterations;
    EXPECT_TRUE(PasswordMatches(HashPassword("Levels2020"), "Levels2020"));
    EXPECT_EQ(kMostPasswordHashIterations, 1000000u);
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
