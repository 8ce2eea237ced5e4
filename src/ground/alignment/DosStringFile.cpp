// DOS string and verge files.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/ErrorHandler.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr std::int16_t kFileMissingDosStringFile = 30920;
constexpr std::int16_t kFolderMissingDosStringFile = 30921;
constexpr std::int16_t kNoSlotDosStringFile = 30922;
constexpr std::int16_t kVergeMissing = 30923;
constexpr std::int16_t kStringShort = 30924;
constexpr std::int16_t kVergeShort = 30925;

// The file ended before a value, or a value could not be taken (a negative
// count, a number beyond its type): the file is not in the right format.
struct EndOfValues {
    long line;
};

// Values of a DOS file, one after the other, as the old input statement
// read them: each ended by a comma or a line end, leading blanks skipped, a
// text possibly in double quotes.
class Values {
public:
    // The values end at the file's end-of-file mark (Ctrl-Z), as DOS wrote it.
    explicit Values(std::string bytes) : bytes_(std::move(bytes)) {
        const std::size_t mark = bytes_.find('\x1a');
        if (mark != std::string::npos) bytes_.resize(mark);
    }

    bool atEnd() {
        skipBlanksAndLineEnds();
        return p_ >= bytes_.size();
    }
    long line() const { return line_; }

    std::string next() {
        skipBlanksAndLineEnds();
        if (p_ >= bytes_.size()) throw EndOfValues{line_};
        valueLine_ = line_;
        std::string value;
        if (bytes_[p_] == '"') {
            std::size_t close = bytes_.find('"', p_ + 1);
            if (close == std::string::npos) close = bytes_.size();
            value = bytes_.substr(p_ + 1, close - p_ - 1);
            p_ = close + 1;
            while (p_ < bytes_.size() && bytes_[p_] != ',' && bytes_[p_] != '\r' && bytes_[p_] != '\n') ++p_;
        } else {
            std::size_t start = p_;
            while (p_ < bytes_.size() && bytes_[p_] != ',' && bytes_[p_] != '\r' && bytes_[p_] != '\n') ++p_;
            value = RTrim(std::string_view(bytes_).substr(start, p_ - start));
        }
        // The delimiter: a comma, or one line end.
        if (p_ < bytes_.size()) {
            if (bytes_[p_] == ',') {
                ++p_;
            } else {
                lineEnd();
            }
        }
        return value;
    }

    // A number, or 0 for an empty value; text that is no number is not in
    // the right format.
    double number() {
        const std::string text = next();
        if (text.empty()) return 0;
        const std::optional<double> v = TryParseNumber(text);
        if (!v) throw EndOfValues{valueLine_};
        return *v;
    }
    float single() {
        double v = number();
        try {
            return CSng(v);
        } catch (const RuntimeError&) {
            throw EndOfValues{valueLine_};
        }
    }
    std::int16_t whole() {
        double v = number();
        try {
            return CInt(v);
        } catch (const RuntimeError&) {
            throw EndOfValues{valueLine_};
        }
    }
    std::int16_t count() {
        std::int16_t n = whole();
        if (n < 0) throw EndOfValues{valueLine_};
        return n;
    }

private:
    void lineEnd() {
        if (bytes_[p_] == '\r') {
            ++p_;
            if (p_ < bytes_.size() && bytes_[p_] == '\n') ++p_;
        } else {
            ++p_;
        }
        ++line_;
    }
    void skipBlanksAndLineEnds() {
        while (p_ < bytes_.size()) {
            char c = bytes_[p_];
            if (c == ' ' || c == '\t') ++p_;
            else if (c == '\r' || c == '\n') lineEnd();
            else break;
        }
    }

    std::string bytes_;
    std::size_t p_ = 0;
    long line_ = 1;
    long valueLine_ = 1;  // line of the value read last
};

// Makes room for row `row` of a group announced with `count` rows: the
// tables grow as rows are read (never past the count), so a count that the
// file does not hold costs no memory; a group read whole ends exactly at its
// count when the tables were shorter.
template <class... Tables>
void RoomFor(std::int32_t row, std::int32_t count, Tables&... tables) {
    auto grow = [&](auto& t) {
        if (t.upper() < row) t.redimPreserve(std::min(count, std::max(row, t.upper() * 2)));
    };
    (grow(tables), ...);
}

void ReadStg(Values& v, StringSlot& s) {
    std::int16_t n = v.count();
    for (std::int16_t r = 1; r <= n; ++r) {
        RoomFor(r, n, s.horzChainage, s.horzStartChainage, s.horzEasting, s.horzNorthing, s.horzBearing,
                s.horzRadius, s.horzTransition);
        s.horzChainage[r] = v.number();
        s.horzStartChainage[r] = v.number();
        s.horzEasting[r] = v.number();
        s.horzNorthing[r] = v.number();
        s.horzBearing[r] = v.number();
        s.horzRadius[r] = v.number();
        s.horzTransition[r] = v.number();
    }
    s.horzCount = n;

    std::int16_t m = v.count();
    for (std::int16_t r = 1; r <= m; ++r) {
        RoomFor(r, m, s.leftVert1, s.leftVert2, s.leftVert3);
        s.leftVert1[r] = v.number();
        s.leftVert2[r] = v.number();
        s.leftVert3[r] = v.number();
    }
    s.leftVertCount = m;

    std::int16_t k = v.count();
    for (std::int16_t r = 1; r <= k; ++r) {
        RoomFor(r, k, s.stgTableA1, s.stgTableA2, s.stgTableA3, s.stgTableA4, s.stgTableA5, s.stgTableA6);
        s.stgTableA1[r] = v.number();
        s.stgTableA2[r] = v.single();
        s.stgTableA3[r] = v.next();
        s.stgTableA4[r] = v.single();
        s.stgTableA5[r] = v.next();
        s.stgTableA6[r] = v.whole();
    }
    s.stgTableACount = k;

    std::int16_t j = v.count();
    for (std::int16_t r = 1; r <= j; ++r) {
        RoomFor(r, j, s.stgTableB1, s.stgTableB2, s.stgTableB3, s.stgTableB4, s.stgTableB5);
        s.stgTableB1[r] = v.number();
        s.stgTableB2[r] = v.single();
        s.stgTableB3[r] = v.single();
        s.stgTableB4[r] = v.single();
        s.stgTableB5[r] = v.single();
    }
    s.stgTableBCount = j;

    if (v.atEnd()) {
        s.rightVertCount = 0;
        return;
    }
    std::int16_t rv = v.count();
    for (std::int16_t r = 1; r <= rv; ++r) {
        RoomFor(r, rv, s.rightVert1, s.rightVert2, s.rightVert3);
        s.rightVert1[r] = v.number();
        s.rightVert2[r] = v.number();
        s.rightVert3[r] = v.number();
    }
    s.rightVertCount = rv;
}

template <class T7>
void ReadVergeTable(Values& v, std::int16_t& count, StringRows<double>& c1, StringRows<float>& c2,
                    StringRows<float>& c3, StringRows<float>& c4, StringRows<float>& c5, StringRows<float>& c6,
                    T7& c7) {
    std::int16_t n = v.count();
    for (std::int16_t r = 1; r <= n; ++r) {
        RoomFor(r, n, c1, c2, c3, c4, c5, c6, c7);
        c1[r] = v.number();
        c2[r] = v.single();
        c3[r] = v.single();
        c4[r] = v.single();
        c5[r] = v.single();
        c6[r] = v.single();
        c7[r] = v.next();
    }
    count = n;
}

void ReadVrg(Values& v, StringSlot& s) {
    ReadVergeTable(v, s.vrgTableACount, s.vrgTableA1, s.vrgTableA2, s.vrgTableA3, s.vrgTableA4, s.vrgTableA5,
                   s.vrgTableA6, s.vrgTableA7);
    ReadVergeTable(v, s.vrgTableBCount, s.vrgTableB1, s.vrgTableB2, s.vrgTableB3, s.vrgTableB4, s.vrgTableB5,
                   s.vrgTableB6, s.vrgTableB7);
}

}  // namespace

std::string StringFolderPath(const std::string& folder, const std::string& name) {
    std::string f = folder;
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    return ResolvePath(f + name);
}

std::string StringFilePath(const std::string& folder, const std::string& name, const std::string& extension) {
    std::string f = folder;
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    return ResolvePath(f + name + "/" + name + extension);
}

void ReadDosString(const std::string& folder, const std::string& name, bool reread, std::int16_t& slot,
                   bool& success, std::int16_t& code, std::int16_t target, StringReadReport* report) {
    success = true;
    std::int16_t firstFree = -1, holding = -1;
    for (std::int16_t i = 0; i < kStringSlotCount; ++i) {
        const StringSlot& s = gStringSlots[static_cast<std::size_t>(i)];
        if (!s.slotUsed && firstFree < 0) firstFree = i;
        if (EqualsNoCase(s.slotName, name) && !name.empty()) holding = i;
    }
    // A slot that holds the string is read again only when asked to, also
    // when the design string reader names it as the target (the user may
    // have declined to take the DOS file again).
    if (holding >= 0 && !reread && (target < 0 || target == holding)) {
        slot = holding;
        return;
    }
    if (target < 0) target = holding >= 0 ? holding : firstFree;
    if (target < 0) {
        success = false;
        code = kNoSlotDosStringFile;
        return;
    }
    BusyCursor busy;
    StringSlot scratch = StringSlotAt(target);
    // A DOS string has no line file and no rail rows: a design string's
    // that held the slot before stay behind.
    scratch.lineFile.clear();
    scratch.lowRail = false;
    const std::string folderPath = StringFolderPath(folder, name);
    const std::string stgPath = StringFilePath(folder, name, ".STG");
    if (report) *report = {stgPath, 0};

    ErrorTrap trap(HandlerFor("Read design string"));
    bool stgRead = false;
    trap.step([&] {
        if (!DirExists(folderPath)) {
            code = kFolderMissingDosStringFile;
            success = false;
            return;
        }
        std::string bytes;
        if (!ReadFileBytes(stgPath, bytes)) {
            code = kFileMissingDosStringFile;
            success = false;
            return;
        }
        Values v(std::move(bytes));
        try {
            ReadStg(v, scratch);
            stgRead = true;
        } catch (const EndOfValues& e) {
            code = kStringShort;
            success = false;
            if (report) report->line = e.line;
        } catch (RuntimeError& e) {
            throw RuntimeError(e.number(), e.description() + " (" + stgPath + ", line " + std::to_string(v.line()) + ")",
                               e.source());
        }
    });
    if (trap.left() || trap.skipped()) success = false;
    if (success && stgRead) {
        const std::string vrgPath = StringFilePath(folder, name, ".VRG");
        trap.step([&] {
            std::string bytes;
            if (!ReadFileBytes(vrgPath, bytes)) {
                code = kVergeMissing;
                scratch.vrgTableACount = scratch.vrgTableBCount = 0;
                return;
            }
            Values v(std::move(bytes));
            try {
                ReadVrg(v, scratch);
            } catch (const EndOfValues&) {
                code = kVergeShort;
                scratch.vrgTableACount = scratch.vrgTableBCount = 0;
            } catch (RuntimeError& e) {
                throw RuntimeError(e.number(), e.description() + " (" + vrgPath + ", line " + std::to_string(v.line()) + ")",
                                   e.source());
            }
        });
        if (trap.left() || trap.skipped()) success = false;
    }
    if (!success) return;
    CommitStringSlot(target, std::move(scratch));
    StringSlot& s = StringSlotAt(target);
    s.slotUsed = true;
    s.slotName = name;
    slot = target;
}

std::int16_t FindStgTableBRow(double chainage, std::int16_t slot) {
    const StringSlot& s = StringSlotAt(slot);
    std::int16_t r = 1;
    while (r < s.stgTableBCount - 1 && chainage >= s.stgTableB1[r + 1]) ++r;
    if (s.stgTableBCount < 1 || chainage < s.stgTableB1[1]) return 0;
    return r;
}

bool InterpolateStgTableB(double chainage, std::int16_t slot, double& v1, double& v2, double& v3, double& v4) {
    const StringSlot& s = StringSlotAt(slot);
    std::int16_t n = s.stgTableBCount;
    if (n < 2 || chainage < s.stgTableB1[1] || chainage > s.stgTableB1[n]) return false;
    std::int16_t r = FindStgTableBRow(chainage, slot);
    double x1 = s.stgTableB1[r], x2 = s.stgTableB1[r + 1];
    auto at = [&](const StringRows<float>& t) {
        return FNINTERPOLATEY(x1, static_cast<double>(t[r]), x2, static_cast<double>(t[r + 1]), chainage);
    };
    v1 = at(s.stgTableB2);
    v2 = at(s.stgTableB3);
    v3 = at(s.stgTableB4);
    v4 = at(s.stgTableB5);
    if (v1 == -1 && v3 == -1) v1 = v3 = 0;
    v1 = -v1;
    v2 = -v2;
    return true;
}

}  // namespace fluvanta
