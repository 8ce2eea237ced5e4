#include "common/OsFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// Suite mask bits of the extended version record.
constexpr int kSuiteSmallBusiness = 0x0001;
constexpr int kSuiteEnterprise = 0x0002;
constexpr int kSuiteBackOffice = 0x0004;
constexpr int kSuiteTerminal = 0x0010;
constexpr int kSuiteSmallBusinessRestricted = 0x0020;
constexpr int kSuiteEmbedded = 0x0040;
constexpr int kSuitePersonal = 0x0200;
constexpr int kSuiteBlade = 0x0400;

constexpr int kWorkstation = 1;
constexpr int kDomainController = 2;
constexpr int kServer = 3;

constexpr int kArchIA64 = 6;
constexpr int kArchAMD64 = 9;

const std::array<const char*, kWindowsVersionEntries> kNames = {
    "Windows 95",
    "Windows 95 OSR2",
    "Windows 98",
    "Windows ME",
    "Windows NT4",
    "Windows NT4 Plus",
    "Windows NT4 Server",
    "Windows NT4 Workstation",
    "Windows 2000",
    "Windows 2000 Plus",
    "Windows 2000 Server",
    "Windows 2000 Advanced Server",
    "Windows 2000 Workstation",
    "Windows XP",
    "Windows XP Plus",
    "Windows XP Home",
    "Windows XP Pro",
    "Windows XP Service Pack 2",
    "Windows XP Service Pack 3",
    "Windows XP Media Center Edition",
    "Windows XP Starter Edition",
    "Windows XP Tablet PC Edition",
    "Windows XP Embedded",
    "Windows XP 64-bit",
    "Windows Vista",
    "Windows Vista Plus",
    "Windows Vista Home Basic",
    "Windows Vista Home Premium",
    "Windows Vista Business",
    "Windows Vista Enterprise",
    "Windows Vista Ultimate",
    "Windows Vista Home Server",
    "Windows Vista Service Pack 1",
    "Windows 2003 Server",
    "Windows 2003 Server RC2",
    "Windows Longhorn Server",
    "BackOffice Server",
    "Blade Server",
    "Domain Controller",
    "Enterprise Server",
    "Small Business Server",
    "Small Business Restricted Server",
    "Terminal Server",
    "Windows Vista Service Pack 2",
    "Windows Vista Service Pack 3",
    "Windows 7",
    "Windows 7 Home Basic",
    "Windows 7 Home Premium",
    "Windows 7 Business",
    "Windows 7 Ultimate",
};

bool contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

const std::array<const char*, kWindowsVersionEntries>& WindowsVersionNames() { return kNames; }

WindowsVersionFlags WindowsVersionTests(const WindowsVersionFacts& f) {
    WindowsVersionFlags e{};
    // Every test reads at least one record; the extended one carries the
    // plain facts as well.
    const bool v = f.versionRead || f.extendedRead;
    const bool x = f.extendedRead;
    const bool win9x = v && f.platform == 1;
    const bool nt = v && f.platform == 2;
    auto is = [&](int major, int minor) { return f.major == major && f.minor == minor; };
    auto suite = [&](int bit) { return x && (f.suiteMask & bit) != 0; };
    auto type = [&](int t) { return x && f.productType == t; };
    auto edition = [&](int a, int b) { return f.edition != 0 && (f.edition == a || f.edition == b); };

    e[0] = win9x && is(4, 0) && f.build == 950;
    e[1] = win9x && is(4, 0) && f.build == 1111;
    e[2] = win9x && is(4, 10) && f.build >= 1998;
    e[3] = win9x && is(4, 90) && f.build >= 3000;
    e[4] = nt && is(4, 0) && f.build >= 1381;
    e[5] = nt && f.major >= 4;
    e[6] = e[4] && type(kServer);
    e[7] = e[4] && type(kWorkstation);
    e[8] = nt && is(5, 0) && f.build >= 2195;
    e[9] = nt && f.major >= 5;
    e[10] = e[8] && type(kServer);
    e[11] = e[9] && (type(kDomainController) || type(kServer)) && suite(kSuiteEnterprise);
    e[12] = e[8] && type(kWorkstation);
    e[13] = nt && is(5, 1) && f.build >= 2600;
    e[14] = nt && (f.major >= 6 || (f.major >= 5 && f.minor >= 1));
    e[15] = e[13] && suite(kSuitePersonal);
    e[16] = e[13] && x && (f.suiteMask & kSuitePersonal) == 0;
    e[17] = e[13] && contains(f.servicePack, "Service Pack 2");
    e[18] = e[13] && contains(f.servicePack, "Service Pack 3");
    e[19] = e[13] && f.mediaCenter;
    e[20] = e[13] && f.starterEdition;
    e[21] = e[13] && f.tabletPC;
    e[22] = e[13] && suite(kSuiteEmbedded);
    // XP for 64-bit processors: the 5.2 workstation on x64, or XP on Itanium.
    e[23] = x && f.platform == 2 && f.major == 5 && f.minor >= 1 && f.productType == kWorkstation &&
            (f.processorArchitecture == kArchAMD64 || f.processorArchitecture == kArchIA64);
    e[24] = nt && f.major == 6;
    e[25] = nt && f.major >= 6;
    e[26] = e[24] && edition(2, 5);
    e[27] = e[24] && edition(3, 26);
    e[28] = e[24] && edition(6, 16);
    e[29] = e[24] && edition(4, 27);
    e[30] = e[24] && edition(1, 28);
    e[31] = e[24] && edition(19, 19);
    e[32] = nt && f.major == 6 && contains(f.servicePack, "Service Pack 1");
    e[33] = nt && is(5, 2) && f.build == 3790;
    e[34] = e[33] && f.serverR2;
    e[35] = nt && is(6, 0) && x && f.productType != kWorkstation;
    e[36] = e[5] && suite(kSuiteBackOffice);
    e[37] = e[33] && suite(kSuiteBlade);
    // Asked only of a Windows 2000 server (entry 10): whether its directory
    // role is that of a domain controller.
    e[38] = e[10] && f.domainControllerRole;
    e[39] = e[5] && type(kServer) && suite(kSuiteEnterprise);
    e[40] = e[5] && suite(kSuiteSmallBusiness);
    e[41] = e[5] && suite(kSuiteSmallBusinessRestricted);
    e[42] = e[5] && suite(kSuiteTerminal);
    e[43] = nt && f.major == 6 && contains(f.servicePack, "Service Pack 2");
    e[44] = nt && f.major == 6 && contains(f.servicePack, "Service Pack 3");
    e[45] = nt && is(6, 1);
    e[46] = e[45] && edition(2, 5);
    e[47] = e[45] && edition(3, 26);
    e[48] = e[45] && edition(6, 16);
    e[49] = e[45] && edition(1, 28);
    return e;
}

std::string WindowsVersionNameFromFlags(const WindowsVersionFlags& flags) {
    std::string name;
    for (int i = 0; i < kWindowsVersionEntries; ++i) {
        if (flags[static_cast<std::size_t>(i)]) name = std::string(kNames[static_cast<std::size_t>(i)]) + "\r\n";
    }
    return name;
}

std::map<std::string, std::string> ParseOsRelease(std::string_view text) {
    std::map<std::string, std::string> values;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto eq = line.find('=', first);
        if (eq == std::string::npos) continue;
        std::string key = line.substr(first, eq - first);
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) continue;
        std::string raw = line.substr(eq + 1);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
        std::string value;
        if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
            const char quote = raw.front();
            bool closed = false;
            for (std::size_t i = 1; i < raw.size(); ++i) {
                const char c = raw[i];
                if (c == quote) {
                    closed = true;
                    break;
                }
                if (c == '\\' && quote == '"' && i + 1 < raw.size()) {
                    value += raw[++i];
                    continue;
                }
                value += c;
            }
            if (!closed) continue;
        } else {
            value = raw;
        }
        values[key] = value;
    }
    return values;
}

SystemFacts ReadSystemFacts() {
    SystemFacts facts;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        facts.osRelease = ParseOsRelease(text.str());
        break;
    }
    struct utsname u {};
    if (uname(&u) == 0) {
        facts.unameRead = true;
        facts.kernelName = u.sysname;
        facts.kernelRelease = u.release;
        facts.machine = u.machine;
    }
    return facts;
}

std::string SystemName(const SystemFacts& facts) {
    auto value = [&](const char* key) {
        const auto it = facts.osRelease.find(key);
        return it == facts.osRelease.end() ? std::string() : Trim(it->second);
    };
    std::string distribution = value("PRETTY_NAME");
    if (distribution.empty()) {
        distribution = value("NAME");
        std::string version = value("VERSION");
        if (version.empty()) version = value("VERSION_ID");
        if (!distribution.empty() && !version.empty()) distribution += " " + version;
    }

    std::string kernel;
    if (facts.unameRead) {
        for (const std::string* part : {&facts.kernelName, &facts.kernelRelease, &facts.machine}) {
            if (part->empty()) continue;
            if (!kernel.empty()) kernel += ' ';
            kernel += *part;
        }
    }

    std::string name = distribution;
    if (!kernel.empty()) name += (name.empty() ? "" : ", ") + kernel;
    return name.empty() ? name : name + "\r\n";
}

std::string GetWindowsVersionName() { return SystemName(ReadSystemFacts()); }

}  // namespace fluvanta
