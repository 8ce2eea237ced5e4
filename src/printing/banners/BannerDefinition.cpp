#include "printing/banners/BannerDefinition.h"

#include <string_view>

#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "printing/plan/PlotRun.h"

namespace fluvanta {

BannerShape BannerDefinition::plotSpace(int i) const {
    if (i < 0 || i >= plotSpaceCount()) return {};
    return plotSpaces[static_cast<std::size_t>(i)];
}

bool BannerDefinition::plotSpaceIsDefined(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= plotSpaceDefined.size()) return false;
    return plotSpaceDefined[static_cast<std::size_t>(i)];
}

const std::array<const char*, kBannerVariableCount>& BannerVariableNames() {
    static const std::array<const char*, kBannerVariableCount> names = {
        "Rotation",         "Origin East",      "Origin North",      "File Name",
        "Date",             "Operator",         "Contour Interval",  "Scale",
        "Drawing Number",   "Project Name",     "Title 1",           "Title 2",
        "Title 3",          "Client",           "Notes",             "Horizontal Scale",
        "Vertical Scale",   "Isopachyte Interval", "View Point East", "View Point North",
        "View Point Level", "View Bearing",     "View Vertical Angle", "Projection Type",
        "Datum",            "Grid",             "Issue",             "Surveyor",
    };
    return names;
}

void ResetExtents(double& minX, double& minY, double& maxX, double& maxY) {
    minX = 1e20;
    minY = 1e20;
    maxX = -1e20;
    maxY = -1e20;
}

namespace {

// The sections, in the order their heads are tested.
enum Section : int { sNone = -1, sPaper, sPlotSpace, sLines, sBoxes, sTexts, sVariables, sGraphics, sArrow,
                     sPlotKey, sPlotFeat, sRotate, kSectionCount };

struct Head {
    std::string_view word;
    bool counted;
};
constexpr Head kHeads[kSectionCount] = {
    {"Paper Size", false}, {"Plot Space", false}, {"Lines", true},  {"Boxes", true},
    {"Texts", true},       {"Variables", true},   {"Graphics", true}, {"Arrow", false},
    {"PlotKey", false},    {"PlotFeat", true},    {"Rotate", false},
};

bool StartsWith(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }

// Fields 1..n of a record (index 0 unused), split at every comma, trimmed,
// empty fields counted, quotes with no meaning.
struct Fields {
    std::vector<std::string> f;
    int count = 0;
    explicit Fields(std::string_view line) { SplitFields(line, ",", true, false, f, count); }
    const std::string& operator[](int i) const {
        static const std::string empty;
        return i >= 1 && i <= count ? f[static_cast<std::size_t>(i)] : empty;
    }
    float number(int i) const { return CSng(Val((*this)[i])); }
    std::int32_t whole(int i) const { return CLng(Val((*this)[i])); }
    std::int16_t small(int i) const { return CInt(Val((*this)[i])); }
    bool flag(int i) const { return Val((*this)[i]) != 0.0; }
};

void ReadCorners(const Fields& f, int first, float& x1, float& y1, float& x2, float& y2) {
    x1 = f.number(first);
    y1 = f.number(first + 1);
    x2 = f.number(first + 2);
    y2 = f.number(first + 3);
}

// The font line of a text or a variable: name, bold, italic, underline, size.
template <class Element>
void ReadFont(const Fields& f, Element& e) {
    e.fontName = f[1];
    e.bold = f.flag(2);
    e.italic = f.flag(3);
    e.underline = f.flag(4);
    e.fontSize = f.number(5);
}

BannerShape PenShape(const Fields& f) {
    BannerShape s;
    ReadCorners(f, 1, s.x1, s.y1, s.x2, s.y2);
    s.colour = f.whole(5);
    s.penStyle = f.count >= 7 ? f.small(7) : 0;
    s.penWidth = f.count >= 8 ? f.number(8) : 0.2f;
    return s;
}

BannerPicture PictureRecord(const Fields& f) {
    BannerPicture p;
    p.fileName = f[1];
    ReadCorners(f, 2, p.x1, p.y1, p.x2, p.y2);
    return p;
}

class Reader {
public:
    Reader(const std::string& path, BannerDefinition& def, BannerReadMessages messages)
        : path_(path), def_(def), shown_(messages == BannerReadMessages::Shown) {}

    bool run(const std::vector<std::string>& lines) {
        ErrorTrap trap([this](const RuntimeError& e) {
            if (!shown_) return 2;
            return FileErrorMessage(e, path_, "Read Banner File");
        });
        lines_ = &lines;
        while (next_ < lines_->size()) {
            const std::string line = Trim((*lines_)[next_++]);
            if (line.empty()) continue;
            bool stop = false;
            const std::size_t lineNumber = next_;
            const bool going = trap.step([&] {
                try {
                    stop = !handle(line);
                } catch (const RuntimeError& e) {
                    // A number too large for its field: asking again cannot
                    // mend it, so the record is left out and the user told
                    // once at the end which lines they were.
                    if (e.number() != err::Overflow) throw;
                    badLines_.push_back(lineNumber);
                }
            });
            if (!going) return false;
            if (stop) return false;
        }
        if (!badLines_.empty()) {
            std::string list;
            for (std::size_t i = 0; i < badLines_.size() && i < kLinesNamed; ++i)
                list += (i ? ", " : "") + std::to_string(badLines_[i]);
            if (badLines_.size() > kLinesNamed) list += " ...";
            tell(path_ + (badLines_.size() == 1 ? " has a number too large for its field in line "
                                                 : " has numbers too large for their fields in lines ") +
                 list + "; " + (badLines_.size() == 1 ? "it is" : "they are") + " left out.");
        }
        if (!paperRead_) {
            tell(path_ + " is invalid. It does not define the paper size.");
            return false;
        }
        if (cutShort()) {
            tell(path_ + " ends before its last section is complete: the file has been cut short, so it has not "
                         "been used.");
            return false;
        }
        return true;
    }

private:
    void tell(const std::string& text) {
        if (shown_) ui().msgBox(text, vbExclamation | vbOKOnly, kReadCustomBannerTitle);
    }

    // One line of the main pass; false ends the read (wrong signature).
    bool handle(std::string line) {
        if (!signatureSeen_) {
            if (!StartsWith(line, kBannerSignature)) {
                tell(path_ + " is not an Kyr Banner Definition File");
                return false;
            }
            signatureSeen_ = true;
            return true;
        }
        if (StartsWith(line, "[Plot Space")) {
            std::string plain;
            for (char c : line)
                if (c != '[' && c != ']') plain += c;
            line = plain;
            headSeen_[sPlotSpace] = false;
        }
        for (int s = 0; s < kSectionCount; ++s) {
            if (!StartsWith(line, kHeads[s].word)) continue;
            if (s == sRotate) {
                def_.rotated = true;
            } else if (!headSeen_[s]) {
                headSeen_[s] = true;
                current_ = static_cast<Section>(s);
                declared_ = kHeads[s].counted ? CInt(Val(std::string_view(line).substr(
                                                    std::min(line.size(), kHeads[s].word.size() + 1))))
                                              : 0;
                stored_ = 0;
                met_ = 0;
            }
            return true;
        }
        record(line);
        return true;
    }

    // The next raw line of the file for a record's continuation; false at
    // the end of the file.
    bool continuation(std::string& out) {
        if (next_ >= lines_->size()) return false;
        out = (*lines_)[next_++];
        return true;
    }

    bool full() const { return kHeads[current_].counted && stored_ >= declared_; }

    // The banner editor writes every record a head promises: a counted
    // section its declared number, any other section at least one. A file
    // that ends before the last section has them, or inside a text or a
    // variable, has lost its end. (Records dropped for missing fields still
    // count as met.)
    bool cutShort() const {
        if (endedInsideRecord_) return true;
        if (current_ == sNone) return false;
        return met_ < (kHeads[current_].counted ? declared_ : 1);
    }

    void record(const std::string& line) {
        if (current_ == sNone || full()) return;
        ++met_;
        switch (current_) {
            case sPaper: {
                const std::size_t comma = line.find(',');
                if (comma == std::string::npos) return;
                def_.paperWidth = CSng(Val(std::string_view(line).substr(0, comma)));
                def_.paperHeight = CSng(Val(std::string_view(line).substr(comma + 1)));
                paperRead_ = true;
                return;
            }
            case sPlotSpace: {
                const Fields f(line);
                if (f.count < 4) return;
                BannerShape s;
                ReadCorners(f, 1, s.x1, s.y1, s.x2, s.y2);
                def_.plotSpaces.push_back(s);
                def_.plotSpaceDefined.push_back(true);
                EnsurePlotWindow(def_.plotSpaceCount() - 1);
                return;
            }
            case sLines:
            case sBoxes: {
                const Fields f(line);
                if (f.count < 5) return;
                (current_ == sLines ? def_.lines : def_.boxes).push_back(PenShape(f));
                ++stored_;
                return;
            }
            case sTexts: {
                std::string boxLine, fontLine;
                if (!continuation(boxLine) || !continuation(fontLine)) {
                    endedInsideRecord_ = true;
                    return;
                }
                BannerText t;
                t.text = line;
                const Fields box(boxLine);
                if (box.count >= 4) ReadCorners(box, 1, t.box.x1, t.box.y1, t.box.x2, t.box.y2);
                const Fields font(fontLine);
                if (font.count < 5) return;
                ReadFont(font, t);
                def_.texts.push_back(std::move(t));
                ++stored_;
                return;
            }
            case sVariables: {
                std::string fontLine;
                if (!continuation(fontLine)) {
                    endedInsideRecord_ = true;
                    return;
                }
                BannerVariable v;
                const Fields first(line);
                if (first.count >= 5) {
                    v.variable = first.whole(1);
                    ReadCorners(first, 2, v.box.x1, v.box.y1, v.box.x2, v.box.y2);
                }
                const Fields font(fontLine);
                if (font.count < 5) return;
                ReadFont(font, v);
                v.plotWindow = font.count >= 6 ? font.small(6) : 0;
                def_.variables.push_back(std::move(v));
                ++stored_;
                return;
            }
            case sGraphics:
            case sArrow: {
                const Fields f(line);
                if (f.count < 5) return;
                if (current_ == sGraphics) {
                    def_.graphics.push_back(PictureRecord(f));
                    ++stored_;
                } else {
                    def_.arrow = PictureRecord(f);
                    def_.hasArrow = true;
                }
                return;
            }
            case sPlotKey: {
                const Fields f(line);
                if (f.count < 4) return;
                def_.plotKey = {};
                ReadCorners(f, 1, def_.plotKey.x1, def_.plotKey.y1, def_.plotKey.x2, def_.plotKey.y2);
                def_.hasPlotKey = true;
                return;
            }
            case sPlotFeat: {
                const Fields f(line);
                if (f.count < 4) return;
                BannerPlotFeature p;
                ReadCorners(f, 1, p.x1, p.y1, p.x2, p.y2);
                p.legendScope = f.count >= 5 ? f.small(5) : 0;
                p.legendKinds = f.count >= 6 ? f.small(6) : 0;
                def_.plotFeatures.push_back(p);
                ++stored_;
                return;
            }
            default:
                return;
        }
    }

    const std::string& path_;
    BannerDefinition& def_;
    bool shown_;
    const std::vector<std::string>* lines_ = nullptr;
    std::size_t next_ = 0;
    bool signatureSeen_ = false;
    bool paperRead_ = false;
    bool headSeen_[kSectionCount] = {};
    Section current_ = sNone;
    int declared_ = 0;
    int stored_ = 0;
    int met_ = 0;  // record lines taken in the current section, stored or not
    bool endedInsideRecord_ = false;
    std::vector<std::size_t> badLines_;
    static constexpr std::size_t kLinesNamed = 10;
};

}  // namespace

bool ReadBannerFile(const std::string& path, BannerDefinition& definition, BannerReadMessages messages) {
    definition.rotated = false;
    if (path.empty() || path == kNoBannerName) {
        const float w = definition.paperWidth, h = definition.paperHeight;
        definition = BannerDefinition{};
        definition.paperWidth = w;
        definition.paperHeight = h;
        definition.plotSpaces.assign(1, BannerShape{});
        definition.plotSpaceDefined.assign(1, false);
        return true;
    }
    const std::string file = ResolvePath(path);
    if (!FileExists(file)) return false;
    {
        const float w = definition.paperWidth, h = definition.paperHeight;
        definition = BannerDefinition{};
        definition.paperWidth = w;
        definition.paperHeight = h;
    }
    std::string bytes;
    ErrorTrap open([&](const RuntimeError& e) {
        if (messages == BannerReadMessages::Quiet) return 2;
        return FileErrorMessage(e, path, "Read Banner File");
    });
    if (!open.step([&] { ReadFileBytes(file, bytes); }) || open.skipped()) return false;
    Reader reader(path, definition, messages);
    return reader.run(SplitLines(bytes));
}

}  // namespace fluvanta
