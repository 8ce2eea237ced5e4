#pragma once
// The shared list of drawing layer names of the background models and the
// flags of the layers a network shows.
//
// Entries 0 to 2 are set at start-up from the suite's default text ("Text"
// or the configured text layer, "Points", "Model"); the layers of the string
// and triangle styles are appended after them (app/startup/ModelStyles.h);
// the background models complete the list when they initialise it. The list
// grows by 20 entries whenever it is full; gLayerCount names are in use.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

inline std::vector<std::string> gLayerNames;
inline std::int16_t gLayerCount = 0;
// One flag per entry of gLayerNames (0 .. its upper bound): the layer is on.
inline std::vector<bool> gLayerFlags;
// The layers of the Symbols and DrawingLines features.
inline std::int16_t gSymbolsLayer = 0;
inline std::int16_t gDrawingLinesLayer = 0;

inline void ResetLayerList() {
    gLayerNames.clear();
    gLayerCount = 0;
    gLayerFlags.clear();
    gSymbolsLayer = 0;
    gDrawingLinesLayer = 0;
}

}  // namespace fluvanta
