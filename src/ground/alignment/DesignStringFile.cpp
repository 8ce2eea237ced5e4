// Design string files (.NST, or .STG with a format line).
//
// Layout: the first non-empty line is the format line, beginning at its
// first character with "FORMAT - KYR NEW STRING FILE VERSION" (a road
// string) or "FORMAT - KYR RAIL STRING FILE VERSION" (a rail string), a
// blank and the version (1, 2 or 2.1), in any letter case. Then:
//   ;comment
//   [SECTION NAME]          the text up to the first "]", any letter case
//   field, field, ...       a data row of the current section
// Fields are split at every comma and trimmed of spaces; "Null" in any case
// is empty; numbers are read by their leading number with "." as the point
// (0 when there is none). Sections:
//   HORIZONTAL (ALIGNMENT)        chainage, anchor chainage, easting,
//                                 northing, bearing, radius, transition
//   LEFT / RIGHT VERTICAL (ALIGNMENT)   three numbers
//   VERTICAL ALIGNMENT POSITION   rail keyword lines ("LOW RAIL =",
//                                 "LEFT RAIL = TRUE", ...) or a chainage and
//                                 up to six texts
//   LEFT CARRIAGEWAY, CANTS       a chainage and up to five pairs A, B
//   RIGHT CARRIAGEWAY             the same
//   LEFT / RIGHT VERGE, LEFT / RIGHT BATTER, CENTRE VERGE
//                                 a chainage and up to five triples A, B, C
//                                 (RIGHT VERGE ignores a lone field after
//                                 its last triple)
//   LINE FILE                     a file name
//   GAUGE                         nothing (the gauge is a project setting)
// In version 2.1 files the A of every LEFT CARRIAGEWAY and CANTS pair is a
// cant and is stored as a cross-fall in percent.
#include <cmath>
#include <ctime>
#include <optional>
#include <sys/stat.h>

#include "common/files/FileSearch.h"
#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlotManagement.h"
#include "ground/alignment/StringSlots.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr std::string_view kRoadFormat = "FORMAT - KYR NEW STRING FILE VERSION";
constexpr std::string_view kRailFormat = "FORMAT - KYR RAIL STRING FILE VERSION";
constexpr std::int16_t kFileMissing = 30920;
constexpr std::int16_t kFolderMissing = 30921;
constexpr std::int16_t kNoSlot = 30922;
constexpr std::int16_t kAlreadyLoaded = -1;
constexpr int kGroups = 5;

bool BeginsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsFormatLine(std::string_view line) { return BeginsNoCase(line, kRoadFormat) || BeginsNoCase(line, kRailFormat); }

// The modification time of a file as a date (local time), none when the
// file does not exist.
std::optional<double> FileDate(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    std::tm tm{};
    time_t t = st.st_mtim.tv_sec;
    localtime_r(&t, &tm);
    return DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec) +
           (static_cast<double>(st.st_mtim.tv_nsec) / 1e9) / 86400.0;
}

// The version of one line: 1, 2 or 3 (2.1); 0 when it holds no format text.
int VersionOfLine(std::string_view line) {
    std::size_t comma = line.find(',');
    std::string head = UCase(line.substr(0, comma));
    if (head.find("FORMAT - ") == std::string::npos) return 0;
    std::vector<std::string> pieces;
    for (std::string& p : Split(head, " "))
        if (!p.empty()) pieces.push_back(std::move(p));
    if (pieces.empty()) return 0;
    double v = Val(pieces.back());
    if (v == 2) return 2;
    if (v == 2.1) return 3;
    return 1;
}

int VersionOfLines(const std::vector<std::string>& lines) {
    int version = 1;
    for (const std::string& l : lines)
        if (int v = VersionOfLine(l)) version = v;
    return version;
}

enum class Section {
    None, Horizontal, LeftVertical, RightVertical, Rail, LeftCw, RightCw, LeftVerge, RightVerge, LeftBatter,
    RightBatter, CentreVerge, LineFile, Gauge, Unknown
};

Section SectionNamed(std::string_view name) {
    std::string n = UCase(name);
    if (n == "HORIZONTAL" || n == "HORIZONTAL ALIGNMENT") return Section::Horizontal;
    if (n == "LEFT VERTICAL" || n == "LEFT VERTICAL ALIGNMENT") return Section::LeftVertical;
    if (n == "RIGHT VERTICAL" || n == "RIGHT VERTICAL ALIGNMENT") return Section::RightVertical;
    if (n == "VERTICAL ALIGNMENT POSITION") return Section::Rail;
    if (n == "LEFT CARRIAGEWAY" || n == "CANTS") return Section::LeftCw;
    if (n == "RIGHT CARRIAGEWAY") return Section::RightCw;
    if (n == "LEFT VERGE") return Section::LeftVerge;
    if (n == "RIGHT VERGE") return Section::RightVerge;
    if (n == "LEFT BATTER") return Section::LeftBatter;
    if (n == "RIGHT BATTER") return Section::RightBatter;
    if (n == "CENTRE VERGE") return Section::CentreVerge;
    if (n == "LINE FILE") return Section::LineFile;
    if (n == "GAUGE") return Section::Gauge;
    return Section::Unknown;
}

bool ReadOnPartial(Section s) {
    return s == Section::Horizontal || s == Section::LeftVertical || s == Section::RightVertical ||
           s == Section::LineFile;
}

// A field as stored: trimmed of spaces, "Null" as empty.
std::string Field(std::string_view raw) {
    std::string f = Trim(raw);
    if (EqualsNoCase(f, "Null")) f.clear();
    return f;
}

// Reads the rows of one design string file into a scratch slot.
class DesignReader {
public:
    DesignReader(StringSlot& s, bool partial, int version, const std::string& path)
        : s_(s), partial_(partial), version_(version), path_(path) {}

    void line(const std::string& text, long lineNo) {
        line_ = lineNo;
        if (text.empty()) return;
        if (text[0] == ';') return;
        if (text[0] == '[') {
            std::size_t close = text.find(']');
            if (close == std::string::npos || close == 1) return;
            section_ = SectionNamed(std::string_view(text).substr(1, close - 1));
            return;
        }
        if (section_ == Section::None || section_ == Section::Unknown || section_ == Section::Gauge) return;
        if (partial_ && !ReadOnPartial(section_)) return;
        std::vector<std::string> f;
        for (const std::string& part : Split(text, ",")) f.push_back(Field(part));
        if (f.empty()) f.emplace_back();
        data(f, text);
    }

    // Stores the counts of the sections read.
    void finish() {
        s_.horzCount = horz_;
        s_.leftVertCount = leftVert_;
        s_.rightVertCount = static_cast<std::int16_t>(rightVert_);
        if (partial_) return;
        s_.railCount = static_cast<std::int16_t>(rail_);
        s_.leftCwCount = static_cast<std::int16_t>(leftCw_);
        s_.rightCwCount = static_cast<std::int16_t>(rightCw_);
        s_.leftVergeCount = static_cast<std::int16_t>(leftVerge_);
        s_.rightVergeCount = static_cast<std::int16_t>(rightVerge_);
        s_.leftBatterCount = static_cast<std::int16_t>(leftBatter_);
        s_.rightBatterCount = static_cast<std::int16_t>(rightBatter_);
        s_.centreVergeCount = static_cast<std::int16_t>(centreVerge_);
    }

private:
    [[noreturn]] void fail(int number, const std::string& what) const {
        throw RuntimeError(number, what + " (" + path_ + ", line " + std::to_string(line_) + ")");
    }

    // The next row of a section, its tables grown by 10 when they end before it.
    template <class... Tables>
    std::int32_t nextRow(std::int32_t& counter, bool sixteenBit, Tables&... tables) {
        if (sixteenBit && counter >= 32767) fail(err::Overflow, "More than 32767 rows in one section");
        std::int32_t n = ++counter;
        ((tables.upper() < n ? tables.redimPreserve(n + 10) : void()), ...);
        return n;
    }

    static double Number(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? Val(f[i]) : 0.0; }
    static std::string Text(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }

    void data(const std::vector<std::string>& f, const std::string& text) {
        switch (section_) {
            case Section::Horizontal: {
                std::int32_t n = nextRow(horz_, false, s_.horzChainage, s_.horzStartChainage, s_.horzEasting,
                                         s_.horzNorthing, s_.horzBearing, s_.horzRadius, s_.horzTransition);
                s_.horzChainage[n] = Number(f, 0);
                s_.horzStartChainage[n] = Number(f, 1);
                s_.horzEasting[n] = Number(f, 2);
                s_.horzNorthing[n] = Number(f, 3);
                s_.horzBearing[n] = Number(f, 4);
                s_.horzRadius[n] = Number(f, 5);
                s_.horzTransition[n] = Number(f, 6);
                break;
            }
            case Section::LeftVertical: {
                std::int32_t n = nextRow(leftVert_, false, s_.leftVert1, s_.leftVert2, s_.leftVert3);
                s_.leftVert1[n] = Number(f, 0);
                s_.leftVert2[n] = Number(f, 1);
                s_.leftVert3[n] = Number(f, 2);
                break;
            }
            case Section::RightVertical: {
                std::int32_t n = nextRow(rightVert_, true, s_.rightVert1, s_.rightVert2, s_.rightVert3);
                s_.rightVert1[n] = Number(f, 0);
                s_.rightVert2[n] = Number(f, 1);
                s_.rightVert3[n] = Number(f, 2);
                break;
            }
            case Section::Rail: railRow(f, text); break;
            case Section::LeftCw: pairs(f, leftCw_, s_.leftCwChainage, s_.leftCwA, s_.leftCwB, version_ == 3); break;
            case Section::RightCw: pairs(f, rightCw_, s_.rightCwChainage, s_.rightCwA, s_.rightCwB, false); break;
            case Section::LeftVerge:
                triples(f, leftVerge_, s_.leftVergeChainage, s_.leftVergeA, s_.leftVergeB, s_.leftVergeC, false);
                break;
            case Section::RightVerge:
                triples(f, rightVerge_, s_.rightVergeChainage, s_.rightVergeA, s_.rightVergeB, s_.rightVergeC, true);
                break;
            case Section::LeftBatter:
                triples(f, leftBatter_, s_.leftBatterChainage, s_.leftBatterA, s_.leftBatterB, s_.leftBatterC, false);
                break;
            case Section::RightBatter:
                triples(f, rightBatter_, s_.rightBatterChainage, s_.rightBatterA, s_.rightBatterB, s_.rightBatterC,
                        false);
                break;
            case Section::CentreVerge:
                triples(f, centreVerge_, s_.centreVergeChainage, s_.centreVergeA, s_.centreVergeB, s_.centreVergeC,
                        false);
                break;
            case Section::LineFile: s_.lineFile = Text(f, 0); break;
            default: break;
        }
    }

    void railRow(const std::vector<std::string>& f, const std::string& text) {
        std::string head = UCase(std::string_view(text).substr(0, 10));
        if (head == "LOW RAIL =" || head == "LEFT RAIL " || head == "CNTR RAIL " || head == "RIGHT RAIL") {
            std::size_t eq = text.find('=');
            std::string value = LTrim(eq == std::string::npos ? std::string_view(text) : std::string_view(text).substr(eq + 1));
            std::string upperLine = UCase(text);
            const char* keywords[] = {"LOW RAIL", "LEFT RAIL", "CNTR RAIL", "RIGHT RAIL"};
            std::string keyword;
            for (const char* k : keywords)
                if (upperLine.find(k) != std::string::npos) {
                    keyword = k;
                    break;
                }
            bool isTrue = BeginsNoCase(value, "TRUE");
            if (keyword == "LOW RAIL") {
                s_.lowRail = isTrue;
                return;
            }
            if (!isTrue) return;
            ReadRailGauge();
            double half = gRailGauge / 2;
            std::int32_t n = nextRow(rail_, true, s_.railChainage, s_.rail1, s_.rail2, s_.rail3, s_.rail4, s_.rail5,
                                     s_.rail6);
            s_.railChainage[n] = 0;
            StringCell near = 0.0, far = 0.0;
            if (keyword == "LEFT RAIL") {
                near = -half;
                far = half;
            } else if (keyword == "RIGHT RAIL") {
                near = half;
                far = -half;
            }
            s_.rail1[n] = near;
            s_.rail2[n] = near;
            s_.rail3[n] = far;
            s_.rail4[n] = far;
            return;
        }
        std::int32_t n =
            nextRow(rail_, true, s_.railChainage, s_.rail1, s_.rail2, s_.rail3, s_.rail4, s_.rail5, s_.rail6);
        s_.railChainage[n] = Number(f, 0);
        s_.rail1[n] = Text(f, 1);
        s_.rail2[n] = Text(f, 2);
        s_.rail3[n] = Text(f, 3);
        s_.rail4[n] = Text(f, 4);
        if (f.size() >= 7) {
            s_.rail5[n] = Text(f, 5);
            s_.rail6[n] = Text(f, 6);
        }
    }

    void pairs(const std::vector<std::string>& f, std::int32_t& counter, StringRows<double>& chainage,
               StringGroupRows& A, StringGroupRows& B, bool cants) {
        std::int32_t n = nextRow(counter, true, chainage, A, B);
        chainage[n] = Number(f, 0);
        int group = 0;
        // Pairs at fields 2-3, 4-5, ... (numbered from 1) while the pair's
        // first field is there.
        for (std::size_t first = 1; first < f.size(); first += 2) {
            if (++group > kGroups) fail(err::SubscriptOutOfRange, "More than five groups in a row");
            A(group, n) = Text(f, first);
            B(group, n) = Text(f, first + 1);
            if (cants) A(group, n) = CantToCrossfall(Val(Text(f, first)), gRailGauge);
        }
        for (int g = group + 1; g <= kGroups; ++g) {
            A(g, n) = std::string();
            B(g, n) = std::string();
        }
    }

    void triples(const std::vector<std::string>& f, std::int32_t& counter, StringRows<double>& chainage,
                 StringGroupRows& A, StringGroupRows& B, StringGroupRows& C, bool rightVerge) {
        std::int32_t n = nextRow(counter, true, chainage, A, B, C);
        chainage[n] = Number(f, 0);
        int group = 0;
        const std::size_t fields = f.size();
        // Triples at fields 2-4, 5-7, ... (numbered from 1) while the first
        // field is there; the right verge takes one only while a field
        // follows its first.
        for (std::size_t first = 1; rightVerge ? first + 1 < fields : first < fields; first += 3) {
            if (++group > kGroups) fail(err::SubscriptOutOfRange, "More than five groups in a row");
            A(group, n) = Text(f, first);
            B(group, n) = Text(f, first + 1);
            C(group, n) = Text(f, first + 2);
        }
        for (int g = group + 1; g <= kGroups; ++g) {
            A(g, n) = std::string();
            B(g, n) = std::string();
            C(g, n) = std::string();
        }
    }

    StringSlot& s_;
    bool partial_;
    int version_;
    std::string path_;
    long line_ = 0;
    Section section_ = Section::None;
    std::int32_t horz_ = 0, leftVert_ = 0, rightVert_ = 0, rail_ = 0, leftCw_ = 0, rightCw_ = 0, leftVerge_ = 0,
                 rightVerge_ = 0, leftBatter_ = 0, rightBatter_ = 0, centreVerge_ = 0;
};

}  // namespace

double CantToCrossfall(double cant, double gauge) {
    if (gauge == 0) raiseError(err::DivisionByZero);
    return std::tan(FNASN(cant / gauge)) * 100;
}

std::int32_t CheckAlignmentVersion(const std::string& filePath) {
    TextLines t;
    try {
        t = ReadTextLines(ResolvePath(filePath));
    } catch (const RuntimeError&) {
        return 1;
    }
    if (!t.existed) return 1;
    return VersionOfLines(t.lines);
}

void ReadDesignString(const std::string& folderIn, const std::string& name, bool partial, std::int16_t mode,
                      std::int16_t& slot, bool& success, std::int16_t& code, StringReadReport* report) {
    // 1. No name, no string.
    if (name.empty() || EqualsNoCase(name, "<none>")) {
        success = false;
        code = kFileMissing;
        return;
    }
    // 2. The project folder means the project's string folder.
    std::string folder = folderIn;
    if (EqualsNoCase(AddBackslashToPath(folderIn), AddBackslashToPath(gProjectFolder)))
        folder = Return_StringPath(folderIn);
    const std::string nstPath = StringFilePath(folder, name, ".NST");
    const std::string stgPath = StringFilePath(folder, name, ".STG");
    if (report) *report = {FileExists(nstPath) ? nstPath : stgPath, 0};

    // 4. The gauge of the project.
    ReadRailGauge();

    // 5. A slot that holds the string, and the first free one.
    success = true;
    std::int16_t firstFree = -1, found = -1;
    for (std::int16_t i = 0; i < kStringSlotCount; ++i) {
        const StringSlot& s = gStringSlots[static_cast<std::size_t>(i)];
        if (!s.slotUsed && firstFree < 0) firstFree = i;
        if (s.slotUsed && EqualsNoCase(s.slotName, name)) {
            found = i;
            break;
        }
    }

    // 6. A newer DOS version of the string may be taken instead.
    bool reread = mode == 1;
    bool storeDate = true;
    if (mode > 0) {
        std::optional<double> stgDate = FileDate(stgPath);
        bool ask = false;
        if (stgDate) {
            if (found < 0) {
                std::optional<double> nstDate = FileDate(nstPath);
                ask = nstDate && *stgDate > *nstDate;
            } else {
                const auto& date = gStringSlots[static_cast<std::size_t>(found)].fileDate;
                ask = date && *stgDate > *date;
            }
        }
        if (ask) {
            std::string text = name + " has been changed more recently in the DOS version of Kyr " +
                               "than in the Windows version." + "\r\n\r\n" +
                               "Do you want to convert all or part of the string from " +
                               " the DOS version (.stg) file?" + "\r\n\r\n" +
                               "If you do this any changes you have made to the same aspects " +
                               " in Kyr for Windows may be lost.";
            bool yes = ui().msgBox(text, vbQuestion | vbYesNo, "Read design string") == vbYes;
            reread = yes;
            storeDate = yes;
        }
    }

    // 7. A slot that holds the string is read again only when asked to.
    std::int16_t target = -1;
    bool reserved = false;
    if (found >= 0) {
        const StringSlot& s = gStringSlots[static_cast<std::size_t>(found)];
        bool again = mode == 1;
        if (mode == 2) {
            std::optional<double> fileDate = FileDate(nstPath);
            if (!fileDate) fileDate = FileDate(stgPath);
            again = fileDate && s.fileDate && *fileDate > *s.fileDate;
        }
        if (!again) {
            code = kAlreadyLoaded;
            if (partial || !s.partRead) {
                slot = found;
                return;
            }
        }
        target = found;
    }

    // 8. Otherwise the first free slot, or one freed for it.
    if (target < 0) target = firstFree;
    if (target < 0) {
        target = GetFreeSlot();
        reserved = target >= 0;
    }
    if (target < 0) {
        success = false;
        code = kNoSlot;
        return;
    }
    auto fail = [&](std::int16_t failure) {
        success = false;
        if (failure) code = failure;
        if (reserved) FreeStringSlot(target);
    };

    // 9. The file, and its first non-empty line.
    BusyCursor busy;
    if (!DirExists(StringFolderPath(folder, name))) {
        fail(kFolderMissing);
        return;
    }
    const std::string path = FileExists(nstPath) ? nstPath : stgPath;
    if (report) *report = {path, 0};
    TextLines file;
    try {
        file = ReadTextLines(path);
    } catch (const RuntimeError& e) {
        HandleError(RuntimeError(e.number(), e.description() + " (" + path + ")"), "Read design string");
        fail(0);
        return;
    }
    std::size_t first = 0;
    while (first < file.lines.size() && file.lines[first].empty()) ++first;

    // 10. No format line: a DOS string file.
    if (!file.existed || first == file.lines.size() || !IsFormatLine(file.lines[first])) {
        std::int16_t dosSlot = -1;
        bool dosSuccess = false;
        ReadDosString(folder, name, reread, dosSlot, dosSuccess, code, target, report);
        if (!dosSuccess) {
            fail(0);
            return;
        }
        StringSlot& s = StringSlotAt(dosSlot);
        s.fromStg = true;
        s.partRead = partial;
        if (storeDate) s.fileDate = FileDate(stgPath);
        slot = dosSlot;
        return;
    }

    // 11-13. The sections, into a scratch copy of the slot.
    StringSlot scratch = StringSlotAt(target);
    scratch.fromStg = false;
    scratch.partRead = partial;
    // The line file and the low rail are the file's own: another string's
    // stay behind. A partial read of the string held skips the rail rows,
    // so it keeps their low rail.
    scratch.lineFile.clear();
    if (!partial || target != found) scratch.lowRail = false;
    const int version = VersionOfLines(file.lines);
    try {
        DesignReader reader(scratch, partial, version, path);
        for (std::size_t i = first + 1; i < file.lines.size(); ++i) reader.line(file.lines[i], static_cast<long>(i + 1));
        reader.finish();
    } catch (const RuntimeError& e) {
        HandleError(e, "Read design string");
        fail(0);
        return;
    }

    // 14. The slot holds the string.
    CommitStringSlot(target, std::move(scratch));
    StringSlot& s = StringSlotAt(target);
    s.slotUsed = true;
    s.slotName = name;
    if (storeDate) s.fileDate = FileDate(path);
    slot = target;
    // A partial read takes neither cants nor rail rows: what the slot holds
    // of them is in road form already (turned again, a rail would change
    // sides), or there is none.
    if (!partial) CheckStringType(folder, name, slot);
}

}  // namespace fluvanta
