#include "exchange/geotags/GeotagIcons.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kHighlight = 0xFFCCCCCCu;

std::uint32_t argb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

struct Painter {
    Picture& p;
    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[std::size_t(y) * p.width + x] = c;
    }
    void box(int x1, int y1, int x2, int y2, std::uint32_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
    void disc(double cx, double cy, double r, std::uint32_t c) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (std::hypot(x - cx, y - cy) <= r) set(x, y, c);
    }
};

// Inside a rounded rectangle (pixel centres).
bool inRounded(int x, int y, int x1, int y1, int x2, int y2, double r) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    const double cx = std::clamp<double>(x, x1 + r, x2 - r);
    const double cy = std::clamp<double>(y, y1 + r, y2 - r);
    return std::hypot(x - cx, y - cy) <= r + 0.25;
}

// The bubble with its pointer; the tip is the bottom centre pixel pair.
void drawBubble(Painter& g) {
    for (int y = 0; y < kGeotagIconSize; ++y)
        for (int x = 0; x < kGeotagIconSize; ++x)
            if (inRounded(x, y, 1, 1, 30, 25, 4) && !inRounded(x, y, 2, 2, 29, 24, 3)) g.set(x, y, kBlack);
    for (int y = 25; y < kGeotagIconSize; ++y) {
        const int half = 31 - y;
        for (int x = 16 - half; x <= 15 + half; ++x) g.set(x, y, kWhite);
        g.set(15 - half, y, kBlack);
        g.set(16 + half, y, kBlack);
    }
}

std::shared_ptr<const Picture> makeIcon(const GeotagIconInfo& info, bool movie) {
    auto pic = std::make_shared<Picture>();
    pic->width = pic->height = kGeotagIconSize;
    pic->pixels.assign(std::size_t(kGeotagIconSize) * kGeotagIconSize, kWhite);
    Painter g{*pic};
    drawBubble(g);
    if (movie) {
        g.box(5, 12, 20, 22, kBlack);           // body
        g.disc(9, 8, 3.2, kBlack);              // reels
        g.disc(17, 8, 3.2, kBlack);
        g.set(9, 8, kWhite);
        g.set(17, 8, kWhite);
        for (int x = 21; x <= 26; ++x)          // lens hood
            for (int y = 17 - (x - 20) / 2 - 1; y <= 17 + (x - 20) / 2 + 1; ++y) g.set(x, y, kBlack);
        g.disc(12.5, 17, 2.2, kWhite);          // lens
    } else {
        const std::uint32_t c = argb(info.r, info.g, info.b);
        g.box(10, 6, 15, 8, c);                 // viewfinder hump
        g.box(6, 9, 25, 21, c);                 // body
        g.disc(15.5, 15, 4.4, kWhite);          // lens
        g.disc(15.5, 15, 2.0, c);
        g.set(14, 14, kHighlight);              // glint on the lens
        g.box(8, 11, 9, 12, kHighlight);        // flash window
        g.box(21, 10, 23, 11, kHighlight);
    }
    return pic;
}

const GeotagIconInfo* findIcon(std::string_view name) {
    for (const auto& i : kGeotagIcons)
        if (EqualsNoCase(i.name, name)) return &i;
    return nullptr;
}

void put16(std::string& s, std::uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

}  // namespace

std::shared_ptr<const Picture> GeotagIconPicture(std::string_view name) {
    static std::once_flag once;
    static std::array<std::shared_ptr<const Picture>, kGeotagIcons.size()> icons;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < kGeotagIcons.size(); ++i)
            icons[i] = makeIcon(kGeotagIcons[i], std::string_view(kGeotagIcons[i].name) == "moviecam");
    });
    for (std::size_t i = 0; i < kGeotagIcons.size(); ++i)
        if (EqualsNoCase(kGeotagIcons[i].name, name)) return icons[i];
    return nullptr;
}

std::int32_t GeotagIconColour(std::string_view name) {
    const GeotagIconInfo* i = findIcon(name);
    return i ? std::int32_t(i->r) + 256 * std::int32_t(i->g) + 65536 * std::int32_t(i->b) : 0;
}

std::string EncodeBmp(const Picture& picture) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.pixels.size() < std::size_t(w) * h) return {};
    const std::uint32_t rowBytes = (std::uint32_t(w) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * std::uint32_t(h);
    std::string s;
    s.reserve(54 + dataBytes);
    s += "BM";
    put32(s, 54 + dataBytes);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, std::uint32_t(w));
    put32(s, std::uint32_t(h));
    put16(s, 1);
    put16(s, 24);
    put32(s, 0);
    put32(s, dataBytes);
    put32(s, 3780);  // 96 dpi
    put32(s, 3780);
    put32(s, 0);
    put32(s, 0);
    for (int y = h - 1; y >= 0; --y) {
        std::size_t start = s.size();
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = picture.pixels[std::size_t(y) * w + x];
            s += char(c & 0xFF);
            s += char((c >> 8) & 0xFF);
            s += char((c >> 16) & 0xFF);
        }
        while (s.size() - start < rowBytes) s += '\0';
    }
    return s;
}

std::string EncodePng(const Picture& picture) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.pixels.size() < std::size_t(w) * h) return {};
    FIBITMAP* bmp = FreeImage_Allocate(w, h, 32);
    if (!bmp) return {};
    for (int y = 0; y < h; ++y) {
        // FreeImage rows run bottom-up, BGRA in memory as our 0xAARRGGBB.
        auto* line = reinterpret_cast<std::uint32_t*>(FreeImage_GetScanLine(bmp, h - 1 - y));
        for (int x = 0; x < w; ++x) line[x] = picture.pixels[std::size_t(y) * w + x];
    }
    std::string out;
    FIMEMORY* mem = FreeImage_OpenMemory();
    if (mem && FreeImage_SaveToMemory(FIF_PNG, bmp, mem, 0)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        if (FreeImage_AcquireMemory(mem, &data, &size) && data) out.assign(reinterpret_cast<const char*>(data), size);
    }
    if (mem) FreeImage_CloseMemory(mem);
    FreeImage_Unload(bmp);
    return out;
}

std::string GeotagWorkFolder() {
    const std::string project = AddBackslash(gProjectFolder);
    if (InStr(1, project, "OleHandling", true) > 0) {
        std::string f = project;
        while (f.size() > 1 && IsPathSeparator(f.back())) f.pop_back();
        return f;
    }
    return AddBackslash(gProjectFolder) + "OleHandling";
}

std::string SavePicToFileForBlit(const std::shared_ptr<const Picture>& holder, const std::string& fileName,
                                 const std::string& targetPath) {
    std::string result;
    std::string output;
    bool wrote = false;
    ErrorTrap trap(HandlerFor("SavePicToFileForBlit"));
    if (!trap.step([&] {
            if (!holder) raiseError(481, "SavePicToFileForBlit");
        }))
        return {};
    const std::string folder = GeotagWorkFolder();
    const std::string stamp =
        FormatDate(Now(), "yyyymmdd-hhnnss") + Right(Format(Timer(), "#0.00"), 2);
    if (!targetPath.empty()) {
        const std::string last = FileNameFromPath(targetPath);
        const auto dot = last.rfind('.');
        output = dot == std::string::npos ? targetPath + ".bmp"
                                          : targetPath.substr(0, targetPath.size() - (last.size() - dot)) + ".bmp";
    } else {
        // The work folder is made only when the picture goes into it.
        if (!trap.step([&] { CheckFolderExists(folder, true); })) return {};
        output = folder + "/" + (fileName.empty() ? "pic-" + stamp + ".wmf" : fileName);
    }
    if (!trap.step([&] {
            // A bitmap picture is written as a BMP file whatever the name's
            // extension, as the picture holder saves it.
            const std::string bytes = EncodeBmp(*holder);
            if (bytes.empty()) raiseError(481, "SavePicToFileForBlit");
            WriteFileAtomic(ResolvePath(output), bytes);
            wrote = true;
        }))
        return {};
    if (!wrote) return {};
    if (FileExists(ResolvePath(output))) result = output;
    return result;
}

}  // namespace fluvanta
