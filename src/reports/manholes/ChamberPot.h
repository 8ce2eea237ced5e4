#pragma once
// One chamber section of a manhole while its rings are shared out over the
// sections between landing slabs: the rings placed in it, its running height
// and its height limits. Heights are in metres.
//
// Rings are held in the order they were added, the last one added first
// (item 1), until Sort puts them in ascending order.
#include <string>
#include <vector>

namespace fluvanta::reports {

class ChamberPot {
public:
    int chamberNum = 0;          // 1 for the top section (below the shaft)
    double currentHeight = 0;    // the sum of the sizes held
    double minHeight = 0;
    double maxHeight = 0;
    bool Pass = false;           // the section's height lies within its limits

    // One ring of that size, put in front of the others; the height grows by it.
    void addSize(double size);
    // Removes the first ring of that size (compared as 15-digit text read
    // back) and lowers the height by it; nothing when none matches.
    void delSize(double size);
    // Size of the 1-based item; 0 outside 1..Count.
    double itemSize(int index) const;
    int Count() const { return static_cast<int>(sizes_.size()); }
    bool exceedsMin(double h) const { return currentHeight + h > minHeight; }
    // Strictly greater: reaching the limit exactly does not exceed it.
    bool exceedsMax(double h) const { return currentHeight + h > maxHeight; }
    double currentToMin() const { return currentHeight - minHeight; }
    double currentToMax() const { return currentHeight - maxHeight; }
    // Ascending order always (the argument is kept for callers that pass it).
    void Sort(bool ascend = true);
    // Runs of equal sizes after sorting: "size|count," per run ("0.5|2,1|1,").
    std::string buildItemString();

private:
    std::vector<double> sizes_;
};

}  // namespace fluvanta::reports
