#include "reports/framework/ReportPictures.h"

#include <string>

#include "common/printing/PictureLoading.h"
#include "common/resources/ProgramResources.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

std::shared_ptr<const Picture> LoadReportResourcePicture(std::string_view name) {
    const auto bytes = LoadResData(name, "CUSTOM");
    if (bytes.empty())
        throw RuntimeError(kErrResourceNotFound,
                           "Resource with identifier '" + std::string(name) + "' not found", "LoadResData");
    return LoadPictureFromBytes(bytes);
}

}  // namespace fluvanta::reports
