#include "reports/series/ImpermeableAreas.h"

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

namespace {
constexpr const char* kContext = "Surface Water Impermeability";

ground::KyrBackgroundModel* LoadedModel(int index) {
    if (index < 1 || index > ground::gModelCount) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    return i < ground::gBackgroundModels.size() ? ground::gBackgroundModels[i].get() : nullptr;
}
}  // namespace

void SetImpermeableAreas(Grid& report, int modelIndex, const std::string& modelName) {
    ground::KyrBackgroundModel* model = LoadedModel(modelIndex);
    if (!model) return;
    report.setText(kDesignSheet, 9, 3, "Surface Model: " + modelName);
    // Layer names in upper case, each in "*" marks; a name given to a row
    // leaves the list.
    std::string list = "*";
    std::vector<double> areas;
    const bool hasLayers = model->NumberOfTrriangles() > 0;
    if (!hasLayers) {
        const ErrorAnswer a = toErrorAnswer(HandleError(
            RuntimeError(err::SubscriptOutOfRange, "The model has no triangles, so no layers to take areas from.",
                         kContext),
            kContext));
        if (a != ErrorAnswer::Next) return;
    } else {
        areas = model->GetAreasOfSurfaces();
        for (std::int16_t layer = 1; layer <= 255; ++layer) {
            const std::string name = UCase(model->GetLayerName(layer));
            if (!name.empty()) list += name + "*";
        }
    }
    for (std::int32_t r = report.dataRowCnt(kDesignSheet); r >= kDesignFirstRow; --r) {
        const std::string id = UCase(report.text(kDesignSheet, kColDown, r));
        if (id.empty()) continue;
        double area = 0;
        const std::string key = "*" + id + "*";
        const std::size_t at = list.find(key);
        if (at != std::string::npos) {
            for (std::int16_t layer = 1; layer <= 255; ++layer)
                if (EqualsNoCase(model->GetLayerName(layer), id)) {
                    area = areas[static_cast<std::size_t>(layer)];
                    break;
                }
            list.erase(at, key.size() - 1);  // the name and one mark: the others stay findable
        }
        const CellRange cell = CellRange::cell(kColImpermeable, r);
        report.setCellType(kDesignSheet, cell, CellType::Number);
        report.setDecimals(kDesignSheet, cell, 0);
        report.setHAlign(kDesignSheet, cell, HAlign::Right);
        report.setText(kDesignSheet, kColImpermeable, r, CStr(area));
    }
    report.recalc();
}

void SurfaceWaterModelChooser::Form_Load() {
    ok = false;
    FillModelList();
    nextEnabled = true;
}

void SurfaceWaterModelChooser::FillModelList() {
    cboModels.assign(1, "None");
    for (int i = 1; i <= ground::gModelCount; ++i) {
        const ground::KyrBackgroundModel* m = LoadedModel(i);
        cboModels.push_back(m ? FileNameFromPath(m->Name()) : std::string());
    }
    listIndex = 0;
}

void SurfaceWaterModelChooser::cboModels_Click(int index) {
    if (index >= 0 && index < static_cast<int>(cboModels.size())) listIndex = index;
    nextEnabled = true;
}

std::string SurfaceWaterModelChooser::chosenName() const {
    const int i = chosenIndex();
    return i >= 0 && i < static_cast<int>(cboModels.size()) ? cboModels[static_cast<std::size_t>(i)] : "None";
}

void ChooseImpermeabilityModel(Grid& report) {
    SurfaceWaterModelChooser chooser;
    chooser.Form_Load();
    if (gShowSurfaceWaterModelChooser) gShowSurfaceWaterModelChooser(chooser);
    SetImpermeableAreas(report, chooser.chosenIndex(), chooser.chosenName());
}

}  // namespace fluvanta::reports
