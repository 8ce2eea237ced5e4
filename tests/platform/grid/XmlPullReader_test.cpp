#include "platform/grid/XmlPullReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace fluvanta::workbook_detail {
namespace {

// The events of a document as "<name", "text", ">name" words, the text fed
// to the reader `piece` bytes at a time.
std::string Events(const std::string& doc, std::size_t piece = 1 << 16) {
    std::size_t at = 0;
    XmlPullReader x([&](char* buf, std::size_t cap) {
        const std::size_t n = std::min({cap, piece, doc.size() - at});
        std::memcpy(buf, doc.data() + at, n);
        at += n;
        return n;
    });
    std::string out;
    for (XmlPullReader::Event e; (e = x.next()) != XmlPullReader::Event::Done;) {
        if (!out.empty()) out += ' ';
        if (e == XmlPullReader::Event::Start) out += "<" + std::string(x.name());
        else if (e == XmlPullReader::Event::End) out += ">" + std::string(x.name());
        else out += "'" + x.text() + "'";
    }
    return out;
}

TEST(XmlPullReader, EventsOfSmallDocuments) {
    struct Case {
        const char* what;
        std::string doc;
        const char* events;
    } cases[] = {
        {"plain", "<?xml version=\"1.0\"?><sst><si><t>MH1</t></si></sst>", "<sst <si <t 'MH1' >t >si >sst"},
        // Writers of the .NET family open every part with a byte order mark.
        {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst><si/></sst>", "<sst <si >si >sst"},
        {"byte order mark, no declaration", "\xEF\xBB\xBF<v>12.5</v>", "<v '12.5' >v"},
        {"entities and references", "<t>a&lt;b&amp;c &#176;&#x20AC;</t>", "<t 'a<b&c \xC2\xB0\xE2\x82\xAC' >t"},
        {"CR LF in text", "<t>a\r\nb\rc</t>", "<t 'a\nb\nc' >t"},
        {"a lone ampersand and an unknown entity stay text", "<t>R&D &nbsp;x</t>", "<t 'R&D &nbsp;x' >t"},
        // A reference may run to twelve characters between "&" and ";"
        // (38 is "&"); one of thirteen is text as it stands.
        {"a reference of twelve characters", "<t>&#00000000038;</t>", "<t '&' >t"},
        {"a reference of thirteen characters", "<t>&#000000000038;</t>", "<t '&#000000000038;' >t"},
        // Beyond U+FFFF four bytes: U+1F600 is F0 9F 98 80; U+10FFFD, whose top
        // three bits (100) go into the first byte, F4 8F BF BD.
        {"references beyond the first plane", "<t>&#x1F600;&#x10FFFD;</t>", "<t '\xF0\x9F\x98\x80\xF4\x8F\xBF\xBD' >t"},
        // A comment, a CDATA section or an instruction splits the text.
        {"CDATA after text", "<t>ab<![CDATA[<cd>]]></t>", "<t 'ab' '<cd>' >t"},
        {"comment inside text", "<v>1<!-- note -->2</v>", "<v '1' '2' >v"},
        {"instruction inside text", "<v>3<?pi x?>4</v>", "<v '3' '4' >v"},
        {"a document type with its own entities", "<!DOCTYPE sst [<!ENTITY mh \"MH\">]><sst><si/></sst>",
         "<sst <si >si >sst"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events(c.doc), c.events) << c.what;
        EXPECT_EQ(Events(c.doc, 1), c.events) << c.what << ", fed a byte at a time";
    }
}

TEST(XmlPullReader, LineEndsAndTabsInAttributeValuesAreBlanks) {
    const std::string doc = "<sheet name=\"Pipes\r\nUS\rDS\tx\r\r\ny\nz&#10;\"/>";
    XmlPullReader x([&, at = std::size_t{0}](char* buf, std::size_t cap) mutable {
        const std::size_t n = std::min(cap, doc.size() - at);
        std::memcpy(buf, doc.data() + at, n);
        at += n;
        return n;
    });
    ASSERT_EQ(x.next(), XmlPullReader::Event::Start);
    // One blank for CR LF and for a lone CR; a character reference is kept.
    EXPECT_EQ(x.attr("name"), "Pipes US DS x  y z\n");
}

TEST(XmlPullReader, AByteOrderMarkCountsOnlyAtTheStart) {
    // Anywhere else it is text, and outside the root that is refused.
    try {
        Events("<a/>\xEF\xBB\xBF");
        ADD_FAILURE() << "taken";
    } catch (const std::string& why) {
        EXPECT_NE(why.find("text outside the root element"), std::string::npos) << why;
    }
    EXPECT_EQ(Events("<t>\xEF\xBB\xBFx</t>"), "<t '\xEF\xBB\xBFx' >t");
}

}  // namespace
}  // namespace fluvanta::workbook_detail
