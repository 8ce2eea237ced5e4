#pragma once
// Two pieces of the volume reports that stand on their own: the description
// of one item of a cut-and-fill volume report (reportItem: its surface
// groups, data headings, items to add and subtract, depths, mass-haul
// settings and spreadsheet place), which can be copied and written as a text
// block; and the bench settings of the terrain-mapping module's settings file
// (BenchVolumeSettings).
//
// reportItem's lists are keyed by their entries' texts, without regard to
// case, in the order added (a number is keyed by its shortest decimal text);
// adding an entry twice keeps one. The lists exist from initialise until
// tearDown; asking a list that does not exist answers false, writing the
// block without them is error 91.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta::reports {

// An ordered list of entries with case-blind text keys.
template <class T>
class KeyedList {
public:
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Adds unless the key is there; false when it was.
    bool add(const std::string& key, T value);
    bool remove(const std::string& key);
    const std::vector<std::pair<std::string, T>>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    const T* find(const std::string& key) const;
    std::vector<std::pair<std::string, T>> entries_;
};

class reportItem {
public:
    std::string Name;
    std::optional<KeyedList<std::int16_t>> Secondary, Tertiary;
    std::optional<KeyedList<std::string>> dataHeadings;
    std::int32_t itemType = 0;
    bool mapExcel = false;
    std::int16_t ExcelColumn = 0;
    std::int32_t ExcelRow = 0;
    std::int16_t decimalPlaces = 0;
    std::string primaryGroup, secondaryGroup;
    std::int16_t FactorMethod = 0;
    bool ItemDerived = false;
    std::optional<KeyedList<std::string>> itemsToAdd, itemsToSubtract;
    bool ItemIsVolume = false;
    std::optional<KeyedList<double>> IncludeDepths;
    bool ExcludeFromMassHaul = false;

    // Six empty lists; ExcelColumn and ExcelRow 1 where they are 0.
    void initialise();
    bool initialised() const { return initialised_; }
    // Releases Secondary, Tertiary, dataHeadings and IncludeDepths (the two
    // item lists stay).
    void tearDown();

    bool IsSurfaceInSeconday(std::int16_t surfaceNumber) const;
    bool IsSurfaceInTertiary(std::int16_t surfaceNumber) const;
    void AddSecondary(std::int16_t cat);
    void AddTertiary(std::int16_t cat);
    void AddHeading(const std::string& heading);
    void AddItemsToAdd(const std::string& item);
    void AddItemsToSubtract(const std::string& item);
    void AddDepth(double depth);
    void RemoveSecondary(std::int16_t cat);
    void RemoveTertiary(std::int16_t cat);
    void RemoveHeading(const std::string& heading);
    void RemoveDepth(double depth);

    // Reading a colour of 0 gives white (16777215) and keeps it; reading a
    // multiplier of 0 gives 1 and keeps it.
    std::int32_t MassHaulColour();
    void setMassHaulColour(std::int32_t colour) { massHaulColour_ = colour; }
    double Multiplyer();
    void setMultiplyer(double m) { multiplier_ = m; }

    bool CutVolume() const;
    bool FillVolume() const;
    bool CutArea() const;
    bool FillArea() const;

    // A new item copying this one's lists, flags and settings; decimalPlaces,
    // ItemIsVolume and ExcludeFromMassHaul keep their initial values.
    reportItem ClassConstructor();

    // The item's text block, every line ended by CR LF.
    std::string WriteDataToFile();

private:
    void ensureInitialised() {
        if (!initialised_) initialise();
    }
    bool initialised_ = false;
    std::int32_t massHaulColour_ = 0;
    double multiplier_ = 0;
};

// The key text of a number: its shortest decimal text.
std::string NumberKey(double value);

// The bench settings: section "bench settings" of Zentora.ini in the
// settings folder.
class BenchVolumeSettings {
public:
    double MinimumSlope = 0;
    std::int16_t Direction = 0;
    double Distance = 0;

    // Reads the section afresh (settings folder + "Zentora.ini"):
    //  "slope" (2 when missing or empty), "direction" (1 when not 0),
    //  "distance" (1 when missing or empty), "surfaces" (a comma list; each
    //  number from 0 to 255, rounded, marks a bench surface; other entries,
    //  negative ones among them, are passed over). Marks are only ever set.
    void initialise(const std::string& settingsFolder);
    bool BenchSurface(std::int16_t surface) const;

private:
    std::array<bool, 256> bench_{};
};

}  // namespace fluvanta::reports
