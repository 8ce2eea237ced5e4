#include "common/files/ShellLink.h"

#include <filesystem>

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
}

TEST(ShellLink, RoundTripOfUncAndAccentedTargets) {
    for (std::string target : {std::string("\\\\srv\\jobs\\Site1\\net.pvx"), std::string("C:\\Caf\xE9\\net.pvx"),
                               std::string(259, 'a')}) {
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
