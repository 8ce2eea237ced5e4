#include "platform/qt/PdfRepeatedLines.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>

namespace fluvanta {

namespace {

// Lines Qt draws with a solid pen one pixel wide, flat ends, in the copy pen.
bool isSharedBatch(const Primitive& p) {
    return p.kind == Primitive::Lines && p.device.size() >= 2 * PdfRepeatedLines::kMinLines &&
           p.drawMode == vbCopyPen && p.pen.style == 0 && p.pen.width <= 1;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v, std::uint64_t k) {
    h ^= v + k + (h << 6) + (h >> 2);
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

std::uint64_t bitsOf(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The stand-in's four pixels in the layout Qt writes them (RGB bytes).
std::array<char, 12> markOf(const QImage& image) {
    std::array<char, 12> m{};
    for (int x = 0; x < 4; ++x) {
        const QRgb c = image.pixel(x, 0);
        m[3 * x] = char(qRed(c));
        m[3 * x + 1] = char(qGreen(c));
        m[3 * x + 2] = char(qBlue(c));
    }
    return m;
}

void put(QByteArray& out, double v) {
    out += PdfNumber(v);
    out += ' ';
}

std::size_t findFrom(std::string_view s, std::string_view what, std::size_t from) {
    return from > s.size() ? std::string_view::npos : s.find(what, from);
}

// The whole number after `key` in `dict` ("/Size 125"), or -1.
long long numberAfter(std::string_view dict, std::string_view key) {
    const std::size_t at = dict.find(key);
    if (at == std::string_view::npos) return -1;
    std::size_t i = at + key.size();
    while (i < dict.size() && (dict[i] == ' ' || dict[i] == '\n' || dict[i] == '\r')) ++i;
    if (i >= dict.size() || dict[i] < '0' || dict[i] > '9') return -1;
    long long v = 0;
    while (i < dict.size() && dict[i] >= '0' && dict[i] <= '9') v = v * 10 + (dict[i++] - '0');
    return v;
}

}  // namespace

std::string PdfNumber(double v) {
    std::string s;
    if (v != v) return "0";
    if (v < 0) {
        s += '-';
        v = -v;
    }
    auto whole = static_cast<unsigned int>(v);
    int fraction = static_cast<int>((v - double(whole)) * 1000000000);
    if (fraction == 1000000000) {
        ++whole;
        fraction = 0;
    }
    s += std::to_string(whole);
    if (fraction) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%09d", fraction);
        s += digits;
    }
    return s;
}

void PdfRepeatedLines::clear() {
    seenOnce_.clear();
    formOf_.clear();
    forms_.clear();
}

PdfRepeatedLines::Key PdfRepeatedLines::keyOf(const Primitive& lines) {
    const Pen& pen = lines.pen;
    std::uint64_t a = 0x243F6A8885A308D3ull, b = 0x13198A2E03707344ull;
    for (std::uint64_t v : {std::uint64_t(pen.colour), std::uint64_t(pen.width), std::uint64_t(pen.style),
                            std::uint64_t(pen.cap), std::uint64_t(pen.join)}) {
        a = mix(a, v, 1);
        b = mix(b, v, 7);
    }
    for (const PointD& q : lines.device) {
        a = mix(a, bitsOf(q.x), 1);
        a = mix(a, bitsOf(q.y), 2);
        b = mix(b, bitsOf(q.y), 7);
        b = mix(b, bitsOf(q.x), 11);
    }
    return {lines.device.size(), a, b};
}

PdfRepeatedLines::Form PdfRepeatedLines::makeForm(const Primitive& lines) {
    Form f;
    // The stand-in's pixels mark it among the document's pictures: red and
    // green differ, so that Qt keeps it in colour.
    if (markSeed_ == 0)
        markSeed_ = (std::random_device{}() ^
                     (std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) << 1)) | 1;
    std::mt19937_64 random(markSeed_ + forms_.size());
    f.standIn = QImage(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        const std::uint64_t r = random();
        int red = int(r & 0xFF), green = int((r >> 8) & 0xFF);
        if (x == 0 && red == green) green ^= 0x80;
        f.standIn.setPixel(x, 0, qRgb(red, green, int((r >> 16) & 0xFF)));
    }
    f.mark = markOf(f.standIn);

    // The lines as Qt's writer strokes them one by one: its pen (colour as
    // it keeps one, width, flat ends, bevel joins, no dashes), then a path
    // and a stroke for each line, a line of no length drawing nothing.
    const Pen& pen = lines.pen;
    const QColor c(RedOf(std::uint32_t(pen.colour)), GreenOf(std::uint32_t(pen.colour)),
                   BlueOf(std::uint32_t(pen.colour)));
    QByteArray& out = f.content;
    out.reserve(int(lines.device.size() * 13 + 64));
    put(out, double(c.redF()));
    put(out, double(c.greenF()));
    put(out, double(c.blueF()));
    out += "RG\n1 w 0 J 2 j []0 d\n";
    f.x1 = f.y1 = 1e300;
    f.x2 = f.y2 = -1e300;
    for (std::size_t k = 0; k + 1 < lines.device.size(); k += 2) {
        const PointD a = lines.device[k], b = lines.device[k + 1];
        if (a == b) continue;
        put(out, a.x);
        put(out, a.y);
        out += "m\n";
        put(out, b.x);
        put(out, b.y);
        out += "l\nS\n";
        f.x1 = std::min({f.x1, a.x, b.x});
        f.y1 = std::min({f.y1, a.y, b.y});
        f.x2 = std::max({f.x2, a.x, b.x});
        f.y2 = std::max({f.y2, a.y, b.y});
    }
    if (f.x1 > f.x2) f.x1 = f.y1 = f.x2 = f.y2 = 0;
    return f;
}

void PdfRepeatedLines::drawPage(QPainter& painter, Canvas& canvas, const std::vector<Primitive>& primitives) {
    bool clipped = false;
    for (const Primitive& p : primitives) {
        if (p.kind == Primitive::SetClip) clipped = true;
        if (p.kind == Primitive::ClearClip) clipped = false;
        if (clipped || !isSharedBatch(p)) {
            canvas.replay(p);
            continue;
        }
        const Key key = keyOf(p);
        auto found = formOf_.find(key);
        if (found == formOf_.end()) {
            // The first time it is drawn as it is; from the second on it
            // is shared.
            if (seenOnce_.insert(key).second) {
                canvas.replay(p);
                continue;
            }
            forms_.push_back(makeForm(p));
            found = formOf_.emplace(key, forms_.size() - 1).first;
        }
        // The stand-in on the page's own pixels, one picture pixel to a
        // page pixel: the form's matrix undoes that placing.
        painter.save();
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(0, 0, 4, 1), forms_[found->second].standIn);
        painter.restore();
    }
}

bool PdfRepeatedLines::finishFile(const std::string& path, std::string& why) const {
    if (forms_.empty()) return true;
    std::string file;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "the file could not be read back.";
            return false;
        }
        in.seekg(0, std::ios::end);
        file.resize(std::size_t(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0, std::ios::beg);
        in.read(file.data(), std::streamsize(file.size()));
        if (!in) {
            why = "the file could not be read back.";
            return false;
        }
    }
    const std::string_view s(file);

    // Each stand-in's object: a 4 x 1 picture, compressed, whose pixels are
    // the form's mark.
    std::vector<long long> objectOf(forms_.size(), -1);
    for (std::size_t at = s.find("/Subtype /Image"); at != std::string_view::npos;
         at = findFrom(s, "/Subtype /Image", at + 1)) {
        const std::size_t objAt = s.rfind(" 0 obj", at);
        const std::size_t streamAt = findFrom(s, "stream", at);
        if (objAt == std::string_view::npos || streamAt == std::string_view::npos) continue;
        const std::string_view dict = s.substr(objAt, streamAt - objAt);
        if (dict.find("endobj") != std::string_view::npos || numberAfter(dict, "/Width") != 4 ||
            numberAfter(dict, "/Height") != 1 || dict.find("/FlateDecode") == std::string_view::npos)
            continue;
        std::size_t numStart = objAt;
        while (numStart > 0 && s[numStart - 1] >= '0' && s[numStart - 1] <= '9') --numStart;
        if (numStart == objAt) continue;
        const long long object = std::stoll(std::string(s.substr(numStart, objAt - numStart)));
        std::size_t dataAt = streamAt + 6;
        if (dataAt < s.size() && s[dataAt] == '\r') ++dataAt;
        if (dataAt < s.size() && s[dataAt] == '\n') ++dataAt;
        const std::size_t dataEnd = findFrom(s, "endstream", dataAt);
        if (dataEnd == std::string_view::npos) continue;
        // qUncompress wants the size ahead of the data.
        QByteArray packed("\0\0\0\x0c", 4);
        packed.append(s.data() + dataAt, qsizetype(dataEnd - dataAt));
        const QByteArray pixels = qUncompress(packed);
        if (pixels.size() != 12) continue;
        for (std::size_t k = 0; k < forms_.size(); ++k)
            if (std::memcmp(pixels.constData(), forms_[k].mark.data(), 12) == 0) objectOf[k] = object;
    }
    if (std::find(objectOf.begin(), objectOf.end(), -1) != objectOf.end()) {
        why = "a shared drawing was not found in it.";
        return false;
    }

    // The trailer the update carries on from.
    const std::size_t startxrefAt = s.rfind("startxref");
    const std::size_t trailerAt = s.rfind("trailer");
    if (startxrefAt == std::string_view::npos || trailerAt == std::string_view::npos || trailerAt > startxrefAt) {
        why = "its cross-reference table was not found.";
        return false;
    }
    const std::string_view trailer = s.substr(trailerAt, startxrefAt - trailerAt);
    const long long size = numberAfter(trailer, "/Size"), root = numberAfter(trailer, "/Root"),
                    info = numberAfter(trailer, "/Info"), previous = numberAfter(s.substr(startxrefAt), "startxref");
    if (size <= 0 || root <= 0 || previous <= 0) {
        why = "its trailer could not be read.";
        return false;
    }

    std::string update;
    if (!file.empty() && file.back() != '\n') update += '\n';
    std::vector<std::pair<long long, std::size_t>> offsets;
    for (std::size_t k = 0; k < forms_.size(); ++k) {
        const Form& f = forms_[k];
        QByteArray data = qCompress(f.content);
        data.remove(0, 4);
        offsets.emplace_back(objectOf[k], file.size() + update.size());
        // The stand-in was drawn as "4 0 0 -1 0 1 cm" over the page's
        // pixels: the form's matrix takes that back, so the lines stand at
        // the page pixels they were recorded at.
        const double m = 8;  // room about the lines for their width
        update += std::to_string(objectOf[k]) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Form\n/FormType 1\n";
        update += "/BBox [" + PdfNumber(f.x1 - m) + " " + PdfNumber(f.y1 - m) + " " + PdfNumber(f.x2 + m) + " " +
                  PdfNumber(f.y2 + m) + "]\n";
        update += "/Matrix [0.25 0 0 -1 0 1]\n/Resources << >>\n/Length " + std::to_string(data.size()) +
                  "\n/Filter /FlateDecode\n>>\nstream\n";
        update.append(data.constData(), std::size_t(data.size()));
        update += "\nendstream\nendobj\n";
    }
    const std::size_t xrefAt = file.size() + update.size();
    update += "xref\n";
    std::sort(offsets.begin(), offsets.end());
    for (const auto& [object, offset] : offsets) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "%lld 1\n%010zu 00000 n \n", object, offset);
        update += entry;
    }
    update += "trailer\n<<\n/Size " + std::to_string(size) + "\n/Root " + std::to_string(root) + " 0 R\n";
    if (info > 0) update += "/Info " + std::to_string(info) + " 0 R\n";
    if (const std::size_t id = trailer.find("/ID"); id != std::string_view::npos) {
        const std::size_t close = trailer.find(']', id);
        if (close == std::string_view::npos) {
            why = "its trailer could not be read.";
            return false;
        }
        update += std::string(trailer.substr(id, close + 1 - id)) + "\n";
    }
    update += "/Prev " + std::to_string(previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";

    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(update.data(), std::streamsize(update.size()));
    out.flush();
    if (!out) {
        why = "the shared drawings could not be added to it.";
        return false;
    }
    return true;
}

}  // namespace fluvanta
