#include "app/LibraryDefinitions.h"

#include "network/library/DefinitionCollections.h"

namespace fluvanta {

bool GetManholeDefinition(std::string_view id, ManholeDefinition& out) {
    if (id.empty()) return false;
    const ManholeDetails* d = FindManholeDef(id);
    if (!d) return false;
    out = ManholeDefinition{d->mhClassType, d->mhLength,     d->mhWidth,       d->mhWallWidth,
                            d->mhCADlayer,  d->mhColor,      d->mhFeature,     d->mhFirstRingDim,
                            d->mhTopBaseDim, d->mhBaseDepth, d->mhMeasureToCenter, d->mhNotes};
    return true;
}

bool GetCoverDefinition(std::string_view id, CoverDefinition& out) {
    if (id.empty()) return false;
    const CoverDetails* d = FindCoverDef(id);
    if (!d) return false;
    out = CoverDefinition{d->cvShape, d->cvLength, d->cvWidth, d->cvDepth, d->cvNote};
    return true;
}

bool GetPipeDefinition(std::string_view id, PipeDefinition& out) {
    if (id.empty()) return false;
    const PipeDetails* d = FindPipeDef(id);
    if (!d) return false;
    out = PipeDefinition{d->pClassType,       d->pInternalDia,      d->pWallWidth,      d->pShallowDepth,
                         d->pDeepDepth,       d->pBedDepth,         d->pCADlayer,       d->pColor,
                         d->pFeature,         d->pDepthSurround,    d->pDepthAboveBedtop, d->pRoughCoeff,
                         d->pBedType,         d->pBedtopMaterial,   d->pSurroundMaterial, d->pNotes};
    return true;
}

}  // namespace fluvanta
