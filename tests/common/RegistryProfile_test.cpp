#include "common/RegistryProfile.h"

#include "common/ErrorHandler.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

constexpr const char* kDialogKey = "SOFTWARE\\Kyr Surveys\\KyrV2010\\kyr\\File Open Dialog";

struct ProfileTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    Ini2Registry ini;
};

TEST_F(ProfileTest, WriteCreatesProfileAndSectionKeys) {
    EXPECT_EQ(ini.Write2Registriy("File Open Dialog", "LastDirUsed", "C:\\Jobs\\A1", "kyr"), 1);
    RegValue v;
    ASSERT_EQ(store.queryValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", v), ERROR_SUCCESS);
    EXPECT_EQ(v.type, REG_SZ);
    EXPECT_EQ(v.text(), "C:\\Jobs\\A1");
    EXPECT_EQ(ini.Write2Registriy("Global", "Tmp", "%TEMP%", ""), 1);
    ASSERT_EQ(store.queryValue(HKEY_CURRENT_USER, "SOFTWARE\\Kyr Surveys\\KyrV2010\\Global", "Tmp", v), ERROR_SUCCESS);
    EXPECT_EQ(v.type, REG_EXPAND_SZ);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ProfileTest, ReadsMissingSectionAndMissingKeyword) {
    EXPECT_EQ(ini.ReadFromRegistry("File Open Dialog", "LastDirUsed", "kyr", "Not Found"), "Not Found");
    ini.Write2Registriy("File Open Dialog", "LastDirUsed", "C:\\Jobs", "kyr");
    EXPECT_EQ(ini.ReadFromRegistry("file open dialog", "lastdirused", "KYR", "Not Found"), "C:\\Jobs");
    // A keyword never written reads as "", not as the text this object wrote last.
    EXPECT_EQ(ini.ReadFromRegistry("File Open Dialog", "ThumbNails", "kyr", "Not Found"), "");
    store.setValue(HKEY_CURRENT_USER, kDialogKey, "Tab", RegValue::dword(3));
    EXPECT_EQ(ini.ReadFromRegistry("File Open Dialog", "Tab", "kyr", "Not Found"), "3");
}

TEST_F(ProfileTest, BooleanTexts) {
    struct Case {
        const char* text;
        bool dflt;
        bool expected;
    };
    const Case cases[] = {{"TRUE", false, true}, {"false", true, false}, {"0", true, false}, {"-1", false, true},
                          {"yes", true, true},   {"yes", false, false}, {"", true, true},   {"2.5", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ini.Write2Registriy("S", "flag", c.text, "p");
        EXPECT_EQ(ini.privateBoolOut("S", "flag", "p", c.dflt), c.expected);
    }
    EXPECT_TRUE(ini.privateBoolOut("None", "flag", "p", true));
    EXPECT_FALSE(ini.privateBoolOut("None", "flag", "p", false));
    // A keyword never written gives the default, not the text this object
    // wrote last ("2.5", true).
    EXPECT_FALSE(ini.privateBoolOut("S", "ThumbNails", "p", false));
    EXPECT_TRUE(ini.privateBoolOut("S", "ThumbNails", "p", true));
}

TEST_F(ProfileTest, Listings) {
    for (const char* k : {"One", "Two", "  "}) ini.Write2Registriy("List", k, k, "p");
    std::vector<std::string> out{"junk"};
    long n = -1;
    ini.PrivateProfileList("List", "p", out, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(out, (std::vector<std::string>{"One", "Two", "  ", ""}));
    ini.PrivateProfileList("Missing", "p", out, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, (std::vector<std::string>{""}));

    std::vector<std::string> box{"existing"};
    ini.privateProfileBox(box, "List", "p");
    EXPECT_EQ(box, (std::vector<std::string>{"existing", "One", "Two"}));

    std::vector<std::string> names, values;
    long count = -1;
    ini.ReturnAllProfileDeatils("List", names, values, count, "p");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "  ", ""}));
    EXPECT_EQ(values, (std::vector<std::string>{"One", "Two", "  ", ""}));
    ini.ReturnAllProfileDeatils("Missing", names, values, count, "p");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(ProfileTest, DeletingAKeywordKeepsTheRestOfTheSection) {
    ini.Write2Registriy("S", "a", "1", "p");
    ini.Write2Registriy("S", "b", "2", "p");
    EXPECT_EQ(ini.DeletePrivateProfileString("S", "a", "", "p"), 0);
    EXPECT_EQ(ini.ReadFromRegistry("S", "a", "p", "Not Found"), "");
    EXPECT_EQ(ini.ReadFromRegistry("S", "b", "p", "Not Found"), "2");

    // With no keyword the whole section goes.
    ini.DeletePrivateProfileString("S", "", "", "p");
    EXPECT_EQ(ini.ReadFromRegistry("S", "b", "p", "Not Found"), "Not Found");
    EXPECT_TRUE(ui.boxes().empty());

    // Deleting a keyword that is not there is reported.
    ini.Write2Registriy("S", "b", "2", "p");
    ui.pushAnswer(vbOK);
    ini.DeletePrivateProfileString("S", "zz", "", "p");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in DeletePrivateProfileString");
    EXPECT_EQ(ini.ReadFromRegistry("S", "b", "p", "Not Found"), "2");

    // In a section that does not exist there is nothing to delete, and
    // nothing to report.
    EXPECT_EQ(ini.DeletePrivateProfileString("Missing", "zz", "", "p"), 0);
    EXPECT_EQ(ini.DeletePrivateProfileString("Missing", "", "", "p"), 0);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ini.ReadFromRegistry("Missing", "zz", "p", "Not Found"), "Not Found");
    // Writing a whole section is not done here.
    EXPECT_EQ(ini.WritePrivateProfileSection("S", "c=3", "p"), 0);
    EXPECT_EQ(ini.ReadFromRegistry("S", "c", "p", "Not Found"), "");
}

TEST_F(ProfileTest, FailedWriteIsReportedAndAnswersZero) {
    // Make the store refuse changes: its file's folder cannot be written.
    RegistryStore broken{{dir.file("file-not-folder/user.txt"), dir.file("machine.txt")}};
    test::writeFileBytes(dir.file("file-not-folder"), "x");
    RegistryOverride brokenGuard(broken);

    ui.pushAnswer(vbOK);  // "An unexpected error has occurred.": OK leaves
    EXPECT_EQ(ini.Write2Registriy("S", "k", "v", "p"), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Write2Registry");
    EXPECT_NE(ui.boxes()[0].text.find("Failed to set registry value Key: '-2147483647',Section: "
                                      "'SOFTWARE\\Kyr Surveys\\KyrV2010\\p\\S',Key: 'k' to value: 'v'"),
              std::string::npos);
}

}  // namespace
}  // namespace fluvanta
