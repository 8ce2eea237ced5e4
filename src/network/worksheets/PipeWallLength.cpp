#include "network/worksheets/PipeWallLength.h"

#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

bool GetPipeWallLengthAndBedding(const Grid& grid, int rule, std::int32_t row, std::optional<double>& length,
                                 std::string& bedType) {
    bedType = "none";
    length.reset();
    if (row < 1) return false;
    PipeValues pipe;
    GetPipeRowValues(grid, row, pipe);
    if (!pipe.type.empty())
        if (const PipeDetails* def = FindPipeDef(pipe.type)) bedType = LCase(def->pBedType);
    if (pipe.guid.empty()) return false;

    double dx = 0, dy = 0, ux = 0, uy = 0, plan = 0, found = 0;
    try {
        found = PipeLineBetweenWalls(grid, row, pipe.guid, rule, dx, dy, ux, uy, "", plan);
    } catch (const RuntimeError&) {
        // A cell that cannot be read: the length is not known.
        return false;
    }
    if (found == kWallLengthNotComputed) return false;
    length = found;
    return true;
}

}  // namespace fluvanta
