// Grid lines, outlines and cell pictures of the report grids.
#include <algorithm>

#include "platform/grid/GridImpl.h"
#include "platform/grid/GridInternal.h"

namespace fluvanta {

using gridimpl::Sheet;

bool Grid::gridLinesShown(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->gridLines : true;
}

void Grid::setGridLinesShown(int s, bool shown) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->gridLines = shown;
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}

void Grid::addOutline(int s, const CellRange& block, std::int32_t colour) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->outlines.push_back({block.normalised(), colour});
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}

std::vector<CellOutline> Grid::outlines(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->outlines : std::vector<CellOutline>{};
}

void Grid::clearOutlines(int s) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->outlines.clear();
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}

void Grid::setCellPicture(int s, std::int32_t col, std::int32_t row, CellPictureBytes bytes) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    auto& v = sh->pictures;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const CellPicture& p) { return p.col == col && p.row == row; }),
            v.end());
    if (bytes && !bytes->empty()) v.push_back({col, row, std::move(bytes)});
    d_->notify(GridChange::Format, s, CellRange::cell(col, row));
}

CellPictureBytes Grid::cellPicture(int s, std::int32_t col, std::int32_t row) const {
    if (const Sheet* sh = d_->sheet(s))
        for (const auto& p : sh->pictures)
            if (p.col == col && p.row == row) return p.bytes;
    return nullptr;
}

std::vector<CellPicture> Grid::cellPictures(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->pictures : std::vector<CellPicture>{};
}

}  // namespace fluvanta
