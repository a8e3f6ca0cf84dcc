#include "battle/units/UnitList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "battle/units/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// An untargetable unit keeps its place, size and share of the bounds; it is only never chosen.
constexpr uint8_t kFighter = 0, kBase = 1, kAbsent = 2, kUntargetable = 3;

uint8_t KindOf(const Unit& u) {
    return !u.IsTargetable() ? kUntargetable : u.IsBase() ? kBase : kFighter;
}

// Where a side's present entries lie, and the largest of their sizes.
struct Extent {
    float lowX = std::numeric_limits<float>::infinity(), highX = -lowX, lowY = lowX, highY = -lowX;
    float largestSize = 0;
    // Sorted along the direction the side is spread the most: along the lane once the armies
    // march, across it while they stand in their spawn band.
    bool AlongY() const { return highY - lowY > highX - lowX; }
};

Extent ExtentOf(const std::vector<float>& xs, const std::vector<float>& ys,
                const std::vector<float>& sizes, const std::vector<uint8_t>& kinds) {
    Extent e;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (kinds[i] == kAbsent) continue;
        e.lowX = std::min(e.lowX, xs[i]);
        e.highX = std::max(e.highX, xs[i]);
        e.lowY = std::min(e.lowY, ys[i]);
        e.highY = std::max(e.highY, ys[i]);
        e.largestSize = std::max(e.largestSize, sizes[i]);
    }
    return e;
}

float PlanarDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

UnitList::UnitList() : anchor_(std::make_shared<UnitList*>(this)) {}

UnitList::~UnitList() {
    // Units that outlive the list find it gone through the anchor; they are not touched here,
    // as they may be freed already.
    *anchor_ = nullptr;
}

bool UnitList::Contains(const Unit* unit) const {
    return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

void UnitList::push_back(Unit* unit) {
    if (unit) {
        unit->sides_.entries.push_back({anchor_, static_cast<uint32_t>(units_.size())});
        // The unit keeps listening until it is destroyed; outside every list it tells no one.
        unit->WatchPlacement();
    }
    units_.push_back(unit);
    valid_ = false;
}

void UnitList::Detach(size_t listIndex) {
    // The entries after it move one place forward; so do the units' notes of where they are.
    for (size_t i = listIndex; i < units_.size(); ++i) {
        Unit* u = units_[i];
        if (!u) continue;
        auto& sides = u->sides_.entries;
        for (size_t k = 0; k < sides.size(); ++k) {
            if (sides[k].list != anchor_ || sides[k].listIndex != i) continue;
            if (i == listIndex) {
                sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                --sides[k].listIndex;
            }
            break;
        }
    }
    units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(listIndex));
    valid_ = false;
}

UnitList::const_iterator UnitList::erase(const_iterator at) {
    const size_t i = static_cast<size_t>(at - units_.begin());
    Detach(i);
    return units_.begin() + static_cast<std::ptrdiff_t>(i);
}

void UnitList::Remove(const Unit* unit) {
    for (size_t i = units_.size(); i-- > 0;)
        if (units_[i] == unit) Detach(i);
}

void UnitList::clear() {
    for (Unit* u : units_) {
        if (!u) continue;
        auto& sides = u->sides_.entries;
        sides.erase(std::remove_if(sides.begin(), sides.end(),
                                   [this](const auto& m) { return m.list == anchor_; }),
                    sides.end());
    }
    units_.clear();
    valid_ = false;
}

Unit* UnitList::FindNearestByScan(Vector3 from, float ownSize, bool includeBases) const {
    Unit* chosen = nullptr;
    float chosenD = 0;
    for (Unit* u : units_) {
        if (!u || !u->IsTargetable()) continue;
        if (!includeBases && u->IsBase()) continue;
        float d = PlanarDistance(from, u->CenterPosition()) - ownSize - u->size.GetCurrentValue();
        if (!chosen || d <= chosenD) {
            chosen = u;
            chosenD = d;
        }
    }
    return chosen;
}

namespace {
// Insertion sort of `order` by `key`, giving up (false, order still a permutation but unsorted)
// after a few moves per entry: the caller sorts it in full then.
bool NearlySortedInPlace(std::vector<uint32_t>& order, const std::vector<float>& key) {
    const size_t n = order.size();
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        const uint32_t v = order[i];
        const float k = key[v];
        size_t j = i;
        while (j > 0 && key[order[j - 1]] > k) {
            order[j] = order[j - 1];
            --j;
            if (--budget == 0) {
                order[j] = v;  // still every index once, for the sort that follows
                return false;
            }
        }
        order[j] = v;
    }
    return true;
}
}  // namespace

void UnitList::Rebuild() const {
    const size_t n = units_.size();
    std::vector<uint32_t>& order = scratchOrder_;
    // The last build's order holds every list index once while the list keeps its length.
    const bool previousAlongY = alongY_;
    bool reusable = listIndex_.size() == n;
    order.resize(n);
    if (reusable)
        std::copy(listIndex_.begin(), listIndex_.end(), order.begin());
    else
        std::iota(order.begin(), order.end(), 0u);
    scratchX_.resize(n);
    scratchY_.resize(n);
    scratchSize_.resize(n);
    scratchKind_.resize(n);
    unusual_ = false;
    allWatched_ = true;
    parents_.clear();
    for (size_t i = 0; i < n; ++i) {
        Unit* u = units_[i];
        if (u) {
            allWatched_ = allWatched_ && u->PlacementWatched();
            const Transform* parent = u->GetTransform()->Parent();
            if (parent && std::find(parents_.begin(), parents_.end(), parent) == parents_.end())
                parents_.push_back(parent);
        }
        if (!u) {
            // Never chosen; kept at the far end so every list index has a slot.
            scratchX_[i] = std::numeric_limits<float>::infinity();
            scratchY_[i] = 0;
            scratchSize_[i] = 0;
            scratchKind_[i] = kAbsent;
            continue;
        }
        const Vector3 c = u->CenterPosition();
        scratchX_[i] = c.x;
        scratchY_[i] = c.y;
        scratchSize_[i] = u->size.GetCurrentValue();
        scratchKind_[i] = KindOf(*u);
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(scratchSize_[i]))
            unusual_ = true;
    }
    const Extent extent = ExtentOf(scratchX_, scratchY_, scratchSize_, scratchKind_);
    alongY_ = extent.AlongY();
    reusable = reusable && alongY_ == previousAlongY;
    if (!reusable) std::iota(order.begin(), order.end(), 0u);
    lowAcross_ = alongY_ ? extent.lowX : extent.lowY;
    highAcross_ = alongY_ ? extent.highX : extent.highY;
    if (alongY_)
        for (size_t i = 0; i < n; ++i)
            if (scratchKind_[i] == kAbsent) scratchY_[i] = std::numeric_limits<float>::infinity();
    const std::vector<float>& key = alongY_ ? scratchY_ : scratchX_;
    // Units move a little from one frame to the next: last frame's order is nearly sorted and
    // an insertion sort puts it right in about one pass. Much reordering falls back to a sort.
    if (!unusual_ && !(reusable && NearlySortedInPlace(order, key)))
        std::sort(order.begin(), order.end(),
                  [&key](uint32_t a, uint32_t b) { return key[a] < key[b]; });
    xs_.resize(n);
    ys_.resize(n);
    sizes_.resize(n);
    kind_.resize(n);
    listIndex_.resize(n);
    slotOf_.resize(n);
    maxSize_ = extent.largestSize;
    for (size_t s = 0; s < n; ++s) {
        const uint32_t i = order[s];
        xs_[s] = scratchX_[i];
        ys_[s] = scratchY_[i];
        sizes_[s] = scratchSize_[i];
        kind_[s] = scratchKind_[i];
        listIndex_[s] = i;
        slotOf_[i] = static_cast<uint32_t>(s);
    }
    builtFrame_ = Time::FrameCount();
    currentAt_ = Transform::Clock();
    endedAt_ = Object::EndedCount();
    movedAbove_ = false;
    valid_ = true;
}

bool UnitList::StillCurrent() const {
    if (!allWatched_ || endedAt_ != Object::EndedCount()) return false;
    const uint64_t frame = Time::FrameCount();
    for (const Transform* parent : parents_)
        for (const Transform* t = parent; t; t = t->Parent())
            if (t->ChangeStamp() > currentAt_) {
                // Units hung under something that moves all the time (another unit) would
                // have the index built at every search: after one build in a frame, a move
                // above the units is taken at the next frame.
                if (aboveBuiltFrame_ != frame) {
                    aboveBuiltFrame_ = frame;
                    return false;
                }
                movedAbove_ = true;
            }
    currentAt_ = Transform::Clock();
    if (builtFrame_ == frame) return true;
    if (unusual_ || movedAbove_) return false;
    // The extent and the largest size only grew with the moves told during the frame: they
    // are worked out again, as a build would, and so is the direction to sort along.
    const Extent extent = ExtentOf(xs_, ys_, sizes_, kind_);
    if (extent.AlongY() != alongY_) return false;
    lowAcross_ = alongY_ ? extent.lowX : extent.lowY;
    highAcross_ = alongY_ ? extent.highX : extent.highY;
    maxSize_ = extent.largestSize;
    builtFrame_ = Time::FrameCount();
    return true;
}

void UnitList::Swap(uint32_t a, uint32_t b) const {
    std::swap(xs_[a], xs_[b]);
    std::swap(ys_[a], ys_[b]);
    std::swap(sizes_[a], sizes_[b]);
    std::swap(kind_[a], kind_[b]);
    std::swap(listIndex_[a], listIndex_[b]);
    slotOf_[listIndex_[a]] = a;
    slotOf_[listIndex_[b]] = b;
}

void UnitList::MemberChanged(uint32_t listIndex) const {
    // A stale index is rebuilt from the units at the next search anyway.
    if (!valid_ || unusual_) return;
    if (listIndex >= units_.size()) return;
    Unit* u = units_[listIndex];
    uint32_t slot = slotOf_[listIndex];
    const Vector3 c = u->CenterPosition();
    const float size = u->size.GetCurrentValue();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(size)) {
        unusual_ = true;
        return;
    }
    xs_[slot] = c.x;
    ys_[slot] = c.y;
    sizes_[slot] = size;
    kind_[slot] = KindOf(*u);
    maxSize_ = std::max(maxSize_, size);
    const float across = alongY_ ? c.x : c.y;
    lowAcross_ = std::min(lowAcross_, across);
    highAcross_ = std::max(highAcross_, across);
    // A unit moves a little each frame: a few steps to its new place in the order.
    const std::vector<float>& key = alongY_ ? ys_ : xs_;
    while (slot > 0 && key[slot - 1] > key[slot]) {
        Swap(slot - 1, slot);
        --slot;
    }
    while (slot + 1 < key.size() && key[slot + 1] < key[slot]) {
        Swap(slot, slot + 1);
        ++slot;
    }
}

Unit* UnitList::FindNearest(Vector3 from, float ownSize, bool includeBases, Entry* chosen) const {
    if (units_.empty()) return nullptr;
    if (!valid_ || !StillCurrent()) Rebuild();
    // Infinite or undefined positions and sizes do not order: the plain rule answers them.
    if (unusual_) {
        Unit* u = FindNearestByScan(from, ownSize, includeBases);
        if (u && chosen) {
            const Vector3 c = u->CenterPosition();
            *chosen = {c.x, c.y, u->size.GetCurrentValue()};
        }
        return u;
    }
    const size_t n = xs_.size();
    const std::vector<float>& key = alongY_ ? ys_ : xs_;
    const float at = alongY_ ? from.y : from.x;
    // Entries [0, right) lie before `from` in the order, the rest at or after it. Candidates
    // are taken nearest in the order first, from whichever side is nearer.
    size_t right = static_cast<size_t>(std::lower_bound(key.begin(), key.end(), at) - key.begin());
    size_t left = right;
    // Across the sorting direction no entry is nearer than the side's extent.
    const float acrossAt = alongY_ ? from.x : from.y;
    const float across = acrossAt < lowAcross_    ? lowAcross_ - acrossAt
                         : acrossAt > highAcross_ ? acrossAt - highAcross_
                                                  : 0.0f;
    int64_t best = -1;
    float bestD = 0;
    uint32_t bestIndex = 0;
    while (left > 0 || right < n) {
        size_t slot;
        if (right >= n || (left > 0 && at - key[left - 1] <= key[right] - at))
            slot = --left;
        else
            slot = right++;
        // A lower bound of the distance: at least the distance along the sorting direction
        // and the one across to the side's extent, less the largest size of the side. It
        // grows as the scan goes out, so once it exceeds the best nothing further can win or
        // tie. Computed with the same operations in the same order as the distance itself,
        // each rounding upwards with its inputs, so it never exceeds the distance it bounds.
        if (best >= 0) {
            const float along = std::fabs(at - key[slot]);
            const float bx = alongY_ ? across : along, by = alongY_ ? along : across;
            if (std::sqrt(bx * bx + by * by) - ownSize - maxSize_ > bestD) break;
        }
        // Read from the index, not the unit: a look at each candidate's own memory was most
        // of the search's time with many fighters.
        if (kind_[slot] == kAbsent || kind_[slot] == kUntargetable ||
            (kind_[slot] == kBase && !includeBases))
            continue;
        const uint32_t index = listIndex_[slot];
        const float dx = from.x - xs_[slot], dy = from.y - ys_[slot];
        const float d = std::sqrt(dx * dx + dy * dy) - ownSize - sizes_[slot];
        // Equal distances go to the later unit of the list, as in the plain rule.
        if (best < 0 || d < bestD || (d == bestD && index > bestIndex)) {
            best = static_cast<int64_t>(slot);
            bestD = d;
            bestIndex = index;
        }
    }
    if (best < 0) return nullptr;
    if (chosen) *chosen = {xs_[best], ys_[best], sizes_[best]};
    return units_[bestIndex];
}
