#include "printing/banners/BannerPictures.h"

#include <algorithm>
#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryLibrary.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {
// Twips per pixel of the screen the banner editor lays pictures out on.
constexpr double kScreenTwipsPerPixel = 15;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

std::string Existing(const std::string& stored) {
    if (stored.empty()) return {};
    const std::string p = ResolvePath(stored);
    return FileExists(p) ? p : std::string();
}
}  // namespace

std::string BannerPictureFolder() {
    const std::string ini = AddBackslash(gSysPath) + "kyr.ini";
    std::string folder;
    try {
        folder = ReadIniString("Settings", "Last Banner Path", ResolvePath(ini), "Not Found", 1024);
    } catch (const RuntimeError&) {
        folder.clear();
    }
    if (folder.empty() || folder == "Not Found") folder = gSysPath;
    return AddBackslash(folder);
}

std::string FindBannerPicture(const std::string& fileName) {
    if (fileName.empty()) return {};
    if (std::string p = Existing(fileName); !p.empty()) return p;
    const std::string folder = BannerPictureFolder();
    if (std::string p = Existing(folder + fileName); !p.empty()) return p;
    const std::size_t slash = fileName.find_last_of("\\/");
    if (slash != std::string::npos)
        if (std::string p = Existing(folder + fileName.substr(slash + 1)); !p.empty()) return p;
    return {};
}

PicturePtr SafeLoadPicture(const std::string& path) {
    try {
        return LoadPictureFile(path);
    } catch (const RuntimeError& e) {
        // The loader answers the same for the same file: the user is told
        // once and the page goes on without the picture, whatever the answer
        // (a Retry would only show the same box again).
        HandleError(e, "SafeLoadPicture");
        return nullptr;
    }
}

double PictureStepX(const Canvas& page) { return std::max(kScreenTwipsPerPixel, page.TwipsPerPixelX()); }
double PictureStepY(const Canvas& page) { return std::max(kScreenTwipsPerPixel, page.TwipsPerPixelY()); }

PicturePtr BannerPictureCrop(const Picture& picture, int columns, int rows) {
    const int w = std::min(picture.width, columns), h = std::min(picture.height, rows);
    if (w <= 0 || h <= 0) return nullptr;
    auto out = std::make_shared<Picture>();
    out->width = w;
    out->height = h;
    out->pixels.resize(static_cast<std::size_t>(w) * h);
    bool ink = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            if ((px & 0x00FFFFFFu) == kWhite || (px >> 24) == 0) px = 0;  // white and clear print nothing
            else ink = true;
            out->pixels[static_cast<std::size_t>(y) * w + x] = px;
        }
    if (!ink) return nullptr;
    return out;
}

void PrintPicture(Canvas& page, const std::string& fileName, float left, float top, float width, float height,
                  double angle, bool autoSize) {
    (void)autoSize;  // beyond the picture nothing prints either way
    const std::string path = FindBannerPicture(fileName);
    if (path.empty()) return;
    const PicturePtr picture = SafeLoadPicture(path);
    if (!picture) return;
    const double stepX = PictureStepX(page), stepY = PictureStepY(page);
    // A box wider or taller than an int counts pixels (a corner written as
    // 3E+38) shows the whole picture, as any box larger than it does.
    const auto pixelsIn = [](double n) {
        return n >= 2147483647.0 ? 2147483647 : n > 0 ? static_cast<int>(n) : 0;
    };
    const int columns = pixelsIn(std::floor(width / stepX + 1e-9));
    const int rows = pixelsIn(std::floor(height / stepY + 1e-9));
    const PicturePtr shown = BannerPictureCrop(*picture, columns, rows);
    if (!shown) return;
    const double tppX = page.TwipsPerPixelX(), tppY = page.TwipsPerPixelY();
    const double w = shown->width * stepX, h = shown->height * stepY;
    if (angle == 0) {
        page.stretchPicture(shown, RoundToPixel(left / tppX), RoundToPixel(top / tppY),
                            RoundToPixel((left + w) / tppX), RoundToPixel((top + h) / tppY), false);
        return;
    }
    // The picture's centre turned about the box's centre; the picture turned
    // with it. ROTATEXYAROUNDAB turns in the page's y-down frame, in which a
    // positive angle is clockwise on the paper.
    const double cx = left + width / 2.0, cy = top + height / 2.0;
    double px = 0, py = 0;
    ROTATEXYAROUNDAB(left + w / 2.0, top + h / 2.0, static_cast<float>(angle), cx, cy, px, py);
    page.rotatedPicture(shown, px / tppX, py / tppY, w / tppX, h / tppY, -angle, false);
}

}  // namespace fluvanta
