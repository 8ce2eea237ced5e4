// The feature files of a project: the feature graphics (FEATDATA.DAT), the
// features file (Features.ini) and the DOS pair (Features.Dat with its .MOR
// companion). No file crashes a reader or makes it hang, and the tables it
// fills keep their counts within their arrays and within what the file can
// hold. The first byte picks the reader; for the DOS pair the rest is split
// at its first 0xFF byte into the list file and the companion.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "common/ProjectSettings.h"
#include "ground/features/FeatureFiles.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"

using namespace fluvanta;
using namespace fluvanta::ground;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    gSysPath = fuzz::Folder() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const int pick = data[0] % 3;
    ResetFeatureDefinitions();
    StartFeatureDefinitionTables();
    StartFeatureGraphics();
    const std::size_t builtInRows = static_cast<std::size_t>(gFeatGraphicRowsUsed);
    if (pick == 0) {
        ReadFeatureDefinitions(fuzz::WriteFile("FEATDATA.DAT", rest));
        FUZZ_EXPECT(gFeatGraphicCount >= 0 && static_cast<std::size_t>(gFeatGraphicCount) < gFeatGraphicNames.size(),
                    "a graphics count beyond its names");
        FUZZ_EXPECT(gFeatGraphicRowsUsed >= 0 && static_cast<std::size_t>(gFeatGraphicRowsUsed) < gFeatGraphicData.size(),
                    "graphic rows beyond the table");
        // A row takes four numbers of the file, each with its separator; only
        // the last graphic, cut off by the file's end, may keep up to 32,767
        // rows of zeros.
        const std::size_t most = builtInRows + rest.size() / 4 + 32768;
        FUZZ_EXPECT(static_cast<std::size_t>(gFeatGraphicRowsUsed) <= most, "more graphic rows than the file holds");
        FUZZ_EXPECT(gFeatGraphicData.size() <= 2 * most + 1024, "a graphics table far beyond the file");
        for (std::int32_t k = 1; k <= gFeatGraphicCount; ++k) {
            std::int32_t first = 0, last = 0;
            FeatureGraphicRowRange(k, first, last);
            FUZZ_EXPECT(first >= 0 && last <= gFeatGraphicRowsUsed && (first == 0 || first <= last),
                        "a graphic's rows outside the table");
            (void)FindFeatureGraphic(gFeatGraphicNames[static_cast<std::size_t>(k)], first, last);
        }
    } else if (pick == 1) {
        ReadFeaturesFile(fuzz::WriteFile("Features.ini", rest));
    } else {
        const std::size_t split = rest.find('\xff');
        const std::string_view list = rest.substr(0, split);
        const std::string_view companion = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
        fuzz::WriteFile("Features.MOR", companion);
        ReadDosFeatures(fuzz::WriteFile("Features.Dat", list));
    }
    FUZZ_EXPECT(gPointFeatureCount >= 0 && static_cast<std::size_t>(gPointFeatureCount) < gPointFeatureDefs.size(),
                "a point feature count beyond its table");
    FUZZ_EXPECT(gLineFeatureCount >= 0 && static_cast<std::size_t>(gLineFeatureCount) < gLineFeatureDefs.size(),
                "a line feature count beyond its table");
    // A definition takes at least a line of the file (a short line takes the
    // rest of its fields from the line before).
    FUZZ_EXPECT(static_cast<std::size_t>(gPointFeatureCount) + gLineFeatureCount <= rest.size() + 2,
                "more definitions than the file holds");
    FUZZ_EXPECT(gPointFeatureDefs.size() + gLineFeatureDefs.size() <= 4 * rest.size() + 1024,
                "definition tables far beyond the file");
    return 0;
}
