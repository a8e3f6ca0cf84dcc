// One side of a battle: its units in the order they joined, and the nearest-target search over
// them. The search keeps the units' centres, sizes and kinds in plain arrays sorted along the
// lane, so a fighter finds the nearest enemy by a binary search and a short scan instead of a
// look at every enemy, and gets exactly the unit the look at every enemy would give.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class Transform;
class Unit;

class UnitList {
public:
    using const_iterator = std::vector<Unit*>::const_iterator;

    UnitList();
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;
    // Units leave by their own destruction (or the owner's clear); the list never touches a
    // unit when it is destroyed itself.
    ~UnitList();

    // Reading: the units in joining order. Writing goes through the operations below, so the
    // search always sees the list as it is.
    const_iterator begin() const { return units_.begin(); }
    const_iterator end() const { return units_.end(); }
    size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    Unit* operator[](size_t i) const { return units_[i]; }
    Unit* front() const { return units_.front(); }
    Unit* back() const { return units_.back(); }
    const std::vector<Unit*>& Units() const { return units_; }
    operator const std::vector<Unit*>&() const { return units_; }
    bool Contains(const Unit* unit) const;

    void push_back(Unit* unit);
    const_iterator erase(const_iterator at);
    // Takes out every entry of `unit`.
    void Remove(const Unit* unit);
    void clear();

    // The targeting rule of fighters: over the units that are present and targetable (and not
    // bases unless `includeBases`), the one with the smallest centre distance from `from`
    // (x and y only) less `ownSize` less its own size; on equal distance the later one in the
    // list. Null when there is none.
    // The chosen unit's centre (x and y) and size as the search read them, which are the
    // unit's own until something moves it or changes its size.
    struct Entry {
        float x = 0, y = 0, size = 0;
    };
    Unit* FindNearest(Vector3 from, float ownSize, bool includeBases,
                      Entry* chosen = nullptr) const;
    // The same answer by looking at every unit in list order (the rule as written).
    Unit* FindNearestByScan(Vector3 from, float ownSize, bool includeBases) const;

    // Called by a unit of the list whose centre or size changed: its entry is refreshed and
    // moved to its place along the lane.
    void MemberChanged(uint32_t listIndex) const;
    // Called by a unit of the list that now hangs elsewhere: the index is built again.
    void PlacementChanged() const { valid_ = false; }

private:
    void Detach(size_t listIndex);
    void Rebuild() const;
    // Whether the index still holds every unit as it is, found with nothing read of the
    // units; at a new frame the side's extent and largest size are worked out again from it.
    bool StillCurrent() const;
    void PlaceAt(uint32_t position) const;
    void Swap(uint32_t a, uint32_t b) const;

    std::vector<Unit*> units_;
    // Reads as null once the list is gone; units hold it to find the list they are in.
    std::shared_ptr<UnitList*> anchor_;

    // The search index, sorted by the centres' x (or y): one slot per entry of `units_`.
    mutable std::vector<float> xs_, ys_, sizes_;
    mutable std::vector<uint32_t> listIndex_;
    // Fighter, base or an empty entry.
    mutable std::vector<uint8_t> kind_;
    mutable std::vector<float> scratchX_, scratchY_, scratchSize_;
    mutable std::vector<uint8_t> scratchKind_;
    mutable std::vector<uint32_t> scratchOrder_;
    // An infinite or undefined centre or size: the search falls back to the plain rule.
    mutable bool unusual_ = false;
    // Sorted by the centres' y instead of x.
    mutable bool alongY_ = false;
    // The side's extent across the sorting direction.
    mutable float lowAcross_ = 0, highAcross_ = 0;
    // Sorted slot of each list index.
    mutable std::vector<uint32_t> slotOf_;
    mutable float maxSize_ = 0;
    // The index follows its units' changes as they tell them. What they cannot tell (a move
    // of a transform above them, an object ending) is looked for at every search, and the
    // index is then built again from the units, as it is at every frame while a unit's
    // centre is not watched.
    mutable uint64_t builtFrame_ = ~uint64_t{0};
    mutable bool valid_ = false;
    mutable bool allWatched_ = false;
    // The distinct parents of the units' own transforms, the transforms' clock when the index
    // was last known current, and the count of ended objects then.
    mutable std::vector<const Transform*> parents_;
    mutable uint64_t currentAt_ = 0;
    mutable uint64_t endedAt_ = 0;
    // The frame of the last build for a move above the units, and a move seen after it.
    mutable uint64_t aboveBuiltFrame_ = ~uint64_t{0};
    mutable bool movedAbove_ = false;
};
