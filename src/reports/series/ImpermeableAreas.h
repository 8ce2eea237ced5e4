#pragma once
// The impermeable areas of the surface water design sheet from a ground
// model whose layers are named after the nodes they drain to, and the
// chooser of that model (Pvx_SWDmodels, "Surface Water Model").
//
// Each layer's area (the triangles' area on their slope, m2) goes once into
// the sheet: to the lowest row whose down node bears the layer's name
// (without regard to case); other rows with that down node, and rows whose
// down node has no layer, get 0. The cumulative-area formulas carry it down.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// Column 11 of every data row and "Surface Model: " + modelName in row 3
// column 9, from model `modelIndex` (1-based among the loaded models).
// Nothing for an index below 1 or beyond the loaded models. A model without
// triangles has no layers: reported through HandleError ("Surface Water
// Impermeability"); going on gives every row 0.
void SetImpermeableAreas(Grid& report, int modelIndex, const std::string& modelName);

// The chooser's state: "None" then each loaded model's file name.
struct SurfaceWaterModelChooser {
    static constexpr const char* kCaption = "Surface Water Model";
    static constexpr const char* kNote = "Models are loaded using Background Models toolbar. \n";
    std::vector<std::string> cboModels;  // entry 0 "None"
    int listIndex = 0;
    bool ok = false;
    bool nextEnabled = false;

    void Form_Load();       // fills the list, selects "None", enables OK
    void FillModelList();
    void cboModels_Click(int index);
    void NextButton_Click() { ok = true; }
    void CancelButton_Click() { ok = false; }
    // The index and name the caller takes: the list's when OK, else "None".
    int chosenIndex() const { return ok ? listIndex : 0; }
    std::string chosenName() const;
};

// Shows the chooser modally; installed by the forms. Unset: as if cancelled.
inline std::function<void(SurfaceWaterModelChooser&)> gShowSurfaceWaterModelChooser;

// The chooser shown and the areas set from its answer (the hand-off and
// File > "Load Impermeability Model").
void ChooseImpermeabilityModel(Grid& report);

}  // namespace fluvanta::reports
