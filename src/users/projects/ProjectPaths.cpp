#include "users/projects/ProjectPaths.h"

#include <vector>

#include "common/files/PathHelpers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

std::vector<std::string> parts(const std::string& p) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : p) {
        if (IsPathSeparator(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

bool namesDrive(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

}  // namespace

std::string PathInsideFolder(const std::string& base, const std::string& sub, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return std::string();
    };
    if (namesDrive(sub) || sub.find(':') != std::string::npos) return refuse("names a drive");
    if (sub.size() >= 2 && IsPathSeparator(sub[0]) && IsPathSeparator(sub[1])) return refuse("names a network share");
    std::string out = base;
    while (out.size() > 1 && IsPathSeparator(out.back())) out.pop_back();
    for (const std::string& part : parts(sub)) {
        const std::string t = Trim(part);
        if (t == "..") return refuse("climbs out of the project folder");
        if (t == "." || t.empty()) continue;
        out += "/" + part;
    }
    if (why) why->clear();
    return out;
}

bool IsInsideFolder(const std::string& folder, const std::string& path) {
    const std::vector<std::string> f = parts(folder), p = parts(path);
    for (const std::string& x : p)
        if (Trim(x) == "..") return false;
    std::vector<std::string> fc, pc;
    for (const auto& x : f)
        if (x != ".") fc.push_back(x);
    for (const auto& x : p)
        if (x != ".") pc.push_back(x);
    if (pc.size() < fc.size()) return false;
    for (std::size_t i = 0; i < fc.size(); ++i)
        if (fc[i] != pc[i]) return false;
    return IsPathSeparator(folder.empty() ? '/' : folder[0]) == IsPathSeparator(path.empty() ? '/' : path[0]);
}

std::string OutsideProjectMessage(const std::string& path, const std::string& why) {
    return "\"" + path + "\" " + why + ", so it was not made: every folder and file of a new project is made "
           "inside the project's own folder.";
}

}  // namespace fluvanta
