#include "common/OsFacts.h"

#include <gtest/gtest.h>

using namespace fluvanta;

namespace {

WindowsVersionFacts nt(int major, int minor, int build) {
    WindowsVersionFacts f;
    f.versionRead = f.extendedRead = true;
    f.platform = 2;
    f.major = major;
    f.minor = minor;
    f.build = build;
    f.productType = 1;
    return f;
}

}  // namespace

TEST(WindowsVersionName, TableByFacts) {
    auto win7 = nt(6, 1, 7601);
    win7.edition = 1;
    auto xpSp3 = nt(5, 1, 2600);
    xpSp3.servicePack = "Service Pack 3";
    auto xpHome = nt(5, 1, 2600);
    xpHome.suiteMask = 0x0200;
    auto nt4Server = nt(4, 0, 1381);
    nt4Server.productType = 3;
    auto win98 = nt(4, 10, 2222);
    win98.platform = 1;
    auto vistaBusiness = nt(6, 0, 6002);
    vistaBusiness.edition = 16;
    auto noEdition = nt(6, 1, 7601);  // edition query failed
    WindowsVersionFacts unread;

    const struct {
        WindowsVersionFacts facts;
        const char* expected;
    } cases[] = {
        {win7, "Windows 7 Ultimate\r\n"},
        {xpSp3, "Windows XP Service Pack 3\r\n"},
        {xpHome, "Windows XP Home\r\n"},
        {nt(4, 0, 1381), "Windows NT4 Workstation\r\n"},
        {nt4Server, "Windows NT4 Server\r\n"},
        {win98, "Windows 98\r\n"},
        {vistaBusiness, "Windows Vista Business\r\n"},
        {noEdition, "Windows 7\r\n"},
        {unread, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowsVersionName(c.facts), c.expected);

    // "Domain Controller" is asked only of a Windows 2000 server (entry 10).
    auto w2kServer = nt(5, 0, 2195);
    w2kServer.productType = 3;
    auto w2kController = w2kServer;
    w2kController.domainControllerRole = true;
    auto w2kWorkstation = nt(5, 0, 2195);
    w2kWorkstation.domainControllerRole = true;
    auto xpController = nt(5, 1, 2600);
    xpController.productType = 3;
    xpController.domainControllerRole = true;
    EXPECT_FALSE(WindowsVersionTests(w2kServer)[38]);
    EXPECT_TRUE(WindowsVersionTests(w2kController)[38]);
    EXPECT_EQ(WindowsVersionName(w2kController), "Domain Controller\r\n");
    EXPECT_FALSE(WindowsVersionTests(w2kWorkstation)[38]);
    EXPECT_EQ(WindowsVersionName(w2kWorkstation), "Windows 2000 Workstation\r\n");
    EXPECT_FALSE(WindowsVersionTests(xpController)[38]);

    // The NT4 product types pick exactly one of the two entries.
    const auto flags = WindowsVersionTests(nt4Server);
    EXPECT_TRUE(flags[6]);
    EXPECT_FALSE(flags[7]);
}

TEST(WindowsVersionName, LastSetFlagWins) {
    WindowsVersionFlags flags{};
    for (int i : {5, 9, 13, 14, 16, 18}) flags[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(WindowsVersionNameFromFlags(flags), "Windows XP Service Pack 3\r\n");
    EXPECT_EQ(WindowsVersionNameFromFlags(WindowsVersionFlags{}), "");
    EXPECT_STREQ(WindowsVersionNames()[49], "Windows 7 Ultimate");
}

TEST(SystemName, FromOsReleaseAndKernel) {
    const auto release = ParseOsRelease(
        "# comment\n"
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
        "NAME='Debian GNU/Linux'\r\n"
        "VERSION_ID=12\n"
        "ESCAPED=\"say \\\"hi\\\"\"\n"
        "not a line\n");
    EXPECT_EQ(release.at("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(release.at("NAME"), "Debian GNU/Linux");
    EXPECT_EQ(release.at("VERSION_ID"), "12");
    EXPECT_EQ(release.at("ESCAPED"), "say \"hi\"");

    SystemFacts facts;
    facts.osRelease = release;
    facts.unameRead = true;
    facts.kernelName = "Linux";
    facts.kernelRelease = "6.1.0-18-amd64";
    facts.machine = "x86_64";
    EXPECT_EQ(SystemName(facts), "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64\r\n");

    facts.osRelease.erase("PRETTY_NAME");
    facts.unameRead = false;
    EXPECT_EQ(SystemName(facts), "Debian GNU/Linux 12\r\n");

    EXPECT_EQ(SystemName(SystemFacts{}), "");
}

TEST(SystemName, RunningSystemIsNamed) {
    const std::string name = GetWindowsVersionName();
    ASSERT_GE(name.size(), 3u);
    EXPECT_EQ(name.substr(name.size() - 2), "\r\n");
    EXPECT_NE(name.find("Linux"), std::string::npos);
}
