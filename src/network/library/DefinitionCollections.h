#pragma once
// The loaded definitions library: the four global collections of definition
// records and the lookups the rest of the program asks of them.
//
// A collection holds its records in the row order of the library sheet they
// were committed from. Before the first successful commit every collection is
// unset (a null pointer); each commit replaces all four together, so a lookup
// always sees the library of the last successful commit.
//
// IDs are compared without regard to case (both sides upper-cased, nothing
// trimmed: "MH1 " does not find "MH1"). Where two records share an ID the
// first in row order wins. Lookups go through an index kept beside each
// collection, with the same answer as a walk from the first record.
//
// A lookup never reports an error: an ID that no record has, an empty ID and
// an unset collection all give the default (0 or the empty text), so a caller
// cannot tell a missing definition from one whose field holds the default.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace library_detail {
// Case-blind hashing and equality that also take a string_view for lookups
// without building a key.
struct IdHash : NoCaseHash {
    using is_transparent = void;
};
struct IdEqual : NoCaseEqual {
    using is_transparent = void;
};
}  // namespace library_detail

// One committed collection of definition records, read-only once built.
// Pointers and references into it stay valid while the collection lives;
// hold the shared pointer across a commit if the records must outlive it.
template <class Record>
class DefinitionCollection {
public:
    DefinitionCollection() = default;
    explicit DefinitionCollection(std::vector<Record> records) : records_(std::move(records)) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const std::string& id = records_[i].ID;
            byId_.try_emplace(id, i);  // the first in row order wins
            if (i > 0) idList_ += '\t';
            idList_ += UCase(id);
            if constexpr (std::is_same_v<Record, SlabDetails>) {
                const SlabDetails& s = records_[i];
                // A NaN size can never equal an asked size, and would break the ordering.
                if (s.slabLength == s.slabLength && s.slabWidth == s.slabWidth)
                    bySize_.try_emplace(std::make_pair(s.slabLength, s.slabWidth), i);
            }
        }
    }

    const std::vector<Record>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    // First record whose ID equals `id` without regard to case; nullptr when none.
    const Record* find(std::string_view id) const {
        // Rows after rows name the same few types: the two texts asked last,
        // byte for byte, are answered again without hashing them (the one
        // asked last tried first), so that rows naming two types in turn
        // are answered as rows naming one.
        for (const unsigned w : {lastAsked_, lastAsked_ ^ 1u}) {
            const Asked& a = asked_[w];
            if (a.known && SameBytes(id, a.id)) {
                lastAsked_ = w;
                return a.index < records_.size() ? &records_[a.index] : nullptr;
            }
        }
        auto it = byId_.find(id);
        // The older of the two gives its room.
        lastAsked_ ^= 1u;
        Asked& a = asked_[lastAsked_];
        a.id.assign(id);
        a.index = it == byId_.end() ? records_.size() : it->second;
        a.known = true;
        return it == byId_.end() ? nullptr : &records_[it->second];
    }

    // Every ID upper-cased, in row order, joined by tabs (the separator of
    // the grid's drop-down lists); empty when there are no records.
    const std::string& idList() const { return idList_; }

    // Slabs only: the first slab whose length and width equal the given ones
    // exactly; nullptr when none.
    const Record* findBySize(double length, double width) const
        requires std::is_same_v<Record, SlabDetails>
    {
        auto it = bySize_.find(std::make_pair(length, width));
        return it == bySize_.end() ? nullptr : &records_[it->second];
    }

private:
    std::vector<Record> records_;
    std::unordered_map<std::string, std::size_t, library_detail::IdHash, library_detail::IdEqual> byId_;
    std::map<std::pair<double, double>, std::size_t> bySize_;  // slabs only
    std::string idList_;
    // The last two look-ups and their answers, by index (a copy answers from
    // its own records): the records never change.
    struct Asked {
        std::string id;
        std::size_t index = 0;  // records_.size(): none
        bool known = false;
    };
    mutable Asked asked_[2];
    mutable unsigned lastAsked_ = 0;  // the one asked last
};

using ManholeDefCollection = DefinitionCollection<ManholeDetails>;
using PipeDefCollection = DefinitionCollection<PipeDetails>;
using CoverDefCollection = DefinitionCollection<CoverDetails>;
using SlabDefCollection = DefinitionCollection<SlabDetails>;

// The loaded library; null until the first commit. Replace them only through
// ReplaceDefinitionCollections, which keeps the four in step.
inline std::shared_ptr<const ManholeDefCollection> gManholeDefs;
inline std::shared_ptr<const PipeDefCollection> gPipeDefs;
inline std::shared_ptr<const CoverDefCollection> gCoverDefs;
inline std::shared_ptr<const SlabDefCollection> gSlabDefs;  // cover slabs and reducing slabs

// Puts a committed library in use: builds the four collections (records in
// sheet row order) and only then swaps all four in, so a failure while
// building leaves the previous library in use.
void ReplaceDefinitionCollections(std::vector<ManholeDetails> manholes, std::vector<PipeDetails> pipes,
                                  std::vector<CoverDetails> covers, std::vector<SlabDetails> slabs);

// Back to "no library committed" (all four unset). For tests and shut-down.
void ResetDefinitionCollections();

// A collection to walk: the committed one, or an empty one when unset.
template <class Record>
const DefinitionCollection<Record>& DefsOrEmpty(const std::shared_ptr<const DefinitionCollection<Record>>& defs) {
    static const DefinitionCollection<Record> none;
    return defs ? *defs : none;
}

// Whole records by ID (first match, case-blind); nullptr when none or unset.
// For callers that need several fields of one definition.
const ManholeDetails* FindManholeDef(std::string_view id);
const PipeDetails* FindPipeDef(std::string_view id);
const CoverDetails* FindCoverDef(std::string_view id);
const SlabDetails* FindSlabDef(std::string_view id);

// ID lists for the drop-down lists of the worksheet cells: every ID
// upper-cased, in row order, joined by tabs; empty when none or unset.
std::string GetManholeIDList();
std::string GetPipeIDList();
std::string GetCoverIDList();
std::string GetSlabIDList();

// One-field lookups by definition ID; 0 or the empty text when not found.
double GetCoverDepth(std::string_view id);
std::string GetManholeClassType(std::string_view id);
double GetManholeDatumTopBase(std::string_view id);  // 0 for every library record
double GetManholeWidth(std::string_view id);         // 0 also marks a circular chamber
double GetManholeLength(std::string_view id);
double GetManholeWallWidth(std::string_view id);
std::string GetManholeCADLayer(std::string_view id);
double GetPipeBedDepth(std::string_view id);
double GetPipeWallWidth(std::string_view id);
std::string GetPipeClassType(std::string_view id);
double GetPipeInternalDia(std::string_view id);
std::string GetPipeCADLayer(std::string_view id);

// Sets both widths to 0, then to the pipe definition's deep and shallow
// trench widths (pDeepDepth, pShallowDepth) when it is found.
void GetPipeTrenchWidths(std::string_view id, double& deepWidth, double& shallowWidth);

// Slab depth. A non-empty ID matches by ID alone. An empty ID matches by
// size: the first slab whose length and width equal the given ones exactly,
// provided the length is above 0 and the width 0 or more (width 0: slabs for
// circular nodes). 0 when nothing matches.
double GetSlabDepth(std::string_view id, double length, double width);

}  // namespace fluvanta
