#include "ground/levels/SlopeEntry.h"

#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelArrays.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

std::string General(double v) { return Format(v, "General Number"); }

SlopeEntryAsker gAskerSlopeEntry = nullptr;

}  // namespace

double SlopeLevel(double px, double py, double nx, double ny, double nz, double n) {
    if (nz == kNoLevel) return kNoLevel;
    if (n == 0) return nz;
    return nz + Distance(px, py, nx, ny) / n;
}

double SlopeEntryResult::level() const { return Val(levelText); }
double SlopeEntryResult::value() const { return Val(valueText); }

SlopeEntry::SlopeEntry(const SlopeEntryRequest& request) : request_(request) {
    entryChanged(entry_);
    // The typed value is empty until the user types.
    valueText_.clear();
}

std::string SlopeEntry::prompt() const { return request_.slopeMode ? "Slope 1 :" : "Level    :"; }

void SlopeEntry::entryChanged(const std::string& text) {
    entry_ = text;
    const double v = Val(text);
    if (request_.slopeMode)
        levelCaption_ = General(SlopeLevel(request_.px, request_.py, request_.nx, request_.ny, request_.nz, v));
    else
        levelCaption_ = General(v);
    valueText_ = General(v);
}

SlopeEntryResult SlopeEntry::ok() const { return {true, levelCaption_, valueText_}; }

SlopeEntryResult SlopeEntry::cancel() const { return {false, levelCaption_, valueText_}; }

SlopeEntryAsker SetSlopeEntryAsker(SlopeEntryAsker asker) {
    SlopeEntryAsker before = gAskerSlopeEntry;
    gAskerSlopeEntry = asker;
    return before;
}

SlopeEntryResult AskSlopeEntry(const SlopeEntryRequest& request) {
    if (gAskerSlopeEntry) return gAskerSlopeEntry(request);
    SlopeEntry entry(request);
    const std::string typed = ui().inputBox(entry.prompt(), "Extend Slope from Nearest Point", entry.entryText());
    if (typed.empty()) return entry.cancel();
    entry.entryChanged(typed);
    return entry.ok();
}

}  // namespace fluvanta::ground
