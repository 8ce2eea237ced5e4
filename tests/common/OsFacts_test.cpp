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

WindowsVersionFacts win9x(int minor, int build) {
    WindowsVersionFacts f;
    f.versionRead = true;
    f.platform = 1;
    f.major = 4;
    f.minor = minor;
    f.build = build;
    return f;
}

// Changes a copy of the facts.
template <class F>
WindowsVersionFacts with(WindowsVersionFacts f, F&& change) {
    change(f);
    return f;
}

}  // namespace

// Every entry of the table named by facts for which it is the last entry
// whose test holds, worked from the table: each case names what makes its
// entry hold and what keeps every later one from holding.
TEST(WindowsVersionName, EachEntryByTheFactsThatMakeItTheLast) {
    using F = WindowsVersionFacts&;
    const struct {
        const char* why;
        WindowsVersionFacts facts;
        const char* expected;
    } cases[] = {
        {"95", win9x(0, 950), "Windows 95"},
        {"95 OSR2", win9x(0, 1111), "Windows 95 OSR2"},
        {"95, another build", win9x(0, 1000), ""},
        {"98 from its first build", win9x(10, 1998), "Windows 98"},
        {"98 before its first build", win9x(10, 1997), ""},
        {"ME", win9x(90, 3000), "Windows ME"},
        {"ME before its first build", win9x(90, 2999), ""},
        {"9x facts on the NT platform", with(nt(4, 10, 2222), [](F f) { f.productType = 0; }), "Windows NT4 Plus"},
        {"NT4 before its first build", nt(4, 0, 1380), "Windows NT4 Plus"},
        {"a 4.10 server on the NT platform", with(nt(4, 10, 1381), [](F f) { f.productType = 3; }),
         "Windows NT4 Plus"},
        {"a 4.10 workstation on the NT platform", nt(4, 10, 1381), "Windows NT4 Plus"},
        {"NT4, a domain controller", with(nt(4, 0, 1381), [](F f) { f.productType = 2; }), "Windows NT4 Plus"},
        {"NT4 server without the extended record",
         with(nt(4, 0, 1381), [](F f) { f.productType = 3; f.extendedRead = false; }), "Windows NT4 Plus"},
        {"NT 3.51", nt(3, 51, 1057), ""},
        {"2000, a domain controller", with(nt(5, 0, 2195), [](F f) { f.productType = 2; }), "Windows 2000 Plus"},
        {"2000 before its first build", with(nt(5, 0, 2194), [](F f) { f.productType = 3; }), "Windows 2000 Plus"},
        {"2000 Server", with(nt(5, 0, 2195), [](F f) { f.productType = 3; }), "Windows 2000 Server"},
        {"2000 Advanced Server", with(nt(5, 0, 2195), [](F f) { f.productType = 2; f.suiteMask = 0x0002; }),
         "Windows 2000 Advanced Server"},
        {"2000 Workstation", nt(5, 0, 2195), "Windows 2000 Workstation"},
        {"XP without the extended record", with(nt(5, 1, 2600), [](F f) { f.extendedRead = false; }),
         "Windows XP Plus"},
        {"XP before its first build", nt(5, 1, 2599), "Windows XP Plus"},
        {"XP Pro", nt(5, 1, 2600), "Windows XP Pro"},
        {"XP Service Pack 2", with(nt(5, 1, 2600), [](F f) { f.servicePack = "Service Pack 2"; }),
         "Windows XP Service Pack 2"},
        {"XP, service pack text in another case", with(nt(5, 1, 2600), [](F f) { f.servicePack = "service pack 2"; }),
         "Windows XP Pro"},
        {"XP Media Center", with(nt(5, 1, 2600), [](F f) { f.mediaCenter = true; }),
         "Windows XP Media Center Edition"},
        {"XP Starter", with(nt(5, 1, 2600), [](F f) { f.starterEdition = true; }), "Windows XP Starter Edition"},
        {"XP Tablet PC", with(nt(5, 1, 2600), [](F f) { f.tabletPC = true; }), "Windows XP Tablet PC Edition"},
        {"XP Embedded", with(nt(5, 1, 2600), [](F f) { f.suiteMask = 0x0040; }), "Windows XP Embedded"},
        {"XP on Itanium", with(nt(5, 1, 2600), [](F f) { f.processorArchitecture = 6; }), "Windows XP 64-bit"},
        {"XP x64", with(nt(5, 2, 3791), [](F f) { f.processorArchitecture = 9; }), "Windows XP 64-bit"},
        {"XP x64 without the extended record",
         with(nt(5, 2, 3791), [](F f) { f.processorArchitecture = 9; f.extendedRead = false; }), "Windows XP Plus"},
        {"a 5.2 server on x64", with(nt(5, 2, 3791), [](F f) { f.processorArchitecture = 9; f.productType = 3; }),
         "Windows XP Plus"},
        {"a 5.2 workstation on x86", with(nt(5, 2, 3791), [](F f) { f.processorArchitecture = 0; }),
         "Windows XP Plus"},
        {"Vista, edition unknown", nt(6, 0, 6000), "Windows Vista Plus"},
        {"a later version, edition unknown", nt(10, 0, 19045), "Windows Vista Plus"},
        {"Vista Home Basic", with(nt(6, 0, 6002), [](F f) { f.edition = 2; }), "Windows Vista Home Basic"},
        {"Vista Home Basic N", with(nt(6, 0, 6002), [](F f) { f.edition = 5; }), "Windows Vista Home Basic"},
        {"Vista Home Premium", with(nt(6, 0, 6002), [](F f) { f.edition = 3; }), "Windows Vista Home Premium"},
        {"Vista Home Premium N", with(nt(6, 0, 6002), [](F f) { f.edition = 26; }), "Windows Vista Home Premium"},
        {"Vista Business", with(nt(6, 0, 6002), [](F f) { f.edition = 6; }), "Windows Vista Business"},
        {"Vista Enterprise", with(nt(6, 0, 6002), [](F f) { f.edition = 4; }), "Windows Vista Enterprise"},
        {"Vista Enterprise N", with(nt(6, 0, 6002), [](F f) { f.edition = 27; }), "Windows Vista Enterprise"},
        {"Vista Ultimate N", with(nt(6, 0, 6002), [](F f) { f.edition = 28; }), "Windows Vista Ultimate"},
        {"Vista Home Server", with(nt(6, 0, 6002), [](F f) { f.edition = 19; }), "Windows Vista Home Server"},
        {"Vista SP1 after its edition", with(nt(6, 0, 6001), [](F f) { f.edition = 1; f.servicePack = "Service Pack 1"; }),
         "Windows Vista Service Pack 1"},
        {"Vista SP2", with(nt(6, 0, 6002), [](F f) { f.servicePack = "Service Pack 2"; }),
         "Windows Vista Service Pack 2"},
        {"Vista SP3", with(nt(6, 0, 6002), [](F f) { f.servicePack = "Service Pack 3"; }),
         "Windows Vista Service Pack 3"},
        {"2003 Server", with(nt(5, 2, 3790), [](F f) { f.productType = 3; }), "Windows 2003 Server"},
        {"2003 Server R2", with(nt(5, 2, 3790), [](F f) { f.productType = 3; f.serverR2 = true; }),
         "Windows 2003 Server RC2"},
        {"R2 on another build", with(nt(5, 2, 3791), [](F f) { f.productType = 3; f.serverR2 = true; }),
         "Windows XP Plus"},
        {"Longhorn Server", with(nt(6, 0, 6001), [](F f) { f.productType = 3; }), "Windows Longhorn Server"},
        {"Longhorn, a domain controller", with(nt(6, 0, 6001), [](F f) { f.productType = 2; }),
         "Windows Longhorn Server"},
        {"Longhorn without the extended record",
         with(nt(6, 0, 6001), [](F f) { f.productType = 3; f.extendedRead = false; }), "Windows Vista Plus"},
        {"BackOffice", with(nt(5, 0, 2195), [](F f) { f.suiteMask = 0x0004; }), "BackOffice Server"},
        {"Blade", with(nt(5, 2, 3790), [](F f) { f.productType = 3; f.suiteMask = 0x0400; }), "Blade Server"},
        {"Enterprise Server", with(nt(5, 0, 2195), [](F f) { f.productType = 3; f.suiteMask = 0x0002; }),
         "Enterprise Server"},
        {"Small Business", with(nt(5, 0, 2195), [](F f) { f.suiteMask = 0x0001; }), "Small Business Server"},
        {"Small Business Restricted", with(nt(5, 0, 2195), [](F f) { f.suiteMask = 0x0020; }),
         "Small Business Restricted Server"},
        {"Terminal Server", with(nt(4, 0, 1381), [](F f) { f.suiteMask = 0x0010; }), "Terminal Server"},
        {"suites without the extended record",
         with(nt(5, 0, 2195), [](F f) { f.suiteMask = 0x0417; f.extendedRead = false; }), "Windows 2000 Plus"},
        {"7 SP1, edition unknown", with(nt(6, 1, 7601), [](F f) { f.servicePack = "Service Pack 1"; }), "Windows 7"},
        {"7 Home Basic", with(nt(6, 1, 7601), [](F f) { f.edition = 2; }), "Windows 7 Home Basic"},
        {"7 Home Basic N", with(nt(6, 1, 7601), [](F f) { f.edition = 5; }), "Windows 7 Home Basic"},
        {"7 Home Premium", with(nt(6, 1, 7601), [](F f) { f.edition = 3; }), "Windows 7 Home Premium"},
        {"7 Home Premium N", with(nt(6, 1, 7601), [](F f) { f.edition = 26; }), "Windows 7 Home Premium"},
        {"7 Business", with(nt(6, 1, 7601), [](F f) { f.edition = 6; }), "Windows 7 Business"},
        {"7 Business N", with(nt(6, 1, 7601), [](F f) { f.edition = 16; }), "Windows 7 Business"},
        {"7 Ultimate N", with(nt(6, 1, 7601), [](F f) { f.edition = 28; }), "Windows 7 Ultimate"},
        {"7 Enterprise, no entry of its own", with(nt(6, 1, 7601), [](F f) { f.edition = 4; }), "Windows 7"},
        {"6.2 Ultimate names the Vista entry", with(nt(6, 2, 9200), [](F f) { f.edition = 1; }),
         "Windows Vista Ultimate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WindowsVersionName(c.facts), c.expected[0] ? std::string(c.expected) + "\r\n" : std::string());
    }
}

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
        "not a line\n"
        "UNCLOSED=\"no end\n"
        "HALF='half\n");
    EXPECT_EQ(release.at("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(release.at("NAME"), "Debian GNU/Linux");
    EXPECT_EQ(release.at("VERSION_ID"), "12");
    EXPECT_EQ(release.at("ESCAPED"), "say \"hi\"");
    // A quote never closed makes no value.
    EXPECT_EQ(release.count("UNCLOSED"), 0u);
    EXPECT_EQ(release.count("HALF"), 0u);
    EXPECT_EQ(release.size(), 4u);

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
