#pragma once
// Many thin lines that come back page after page - the key map of a report
// drawn whole on every one of 2,000 pages - written to a PDF once.
//
// Qt's PDF writer has no shared drawings: every page would spell out and
// compress its thousands of lines again, which costs more than the rest of
// the page together. So a batch of lines (a Lines primitive) seen a second
// time in a document is drawn on that page as a tiny picture kept for the
// batch (Qt writes a picture once and names it on every page that draws it),
// and when the writer has finished the file the picture's object is
// replaced, in an update appended to the file, by a form holding the lines
// exactly as Qt writes them. Viewers and printers then draw the form where
// the picture stood: the page looks the same, lines and all, in the same
// order among the rest.
//
// Shared: a Lines primitive of at least kMinLines lines in the copy pen,
// with a solid one-pixel pen, outside any clip. Anything else is drawn as it
// always was.
#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

class QPainter;

namespace fluvanta {

class PdfRepeatedLines {
public:
    static constexpr std::size_t kMinLines = 200;

    // Draws a page's primitives through `canvas` (a QtCanvas on `painter`),
    // a batch of lines seen before in this document as its form's stand-in.
    void drawPage(QPainter& painter, Canvas& canvas, const std::vector<Primitive>& primitives);
    // Appends the forms to the finished PDF at `path`. False, with the
    // reason, when the file is not as the writer leaves it (the stand-in
    // pictures would be left on the pages in place of the lines).
    bool finishFile(const std::string& path, std::string& why) const;
    std::size_t formCount() const { return forms_.size(); }
    void clear();

private:
    struct Form {
        QImage standIn;               // 4 x 1 pixels, their bytes the form's mark
        std::array<char, 12> mark{};  // the stand-in's pixels, RGB
        QByteArray content;           // the form's drawing, not compressed
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // bounds of the lines, page pixels
    };
    using Key = std::array<std::uint64_t, 3>;  // point count and two hashes of pen and points
    static Key keyOf(const Primitive& lines);
    Form makeForm(const Primitive& lines);

    std::set<Key> seenOnce_;
    std::map<Key, std::size_t> formOf_;
    std::vector<Form> forms_;
    std::uint64_t markSeed_ = 0;
};

// A number as Qt's PDF writer writes it: the whole part, then up to nine
// decimals cut off (not rounded), no trailing blank.
std::string PdfNumber(double v);

}  // namespace fluvanta
