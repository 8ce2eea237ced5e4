#pragma once
// The texts a banner prints as the plot dialog and the full preview window
// hold them (PlotDialog.h, FullPreview.h), and the banner's dialog that edits
// them, and the banner choice that prints none.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace fluvanta {

// The banner choice (and banner path handed on) that prints no banner.
inline constexpr const char* kNoBanner = "No Banner";

// The texts a banner prints, as the plot dialog holds them.
struct BannerNoteTexts {
    std::string DrawingNum;
    std::array<std::string, 3> Title{};
    std::string ClientData;
    std::array<std::string, 10> NotesData{};
    std::string BannerDatum, Bannergrid, BannerIssue, BannerSurveyor;
    std::int16_t WhatFeatures2Show = 0;
};
// The banner texts of a window that holds them under these names (the plot
// dialog, the full preview window), and back.
template <class Window>
BannerNoteTexts NoteTextsOf(const Window& w) {
    return BannerNoteTexts{w.DrawingNum,  w.Title,       w.ClientData,     w.NotesData,        w.BannerDatum,
                           w.Bannergrid, w.BannerIssue, w.BannerSurveyor, w.WhatFeatures2Show};
}
template <class Window>
void SetNoteTexts(Window& w, const BannerNoteTexts& t) {
    w.DrawingNum = t.DrawingNum;
    w.Title = t.Title;
    w.ClientData = t.ClientData;
    w.NotesData = t.NotesData;
    w.BannerDatum = t.BannerDatum;
    w.Bannergrid = t.Bannergrid;
    w.BannerIssue = t.BannerIssue;
    w.BannerSurveyor = t.BannerSurveyor;
    w.WhatFeatures2Show = t.WhatFeatures2Show;
}

// The banner's "Plot Titles" dialog for the texts the banner prints (the
// banner module installs it): true when confirmed, when the banner prints
// none of them, or for "No Banner" or a missing file (the texts then stay);
// false on Cancel or when the file cannot be read. Without it, true.
inline std::function<bool(const std::string& bannerPath, BannerNoteTexts& texts)> gEditBannerNotes;

}  // namespace fluvanta
