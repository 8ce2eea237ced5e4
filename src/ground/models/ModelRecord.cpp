#include "ground/models/ModelRecord.h"

namespace fluvanta::ground {

ModelView ViewOf(const ModelRecord& r) {
    ModelView v;
    if (r.shared) {
        const SharedModelArrays& s = *r.shared;
        v.X = s.X;
        v.Y = s.Y;
        v.Z = s.Z;
        v.Tri = s.Tri;
        v.Adj = s.Adj;
        v.TriFlag = s.Con;
        v.Surface = s.Layers;
        v.locator = s.locator;
    } else {
        v.X = r.X;
        v.Y = r.Y;
        v.Z = r.Z;
        v.Tri = r.Tri;
        v.Adj = r.Adj;
        v.TriFlag = r.Con;
        v.Surface = r.Layers;
        if (r.locator && r.locator->builtOver(r.X, r.Tri)) v.locator = r.locator.get();
    }
    v.PointCount = r.NumPts;
    v.TriCount = r.NumTris;
    v.MinX = r.MinX;
    v.MaxX = r.MaxX;
    v.MinY = r.MinY;
    v.MaxY = r.MaxY;
    ModelIndexes* ix = r.indexes.get();
    if (!ix || ix->builtForX != v.X.data() || ix->builtForTri != v.Tri.data() || ix->builtForPoints != r.NumPts ||
        ix->builtForTriangles != r.NumTris) {
        r.indexes = std::make_shared<ModelIndexes>();
        ix = r.indexes.get();
        if (r.shared) ix->sharedPoints = r.shared->points;
        ix->builtForX = v.X.data();
        ix->builtForTri = v.Tri.data();
        ix->builtForPoints = r.NumPts;
        ix->builtForTriangles = r.NumTris;
    }
    v.indexes = ix;
    return v;
}

}  // namespace fluvanta::ground
