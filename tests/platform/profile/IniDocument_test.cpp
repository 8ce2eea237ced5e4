#include "platform/profile/IniDocument.h"

#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

using namespace fluvanta;

namespace {

using Names = std::vector<std::string>;

// A library file: rows before the INI sections, a key section followed by
// rows, and INI sections at the end closed by blank lines.
const std::string kLibrary =
    "Pvx definitions file version 2.1\r\n"
    "[manholes]\r\n"
    "header list=Name,Class,Length(m)\r\n"
    "\"MH1\",\"Manhole\",1.200,\r\n"
    "\"MH2\",\"Manhole\",1.500,\r\n"
    "[Library]\r\n"
    "wide trench=1.2\r\n"
    "[ColWidths]\r\n"
    "sheetNodes=1995,960\r\n"
    "\r\n"
    "\r\n";

// A network file: every worksheet block opens with its own marker lines.
const std::string kNetwork =
    "Pvx file version 1.85\r\n"
    "[node_titles]=ID,Easting,Northing,\r\n"
    "[nodes]\r\n"
    "\"NODE_001\",\"1000.000\",\"2000.000\",\r\n"
    "\"NODE_002\",\"1010.000\",\"2010.000\",\r\n"
    "[pipe_titles]=ID,Outlet Level,\r\n"
    "[pipes]\r\n"
    "\"NODE_001\",\"99.000\",\r\n"
    "[Library]\r\n"
    "data file=C:\\Lib\\std.ndf\r\n"
    "wide trench=\r\n"
    "[Trenches]\r\n"
    "color=16711935\r\n";

// Edits update the line table in place; it must read exactly as a fresh parse
// of the same text.
void expectSameAsReparsed(const IniDocument& d) {
    IniDocument fresh(d.bytes());
    ASSERT_EQ(d.sectionNames(), fresh.sectionNames());
    EXPECT_EQ(d.lineEnding(), fresh.lineEnding());
    for (const auto& section : fresh.sectionNames()) {
        ASSERT_EQ(d.keyNames(section), fresh.keyNames(section)) << section;
        EXPECT_EQ(d.sectionLines(section), fresh.sectionLines(section)) << section;
        for (const auto& key : fresh.keyNames(section))
            EXPECT_EQ(d.rawValue(section, key), fresh.rawValue(section, key)) << section << "/" << key;
    }
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(IniDocument, ReadsTheSectionsOfAHybridFile) {
    IniDocument net(kNetwork);
    EXPECT_EQ(net.sectionNames(), (Names{"node_titles", "nodes", "pipe_titles", "pipes", "Library", "Trenches"}));
    EXPECT_EQ(net.value("library", "DATA FILE"), "C:\\Lib\\std.ndf");
    EXPECT_EQ(net.value("Library", "wide trench"), "");
    EXPECT_EQ(net.value("Trenches", "color"), "16711935");
    EXPECT_TRUE(net.keyNames("nodes").empty());  // rows are not keys
    EXPECT_EQ(net.sectionLines("pipes"), (Names{"\"NODE_001\",\"99.000\","}));
    EXPECT_FALSE(net.value("nodes", "\"NODE_001\",\"1000.000\",\"2000.000\",").has_value());
    // The version line before the first section is never read.
    EXPECT_FALSE(IniDocument("Version=1\r\n[A]\r\n").value("", "Version").has_value());
}

TEST(IniDocument, DuplicateSectionsAndKeysAsWindowsReadsThem) {
    IniDocument d(
        "[A]\nk=1\nk=2\n[B]\nx=1\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(d.value("A", "k"), "1");                // first key wins
    EXPECT_FALSE(d.value("A", "j").has_value());      // only the first section is searched
    EXPECT_EQ(d.sectionNames(), (Names{"A", "B", "a"}));
    EXPECT_EQ(d.keyNames("a"), (Names{"k", "k"}));    // first occurrence's key lines

    IniDocument added = d;
    EXPECT_TRUE(added.setValue("a", "j", "5"));
    EXPECT_EQ(added.bytes(), "[A]\nk=1\nk=2\nj=5\n[B]\nx=1\n[a]\nk=3\nj=4\n");
    expectSameAsReparsed(added);

    IniDocument keyGone = d;
    EXPECT_TRUE(keyGone.deleteKey("A", "K"));
    EXPECT_EQ(keyGone.bytes(), "[A]\n[B]\nx=1\n[a]\nk=3\nj=4\n");
    EXPECT_FALSE(keyGone.value("A", "k").has_value());  // the later duplicate does not show through

    IniDocument sectionGone = d;
    EXPECT_TRUE(sectionGone.deleteSection("a"));
    EXPECT_EQ(sectionGone.bytes(), "[B]\nx=1\n");
}

TEST(IniDocument, LinesWithoutEqualsAndComments) {
    IniDocument d("[S]\r\na=1\r\njunk\r\n; note=1\r\n;just a remark\r\nb=x=y\r\n\r\n[T]\r\n");
    EXPECT_FALSE(d.value("S", "junk").has_value());
    EXPECT_FALSE(d.value("S", ";just a remark").has_value());
    EXPECT_EQ(d.value("S", "b"), "x=y");
    // A comment holding "=" is found by its whole name, as Windows finds it,
    // but no listing names it.
    EXPECT_EQ(d.value("S", "; note"), "1");
    EXPECT_FALSE(d.value("S", "note").has_value());
    EXPECT_EQ(d.keyNames("S"), (Names{"a", "b"}));
    EXPECT_EQ(d.sectionLines("S"), (Names{"a=1", "junk", "b=x=y"}));
    // A remark without "=" names no key, not even by its first letter.
    EXPECT_FALSE(d.value("S", "j").has_value());
    // A line of blanks is an empty line: no line of the section's listing.
    IniDocument blanks("[S]\r\na=1\r\n   \r\nb=2\r\n");
    EXPECT_EQ(blanks.sectionLines("S"), (Names{"a=1", "b=2"}));
    // It is changed and deleted by that name too, and stays out of the listings.
    EXPECT_TRUE(d.setValue("s", "; NOTE", "2"));
    EXPECT_EQ(d.value("S", "; note"), "2");
    EXPECT_TRUE(d.deleteKey("S", "; note"));
    EXPECT_EQ(d.bytes(), "[S]\r\na=1\r\njunk\r\n;just a remark\r\nb=x=y\r\n\r\n[T]\r\n");
    EXPECT_TRUE(d.setValue("T", ";comment", "yes"));
    EXPECT_EQ(d.value("t", ";Comment"), "yes");
    EXPECT_TRUE(d.keyNames("T").empty());
    expectSameAsReparsed(d);
    // A header needs no "]"; text after a "]" is not read.
    IniDocument h("[Open\r\nk=1\r\n[Closed] k=2\r\nj=3\r\n");
    EXPECT_EQ(h.value("open", "k"), "1");
    EXPECT_EQ(h.sectionNames(), (Names{"Open", "Closed"}));
    EXPECT_EQ(h.keyNames("Closed"), (Names{"j"}));
    EXPECT_FALSE(h.value("Open", "").has_value());
    // Without its "]", the name runs to the end of the line, blanks inside it
    // kept and blanks after it not.
    for (const char* text : {"[Site A\r\nscale=500\r\n", "[Site A  \r\nscale=500\r\n"}) {
        IniDocument open(text);
        EXPECT_EQ(open.sectionNames(), (Names{"Site A"})) << text;
        EXPECT_EQ(open.value("site a", "scale"), "500") << text;
    }
    // Blanks before the "[" are passed by; "[]" heads a section without a
    // name, which no listing names and which takes the keys under it.
    IniDocument b("  \t[Indented] x\r\nk=1\r\n[]\r\nj=2\r\n");
    EXPECT_EQ(b.sectionNames(), (Names{"Indented"}));
    EXPECT_EQ(b.value("indented", "K"), "1");
    EXPECT_EQ(b.keyNames("Indented"), (Names{"k"}));
    EXPECT_FALSE(b.value("Indented", "j").has_value());
    EXPECT_EQ(IniDocument::SectionHeaderName("  \t[Indented] x"), "Indented");
    EXPECT_EQ(IniDocument::SectionHeaderName("[]"), "");
    EXPECT_EQ(IniDocument::SectionHeaderName("\t[ a ]"), "a");
    EXPECT_FALSE(IniDocument::SectionHeaderName(" k=[1]").has_value());
}

TEST(IniDocument, NamesTrimmedAndMatchedWithoutCase) {
    IniDocument d("[ Settings ]\r\n  Key Name = value one  \r\n[\xC9t\xE9]\r\nx=1\r\n");
    EXPECT_EQ(d.value("settings", "KEY NAME"), "value one");
    EXPECT_EQ(d.value("  SETTINGS", "key name  "), "value one");
    EXPECT_EQ(d.value("\xE9T\xC9", "X"), "1");  // accented letters fold too
    EXPECT_FALSE(d.value("Setting", "Key Name").has_value());
    // A rewrite keeps the stored spelling and spacing of the key.
    EXPECT_TRUE(d.setValue("SETTINGS", "key name", "two"));
    EXPECT_EQ(d.bytes(), "[ Settings ]\r\n  Key Name = two\r\n[\xC9t\xE9]\r\nx=1\r\n");
    expectSameAsReparsed(d);
    // Names are written without the caller's surrounding blanks, and a name
    // accepted for writing is found again by the same blanks: tabs too.
    IniDocument n;
    n.setValue("  New Section ", " the key ", " v ");
    EXPECT_EQ(n.bytes(), "[New Section]\r\nthe key= v \r\n");
    EXPECT_EQ(n.value(" new section", "THE KEY"), "v");
    const std::pair<std::string, std::string> blanks[] = {
        {"\tTabbed\t", "\tkey\t"}, {"\vTabbed", "key\v"}, {" \tTabbed", "\t key"}, {"Tabbed", "key"}};
    IniDocument t;
    t.setValue("\tTabbed\t", "\tkey\t", "1");
    EXPECT_EQ(t.bytes(), "[Tabbed]\r\nkey=1\r\n");
    for (const auto& [section, key] : blanks) {
        SCOPED_TRACE(testing::PrintToString(section + "/" + key));
        EXPECT_TRUE(t.hasSection(section));
        EXPECT_EQ(t.value(section, key), "1");
        IniDocument edited = t;
        EXPECT_FALSE(edited.setValue(section, key, "1"));  // the same key, unchanged
        EXPECT_TRUE(edited.setValue(section, key, "2"));
        EXPECT_EQ(edited.bytes(), "[Tabbed]\r\nkey=2\r\n");
        IniDocument keyGone = t;
        EXPECT_TRUE(keyGone.deleteKey(section, key));
        IniDocument sectionGone = t;
        EXPECT_TRUE(sectionGone.deleteSection(section));
        EXPECT_EQ(sectionGone.bytes(), "");
    }
}

TEST(IniDocument, OnePairOfEnclosingQuotesIsRemoved) {
    struct Case {
        std::string stored, read;
    } cases[] = {
        {"\"abc\"", "abc"},   {"'abc'", "abc"},     {"\"abc'", "\"abc'"}, {"\"", "\""},
        {"\"\"", ""},         {"  \"a b\"  ", "a b"}, {"\"a\"b\"", "a\"b"}, {"x\"y\"", "x\"y\""},
        {"''x''", "'x'"},     {"", ""},
    };
    for (const auto& c : cases) {
        IniDocument d("[S]\nk=" + c.stored + "\n");
        EXPECT_EQ(d.value("S", "k"), c.read) << c.stored;
        EXPECT_EQ(d.rawValue("S", "k"), TrimProfileBlanks(c.stored)) << c.stored;
    }
}

TEST(IniDocument, IntegersFromLeadingDigits) {
    struct Case {
        std::string text;
        int value;
    } cases[] = {{"12", 12},   {"-5", -5},     {" +7", 7},  {"12abc", 12}, {"abc", 0},
                 {"- 3", 0},     {"-0", 0},   {"2147483647", 2147483647},
                 {"4294967295", -1}, {"-2147483648", -2147483647 - 1},
                 // hexadecimal, octal and binary after their prefixes (lower case only)
                 {"0x1F", 31}, {"0x10", 16}, {"0xAbC", 2748}, {"-0x10", -16}, {"+0x1f", 31},
                 {"0xffffffff", -1}, {"0x1G", 1}, {"0x", 0}, {"0X1F", 0}, {"0o17", 15}, {"0o8", 0},
                 {"0b101", 5}, {"0b2", 0}, {"08", 8}, {"0", 0}, {"1F", 1}};
    for (const auto& c : cases) EXPECT_EQ(ProfileTextToInt(c.text), c.value) << c.text;
}

TEST(IniDocument, EditsInAHybridFileLeaveEveryOtherByteAlone) {
    struct Case {
        const char* what;
        std::function<bool(IniDocument&)> edit;
        std::string expected;
    } cases[] = {
        {"change a key", [](IniDocument& d) { return d.setValue("library", "Wide Trench", "1.5"); },
         replaced(kLibrary, "wide trench=1.2\r\n", "wide trench=1.5\r\n")},
        {"new key after the key lines, before the rows",
         [](IniDocument& d) { return d.setValue("manholes", "extra", "1"); },
         replaced(kLibrary, "Length(m)\r\n", "Length(m)\r\nextra=1\r\n")},
        {"new key stays in its section",
         [](IniDocument& d) { return d.setValue("Library", "data file", "C:\\x.ndf"); },
         replaced(kLibrary, "wide trench=1.2\r\n", "wide trench=1.2\r\ndata file=C:\\x.ndf\r\n")},
        {"new key before the closing blank lines",
         [](IniDocument& d) { return d.setValue("ColWidths", "sheetPipes", "10,20"); },
         replaced(kLibrary, "960\r\n", "960\r\nsheetPipes=10,20\r\n")},
        {"new section at the end", [](IniDocument& d) { return d.setValue("MATERIALS", "a", "b"); },
         kLibrary + "[MATERIALS]\r\na=b\r\n"},
        {"delete a key", [](IniDocument& d) { return d.deleteKey("LIBRARY", "wide trench"); },
         replaced(kLibrary, "wide trench=1.2\r\n", "")},
        {"delete a section", [](IniDocument& d) { return d.deleteSection("library"); },
         replaced(kLibrary, "[Library]\r\nwide trench=1.2\r\n", "")},
        {"delete a section to the next header, rows included",
         [](IniDocument& d) { return d.deleteSection("manholes"); },
         replaced(kLibrary,
                  "[manholes]\r\nheader list=Name,Class,Length(m)\r\n\"MH1\",\"Manhole\",1.200,\r\n"
                  "\"MH2\",\"Manhole\",1.500,\r\n",
                  "")},
        {"delete the last section with its blank lines",
         [](IniDocument& d) { return d.deleteSection("ColWidths"); },
         replaced(kLibrary, "[ColWidths]\r\nsheetNodes=1995,960\r\n\r\n\r\n", "")},
    };
    for (const auto& c : cases) {
        IniDocument d(kLibrary);
        EXPECT_TRUE(c.edit(d)) << c.what;
        EXPECT_EQ(d.bytes(), c.expected) << c.what;
        expectSameAsReparsed(d);
    }
}

TEST(IniDocument, EditsInANetworkFile) {
    IniDocument d(kNetwork);
    EXPECT_TRUE(d.setValue("Library", "wide trench", "1.2"));
    EXPECT_TRUE(d.setValue("Library", "new key", "x"));
    EXPECT_TRUE(d.setValue("Pipe_lengths", "default pelf", "3"));
    EXPECT_TRUE(d.deleteKey("Trenches", "color"));
    std::string expected = replaced(kNetwork, "wide trench=\r\n", "wide trench=1.2\r\nnew key=x\r\n");
    expected = replaced(expected, "color=16711935\r\n", "");
    expected += "[Pipe_lengths]\r\ndefault pelf=3\r\n";
    EXPECT_EQ(d.bytes(), expected);
    expectSameAsReparsed(d);
    // Worksheet rows are where they were.
    EXPECT_EQ(d.sectionLines("nodes").size(), 2u);
    // Deleting a section takes everything to the next header, as Windows does:
    // a line left behind would read as a key of the section above.
    IniDocument m(kNetwork);
    EXPECT_TRUE(m.deleteSection("nodes"));
    EXPECT_EQ(m.bytes(), replaced(kNetwork, "[nodes]\r\n\"NODE_001\",\"1000.000\",\"2000.000\",\r\n"
                                            "\"NODE_002\",\"1010.000\",\"2010.000\",\r\n", ""));
    IniDocument k("[Top]\r\na=1\r\n[Gone]\r\nx=1\r\nrow without equals\r\ny=2\r\n; note\r\n\r\n[End]\r\nz=3\r\n");
    EXPECT_TRUE(k.deleteSection("gone"));
    EXPECT_EQ(k.bytes(), "[Top]\r\na=1\r\n[End]\r\nz=3\r\n");
    EXPECT_FALSE(k.value("Top", "y").has_value());
}

TEST(IniDocument, UnchangedValuesAndAbsentNamesChangeNothing) {
    IniDocument d(kLibrary);
    EXPECT_FALSE(d.setValue("Library", "wide trench", "1.2"));
    EXPECT_FALSE(d.deleteKey("Library", "nothing"));
    EXPECT_FALSE(d.deleteKey("Nothing", "wide trench"));
    EXPECT_FALSE(d.deleteSection("Nothing"));
    EXPECT_EQ(d.bytes(), kLibrary);
}

TEST(IniDocument, LineEndsOfTheFileAreKept) {
    struct Case {
        std::string before, after;
    } cases[] = {
        {"[A]\nk=1\n", "[A]\nk=1\nj=2\n[B]\nx=1\n"},
        {"[A]\rk=1\r", "[A]\rk=1\rj=2\r[B]\rx=1\r"},
        {"[A]\r\nk=1", "[A]\r\nk=1\r\nj=2\r\n[B]\r\nx=1\r\n"},
        {"\r\n[A]\r\nk=1\r\n", "\r\n[A]\r\nk=1\r\nj=2\r\n[B]\r\nx=1\r\n"},  // opens with a blank line
        {"[A]\nk=1", "[A]\nk=1\nj=2\n[B]\nx=1\n"},
        {"[A]", "[A]\r\nj=2\r\n[B]\r\nx=1\r\n"},
        {"", "[A]\r\nj=2\r\n[B]\r\nx=1\r\n"},
    };
    for (const auto& c : cases) {
        IniDocument d(c.before);
        d.setValue("A", "j", "2");
        d.setValue("B", "x", "1");
        EXPECT_EQ(d.bytes(), c.after) << testing::PrintToString(c.before);
        expectSameAsReparsed(d);
    }
    IniDocument lastLine("[A]\nk=1");  // a rewrite of a last line without an end keeps it so
    lastLine.setValue("A", "k", "22");
    EXPECT_EQ(lastLine.bytes(), "[A]\nk=22");
}

TEST(IniDocument, NamesAndValuesThatWouldNotReadBackAreRefused) {
    const std::pair<std::string, std::string> bad[] = {
        {"", "k"}, {"  ", "k"}, {"a]b", "k"}, {"a\nb", "k"}, {"S", ""}, {"S", "a=b"},
        {"S", "[k"}, {"S", "\t[k"}, {"S", "k\r"}, {"\t", "k"}, {"S", "\t\v "},
    };
    for (const auto& [section, key] : bad) {
        IniDocument d("[S]\n");
        try {
            d.setValue(section, key, "v");
            ADD_FAILURE() << section << "/" << key;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 5);
        }
        EXPECT_EQ(d.bytes(), "[S]\n");
    }
    IniDocument d("[S]\n");
    EXPECT_THROW(d.setValue("S", "k", "two\r\nlines"), RuntimeError);
    EXPECT_TRUE(IsWritableSectionName("Job 12"));
    EXPECT_TRUE(IsWritableKeyName("wide trench"));
    EXPECT_TRUE(IsWritableKeyName(";old"));  // read back by its name (see LinesWithoutEqualsAndComments)
    // ...but never listed.
    EXPECT_FALSE(IsListableKeyName(";old"));
    EXPECT_FALSE(IsListableKeyName(" \t;old"));
    EXPECT_TRUE(IsListableKeyName("old;"));
    EXPECT_FALSE(IsListableKeyName("[old"));
    EXPECT_FALSE(IsListableKeyName(" "));
    EXPECT_TRUE(IsWritableValue("a=b;\"c\""));
}

TEST(IniDocument, ManyEditsInARowReadAsAFreshParse) {
    IniDocument d(kNetwork);
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        d.setValue(i % 2 ? "Library" : "Trenches", "key" + std::to_string(i % 7), n);
        d.setValue("nodes", "k" + n, " padded " + n + " ");
        if (i % 5 == 0) d.setValue("Section" + std::to_string(i % 3), "x", n);
        if (i % 9 == 0) d.deleteKey("Library", "key1");
    }
    expectSameAsReparsed(d);
    // The rows of the network file are still there, in order, after the keys.
    auto lines = d.sectionLines("nodes");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "\"NODE_001\",\"1000.000\",\"2000.000\",");
    EXPECT_EQ(d.value("nodes", "k29"), "padded 29");
}

// Values changed one after another, read back between the changes, and the
// text they leave: each change rewrites its own line from the old value on,
// whatever changed before it, and every other byte stays.
TEST(IniDocument, ValuesChangedInARowGiveTheTextOfEachChangeInTurn) {
    const std::string text =
        "Pvx file version 1.85\r\n"
        "[nodes]\r\n"
        "\"NODE_001\",\"1000.000\",\r\n"
        "[Report Settings]\r\n"
        "Title = Riverside   \r\n"
        "Scale=500\r\n"
        ";old=1\r\n"
        "Empty=\r\n"
        "Quoted=\"a b\"\r\n"
        "\r\n"
        "[rows]\r\n"
        "\"R1\",\r\n"
        "[Other]\r\n"
        "Width=12\n"
        "Last=9";
    struct Edit {
        const char *section, *key, *value;
        bool changes;
        const char* reads;  // the value read back at once
    };
    const std::vector<Edit> edits = {
        {"Report Settings", "Title", "Harbour", true, "Harbour"},
        {"Report Settings", "scale", "1000", true, "1000"},
        {"Report Settings", ";old", "2", true, "2"},
        {"Report Settings", "Empty", "  x  ", true, "x"},
        {"Report Settings", "Scale", "1250", true, "1250"},
        {"Report Settings", "Empty", "y", true, "y"},       // after the blanks the first change left
        {"Report Settings", "Quoted", "\"a b\"", false, "a b"},
        {"Other", "Width", "13", true, "13"},
        {"Other", "Last", "10", true, "10"},
        {"Report Settings", "Title", "Harbour", false, "Harbour"},  // as changed already
        {"Report Settings", "Added", "1", true, "1"},       // a new key after the changes
        {"Report Settings", "Scale", "50", true, "50"},     // and a change after the new key
    };
    IniDocument d(text);
    for (const Edit& e : edits) {
        EXPECT_EQ(d.setValue(e.section, e.key, e.value), e.changes) << e.key << "=" << e.value;
        EXPECT_EQ(d.value(e.section, e.key), e.reads) << e.key;
    }
    EXPECT_EQ(d.value("Report Settings", "Title"), "Harbour");
    EXPECT_EQ(d.rawValue("Report Settings", "Quoted"), "\"a b\"");
    EXPECT_EQ(d.bytes(),
              "Pvx file version 1.85\r\n"
              "[nodes]\r\n"
              "\"NODE_001\",\"1000.000\",\r\n"
              "[Report Settings]\r\n"
              "Title = Harbour\r\n"
              "Scale=50\r\n"
              ";old=2\r\n"
              "Empty=  y\r\n"
              "Quoted=\"a b\"\r\n"
              "Added=1\r\n"
              "\r\n"
              "[rows]\r\n"
              "\"R1\",\r\n"
              "[Other]\r\n"
              "Width=13\n"
              "Last=10");
    expectSameAsReparsed(d);
    // Listings and deletions after changes see them.
    IniDocument e(text);
    e.setValue("Report Settings", "Scale", "2500");
    EXPECT_EQ(e.sectionLines("Report Settings")[1], "Scale=2500");
    e.setValue("Report Settings", "Title", "T");
    EXPECT_TRUE(e.deleteKey("Report Settings", "Empty"));
    EXPECT_EQ(e.value("Report Settings", "Title"), "T");
    EXPECT_EQ(e.bytes(), replaced(replaced(replaced(text, "Title = Riverside   ", "Title = T"), "Scale=500", "Scale=2500"),
                                  "Empty=\r\n", ""));
}

// A copy holds no second copy of the text until one of the two changes it:
// each edit then leaves the other document exactly as it was.
TEST(IniDocument, ACopySharesTheTextUntilOneOfTheTwoChangesIt) {
    struct Case {
        const char* what;
        void (*edit)(IniDocument&);
        std::string expected;  // the edited copy's text
    };
    const std::vector<Case> cases = {
        {"a value of the same length", [](IniDocument& d) { d.setValue("Library", "wide trench", "1.5"); },
         replaced(kLibrary, "wide trench=1.2", "wide trench=1.5")},
        {"a longer value", [](IniDocument& d) { d.setValue("ColWidths", "sheetNodes", "2100,960,400"); },
         replaced(kLibrary, "sheetNodes=1995,960", "sheetNodes=2100,960,400")},
        {"a new key", [](IniDocument& d) { d.setValue("Library", "narrow trench", "0.6"); },
         replaced(kLibrary, "wide trench=1.2\r\n", "wide trench=1.2\r\nnarrow trench=0.6\r\n")},
        {"a new section", [](IniDocument& d) { d.setValue("Plot", "scale", "500"); },
         kLibrary + "[Plot]\r\nscale=500\r\n"},
        {"a key deleted", [](IniDocument& d) { d.deleteKey("ColWidths", "sheetNodes"); },
         replaced(kLibrary, "sheetNodes=1995,960\r\n", "")},
        {"a section deleted", [](IniDocument& d) { d.deleteSection("Library"); },
         replaced(kLibrary, "[Library]\r\nwide trench=1.2\r\n", "")},
    };
    for (const Case& c : cases) {
        for (bool editCopy : {true, false}) {
            const IniDocument source(kLibrary);
            IniDocument a = source;
            IniDocument b = a;
            EXPECT_EQ(a.bytes().data(), b.bytes().data()) << c.what;
            IniDocument& edited = editCopy ? b : a;
            const IniDocument& kept = editCopy ? a : b;
            c.edit(edited);
            EXPECT_EQ(edited.bytes(), c.expected) << c.what;
            EXPECT_EQ(kept.bytes(), kLibrary) << c.what;
            EXPECT_EQ(source.bytes(), kLibrary) << c.what;
            EXPECT_EQ(kept.value("Library", "wide trench"), "1.2") << c.what;
            EXPECT_EQ(kept.value("ColWidths", "sheetNodes"), "1995,960") << c.what;
            EXPECT_EQ(kept.sectionNames(), (Names{"manholes", "Library", "ColWidths"})) << c.what;
            expectSameAsReparsed(edited);
            expectSameAsReparsed(kept);
        }
    }
    // A copy taken while changes wait carries them; changes after it are its
    // own, and neither document's text moves under the other.
    IniDocument a(kNetwork);
    a.setValue("Trenches", "color", "255");
    IniDocument b = a;
    EXPECT_EQ(b.value("Trenches", "color"), "255");
    b.setValue("Trenches", "color", "65280");
    b.setValue("Library", "wide trench", "1.8");
    EXPECT_EQ(a.value("Trenches", "color"), "255");
    EXPECT_EQ(a.value("Library", "wide trench"), "");
    EXPECT_EQ(a.bytes(), replaced(kNetwork, "color=16711935", "color=255"));
    EXPECT_EQ(b.bytes(), replaced(replaced(kNetwork, "color=16711935", "color=65280"), "wide trench=", "wide trench=1.8"));
    IniDocument c = b;
    c.setValue("nodes", "k", "v");  // a line added: c's line table is its own
    EXPECT_EQ(b.keyNames("nodes"), Names{});
    EXPECT_EQ(c.keyNames("nodes"), Names{"k"});
    expectSameAsReparsed(a);
    expectSameAsReparsed(b);
    expectSameAsReparsed(c);
}

// Many values changed in one go and settled at once: values of the same
// length move no line, others move every line after them, and a value of the
// same length but with trailing blanks reads without them. Each document is a
// copy, so its line table is shared when the changes are settled; one more
// holds its text alone and takes the changes into it. The pieces a writer is
// handed before the changes settle make the same text.
TEST(IniDocument, ChangedValuesOfEveryLengthSettleTogether) {
    const std::string text =
        "Pvx file version 1.85\r\n"
        "[Report Settings 0]\r\n"
        "option0=0\r\n"
        "option1=7\r\n"
        "option2 = 14\r\n"
        "\"NODE_001\",\"1000.000\",\r\n"
        "[Report Settings 1]\r\n"
        "option0=0\r\n"
        "option1=7\r\n"
        "\r\n";
    struct Edit {
        const char *section, *key, *value, *reads;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"all of one length",
         {{"Report Settings 0", "option1", "8", "8"}, {"Report Settings 1", "option0", "5", "5"},
          {"Report Settings 0", "option2", "15", "15"}},
         replaced(replaced(replaced(text, "option1=7", "option1=8"), "option2 = 14", "option2 = 15"),
                  "[Report Settings 1]\r\noption0=0", "[Report Settings 1]\r\noption0=5")},
        // The line keeps its length while its value loses a character to
        // the blank after it: the value read is the shorter one.
        {"the one change of one length, a blank at the end",
         {{"Report Settings 0", "option2", "9 ", "9"}},
         replaced(text, "option2 = 14", "option2 = 9 ")},
        {"one length, one blank at the end",
         {{"Report Settings 0", "option2", "9 ", "9"}, {"Report Settings 1", "option1", "6", "6"}},
         replaced(replaced(text, "option2 = 14", "option2 = 9 "), "[Report Settings 1]\r\noption0=0\r\noption1=7",
                  "[Report Settings 1]\r\noption0=0\r\noption1=6")},
        {"longer, then shorter, then the same",
         {{"Report Settings 0", "option0", "1000", "1000"}, {"Report Settings 0", "option2", "1", "1"},
          {"Report Settings 1", "option1", "3", "3"}},
         replaced(replaced(text, "option0=0\r\noption1=7\r\noption2 = 14", "option0=1000\r\noption1=7\r\noption2 = 1"),
                  "[Report Settings 1]\r\noption0=0\r\noption1=7", "[Report Settings 1]\r\noption0=0\r\noption1=3")},
        {"shorter first, longer last",
         {{"Report Settings 0", "option2", "", ""}, {"Report Settings 1", "option1", "70000", "70000"}},
         replaced(replaced(text, "option2 = 14", "option2 = "), "[Report Settings 1]\r\noption0=0\r\noption1=7",
                  "[Report Settings 1]\r\noption0=0\r\noption1=70000")},
    };
    for (const Case& c : cases) {
        const IniDocument source(text);
        IniDocument d = source;
        for (const Edit& e : c.edits) EXPECT_TRUE(d.setValue(e.section, e.key, e.value)) << c.what << " " << e.key;
        std::string joined;
        for (std::string_view piece : d.pieces()) joined += piece;
        EXPECT_EQ(joined, c.expected) << c.what;
        EXPECT_EQ(d.bytes(), c.expected) << c.what;
        for (const Edit& e : c.edits) EXPECT_EQ(d.value(e.section, e.key), e.reads) << c.what << " " << e.key;
        EXPECT_EQ(d.sectionLines("Report Settings 0").back(), "\"NODE_001\",\"1000.000\",") << c.what;
        expectSameAsReparsed(d);
        EXPECT_EQ(source.bytes(), text) << c.what;
        expectSameAsReparsed(source);
        // A section added while the changes still wait goes at the end of
        // the changed text.
        IniDocument e = source;
        for (const Edit& edit : c.edits) e.setValue(edit.section, edit.key, edit.value);
        EXPECT_TRUE(e.setValue("Plot", "scale", "500"));
        EXPECT_EQ(e.bytes(), c.expected + "[Plot]\r\nscale=500\r\n") << c.what;
        expectSameAsReparsed(e);
        IniDocument alone(text);
        for (const Edit& edit : c.edits) alone.setValue(edit.section, edit.key, edit.value);
        EXPECT_EQ(alone.bytes(), c.expected) << c.what;
        for (const Edit& edit : c.edits) EXPECT_EQ(alone.value(edit.section, edit.key), edit.reads) << c.what;
        expectSameAsReparsed(alone);
    }
}

// Edits made one on top of another read back at once, before any later edit
// parses the text again: a key added after a last line without an end, and
// a key added above a value that was changed and written out already (the
// changed line must not be written again where the added line pushed it).
TEST(IniDocument, EditsOnEarlierEditsReadBackAtOnce) {
    IniDocument unended("[Site]\r\nscale=500");
    EXPECT_TRUE(unended.setValue("Site", "north", "0.0"));
    EXPECT_EQ(unended.value("site", "NORTH"), "0.0");
    EXPECT_EQ(unended.keyNames("Site"), (Names{"scale", "north"}));
    EXPECT_TRUE(unended.setValue("Site", "north", "1.5"));
    EXPECT_EQ(unended.bytes(), "[Site]\r\nscale=500\r\nnorth=1.5\r\n");

    const IniDocument source("[Plot]\r\nscale=500\r\n[Trenches]\r\ncolor=255\r\n");
    IniDocument d = source;
    EXPECT_TRUE(d.setValue("Trenches", "color", "128"));
    EXPECT_EQ(d.bytes(), "[Plot]\r\nscale=500\r\n[Trenches]\r\ncolor=128\r\n");
    EXPECT_TRUE(d.setValue("Plot", "north", "0"));
    EXPECT_EQ(d.bytes(), "[Plot]\r\nscale=500\r\nnorth=0\r\n[Trenches]\r\ncolor=128\r\n");
    EXPECT_EQ(d.value("Trenches", "color"), "128");
    EXPECT_EQ(source.bytes(), "[Plot]\r\nscale=500\r\n[Trenches]\r\ncolor=255\r\n");
}
