#include "users/history/TrackingImport.h"

#include "common/ErrorHandler.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "users/history/EventPhrases.h"
#include "users/history/HistoryStore.h"
#include "users/history/TrackingEvents.h"

namespace fluvanta {

void EncodeTrackingRecord(std::string& out, const TrackingRecord& r) {
    PutInt32(out, r.unused);
    PutCountedText(out, r.fileName);
    PutCountedText(out, r.userText);
    PutDouble(out, r.when);
    PutInt16(out, r.code);
    for (double v : r.reals) PutDouble(out, v);
    for (std::int16_t v : r.wholes) PutInt16(out, v);
    PutCountedText(out, r.detail);
}

bool DecodeTrackingRecord(std::string_view in, std::size_t& pos, TrackingRecord& r) {
    std::size_t p = pos;
    TrackingRecord x;
    if (!GetInt32(in, p, x.unused) || !GetCountedText(in, p, x.fileName) || !GetCountedText(in, p, x.userText) ||
        !GetDouble(in, p, x.when) || !GetInt16(in, p, x.code))
        return false;
    for (double& v : x.reals)
        if (!GetDouble(in, p, v)) return false;
    for (std::int16_t& v : x.wholes)
        if (!GetInt16(in, p, v)) return false;
    if (!GetCountedText(in, p, x.detail)) return false;
    r = std::move(x);
    pos = p;
    return true;
}

namespace {

std::string remove(const std::string& text, std::string_view what) { return Replace(text, what, ""); }

// The edit of a detail by the record's code.
std::string editDetail(std::int16_t code, std::string d) {
    switch (code) {
    case 18:
        return remove(d, "Typing In Grid");
    case 37:
        return remove(d, "In Grid");
    case 19:
    case 20:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
        return Replace(Replace(d, "Triangles", "Surface"), "Triangle", "Surface");
    case 36:
    case 77:
        return remove(d, "Changing Code Of Selection");
    case 34:
        return remove(d, "Re-Triangulate");
    case 40:
        return remove(d, "Coordinate Transformation");
    case 7:
        return remove(d, "Stretch Coordinates");
    case 44:
        return remove(d, "Delete Duplicate Points");
    default:
        return d;
    }
}

}  // namespace

bool ImportTrackingIntoHistory(std::vector<TrackingRecord>& tracking, std::vector<HistoryRecord>& history,
                               std::int32_t& count, ProgressScope* progress) {
    ErrorTrap trap(HandlerFor("Import Tracking into History File"));
    const std::int32_t last = std::min<std::int32_t>(count, static_cast<std::int32_t>(tracking.size()) - 1);
    const std::int32_t total = last + 1;
    std::vector<std::size_t> kept;
    kept.reserve(static_cast<std::size_t>(std::max(total, 0)));

    for (std::int32_t i = 0; i <= last && !trap.left(); ++i) {
        TrackingRecord& t = tracking[static_cast<std::size_t>(i)];
        bool keep = false;
        trap.step([&] {
            if ((t.code == 0 || t.code == 17) && !t.detail.empty()) {
                const std::int16_t code = TrackingEventCode(t.detail);
                if (code != 0) {
                    t.code = code;
                    t.detail.clear();
                }
            }
            if (t.code <= 0) return;
            if (!t.detail.empty()) {
                const std::string title = TrackingEventTitle(t.code);
                if (t.detail.size() >= title.size() &&
                    EqualsNoCase(std::string_view(t.detail).substr(0, title.size()), title))
                    t.detail = Trim(t.detail.substr(title.size()));
                t.detail = editDetail(t.code, t.detail);
            }
            keep = true;
        });
        if (keep) kept.push_back(static_cast<std::size_t>(i));
        if (progress && i % 1000 == 0 && total > 0) progress->update(static_cast<int>(50LL * i / total));
    }
    if (trap.left() || kept.empty()) return false;

    const std::int32_t k = static_cast<std::int32_t>(kept.size());
    history.assign(static_cast<std::size_t>(k) + 1, HistoryRecord{});
    count = k;
    const std::string ini = HistoryIniPath();
    std::int32_t m = 0;
    std::int32_t unnamed = 0;  // records whose file or user the settings file cannot hold
    for (std::int32_t j = 0; j < k && !trap.left(); ++j) {
        const TrackingRecord& t = tracking[kept[static_cast<std::size_t>(j)]];
        trap.step([&] {
            std::int16_t group = -1, event = 0;
            HistoryEventFromText(TrackingEventTitle(t.code), "", group, event);
            if (group <= 0) return;
            HistoryRecord& h = history[static_cast<std::size_t>(m)];
            std::int32_t user = -1, file = -1;
            try {
                user = GetHistoryUserIndex(t.userText, ini);
                std::string name = t.fileName;
                file = GetHistoryFileIndex(name, ini);
            } catch (const RuntimeError& e) {
                // A name holding "=", a line break or a leading "[" cannot be a
                // key of the lists: the record is left out and counted.
                if (e.number() != err::InvalidProcedureCall) throw;
                ++unnamed;
                return;
            }
            if (user > INT16_MAX || file > INT16_MAX) raiseError(err::Overflow);
            h.userIndex = static_cast<std::int16_t>(user);
            h.fileIndex = static_cast<std::int16_t>(file);
            h.when = t.when;
            h.fileKind = file >= 0 && file < gHistoryFileCount ? FileKindOfName(HistoryFileName(file)) : 0;
            h.eventGroup = group;
            h.eventNumber = event;
            std::string d;
            for (double v : t.reals) d += CStr(v) + ",";
            for (std::int16_t v : t.wholes) d += CStr(v) + ",";
            h.detail = d + t.detail;
            ++m;
        });
        if (progress && j % 1000 == 0) progress->update(50 + static_cast<int>(50LL * j / k));
    }
    if (unnamed > 0)
        ui().msgBox(std::to_string(unnamed) + " records of the older tracking file name a file or user that the "
                                               "project settings file cannot hold; they were not converted.",
                    vbOKOnly + vbExclamation, "Import Tracking into History File");
    if (trap.left() || m < 1) return false;
    history.resize(static_cast<std::size_t>(m));
    count = m - 1;
    return true;
}

}  // namespace fluvanta
