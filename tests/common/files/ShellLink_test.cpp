#include "common/files/ShellLink.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/runtime/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(ShellLink, ReadsHandBuiltFolderLinks) {
    cShellLinkA link;
    ASSERT_TRUE(link.GetLinkInfo(test::fixturePath("lnk/site1-folder.lnk")));
    EXPECT_EQ(link.ExeName(), "C:\\Jobs\\Site1");
    EXPECT_EQ(link.WorkingDir(), "C:\\Jobs");
    EXPECT_EQ(link.ShowCommand(), 1);

    cShellLinkA share;
    ASSERT_TRUE(share.GetLinkInfo(test::fixturePath("lnk/site2-share.lnk")));
    // A target on a share comes back in its UNC form.
    EXPECT_EQ(share.ExeName(), "\\\\SERVER\\Projects\\Jobs\\Site2");
    EXPECT_EQ(share.Description(), "Site 2 on the server");
    EXPECT_EQ(share.ShowCommand(), 3);
}

TEST(ShellLink, CreateAndReadBack) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Site 1");
    std::string target = dir.file("Site 1");
    cShellLinkA writer;
    ASSERT_TRUE(writer.CreateLink("Site one", dir.file("site.lnk"), target, "/tmp", "-x \"a b\"", 2, 0x0641, 7));

    cShellLinkA reader;
    ASSERT_TRUE(reader.GetLinkInfo(dir.file("site.lnk")));
    EXPECT_EQ(reader.ExeName(), target);
    EXPECT_EQ(reader.ExeArgs(), "-x \"a b\"");
    EXPECT_EQ(reader.WorkingDir(), "/tmp");
    EXPECT_EQ(reader.Description(), "Site one");
    EXPECT_EQ(reader.IconFile(), target);
    EXPECT_EQ(reader.IconIndex(), 2);
    EXPECT_EQ(reader.ShowCommand(), 7);
    EXPECT_EQ(ShortcutTarget(dir.file("site.lnk")), target);

    // A shortcut that cannot be written is reported so, and one that cannot
    // be read (a folder of that name) leads nowhere.
    cShellLinkA failing;
    EXPECT_FALSE(failing.CreateLink("Site one", dir.file("No Folder/site.lnk"), target, "", "", 0, 0, 1));
    EXPECT_FALSE(std::filesystem::exists(dir.file("No Folder")));
    std::filesystem::create_directories(dir.path() / "folder.lnk");
    EXPECT_FALSE(failing.GetLinkInfo(dir.file("folder.lnk")));
    EXPECT_EQ(ShortcutTarget(dir.file("folder.lnk")), "");
}

TEST(ShellLink, RoundTripOfUncAndAccentedTargets) {
    // "./Site1/net.pvx": a second character that is a separator makes no share name of it.
    for (std::string target : {std::string("\\\\srv\\jobs\\Site1\\net.pvx"), std::string("C:\\Caf\xE9\\net.pvx"),
                               std::string(259, 'a'), std::string("./Site1/net.pvx")}) {
        ShellLinkData in;
        in.target = target;
        ShellLinkData out;
        ASSERT_TRUE(DecodeShellLink(EncodeShellLink(in), out));
        EXPECT_EQ(out.target, target);
    }
    ShellLinkData in, out;
    in.target = std::string(300, 'b');
    ASSERT_TRUE(DecodeShellLink(EncodeShellLink(in), out));
    EXPECT_EQ(out.target.size(), 259u);
}

// The shell hands a link's texts out as C strings: a NUL inside a counted
// string ends it, so what is read is what a link written again holds.
TEST(ShellLink, TextsEndAtANul) {
    ShellLinkData in;
    in.target = "C:\\Jobs";
    in.description = std::string("Site\0one", 8);
    in.arguments = std::string("\0-x", 3);
    ShellLinkData out;
    ASSERT_TRUE(DecodeShellLink(EncodeShellLink(in), out));
    EXPECT_EQ(out.description, "Site");
    EXPECT_EQ(out.arguments, "");
    ShellLinkData again;
    ASSERT_TRUE(DecodeShellLink(EncodeShellLink(out), again));
    EXPECT_EQ(again.description, "Site");
    // Found by fuzzing: a relative path with a NUL inside, and no link info.
    ShellLinkData found;
    ASSERT_TRUE(DecodeShellLink(test::readFileBytes(test::fixturePath("lnk/relative-path-with-nul.lnk")), found));
    EXPECT_EQ(found.target.find('\0'), std::string::npos);
    ASSERT_TRUE(DecodeShellLink(EncodeShellLink(found), again));
    EXPECT_EQ(again.target, found.target);
}

// Some programs write a link that holds only the target's path relative to
// the link itself. The shell reads it from the link's own folder; so does the
// program, whatever folder it stands in.
TEST(ShellLink, ARelativeOnlyLinkLeadsFromTheLinksOwnFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Links");
    std::filesystem::create_directories(dir.path() / "Site 1");
    test::writeFileBytes(dir.file("Site 1/net.pvx"), "x");
    const std::string relative = "..\\Site 1\\net.pvx";
    std::string bytes = EncodeShellLink(ShellLinkData{}).substr(0, 0x4C);
    bytes[20] = static_cast<char>(0x88);  // a relative path, texts in UTF-16
    bytes += static_cast<char>(relative.size());
    bytes += '\0';
    for (char c : relative) {
        bytes += c;
        bytes += '\0';
    }
    bytes.append(4, '\0');
    test::writeFileBytes(dir.file("Links/net.lnk"), bytes);

    ShellLinkData stored;
    ASSERT_TRUE(DecodeShellLink(bytes, stored));
    EXPECT_EQ(stored.target, relative);  // the bytes hold it as written

    cShellLinkA link;
    ASSERT_TRUE(link.GetLinkInfo(dir.file("Links/net.lnk")));
    EXPECT_EQ(link.ExeName(), dir.file("Links") + "/" + relative);
    EXPECT_TRUE(std::filesystem::equivalent(ResolvePath(ShortcutTarget(dir.file("Links/net.lnk"))),
                                            dir.path() / "Site 1" / "net.pvx"));
    // A link read through a stored Windows form of its path leads there too.
    EXPECT_TRUE(std::filesystem::equivalent(ResolvePath(ShortcutTarget(dir.path().string() + "\\LINKS\\net.lnk")),
                                            dir.path() / "Site 1" / "net.pvx"));
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutUtf16z(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    out.append(2, '\0');
}
std::uint32_t Get32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A link as newer shells write it: a link info of header size 0x24 that adds
// Unicode offsets of the local base path and the common path suffix.
// An empty unicodeLocal leaves its offset 0, so the ANSI path stands.
std::string LinkWithUnicodeInfo(const std::string& ansiLocal, std::u16string_view unicodeLocal,
                                std::u16string_view unicodeSuffix) {
    std::string bytes = EncodeShellLink(ShellLinkData{}).substr(0, 0x4C);
    bytes[20] = 0x02;  // a link info and nothing else
    std::string volume;
    Put32(volume, 0x11);
    Put32(volume, 3);
    Put32(volume, 0);
    Put32(volume, 0x10);
    volume += '\0';
    const std::uint32_t volumeAt = 0x24;
    const std::uint32_t ansiLocalAt = volumeAt + 0x11;
    const std::uint32_t ansiSuffixAt = ansiLocalAt + static_cast<std::uint32_t>(ansiLocal.size()) + 1;
    const std::uint32_t unicodeLocalAt = ansiSuffixAt + 1;
    const std::uint32_t unicodeSuffixAt =
        unicodeLocalAt + (unicodeLocal.empty() ? 0 : 2 * static_cast<std::uint32_t>(unicodeLocal.size()) + 2);
    const std::uint32_t total = unicodeSuffixAt + 2 * static_cast<std::uint32_t>(unicodeSuffix.size()) + 2;
    std::string info;
    Put32(info, total);
    Put32(info, 0x24);
    Put32(info, 1);  // a volume and a local base path
    Put32(info, volumeAt);
    Put32(info, ansiLocalAt);
    Put32(info, 0);
    Put32(info, ansiSuffixAt);
    Put32(info, unicodeLocal.empty() ? 0 : unicodeLocalAt);
    Put32(info, unicodeSuffixAt);
    info += volume;
    info += ansiLocal;
    info += '\0';
    info += '\0';  // empty ANSI suffix
    if (!unicodeLocal.empty()) PutUtf16z(info, unicodeLocal);
    PutUtf16z(info, unicodeSuffix);
    bytes += info;
    bytes.append(4, '\0');
    return bytes;
}

// The Unicode forms, when the link holds them, give the target (as
// Windows-1252: U+00E9 is 0xE9, U+20AC the euro sign 0x80), local path and
// suffix joined.
TEST(ShellLink, ReadsTheUnicodeFormsOfALinkInfo) {
    struct Row {
        std::string ansiLocal;
        std::u16string unicodeLocal, unicodeSuffix;
        std::string expected;
    };
    const Row rows[] = {
        {"C:\\OLD\\", u"C:\\Jobs\\Caf\u00e9 \u20ac\\", u"net.pvx", "C:\\Jobs\\Caf\xE9 \x80\\net.pvx"},
        {"C:\\Jobs\\Site1\\", u"", u"net.pvx", "C:\\Jobs\\Site1\\net.pvx"},
    };
    for (const Row& row : rows) {
        ShellLinkData out;
        ASSERT_TRUE(DecodeShellLink(LinkWithUnicodeInfo(row.ansiLocal, row.unicodeLocal, row.unicodeSuffix), out))
            << row.expected;
        EXPECT_EQ(out.target, row.expected);
    }
}

// A link to a share as a shell with another code page writes it: a link info
// of header size 0x24 with no local path (its offsets 0), a network block whose
// share name offset 0x1C (above 0x14) says it also holds a Unicode share name,
// and a suffix in both forms. The ANSI forms carry "?" where the writer's code
// page had no letter; the Unicode forms are the real names.
std::string ShareLinkWithUnicodeNames(const std::string& ansiShare, std::u16string_view unicodeShare,
                                      const std::string& ansiSuffix, std::u16string_view unicodeSuffix) {
    std::string bytes = EncodeShellLink(ShellLinkData{}).substr(0, 0x4C);
    bytes[20] = 0x02;  // a link info and nothing else
    std::string network;
    const std::uint32_t ansiShareAt = 0x1C;
    const std::uint32_t unicodeShareAt = ansiShareAt + static_cast<std::uint32_t>(ansiShare.size()) + 1;
    const std::uint32_t networkSize = unicodeShareAt + 2 * static_cast<std::uint32_t>(unicodeShare.size()) + 2;
    Put32(network, networkSize);
    Put32(network, 0);  // flags
    Put32(network, ansiShareAt);
    Put32(network, 0);  // no device name
    Put32(network, 0);  // provider type
    Put32(network, unicodeShareAt);
    Put32(network, 0);  // no Unicode device name
    network += ansiShare;
    network += '\0';
    PutUtf16z(network, unicodeShare);
    const std::uint32_t networkAt = 0x24;
    const std::uint32_t ansiSuffixAt = networkAt + networkSize;
    const std::uint32_t unicodeSuffixAt = ansiSuffixAt + static_cast<std::uint32_t>(ansiSuffix.size()) + 1;
    const std::uint32_t total = unicodeSuffixAt + 2 * static_cast<std::uint32_t>(unicodeSuffix.size()) + 2;
    std::string info;
    Put32(info, total);
    Put32(info, 0x24);
    Put32(info, 2);  // a network link and a path suffix
    Put32(info, 0);  // no volume
    Put32(info, 0);  // no local base path
    Put32(info, networkAt);
    Put32(info, ansiSuffixAt);
    Put32(info, 0);  // no Unicode local base path
    Put32(info, unicodeSuffixAt);
    info += network;
    info += ansiSuffix;
    info += '\0';
    PutUtf16z(info, unicodeSuffix);
    bytes += info;
    bytes.append(4, '\0');
    return bytes;
}

// A shortcut to a file on a share leads to the share's real name: the Unicode
// share name and suffix joined by "\" (U+00E9 is 0xE9 and U+00F4 is 0xF4 in
// Windows-1252), not the ANSI forms with their "?".
TEST(ShellLink, ASharesUnicodeNameIsTheTarget) {
    ShellLinkData out;
    ASSERT_TRUE(DecodeShellLink(ShareLinkWithUnicodeNames("\\\\SERVER\\Caf?", u"\\\\SERVER\\Caf\u00e9", "D?p?t\\net1.pvx",
                                                          u"D\u00e9p\u00f4t\\net1.pvx"),
                                out));
    EXPECT_EQ(out.target, "\\\\SERVER\\Caf\xE9\\D\xE9p\xF4t\\net1.pvx");
}

// The link info we write holds the sizes and offsets of the published format,
// which a Windows reader follows; worked by hand from its layout: the header is
// 0x4C bytes, the link info header 0x1C, a volume ID 0x11.
TEST(ShellLink, WritesTheLinkInfoLayoutOfTheFormat) {
    // "C:\Jobs\net.pvx" has 15 characters: local path at 0x1C + 0x11 = 0x2D,
    // suffix after its NUL at 0x2D + 16 = 0x3D, block size 0x3E.
    ShellLinkData local;
    local.target = "C:\\Jobs\\net.pvx";
    std::string b = EncodeShellLink(local);
    EXPECT_EQ(Get32(b, 20), 0x82u);  // link info, Unicode strings
    EXPECT_EQ(Get32(b, 0x4C), 0x3Eu);
    EXPECT_EQ(Get32(b, 0x4C + 4), 0x1Cu);
    EXPECT_EQ(Get32(b, 0x4C + 8), 1u);      // volume and local base path
    EXPECT_EQ(Get32(b, 0x4C + 12), 0x1Cu);  // volume ID offset
    EXPECT_EQ(Get32(b, 0x4C + 16), 0x2Du);  // local base path offset
    EXPECT_EQ(Get32(b, 0x4C + 20), 0u);     // no network link
    EXPECT_EQ(Get32(b, 0x4C + 24), 0x3Du);  // suffix offset
    EXPECT_EQ(Get32(b, 0x68), 0x11u);       // the volume ID's own size
    EXPECT_EQ(Get32(b, 0x68 + 4), 3u);      // a fixed drive
    EXPECT_EQ(Get32(b, 0x68 + 12), 0x10u);  // label offset
    EXPECT_EQ(b[0x68 + 0x10], '\0');        // an empty label
    EXPECT_EQ(b.substr(0x4C + 0x2D, 16), std::string("C:\\Jobs\\net.pvx\0", 16));

    // "\\srv\jobs\net.pvx": share name "\\srv\jobs" (10 characters), so the
    // network block is 0x14 + 10 + 1 = 0x1F bytes; suffix "net.pvx" at
    // 0x1C + 0x1F = 0x3B, block size 0x3B + 8 = 0x43.
    ShellLinkData unc;
    unc.target = "\\\\srv\\jobs\\net.pvx";
    b = EncodeShellLink(unc);
    EXPECT_EQ(Get32(b, 0x4C), 0x43u);
    EXPECT_EQ(Get32(b, 0x4C + 8), 2u);      // network link and suffix
    EXPECT_EQ(Get32(b, 0x4C + 20), 0x1Cu);  // network block offset
    EXPECT_EQ(Get32(b, 0x4C + 24), 0x3Bu);
    EXPECT_EQ(Get32(b, 0x68), 0x1Fu);
    EXPECT_EQ(Get32(b, 0x68 + 4), 0u);     // flags: no device name, no provider type
    EXPECT_EQ(Get32(b, 0x68 + 8), 0x14u);  // share name offset
    EXPECT_EQ(b.substr(0x68 + 0x14, 11), std::string("\\\\srv\\jobs\0", 11));
    EXPECT_EQ(b.substr(0x4C + 0x3B, 8), std::string("net.pvx\0", 8));

    // A share written with forward slashes is a share too.
    ShellLinkData slashed;
    slashed.target = "//srv/jobs/net.pvx";
    EXPECT_EQ(Get32(EncodeShellLink(slashed), 0x4C + 8), 2u);
    // A relative target whose second character is a separator is a local path.
    ShellLinkData relative;
    relative.target = ".\\Site1\\net.pvx";
    EXPECT_EQ(Get32(EncodeShellLink(relative), 0x4C + 8), 1u);
}

TEST(ShellLink, RefusesWhatIsNoLink) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("text.lnk"), "just text, not a shortcut");
    cShellLinkA link;
    EXPECT_FALSE(link.GetLinkInfo(dir.file("text.lnk")));
    EXPECT_FALSE(link.GetLinkInfo(dir.file("missing.lnk")));
    EXPECT_FALSE(link.GetLinkInfo(""));
    // Cut short after the header.
    std::string bytes = test::readFileBytes(test::fixturePath("lnk/site1-folder.lnk"));
    ShellLinkData data;
    EXPECT_FALSE(DecodeShellLink(bytes.substr(0, 90), data));
    // A header cut short before its 76 bytes, even one whose flags ask for nothing more.
    EXPECT_FALSE(DecodeShellLink(EncodeShellLink(ShellLinkData{}).substr(0, 0x48), data));
    // Cut short inside the description: its count says 8 characters, 6 are left.
    ShellLinkData described;
    described.target = "C:\\Jobs\\Site1";
    described.description = "Site one";
    std::string whole = EncodeShellLink(described);
    ASSERT_TRUE(DecodeShellLink(whole, data));
    EXPECT_FALSE(DecodeShellLink(whole.substr(0, whole.size() - 4 - 4), data));
    // The same in ANSI texts: the share link's description "Site 2 on the
    // server" (20 characters) ends the file before the terminal block.
    std::string share = test::readFileBytes(test::fixturePath("lnk/site2-share.lnk"));
    ASSERT_TRUE(DecodeShellLink(share, data));
    EXPECT_FALSE(DecodeShellLink(share.substr(0, share.size() - 4 - 7), data));
    // A link info block that says it is smaller than its own header.
    ShellLinkData small;
    small.target = "C:\\Jobs";
    std::string cut = EncodeShellLink(small);
    cut[0x4C] = 0x10;
    cut[0x4D] = cut[0x4E] = cut[0x4F] = 0;
    EXPECT_FALSE(DecodeShellLink(cut, data));
    EXPECT_EQ(ShortcutTarget(dir.file("text.lnk")), "");

    EXPECT_FALSE(link.CreateLink("d", "", "/tmp", "", "", 0, 0, 1));
    EXPECT_FALSE(link.CreateLink("d", dir.file("x.lnk"), "", "", "", 0, 0, 1));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.lnk")));
}

}  // namespace
}  // namespace fluvanta
