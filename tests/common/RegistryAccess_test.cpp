#include "common/RegistryAccess.h"

#include "platform/registry/EnvironmentStrings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace fluvanta {
namespace {

constexpr const char* kKey = "SOFTWARE\\Fluvanta Test\\Keys";

struct RegistryTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    cRegistry reg;

    void SetUp() override {
        reg.setClassKey(HKEY_CURRENT_USER);
        reg.setSectionKey(kKey);
    }
    RegValue stored(std::string_view name) {
        RegValue v;
        store.queryValue(HKEY_CURRENT_USER, kKey, name, v);
        return v;
    }
};

// Runs `f` and returns the RuntimeError it raised.
RuntimeError raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return RuntimeError(0, "");
}

TEST_F(RegistryTest, TextValuesAndTheExpandRule) {
    struct Case {
        std::string text;
        std::uint32_t kind;
    };
    const Case cases[] = {
        {"C:\\%TEMP%\\x", REG_EXPAND_SZ}, {"100%", REG_SZ}, {"%%", REG_SZ}, {"a%b%", REG_EXPAND_SZ}, {"plain", REG_SZ}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reg.setValueKey("v");
        reg.setValueType(REG_SZ);
        reg.setValue(c.text);
        EXPECT_EQ(stored("v").type, c.kind);
        EXPECT_EQ(stored("v").text(), c.text);
    }
    reg.setValue(std::string("C:\\%TEMP%\\x"));
    reg.setValueType(REG_NONE);
    EXPECT_EQ(std::get<std::string>(reg.Value()), ExpandEnvironmentStrings("C:\\%TEMP%\\x"));
    EXPECT_EQ(reg.ValueType(), REG_EXPAND_SZ);
    EXPECT_EQ(std::get<std::string>(reg.Value()).find('%'), std::string::npos);
}

TEST_F(RegistryTest, ReadsByType) {
    store.createKey(HKEY_CURRENT_USER, kKey);
    store.setValue(HKEY_CURRENT_USER, kKey, "be", RegValue{REG_DWORD_BIG_ENDIAN, std::string("\0\0\1\2", 4)});
    // 01 02 03 04 read most significant first: 0x01020304 = 16909060.
    store.setValue(HKEY_CURRENT_USER, kKey, "be4", RegValue{REG_DWORD_BIG_ENDIAN, std::string("\1\2\3\4", 4)});
    store.setValue(HKEY_CURRENT_USER, kKey, "dw", RegValue::dword(0xFFFFFFFFu));
    store.setValue(HKEY_CURRENT_USER, kKey, "multi", RegValue::multiSz({"a", "b"}));
    store.setValue(HKEY_CURRENT_USER, kKey, "bin", RegValue::binary("\x01\x02"));
    // An expandable text whose data runs on past its end (another program
    // wrote a larger buffer): the text ends at its first NUL.
    store.setValue(HKEY_CURRENT_USER, kKey, "ex", RegValue{REG_EXPAND_SZ, std::string("C:\\Jobs\0old\0", 12)});

    reg.setValueKey("be");
    EXPECT_EQ(std::get<std::int32_t>(reg.Value()), 258);
    EXPECT_EQ(reg.ValueType(), REG_DWORD_BIG_ENDIAN);
    reg.setValueKey("be4");
    EXPECT_EQ(std::get<std::int32_t>(reg.Value()), 16909060);
    reg.setValueKey("dw");
    EXPECT_EQ(std::get<std::int32_t>(reg.Value()), -1);
    reg.setValueKey("multi");
    EXPECT_EQ(std::get<std::string>(reg.Value()), std::string("a\0b\0", 4));
    reg.setValueKey("ex");
    EXPECT_EQ(std::get<std::string>(reg.Value()), "C:\\Jobs");
    EXPECT_EQ(reg.ValueType(), REG_EXPAND_SZ);
    reg.setValueKey("bin");
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(reg.Value()), (std::vector<std::uint8_t>{1, 2, 0}));
    EXPECT_EQ(reg.ValueType(), REG_BINARY);

    // Absent value, absent key, remote machine: Default, type unchanged.
    reg.setDefault(std::string("dflt"));
    for (auto [section, value] : {std::pair{kKey, "nope"}, std::pair{"SOFTWARE\\Missing", "v"}}) {
        reg.setSectionKey(section);
        reg.setValueKey(value);
        EXPECT_EQ(std::get<std::string>(reg.Value()), "dflt");
        EXPECT_EQ(reg.ValueType(), REG_BINARY);
    }
    reg.setSectionKey(kKey);
    reg.setValueKey("dw");
    reg.setMachine("pc7");
    EXPECT_EQ(std::get<std::string>(reg.Value()), "dflt");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cRegistry().Value()));
}

TEST_F(RegistryTest, NumbersBytesAndMachineNames) {
    reg.setValueKey("n");
    reg.setValueType(REG_DWORD);
    reg.setValue(std::string("5"));  // not a number: nothing written, no error
    EXPECT_EQ(store.queryValue(HKEY_CURRENT_USER, kKey, "n", *std::make_unique<RegValue>()), ERROR_FILE_NOT_FOUND);
    reg.setValueType(REG_DWORD_BIG_ENDIAN);
    reg.setValue(std::int32_t{258});  // written as a plain DWORD, no swap
    EXPECT_EQ(stored("n"), RegValue::dword(258));
    reg.setValueType(REG_BINARY);
    reg.setValue(std::vector<std::uint8_t>{9, 8});
    EXPECT_EQ(stored("n"), RegValue::binary("\x09\x08"));

    cRegistry m;
    m.setMachine("pc7");
    EXPECT_EQ(m.Machine(), "\\\\pc7");
    m.setMachine("\\\\srv");
    EXPECT_EQ(m.Machine(), "\\\\srv");
    m.setMachine("ab");
    EXPECT_EQ(m.Machine(), "");
}

TEST_F(RegistryTest, ErrorsCarryNumberTextAndSource) {
    const std::string root = "-2147483647";
    store.createKey(HKEY_CURRENT_USER, std::string(kKey) + "\\Child");
    store.setValue(HKEY_CURRENT_USER, kKey, "keep", RegValue::sz("old"));
    reg.setValueKey("keep");
    reg.setValueType(REG_SZ);
    reg.setValue(std::string("good"));

    struct Case {
        const char* what;
        std::function<void()> act;
        int number;
        std::string description;
    };
    const Case cases[] = {
        {"create without a root", [] { cRegistry r; r.setSectionKey("A\\B"); r.CreateKey(); }, 26001,
         "Failed to create registry Key: 'A\\B"},
        {"delete a key with sub-keys", [&] { reg.DeleteKey(); }, 26001,
         "Failed to delete registry Key: '" + root + "',Section: '" + kKey},
        {"delete a value of a missing key",
         [&] { cRegistry r; r.setClassKey(HKEY_CURRENT_USER); r.setSectionKey("X"); r.DeleteValue(); }, 26001,
         "Failed to open key '" + root + "',Section: 'X' for delete access"},
        {"delete a missing value", [&] { reg.setValueKey("gone"); reg.DeleteValue(); }, 26001,
         "Failed to delete registry Key: '" + root + "',Section: '" + kKey + "',Key: 'gone"},
        {"write where no key can be made",
         [] { cRegistry r; r.setClassKey(HKEY_LOCAL_MACHINE); r.setSectionKey("S"); r.setValueKey("k");
              r.setValueType(REG_SZ); r.setValue(std::string("v")); }, 26001,
         "Failed to set registry value Key: '-2147483646',Section: 'S',Key: 'k' to value: 'v'"},
        {"write bytes that are none", [&] { reg.setValueKey("keep"); reg.setValueType(REG_BINARY); reg.setValue(std::string("x")); },
         26001, ""},
        {"write an unknown type", [&] { reg.setValueKey("keep"); reg.setValueType(REG_MULTI_SZ); reg.setValue(std::int32_t{7}); },
         -2147194455, "Failed to set registry value Key: '" + root + "',Section: '" + kKey + "',Key: 'keep' to value: '7'"},
        {"associations not in triples", [&] { reg.CreateAdditionalEXEAssociations("Tool.Doc", {"a", "b"}); }, -2147194452,
         "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command"},
        {"associations of an unknown class",
         [&] { reg.setClassKey(HKEY_CLASSES_ROOT); reg.CreateAdditionalEXEAssociations("No.Class", {"a", "b", "c"}); },
         -2147194451, "Error - attempt to create additional associations before class defined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeError e = raised(c.act);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), c.description);
        EXPECT_EQ(e.source(), "fluvanta.cRegistry");
    }
    // Failed writes leave the value and the stored copy as they were.
    EXPECT_EQ(stored("keep").text(), "good");
    EXPECT_EQ(std::get<std::string>(reg.storedValue()), "good");
}

TEST_F(RegistryTest, KeysValueExAndListings) {
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_TRUE(reg.CreateKey());
    EXPECT_TRUE(reg.KeyExists());

    reg.setValueEx(HKEY_CURRENT_USER, kKey, "first", REG_SZ, std::string("x"), std::string());
    EXPECT_EQ(stored("first").text(), "x");  // empty text replaced by the default
    reg.setValueEx(HKEY_CURRENT_USER, kKey, "second", REG_SZ, std::string("x"), std::string("two"));
    EXPECT_EQ(std::get<std::string>(reg.ValueEx(HKEY_CURRENT_USER, kKey, "second", REG_SZ, {})), "two");
    store.createKey(HKEY_CURRENT_USER, std::string(kKey) + "\\Sub");

    std::vector<std::string> names;
    long count = -1;
    reg.EnumerateValues(names, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"", "first", "second"}));
    EXPECT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"", "Sub"}));
    reg.setSectionKey("SOFTWARE\\Missing");
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);

    reg.setSectionKey(kKey);
    reg.setValueKey("first");
    EXPECT_TRUE(reg.DeleteValue());
    EXPECT_EQ(store.queryValue(HKEY_CURRENT_USER, kKey, "first", *std::make_unique<RegValue>()), ERROR_FILE_NOT_FOUND);
    store.deleteKey(HKEY_CURRENT_USER, std::string(kKey) + "\\Sub");
    EXPECT_TRUE(reg.DeleteKey());
    EXPECT_FALSE(reg.KeyExists());
}

// The listings name every value and sub-key once, in the store's own order
// (values as first written, sub-keys by name), as walking the store index by
// index names them.
TEST_F(RegistryTest, ListingsOfManyNamesMatchTheStoreIndexByIndex) {
    ASSERT_TRUE(reg.CreateKey());
    const std::vector<std::string> written = {"Zeta", "alpha", "Mid 10", "Mid 9", "beta", "Alpha2"};
    for (const std::string& n : written) {
        reg.setValueEx(HKEY_CURRENT_USER, kKey, n, REG_SZ, std::string("x"), n);
        store.createKey(HKEY_CURRENT_USER, std::string(kKey) + "\\" + n);
    }
    for (int i = 0; i < 400; ++i) store.createKey(HKEY_CURRENT_USER, std::string(kKey) + "\\Site " + std::to_string(i));

    std::vector<std::string> byIndexValues{""}, byIndexKeys{""};
    std::string name;
    for (std::uint32_t i = 0; store.enumValue(HKEY_CURRENT_USER, kKey, i, name) == ERROR_SUCCESS; ++i)
        byIndexValues.push_back(name);
    for (std::uint32_t i = 0; store.enumKey(HKEY_CURRENT_USER, kKey, i, name) == ERROR_SUCCESS; ++i)
        byIndexKeys.push_back(name);
    ASSERT_EQ(byIndexValues.size(), written.size() + 1);
    ASSERT_EQ(byIndexKeys.size(), written.size() + 400 + 1);

    std::vector<std::string> names{"left over"};
    long count = -1;
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, static_cast<long>(written.size()));
    EXPECT_EQ(names, byIndexValues);
    // Values come in the order first written.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), written);
    EXPECT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, static_cast<long>(written.size()) + 400);
    EXPECT_EQ(names, byIndexKeys);

    // A key that is not there lists nothing, and a listing reused starts afresh.
    reg.setSectionKey("SOFTWARE\\Fluvanta Test\\Missing");
    EXPECT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, (std::vector<std::string>{""}));
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, (std::vector<std::string>{""}));
}

TEST_F(RegistryTest, FileTypeAssociation) {
    reg.setValueKey("LastUsed");  // addressed before: the association still writes the default values
    reg.CreateEXEAssociation("C:\\Apps\\tool.exe", "Tool.Doc", "Tool document", "tdc", "", true, "", true, "", false,
                             "", 0);
    auto text = [&](const std::string& key) {
        RegValue v;
        store.queryValue(HKEY_CLASSES_ROOT, key, "", v);
        return v.text();
    };
    const std::string exe = "\"C:\\Apps\\tool.exe\"";
    EXPECT_EQ(text(".tdc"), "Tool.Doc");
    EXPECT_EQ(text("Tool.Doc"), "Tool document");
    EXPECT_EQ(text("Tool.Doc\\shell\\open"), "&Open");
    EXPECT_EQ(text("Tool.Doc\\shell\\open\\command"), exe + " \"%1\"");
    EXPECT_EQ(text("Tool.Doc\\shell\\print"), "&Print");
    EXPECT_EQ(text("Tool.Doc\\shell\\print\\command"), exe + " /p \"%1\"");
    EXPECT_EQ(text("Tool.Doc\\shell\\new\\command"), exe + " /n \"%1\"");
    EXPECT_EQ(text("Tool.Doc\\DefaultIcon"), exe + ",0");
    EXPECT_EQ(store.openKey(HKEY_CLASSES_ROOT, "Tool.Doc\\shell\\add"), ERROR_FILE_NOT_FOUND);
    // HKEY_CLASSES_ROOT is the user's SOFTWARE\Classes.
    EXPECT_EQ(store.openKey(HKEY_CURRENT_USER, "SOFTWARE\\Classes\\.tdc"), ERROR_SUCCESS);

    // The verbs go to each key's default value, whatever value the object
    // was addressing before.
    reg.setClassKey(HKEY_CLASSES_ROOT);
    reg.setValueKey("HideFileExt");
    reg.CreateAdditionalEXEAssociations("Tool.Doc", {"check", "&Check", "tool.exe /c \"%1\"", "view", "&View",
                                                      "tool.exe /v \"%1\""});
    EXPECT_EQ(text("Tool.Doc\\shell\\check"), "&Check");
    EXPECT_EQ(text("Tool.Doc\\shell\\check\\command"), "tool.exe /c \"%1\"");
    // Every triple is a verb of its own.
    EXPECT_EQ(text("Tool.Doc\\shell\\view"), "&View");
    EXPECT_EQ(text("Tool.Doc\\shell\\view\\command"), "tool.exe /v \"%1\"");
    RegValue stray;
    EXPECT_EQ(store.queryValue(HKEY_CLASSES_ROOT, "Tool.Doc\\shell\\check", "HideFileExt", stray), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace fluvanta
