#include "ground/models/ModelRecord.h"

namespace fluvanta::ground {

ModelView ViewOf(const ModelRecord& r) {
    ModelView v;
    v.X = r.X;
    v.Y = r.Y;
    v.Z = r.Z;
    v.PointCount = r.NumPts;
    v.Tri = r.Tri;
    v.Adj = r.Adj;
    v.TriFlag = r.Con;
    v.Surface = r.Layers;
    v.TriCount = r.NumTris;
    v.MinX = r.MinX;
    v.MaxX = r.MaxX;
    v.MinY = r.MinY;
    v.MaxY = r.MaxY;
    if (r.locator && r.locator->builtOver(r.X, r.Tri)) v.locator = r.locator.get();
    ModelIndexes* ix = r.indexes.get();
    if (!ix || ix->builtForX != r.X.data() || ix->builtForTri != r.Tri.data() || ix->builtForPoints != r.NumPts ||
        ix->builtForTriangles != r.NumTris) {
        r.indexes = std::make_shared<ModelIndexes>();
        ix = r.indexes.get();
        ix->builtForX = r.X.data();
        ix->builtForTri = r.Tri.data();
        ix->builtForPoints = r.NumPts;
        ix->builtForTriangles = r.NumTris;
    }
    v.indexes = ix;
    return v;
}

}  // namespace fluvanta::ground
