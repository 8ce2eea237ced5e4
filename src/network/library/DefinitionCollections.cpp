#include "network/library/DefinitionCollections.h"

namespace fluvanta {
namespace {

template <class Record>
const Record* findIn(const std::shared_ptr<const DefinitionCollection<Record>>& defs, std::string_view id) {
    return defs ? defs->find(id) : nullptr;
}

template <class Record>
std::string idListOf(const std::shared_ptr<const DefinitionCollection<Record>>& defs) {
    return defs ? defs->idList() : std::string();
}

}  // namespace

void ReplaceDefinitionCollections(std::vector<ManholeDetails> manholes, std::vector<PipeDetails> pipes,
                                  std::vector<CoverDetails> covers, std::vector<SlabDetails> slabs) {
    auto m = std::make_shared<const ManholeDefCollection>(std::move(manholes));
    auto p = std::make_shared<const PipeDefCollection>(std::move(pipes));
    auto c = std::make_shared<const CoverDefCollection>(std::move(covers));
    auto s = std::make_shared<const SlabDefCollection>(std::move(slabs));
    gManholeDefs = std::move(m);
    gPipeDefs = std::move(p);
    gCoverDefs = std::move(c);
    gSlabDefs = std::move(s);
}

void ResetDefinitionCollections() {
    gManholeDefs.reset();
    gPipeDefs.reset();
    gCoverDefs.reset();
    gSlabDefs.reset();
}

const ManholeDetails* FindManholeDef(std::string_view id) { return findIn(gManholeDefs, id); }
const PipeDetails* FindPipeDef(std::string_view id) { return findIn(gPipeDefs, id); }
const CoverDetails* FindCoverDef(std::string_view id) { return findIn(gCoverDefs, id); }
const SlabDetails* FindSlabDef(std::string_view id) { return findIn(gSlabDefs, id); }

std::string GetManholeIDList() { return idListOf(gManholeDefs); }
std::string GetPipeIDList() { return idListOf(gPipeDefs); }
std::string GetCoverIDList() { return idListOf(gCoverDefs); }
std::string GetSlabIDList() { return idListOf(gSlabDefs); }

double GetCoverDepth(std::string_view id) {
    const CoverDetails* d = FindCoverDef(id);
    return d ? d->cvDepth : 0.0;
}

std::string GetManholeClassType(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhClassType : std::string();
}

double GetManholeDatumTopBase(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhDatumTopBase : 0.0;
}

double GetManholeWidth(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhWidth : 0.0;
}

double GetManholeLength(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhLength : 0.0;
}

double GetManholeWallWidth(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhWallWidth : 0.0;
}

std::string GetManholeCADLayer(std::string_view id) {
    const ManholeDetails* d = FindManholeDef(id);
    return d ? d->mhCADlayer : std::string();
}

double GetPipeBedDepth(std::string_view id) {
    const PipeDetails* d = FindPipeDef(id);
    return d ? d->pBedDepth : 0.0;
}

double GetPipeWallWidth(std::string_view id) {
    const PipeDetails* d = FindPipeDef(id);
    return d ? d->pWallWidth : 0.0;
}

std::string GetPipeClassType(std::string_view id) {
    const PipeDetails* d = FindPipeDef(id);
    return d ? d->pClassType : std::string();
}

double GetPipeInternalDia(std::string_view id) {
    const PipeDetails* d = FindPipeDef(id);
    return d ? d->pInternalDia : 0.0;
}

std::string GetPipeCADLayer(std::string_view id) {
    const PipeDetails* d = FindPipeDef(id);
    return d ? d->pCADlayer : std::string();
}

void GetPipeTrenchWidths(std::string_view id, double& deepWidth, double& shallowWidth) {
    deepWidth = 0;
    shallowWidth = 0;
    if (const PipeDetails* d = FindPipeDef(id)) {
        deepWidth = d->pDeepDepth;
        shallowWidth = d->pShallowDepth;
    }
}

double GetSlabDepth(std::string_view id, double length, double width) {
    if (!gSlabDefs) return 0.0;
    const SlabDetails* d = nullptr;
    if (!id.empty())
        d = gSlabDefs->find(id);
    else if (length > 0 && width >= 0)
        d = gSlabDefs->findBySize(length, width);
    return d ? d->slabDepth : 0.0;
}

}  // namespace fluvanta
