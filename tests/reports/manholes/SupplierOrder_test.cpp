#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <memory>

#include "network/worksheets/WorksheetCells.h"
#include "platform/runtime/TextFile.h"
#include "reports/framework/PrintRange.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/manholes/SupplierOrder.h"

namespace fluvanta::reports {
namespace {

using test::ManholeNetwork;

// Output and exit status of a command line (the test's own fixed arguments).
std::pair<int, std::string> RunTool(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return {-1, out};
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = pclose(p);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return {WEXITSTATUS(status), out};
}

bool HaveTool(const char* name) { return RunTool(std::string("command -v ") + name).first == 0; }

std::string Schema() { return ::fluvanta::test::fixturePath("manholes/SupplierOrder.xsd"); }

OrderHeader Header() {
    return {"PO-4471", "A&B <x>", "Riverside Estate Phase 2", "2027-03-01", "North Depot", "DR-102 rev C",
            "KM-88", "Plot 14", "Deliver before 8 am \xe9t\xe9"};
}

class SupplierOrder : public ::testing::Test {
protected:
    std::string build(const std::vector<std::int32_t>& rows, const OrderHeader& header = Header()) {
        std::string error;
        const auto xml = BuildOrderXml(net.grid, rows, header, page, error);
        EXPECT_TRUE(xml) << error;
        return xml.value_or("");
    }
    std::vector<std::string> texts(const pugi::xml_document& doc, const char* xpath) {
        std::vector<std::string> out;
        for (const auto& n : doc.select_nodes(xpath)) out.push_back(n.node().text().get());
        return out;
    }
    ManholeNetwork net;
    ScriptedUi ui_;
    UiOverride over_{ui_};
    ManholePage page;
};

TEST_F(SupplierOrder, SampleManholeOrder) {
    net.grid.setText(kPipesSheet, gColPipeJunctionSio, 1, "Soffit");
    net.grid.setText(kPipesSheet, gColPipeJunctionSio, 2, "S");
    net.grid.setText(kPipesSheet, gColPipeJunctionSio, 3, "x");
    // A library that spells the type in lower case: found, and ordered in capitals.
    PipeDetails s150 = *FindPipeDef("S150");
    s150.ID = "s150";
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {*FindPipeDef("S225"), s150}, {}, {});
    const std::string xml = build({2});
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Orders><Order><ClientInfo>", 0), 0u) << xml;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    EXPECT_EQ(texts(doc, "/Orders/Order/ClientInfo/*"),
              (std::vector<std::string>{"PO-4471", "A&B <x>", "Riverside Estate Phase 2", "2027-03-01", "North Depot",
                                        "DR-102 rev C", "KM-88", "Plot 14", "Deliver before 8 am \xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(texts(doc, "/Orders/Order/ManholeInfo/*"),
              (std::vector<std::string>{"MH1200", "1", "1200.000", "", "", ""}));
    EXPECT_EQ(texts(doc, "//Pipe/Direction"), (std::vector<std::string>{"Outlet", "Inlet", "Inlet"}));
    EXPECT_EQ(texts(doc, "//Pipe/Maker_Ref"), (std::vector<std::string>{"P", "1", "2"}));
    // Outlet east: the north inlet stands 270 degrees clockwise from it, the west inlet 180.
    EXPECT_EQ(texts(doc, "//Pipe/Angle"), (std::vector<std::string>{"0.000", "270.000", "180.000"}));
    EXPECT_EQ(texts(doc, "//Pipe/PipeSize"), (std::vector<std::string>{"225.000", "150.000", "150.000"}));
    EXPECT_EQ(texts(doc, "//Pipe/PipeType"), (std::vector<std::string>{"S225", "S150", "S150"}));
    EXPECT_EQ(texts(doc, "//Pipe/Invert"),
              (std::vector<std::string>{"Soffit to Soffit", "Soffit to Soffit", "Other"}));
}

// The invert rule from the first character of the pipe's Junction SIO cell,
// case counting; a pipe not on the Pipes sheet (or no GUID) reads an empty
// cell.
TEST_F(SupplierOrder, InvertRuleFromTheJunctionSio) {
    const std::string guid(::fluvanta::worksheets::Cell(net.grid, kPipesSheet, gColPipeGuid, 1));
    ASSERT_FALSE(guid.empty());
    const std::pair<const char*, const char*> rows[] = {
        {"", "Invert to Invert"}, {"I", "Invert to Invert"},  {"Invert", "Invert to Invert"},
        {"S", "Soffit to Soffit"}, {"Soffit", "Soffit to Soffit"}, {"i", "Other"},
        {"s", "Other"},            {"C", "Other"},                 {" S", "Other"}};
    for (const auto& [sio, rule] : rows) {
        net.grid.setText(kPipesSheet, gColPipeJunctionSio, 1, sio);
        EXPECT_EQ(OrderInvertRule(net.grid, guid), rule) << '"' << sio << '"';
    }
    net.grid.setText(kPipesSheet, gColPipeJunctionSio, 1, "S");
    EXPECT_EQ(OrderInvertRule(net.grid, "{5D0B7C1E-3A44-4F2B-9C61-0E8F2A7D9B30}"), "Invert to Invert");
    EXPECT_EQ(OrderInvertRule(net.grid, ""), "Invert to Invert");
}

TEST_F(SupplierOrder, TypesAreOrderedInCapitalsWhateverTheLibrarySpells) {
    ManholeDetails mh = *FindManholeDef("MH1200");
    mh.ID = "mh1200az";
    PipeDetails outlet = *FindPipeDef("S225");
    outlet.ID = "s225za";
    ReplaceDefinitionCollections({mh}, {outlet, *FindPipeDef("S150")}, {}, {});
    net.nodeComp(2, "MH02", "mh1200az");
    net.grid.setText(kPipesSheet, gColPipeType, 1, "s225za");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//ManholeType"), (std::vector<std::string>{"MH1200AZ"}));
    EXPECT_EQ(texts(doc, "//Pipe/PipeType")[0], "S225ZA");
}

TEST_F(SupplierOrder, InletOffsetTurnsItsAngle) {
    // The west inlet (turned to north) enters 0.3 m right of the centre line:
    // the end 1.2 m out moves 0.3 east, atan(0.3 / 1.2) = 14.036 degrees.
    net.grid.setText(kPipesSheet, gColPipeDownOffset, 3, "0.3");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe/Angle")[2], "194.036");
}

TEST_F(SupplierOrder, NodeWithoutOutletGetsThePlaceholderFirst) {
    net.nodeComp(3, "MH01", "MH1200");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(build({3}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe/Maker_Ref"), (std::vector<std::string>{"P", "1"}));
    const pugi::xml_node first = doc.select_node("//Pipe").node();
    std::vector<std::string> names;
    for (pugi::xml_node c : first.children()) names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Direction", "Maker_Ref", "Angle", "MainChannel", "PipeSize", "PipeType",
                                               "Seal_Adapter", "Invert", "Bell_Bung", "Thickness"}));
    EXPECT_EQ(texts(doc, "//Pipe/Angle")[0], "");
}

TEST_F(SupplierOrder, FurtherOutletsStayOutletsAndUnknownTypesHaveNoSize) {
    // A second outgoing pipe of an unknown type: an outlet "P2", not an inlet.
    test::SetNodeRow(net.grid, 5, "MH05", 412375, 287600, 100.5, 98.8, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH05", "MH02", "X99", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 98.8, 99.32, 54,
                     "1:250");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe/Direction"), (std::vector<std::string>{"Outlet", "Outlet", "Inlet", "Inlet"}));
    EXPECT_EQ(texts(doc, "//Pipe/Maker_Ref"), (std::vector<std::string>{"P", "P2", "1", "2"}));
    EXPECT_EQ(texts(doc, "//Pipe/PipeSize")[1], "0.000");
    EXPECT_EQ(texts(doc, "//Pipe/PipeType")[1], "");
    // Every angle is taken from the main outlet (east): the second outlet,
    // due south, stands 90 degrees clockwise from it, the north inlet 270
    // and the west inlet 180, whichever outlet comes last.
    EXPECT_EQ(texts(doc, "//Pipe/Angle"), (std::vector<std::string>{"0.000", "90.000", "270.000", "180.000"}));

    // The main outlet after a further one: the main is still "P", the other "P2".
    test::SetPipeRow(net.grid, 1, "MH05", "MH02", "X99", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 98.8, 99.32, 54,
                     "1:250");
    test::SetPipeRow(net.grid, 4, "MH01", "MH02", "S225", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A01}", 98.9, 99.3, 30,
                     "1:75");
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe/Maker_Ref"), (std::vector<std::string>{"P2", "P", "1", "2"}));
    EXPECT_EQ(texts(doc, "//Pipe/Angle"), (std::vector<std::string>{"90.000", "0.000", "270.000", "180.000"}));

    // Both outlets of unknown types: no width makes either the main one, so
    // the first is "P" and the next "P2".
    test::SetPipeRow(net.grid, 4, "MH01", "MH02", "X98", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A01}", 98.9, 99.3, 30,
                     "1:75");
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe/Direction"), (std::vector<std::string>{"Outlet", "Outlet", "Inlet", "Inlet"}));
    EXPECT_EQ(texts(doc, "//Pipe/Maker_Ref"), (std::vector<std::string>{"P", "P2", "1", "2"}));
}

TEST_F(SupplierOrder, ExtraColumnsBecomeElementsAndBadTitlesWriteNothing) {
    PipeDetails s225 = test::MakePipe("S225", "storm", 0.225, 0.02);
    s225.pExtraColHeaders = std::vector<std::string>{"", "Seal/Adapter", "Bell_Bung"};
    s225.pExtraColumns = std::vector<std::string>{"", "SA-225 & ring", "BB1"};
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {s225, *FindPipeDef("S150")}, {}, {});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe[1]/Seal_Adapter"), (std::vector<std::string>{"SA-225 & ring"}));
    EXPECT_EQ(texts(doc, "//Pipe[1]/Bell_Bung"), (std::vector<std::string>{"BB1"}));
    EXPECT_TRUE(texts(doc, "//Pipe[2]/Seal_Adapter").empty());

    // A library row with fewer values than titles: the titles past the last
    // value still give their elements, empty.
    s225.pExtraColumns = std::vector<std::string>{"", "SA-225 & ring"};
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {s225, *FindPipeDef("S150")}, {}, {});
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe[1]/Seal_Adapter"), (std::vector<std::string>{"SA-225 & ring"}));
    EXPECT_EQ(texts(doc, "//Pipe[1]/Bell_Bung"), (std::vector<std::string>{""}));
    s225.pExtraColumns = std::vector<std::string>{"", "SA-225 & ring", "BB1"};

    // A title that is no name still gives an element, by the one rule.
    (*s225.pExtraColHeaders)[2] = "Bell Bung";
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {s225}, {}, {});
    ASSERT_TRUE(doc.load_string(build({2}).c_str()));
    EXPECT_EQ(texts(doc, "//Pipe[1]/Bell_Bung"), (std::vector<std::string>{"BB1"}));
}

// Texts and titles as users and libraries hold them (Windows-1252 bytes):
// every order written from them is well-formed XML for a strict reader, and
// each value reads back as the text less the characters XML cannot hold.
TEST_F(SupplierOrder, HostileTextsAndTitlesGiveWellFormedXml) {
    if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint not installed";
    struct Case {
        const char* title;  // extra column title (Windows-1252)
        const char* value;  // its value and a header value (Windows-1252)
        const char* name;   // element name expected (UTF-8)
        const char* read;   // value read back (UTF-8)
    };
    const std::vector<Case> cases = {
        {"\xb0" "Angle", "45\xb0", "_Angle", "45\xc2\xb0"},
        {"Size\xd7" "2", "2\xd7" "150", "Size_2", "2\xc3\x97" "150"},
        {"Bell Bung", "A\x01" "B", "Bell_Bung", "AB"},
        {"2nd Seal", "\x0b\x0c\x1f" "end", "_2nd_Seal", "end"},
        {"-x", "tab\there", "_-x", "tab\there"},
        {".x", "line\r\nnext", "_.x", "line\r\nnext"},
        {"", "&#01; <![CDATA[ ]]>", "_", "&#01; <![CDATA[ ]]>"},
        {"a:b", "\x81\x8d\x8f\x90\x9d", "a_b", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {"Seal/Adapter", "\x80 5 \x99", "Seal_Adapter", "\xe2\x82\xac 5 \xe2\x84\xa2"},
        {"\x01" "ctl", "\x7f", "_ctl", "\x7f"},
        {"Caf\xe9", "caf\xe9", "Caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xd7", "x y", "_", "xy"},  // the value is given with a NUL for the blank below
    };
    PipeDetails s225 = test::MakePipe("S225", "storm", 0.225, 0.02);
    std::vector<std::string> titles{""}, values{""};
    for (const Case& c : cases) {
        titles.emplace_back(c.title);
        values.emplace_back(c.value);
    }
    values.back() = std::string("x\0y", 3);
    s225.pExtraColHeaders = titles;
    s225.pExtraColumns = values;
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {s225, *FindPipeDef("S150")}, {}, {});
    OrderHeader header;
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = cases[i].value;

    const std::string path = net.st.dir.file("hostile.xml");
    WriteFileAtomic(path, build({2}, header));
    auto [rc, out] = RunTool("xmllint --noout '" + path + "'");
    EXPECT_EQ(rc, 0) << out;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str(), pugi::parse_default & ~pugi::parse_eol));
    std::vector<std::string> names, read;
    bool pastInvert = false;
    for (pugi::xml_node e : doc.select_node("//Pipe[1]").node().children()) {
        if (pastInvert) {
            names.emplace_back(e.name());
            read.emplace_back(e.text().get());
        }
        pastInvert = pastInvert || std::string(e.name()) == "Invert";
    }
    ASSERT_EQ(names.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(names[i], cases[i].name) << "title " << i;
        EXPECT_TRUE(IsXmlElementName(names[i])) << names[i];
        EXPECT_EQ(read[i], cases[i].read) << "value " << i;
    }
    std::size_t i = 0;
    for (pugi::xml_node e : doc.select_node("//Order[1]/ClientInfo").node().children())
        EXPECT_EQ(std::string(e.text().get()), cases[i++].read) << "header value " << i;
    EXPECT_EQ(i, header.size());
}

// The whole document, byte for byte, for texts and titles that call for
// escaping, conversion and dropping, with a node whose type the library
// lacks: the order file as suppliers have always received it.
TEST_F(SupplierOrder, TheDocumentByteForByte) {
    const std::vector<std::pair<const char*, std::string>> columns = {
        {"Seal/Adapter", "SA-225 & ring"},  {"Bell Bung", "<b>\"q\" 'a'</b>"}, {"\xb0" "Angle", "45\xb0"},
        {"Size\xd7" "2", "2\xd7" "150"},     {"2nd Seal", "\x0b\x0c\x1f" "end"}, {"-x", "tab\there"},
        {".x", "line\r\nnext"},              {"", "&#01; <![CDATA[ ]]>"},       {"a:b", "\x81\x8d\x8f\x90\x9d"},
        {"\x01" "ctl", "\x7f"},               {"Caf\xe9", ""},                  {"\xd7", std::string("x\0y", 3)},
        {"Ctl", "\x02\x03"},
    };
    PipeDetails s225 = test::MakePipe("S225", "storm", 0.225, 0.02);
    std::vector<std::string> titles{""}, values{""};
    for (const auto& [title, value] : columns) {
        titles.emplace_back(title);
        values.emplace_back(value);
    }
    s225.pExtraColHeaders = titles;
    s225.pExtraColumns = values;
    ReplaceDefinitionCollections({*FindManholeDef("MH1200")}, {s225, *FindPipeDef("S150")}, {}, {});
    net.grid.setText(kPipesSheet, gColPipeJunctionSio, 2, "S");
    net.nodeComp(3, "MH01", "MH1200");
    net.nodeComp(4, "MH09", "NOTINLIB");
    OrderHeader header;
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = columns[i].second;
    header[8].clear();
    ui_.pushAnswer(vbOK);  // the make-up build tells the user of the missing type
    const std::string xml = build({2, 3, 4, 2}, header);
    EXPECT_EQ(xml, ::fluvanta::test::readFileBytes(::fluvanta::test::fixturePath("manholes/SupplierOrder.xml")));
}

TEST_F(SupplierOrder, NoRowsGiveAnEmptyOrders) {
    EXPECT_EQ(build({}), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Orders/>");
}

TEST_F(SupplierOrder, FilePassesTheSchemaAndReadsBackUnchanged) {
    if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint not installed";
    net.nodeComp(3, "MH01", "MH1200");
    const std::string path = net.st.dir.file("order.xml");
    WriteFileAtomic(path, build({2, 3, 2}));
    auto [rc, out] = RunTool("xmllint --noout '" + path + "'");
    EXPECT_EQ(rc, 0) << out;
    std::tie(rc, out) = RunTool("xmllint --noout --schema '" + Schema() + "' '" + path + "'");
    EXPECT_EQ(rc, 0) << out;
    std::tie(rc, out) = RunTool("xmllint --xpath 'string(/Orders/Order[1]/ClientInfo/Merchant)' '" + path + "'");
    EXPECT_EQ(out, "A&B <x>");
    std::tie(rc, out) = RunTool("xmllint --xpath 'string(/Orders/Order[3]/ManholeInfo/Diameter)' '" + path + "'");
    EXPECT_EQ(out, "1200.000");
    std::tie(rc, out) = RunTool("xmllint --xpath 'count(/Orders/Order)' '" + path + "'");
    EXPECT_EQ(out, "3");
    std::string refs;
    for (int i = 1; i <= 3; ++i) {
        std::tie(rc, out) =
            RunTool("xmllint --xpath 'string(/Orders/Order[1]/Pipes/Pipe[" + std::to_string(i) + "]/Maker_Ref)' '" + path + "'");
        refs += out + ",";
    }
    EXPECT_EQ(refs, "P,1,2,");
    // A file broken on purpose fails the schema, so the check above means something.
    WriteFileAtomic(path, "<?xml version=\"1.0\"?><Orders><Order/></Orders>");
    std::tie(rc, out) = RunTool("xmllint --noout --schema '" + Schema() + "' '" + path + "'");
    EXPECT_NE(rc, 0);
}

TEST(SupplierOrderHeader, SavedValuesComeBack) {
    test::TempDir dir;
    const std::string file = dir.file("riverside.pvx");
    EXPECT_EQ(LoadOrderHeader(file), OrderHeader{});
    ASSERT_TRUE(SaveOrderHeader(file, Header()));
    EXPECT_EQ(LoadOrderHeader(file), Header());
    EXPECT_FALSE(SaveOrderHeader("", Header()));
    EXPECT_EQ(LoadOrderHeader(""), OrderHeader{});
}

TEST(SupplierOrderText, EscapeAndNames) {
    EXPECT_EQ(EscapeXmlText("A&B <x> 'q' \"d\""), "A&amp;B &lt;x&gt; &apos;q&apos; &quot;d&quot;");
    EXPECT_EQ(EscapeXmlText("&amp;"), "&amp;amp;");
    // The combining marks U+0300-U+036F and the ties U+203F-U+2040 may go
    // on a name; U+203E and U+2041 beside them may not.
    for (const char* ok : {"Seal_Adapter", "_x", "A1-b.c", "\xc3\xa9t\xc3\xa9", "Zone", "a\xcc\x80", "a\xcd\xaf",
                           "a\xe2\x80\xbf", "a\xe2\x81\x80", "a\xf0\x90\x80\x80"})
        EXPECT_TRUE(IsXmlElementName(ok)) << ok;
    // Malformed UTF-8 is no name: a sequence cut by the end or by a byte
    // that does not go on with it (0xC3 then "(" must not read as U+00E8).
    for (const char* bad : {"", "1st", "Bell Bung", "-a", "a&b", "a:b", "\xc2\xb0" "Angle", "Size\xc3\x97" "2", "\xc3",
                            "a\xe2\x80\xbe", "a\xe2\x81\x81", "\xcd\xaf" "a", "a\xc3(", "a\xf0\x90\x80"})
        EXPECT_FALSE(IsXmlElementName(bad)) << bad;
}

// A column title becomes an element name character by character: each
// Windows-1252 byte is read as its Unicode character, one XML 1.0 lets a
// name hold is kept (in UTF-8), any other becomes "_", and a name that would
// begin with a character no name may begin with gets "_" in front. The
// Latin-1 letters run in three blocks, U+00C0-U+00D6, U+00D8-U+00F6 and
// U+00F8 on, with the signs x (U+00D7) and / (U+00F7) between them; the
// middle dot (U+00B7) may go on a name but not begin one.
TEST(SupplierOrderText, ElementNamesKeepTheLettersXmlAllows) {
    struct Case {
        const char* title;  // Windows-1252
        const char* name;   // UTF-8
    };
    const Case cases[] = {
        {"\xc0" "bc", "\xc3\x80" "bc"},    // first of the first block
        {"\xd6", "\xc3\x96"},              // its last
        {"\xd7" "x", "_x"},                // the multiplication sign
        {"\xd8" "-Ring", "\xc3\x98-Ring"},  // first of the second block
        {"\xf6", "\xc3\xb6"},              // its last
        {"\xf7" "x", "_x"},                // the division sign
        {"\xf8", "\xc3\xb8"},              // first of the third block
        {"a\xb7", "a\xc2\xb7"},            // a middle dot inside a name
        {"\xb7" "a", "_\xc2\xb7" "a"},     // and at its start
        {"9a", "_9a"},
        {"a/b c", "a_b_c"},
        {"Zone/z", "Zone_z"},  // the last letters of both cases
        {"Collar 100/0", "Collar_100_0"},  // digits, 0 among them, go on a name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderElementName(c.title), c.name) << c.title;
        EXPECT_TRUE(IsXmlElementName(c.name)) << c.name;
    }
}

TEST(SupplierOrderText, FilePathGetsXmlOnlyWhenTheNameHasNoDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/jo/site.v2/order", "/home/jo/site.v2/order.xml"},
        {"C:\\jobs\\site.v2\\order", "C:\\jobs\\site.v2\\order.xml"},
        {"/home/jo/Riverside Ltd./order", "/home/jo/Riverside Ltd./order.xml"},  // a folder ending in its dot
        {"/home/jo/order.txt", "/home/jo/order.txt"},
        {"order", "order.xml"},
        {".order", ".order"},  // a bare name whose one dot comes first
        {"/home/jo/.order", "/home/jo/.order"},  // and in a folder
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(OrderFilePath(in), out) << in;
}

// The page texts of the print run and of the order share one parser.
TEST(SupplierOrderPages, BothTablesOfPageTexts) {
    struct Case {
        const char* text;
        int count;
        std::optional<std::vector<int>> pages;
    };
    const Case cases[] = {
        {"3, 1-2", 10, std::vector<int>{3, 1, 2}},
        {"9-10", 10, std::vector<int>{9, 10}},
        {"10-9", 10, std::vector<int>{9, 10}},
        {"3-1", 10, std::vector<int>{1, 2, 3}},
        {"-2", 10, std::vector<int>{1, 2}},
        {"4-", 6, std::vector<int>{4, 5, 6}},
        {"8-", 9, std::vector<int>{8, 9}},
        {"-", 3, std::vector<int>{1, 2, 3}},
        {"2,2", 4, std::vector<int>{2, 2}},
        {"1 - 3", 4, std::vector<int>{1, 2, 3}},
        {"1,,3", 4, std::vector<int>{1, 3}},
        {"1-3-5", 9, std::vector<int>{1, 2, 3}},
        {"x", 4, std::nullopt},
        {"2,b", 4, std::nullopt},
        {"eg: 1-3,5,8-", 9, std::nullopt},
        {"5", 4, std::nullopt},
        {"0", 4, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePrintPages(c.text, c.count), c.pages) << c.text;
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// The ring fields of a page, as the report and the drawings read them.
std::vector<std::string> RingFields(const ManholePage& page) {
    if (!page.pageNode) return {"no node"};
    const ManholeDetails& n = *page.pageNode;
    std::vector<std::string> out{n.bld_outletDia, n.bld_chamberString, n.bld_shaftString, n.bld_landString,
                                 n.bld_othersString, n.bld_ringLayoutString};
    for (double v : {n.bld_baseDepth, n.outletLevel, n.bld_distExcav, n.bld_firstRing, n.bld_baseFirstRing,
                     n.bld_firstRingAdj, n.bld_taperDepth, n.bld_slabDepth, n.bld_makeup, n.bld_coverDepth,
                     n.bld_Height, static_cast<double>(n.bld_numRingsCh), static_cast<double>(n.bld_numRingsSh),
                     static_cast<double>(n.bld_numRingsLand), static_cast<double>(n.bld_numOthers)})
        out.push_back(CStr(v));
    for (double v : page.ringsLeftOut) out.push_back("left out " + CStr(v));
    out.push_back(std::to_string(page.pagePipes.size()) + " pipes, node row " + std::to_string(page.nodeCompRow));
    out.push_back(page.ringFieldsLeftOut ? "ring fields to come" : "built whole");
    return out;
}

// The order builds its pages without the ring fields, which it never
// writes; the page it leaves, at the end or on a cancel, is the whole page
// of the last row built, as the report prints it.
TEST(SupplierOrderPages, ThePageLeftIsTheLastRowsWholePage) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.nodeComp(3, "MH01", "MH1200");
    net.grid.setText(kNodeCompSheet, gColsNodeCompChamberRings[4], 3, "12");  // rings left out of the layout
    ASSERT_TRUE(RingFieldsNeverRaise(net.grid));
    for (std::int32_t last : {2, 3}) {
        ManholePage whole;
        BuildNodeMakeUp(net.grid, last, whole);
        ASSERT_FALSE(whole.pageNode->bld_ringLayoutString.empty());
        ManholePage page;
        std::string error;
        ASSERT_TRUE(BuildOrderXml(net.grid, {5 - last, last}, OrderHeader{}, page, error));
        EXPECT_EQ(RingFields(page), RingFields(whole)) << last;
        ManholePage cancelled;
        EXPECT_FALSE(BuildOrderXml(net.grid, {5 - last, last, 5 - last}, OrderHeader{}, cancelled, error,
                                   [](std::size_t done, std::size_t) { return done < 2; }));
        EXPECT_EQ(RingFields(cancelled), RingFields(whole)) << last;
    }
    EXPECT_TRUE(ui.events().empty());
    // Built whole, the ring fields are there; built for the order, not yet.
    ManholePage lean;
    BuildNodeMakeUp(net.grid, 3, lean, MakeUpScope::NodeAndPipes);
    EXPECT_TRUE(lean.pageNode->bld_chamberString.empty());
    CompleteNodeMakeUp(net.grid, lean);
    ManholePage whole;
    BuildNodeMakeUp(net.grid, 3, whole);
    EXPECT_EQ(RingFields(lean), RingFields(whole));
}

// Built without the ring fields or whole, the order is the same bytes: a
// title beyond a Double among the others (which only the build height reads,
// by the leading-number rule, and which never raises) makes every page be
// built whole, and nothing the order writes changes.
TEST(SupplierOrderPages, TheOrderIsTheSameBuiltWithoutTheRingFieldsOrWhole) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.nodeComp(3, "MH03", "MH1200");
    net.grid.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], 3, "3");
    net.grid.setText(kNodeCompSheet, gColsNodeCompLandings[0], 3, "");
    const OrderHeader header{"PO-4471", "Merchant & Sons", "Riverside <North>", "2027-03-01", "North",
                             "DR-102", "KM-88", "Plot 14", ""};
    ASSERT_TRUE(RingFieldsNeverRaise(net.grid));
    ManholePage leanPage, wholePage;
    std::string error;
    const auto lean = BuildOrderXml(net.grid, {2, 3, 2, 3}, header, leanPage, error);
    ASSERT_TRUE(lean);
    net.grid.setText(kNodeCompSheet, gColsNodeCompOthers.back(), grid::kHeaderRow2, "1E999");
    ASSERT_FALSE(RingFieldsNeverRaise(net.grid));
    const auto whole = BuildOrderXml(net.grid, {2, 3, 2, 3}, header, wholePage, error);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*lean, *whole);
    EXPECT_NE(lean->find("<Order>"), std::string::npos);
    EXPECT_TRUE(ui.events().empty());
}

// A ring title that cannot be read as a number a Double holds raises while
// the ring fields are built: then every page of the order is built whole,
// and the user meets the "Error building node information" box for each
// manhole, as when the report builds them.
TEST(SupplierOrderPages, ATitleThatRaisesBuildsEveryPageWhole) {
    // The title stands first in one group and last in another: every column
    // of every group is looked at.
    struct Case {
        const char* title;
        const std::vector<std::int32_t>* group;
        bool last;
        bool neverRaises;
    } cases[] = {{"0.150", &gColsNodeCompLandings, false, true},
                 {"Landing 1", &gColsNodeCompLandings, false, true},
                 {"1E999", &gColsNodeCompLandings, false, false},
                 {"1E999", &gColsNodeCompOthers, true, false},
                 {"0.1,5", &gColsNodeCompChamberRings, true, false},
                 {"0|15", &gColsNodeCompShaftRings, true, false},
                 {"\"0.15\"", &gColsNodeCompLandings, false, false}};
    for (const Case& c : cases) {
        ScriptedUi ui;
        UiOverride over(ui);
        test::ManholeNetwork net;
        ASSERT_FALSE(c.group->empty());
        net.grid.setText(kNodeCompSheet, c.last ? c.group->back() : c.group->front(), grid::kHeaderRow2, c.title);
        EXPECT_EQ(RingFieldsNeverRaise(net.grid), c.neverRaises) << c.title;
        for (int k = 0; k < 4; ++k) ui.pushAnswer(vbIgnore);
        ManholePage page;
        std::string error;
        ASSERT_TRUE(BuildOrderXml(net.grid, {2, 2}, OrderHeader{}, page, error)) << c.title;
        const std::size_t boxes = ui.events().size();
        ScriptedUi wholeUi;
        UiOverride wholeOver(wholeUi);
        for (int k = 0; k < 4; ++k) wholeUi.pushAnswer(vbIgnore);
        ManholePage whole;
        BuildNodeMakeUp(net.grid, 2, whole);
        BuildNodeMakeUp(net.grid, 2, whole);
        EXPECT_EQ(boxes, wholeUi.events().size()) << c.title;
        if (std::string_view(c.title) == "1E999" && c.group == &gColsNodeCompLandings) {
            EXPECT_EQ(boxes, 2u);
        }
        EXPECT_EQ(RingFields(page), RingFields(whole)) << c.title;
    }
}

TEST(SupplierOrderProgress, CancelStopsTheBuild) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    std::string error;
    std::vector<std::size_t> seen;
    const auto xml = BuildOrderXml(net.grid, {2, 2, 2}, OrderHeader{}, page, error, [&](std::size_t done, std::size_t total) {
        seen.push_back(done);
        EXPECT_EQ(total, 3u);
        return done < 2;
    });
    EXPECT_FALSE(xml);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace fluvanta::reports
