#include "common/resources/ProgramResources.h"

#include "platform/runtime/Text.h"

// The pictures of this folder, compiled in from their files as they are
// (cmake/EmbedPictures.cmake): the file Name.ext is the bytes from
// fluvanta_picture_Name up to fluvanta_picture_Name_end. To redraw a
// picture, replace its file; to add one, add the file, declare it here and
// list it below under the name it is asked for.
#define FLUVANTA_PICTURE(stem)                                   \
    extern "C" const std::uint8_t fluvanta_picture_##stem[];     \
    extern "C" const std::uint8_t fluvanta_picture_##stem##_end[];
// The program's logo, KyrLogo.png (265 x 209 pixels).
FLUVANTA_PICTURE(KyrLogo)
// The library editor's help pictures (JPEG), each 560 x 798 pixels (the help
// window's height-to-width ratio).
FLUVANTA_PICTURE(HelpNodeLib)
FLUVANTA_PICTURE(HelpFeature)
FLUVANTA_PICTURE(HelpPipeLib)
// The reports' help pictures (JPEG, 560 x 798 pixels): a page of the manhole
// details and of the pipe details report, their Title, Heading and Report
// texts marked; and a printed long section page (landscape) with two corners
// enlarged, its Heading, Report and Caption texts marked (that page uses no
// Title text).
FLUVANTA_PICTURE(HelpManholeReport)
FLUVANTA_PICTURE(HelpPipeDetailsReport)
FLUVANTA_PICTURE(HelpLongSectionReport)
// The report pictures: ReportLogo.jpg and ReportEdge.jpg (80 x 80 pixels, 96
// dots per inch), Compass.bmp (78 x 141, 24 bits) and SheetLogo.bmp (50 x 32,
// 24 bits).
FLUVANTA_PICTURE(ReportLogo)
FLUVANTA_PICTURE(ReportEdge)
FLUVANTA_PICTURE(Compass)
FLUVANTA_PICTURE(SheetLogo)
// The manhole builder editor's waste bin, WasteBin.png (61 x 69 pixels).
FLUVANTA_PICTURE(WasteBin)
#undef FLUVANTA_PICTURE

namespace fluvanta {
namespace {

struct Resource {
    std::string_view name;
    std::string_view type;
    const std::uint8_t* bytes;
    const std::uint8_t* end;
};

#define PICTURE(stem) fluvanta_picture_##stem, fluvanta_picture_##stem##_end

const Resource kResources[] = {
    {"KYRLOGONEW_JPG", "CUSTOM", PICTURE(KyrLogo)},
    // The login dialog and the project wizard ask for the logo by this name.
    {"KYR_LOGO", "CUSTOM", PICTURE(KyrLogo)},
    {"HELP_NODELIB", "CUSTOM", PICTURE(HelpNodeLib)},
    {"HELP_FEATURE_P", "CUSTOM", PICTURE(HelpFeature)},
    {"HELP_PIPELIB", "CUSTOM", PICTURE(HelpPipeLib)},
    // The report windows' page sketches (their Page Fonts > Font Help): the
    // manhole details, the pipe details and the long section.
    {"HELP_MDR", "CUSTOM", PICTURE(HelpManholeReport)},
    {"HELP_PDR", "CUSTOM", PICTURE(HelpPipeDetailsReport)},
    {"HELP_LSR", "CUSTOM", PICTURE(HelpLongSectionReport)},
    // The report windows' logo, page edge and compass, and the small logo of
    // the report sheets.
    {"REPORTLOGOSTAFF", "CUSTOM", PICTURE(ReportLogo)},
    {"REPORTEDGE", "CUSTOM", PICTURE(ReportEdge)},
    {"COMPASS", "CUSTOM", PICTURE(Compass)},
    {"ZIVIVIDA", "CUSTOM", PICTURE(SheetLogo)},
    {"WASTEBIN", "CUSTOM", PICTURE(WasteBin)},
};

#undef PICTURE

}  // namespace

std::vector<std::uint8_t> LoadResData(std::string_view name, std::string_view type) {
    for (const auto& r : kResources)
        if (EqualsNoCase(r.name, name) && EqualsNoCase(r.type, type))
            return std::vector<std::uint8_t>(r.bytes, r.end);
    return {};
}

}  // namespace fluvanta
