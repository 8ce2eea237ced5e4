#pragma once
// The name of the running operating system, for the About box and support
// reports.
//
// GetWindowsVersionName() keeps its name and its shape for its callers: one
// line of text ending in CR LF, or the empty text when nothing could be
// learnt. On Linux it names the distribution and the kernel, read afresh on
// every call from /etc/os-release (or /usr/lib/os-release) and uname().
//
// The table of Windows versions and editions is kept for the texts that
// support reports and settings written on Windows carry: given the facts a
// Windows system reports, WindowsVersionName() names it by the last entry of
// the table whose test holds.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace fluvanta {

// ---- Windows version table -------------------------------------------------

// What a Windows system reports about itself. A test that needs a record that
// could not be read answers false.
struct WindowsVersionFacts {
    bool versionRead = false;   // the plain version record
    bool extendedRead = false;  // the extended record (product type, suite mask)
    int platform = 0;           // 1 = 95/98/Me, 2 = NT
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string servicePack;    // e.g. "Service Pack 3"
    int suiteMask = 0;          // extended record only
    int productType = 0;        // extended record only: 1 workstation, 2 domain controller, 3 server
    int edition = 0;            // product-info edition number; 0 when the query failed
    bool tabletPC = false;      // system metrics 86..89
    bool mediaCenter = false;
    bool starterEdition = false;
    bool serverR2 = false;
    int processorArchitecture = -1;  // system information: 0 x86, 6 IA64, 9 AMD64; -1 unknown
    // The directory role the system reports: it is a domain controller
    // (primary or backup). Asked only of a Windows 2000 server.
    bool domainControllerRole = false;
};

inline constexpr int kWindowsVersionEntries = 50;
using WindowsVersionFlags = std::array<bool, kWindowsVersionEntries>;

// The names of the table's entries, in table order ("Windows 95" ...
// "Windows 7 Ultimate").
const std::array<const char*, kWindowsVersionEntries>& WindowsVersionNames();

// The answer of every entry's test for the given facts.
WindowsVersionFlags WindowsVersionTests(const WindowsVersionFacts& facts);

// The name of the last entry whose flag is set, followed by CR LF; the empty
// text when none is.
std::string WindowsVersionNameFromFlags(const WindowsVersionFlags& flags);

inline std::string WindowsVersionName(const WindowsVersionFacts& facts) {
    return WindowsVersionNameFromFlags(WindowsVersionTests(facts));
}

// ---- The running system ----------------------------------------------------

struct SystemFacts {
    std::map<std::string, std::string> osRelease;  // keys of os-release; empty when unreadable
    bool unameRead = false;
    std::string kernelName;     // "Linux"
    std::string kernelRelease;  // "6.1.0-18-amd64"
    std::string machine;        // "x86_64"
};

// Parses os-release text: KEY=value lines, values optionally in single or
// double quotes with backslash escapes; comments and bad lines are skipped.
std::map<std::string, std::string> ParseOsRelease(std::string_view text);

// Reads the facts of the running system.
SystemFacts ReadSystemFacts();

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64" + CR LF:
// the distribution's PRETTY_NAME (else NAME and VERSION), then the kernel.
// Either half may be missing; with neither the result is the empty text.
std::string SystemName(const SystemFacts& facts);

// The running system's name, read afresh: SystemName(ReadSystemFacts()).
std::string GetWindowsVersionName();

}  // namespace fluvanta
