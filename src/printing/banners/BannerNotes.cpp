#include "printing/banners/BannerNotes.h"

#include "platform/runtime/TextFile.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {
constexpr int kTitleBoxHeight = 315;
constexpr int kTitleGap = 60;
constexpr int kNoteRowStep = 240;
}  // namespace

bool PlotNotesBoxes::any() const {
    return client || drawingNumber || datum || issue || grid || surveyor || titles[0] || titles[1] || titles[2] ||
           notes > 0;
}

PlotNotesLayout LayOutPlotNotes(const PlotNotesBoxes& b) {
    PlotNotesLayout l;
    l.stripShown.fill(true);
    l.stripShown[0] = b.client;
    // The drawing number row closes up from the left.
    if (b.drawingNumber && !b.datum && b.issue) {
        l.issueLabelLeft = l.datumLabelLeft;
        l.issueBoxLeft = l.datumBoxLeft;
    } else if (!b.drawingNumber && b.datum) {
        if (b.issue) {
            l.issueLabelLeft = l.datumLabelLeft;
            l.issueBoxLeft = l.datumBoxLeft;
        }
        l.datumLabelLeft = 120;
        l.datumBoxLeft = l.drawingBoxLeft;
    } else if (!b.drawingNumber && !b.datum && b.issue) {
        l.issueLabelLeft = 120;
        l.issueBoxLeft = l.drawingBoxLeft;
    } else if (!b.drawingNumber && !b.datum && !b.issue) {
        l.stripShown[1] = false;
    }
    l.stripShown[2] = b.grid;
    l.stripShown[3] = b.surveyor;
    int shownTitles = 0;
    for (int i = 0; i < 3; ++i)
        if (b.titles[static_cast<std::size_t>(i)]) l.titleRow[static_cast<std::size_t>(i)] = shownTitles++;
    if (shownTitles == 0) l.stripShown[4] = false;
    else l.titleFrameHeight -= (3 - shownTitles) * (kTitleBoxHeight + kTitleGap);
    l.stripHeight[4] = l.titleFrameHeight + 60;
    const int n = b.notes;
    if (n == 0) {
        l.stripShown[5] = false;
    } else if (n < 10) {
        l.stripHeight[5] = kNoteRowStep * n + 400;
        l.notesFrameHeight = kNoteRowStep * n + 375;
    }
    l.formHeight = l.buttonsHeight + 350;
    for (int i = 0; i < 6; ++i)
        if (l.stripShown[static_cast<std::size_t>(i)]) l.formHeight += l.stripHeight[static_cast<std::size_t>(i)];
    return l;
}

PlotNotesDialogState PlotNotesFor(const BannerDefinition& definition, const BannerPrintTexts& texts) {
    PlotNotesDialogState s;
    PlotNotesBoxes& b = s.boxes;
    BannerPrintTexts& t = s.texts;
    for (const BannerVariable& v : definition.variables) {
        switch (v.variable) {
            case bvDrawingNumber: b.drawingNumber = true; t.drawingNumber = texts.drawingNumber; break;
            case bvTitle1:
            case bvTitle2:
            case bvTitle3: {
                const auto r = static_cast<std::size_t>(v.variable - bvTitle1);
                b.titles[r] = true;
                t.titleLines[r] = texts.titleLines[r];
                break;
            }
            case bvClient: b.client = true; t.client = texts.client; break;
            case bvNotes:
                if (b.notes < 10) {
                    t.noteLines[static_cast<std::size_t>(b.notes)] = texts.noteLines[static_cast<std::size_t>(b.notes)];
                    ++b.notes;
                }
                break;
            case bvDatum: b.datum = true; t.datum = texts.datum; break;
            case bvGrid: b.grid = true; t.grid = texts.grid; break;
            case bvIssue: b.issue = true; t.issue = texts.issue; break;
            case bvSurveyor: b.surveyor = true; t.surveyor = texts.surveyor; break;
            default: break;
        }
    }
    s.layout = LayOutPlotNotes(b);
    return s;
}

bool EditBannerNotes(const std::string& path, BannerPrintTexts& texts) {
    gBannerFile = path;
    if (path == kNoBannerName || path.empty() || !FileExists(ResolvePath(path))) return true;
    BannerDefinition definition;
    if (!ReadBannerFile(path, definition)) return false;
    PlotNotesDialogState state = PlotNotesFor(definition, texts);
    if (!state.boxes.any()) return true;
    // Without the dialog (a build without forms) the texts stay as they are.
    if (!gShowPlotNotesDialog) return true;
    if (!gShowPlotNotesDialog(state)) return false;
    texts = state.texts;
    return true;
}

}  // namespace fluvanta
