#include "ground/models/PresentationFile.h"

#include "common/TextHelpers.h"
#include "ground/cad/CadSideFile.h"
#include "ground/models/ModelLayers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta::ground {

std::string PresentationFileName(const std::string& modelFileName) {
    if (modelFileName.size() >= 4 && modelFileName[modelFileName.size() - 4] == '.')
        return modelFileName.substr(0, modelFileName.size() - 4) + ".prs";
    return modelFileName + ".prs";
}

std::string CadSideFileName(const std::string& modelFileName) {
    if (modelFileName.size() < 3) return "CAD";
    return modelFileName.substr(0, modelFileName.size() - 3) + "CAD";
}

bool ReadPresentationFile(const std::string& modelFileName, SurfaceTable& surfaces,
                          std::array<std::int16_t, kSurfaceCount>& numbers) {
    const std::int16_t hatch0 = surfaces.hatch[0];
    surfaces = SurfaceTable{};
    surfaces.hatch[0] = hatch0;
    numbers.fill(0);
    for (int s = 1; s < kSurfaceCount; ++s) {
        surfaces.fillColour[s] = kDefaultSurfaceFill;
        surfaces.cutColour[s] = kDefaultSurfaceCut;
        surfaces.use[s] = true;
        surfaces.flag[s] = true;
        surfaces.hatch[s] = -1;
    }
    if (modelFileName.empty()) return false;
    const std::string path = ResolvePath(PresentationFileName(modelFileName));
    std::string bytes;
    if (!FileExists(path) || !ReadFileBytes(path, bytes)) return false;

    LineCursor cursor(bytes);
    std::string_view raw;
    bool inSection = false;
    std::vector<std::string> f;
    int count = 0;
    while (cursor.next(raw)) {
        const std::string line = Trim(raw);
        if (line.find('[') != std::string::npos) {
            if (inSection) inSection = false;
            else inSection = EqualsNoCase(line, "[Surfaces]");
            continue;
        }
        if (!inSection) continue;
        SplitFields(line, ",", true, true, f, count);
        if (count < 6) continue;
        for (int i = 1; i <= 5; ++i)
            if (!IsNumeric(f[i])) f[i] = "0";
        const std::int16_t s = CInt(Val(f[1]));
        if (s < 0 || s >= kSurfaceCount) raiseError(err::SubscriptOutOfRange);
        surfaces.lastNumber = s;
        numbers[static_cast<std::size_t>(s)] = s;
        surfaces.fillColour[s] = CLng(Val(f[2]));
        surfaces.cutColour[s] = CLng(Val(f[3]));
        surfaces.dip[s] = Val(f[5]);
        surfaces.name[s] = f[6];
        surfaces.use[s] = Val(f[4]) != 0;
        if (count >= 7 && !f[7].empty() && IsNumeric(f[7])) surfaces.hatch[s] = CInt(Val(f[7]));
        if (count >= 8) surfaces.flag[s] = Val(f[8]) != 0;
    }
    return true;
}

void ReadCadSideFile(const std::string& modelFileName, ModelCadData& cad) {
    cad = ModelCadData{};
    const std::string path = ResolvePath(CadSideFileName(modelFileName));
    if (modelFileName.empty() || !FileExists(path)) return;
    ReadCadDictionariesFromXml(path, *cad.blocks, *cad.lineTypes, *cad.entities);
    if (cad.entities->Count() >= 1) LinkCadFeatures(cad.blocks.get(), cad.lineTypes.get(), cad.entities.get());
}

}  // namespace fluvanta::ground
