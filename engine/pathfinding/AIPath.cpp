/*
 * Walks an object along a grid path towards a destination, one Step per Tick. Step first takes the
 * destination from the setter, if the object has one, then calls Repath when the path no longer
 * fits, and finally spends the frame's distance along the waypoints. SetDestination only records
 * the goal, so a search waits for the next moving step. The path, the next waypoint's index and
 * the goal searched for belong together, and an empty path is what makes Step search again.
 */
#include "engine/pathfinding/AIPath.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/GridGraph.h"

void AIPath::SetDestination(Vector3 destination) {
    destination_ = destination;
    hasDestination_ = true;
}

void AIPath::ClearDestination() {
    hasDestination_ = false;
    path_.clear();
    nextWaypoint_ = 0;
}

void AIPath::Teleport(Vector3 position, bool clearPath) {
    if (Transform* t = GetTransform()) t->SetPosition(position);
    if (clearPath) {
        path_.clear();
        nextWaypoint_ = 0;
    }
}

// Measures the straight distance to the destination, not progress along the waypoints. Without a
// destination or a transform there is nothing left to walk, so the answer is true.
bool AIPath::ReachedEndOfPath() const {
    if (!hasDestination_) return true;
    Transform* t = GetTransform();
    if (!t) return true;
    return Vector2::Distance(Vector2(t->Position()), Vector2(destination_)) <= endReachedDistance;
}

void AIPath::Repath() {
    Transform* t = GetTransform();
    Vector2 from = t ? Vector2(t->Position()) : Vector2{};
    Vector2 to = destination_;
    path_.clear();
    // Waypoint 0 is the start point, where the object already stands, so walking begins at 1.
    nextWaypoint_ = 1;
    sinceRepath_ = 0;
    pathGoal_ = to;
    AstarPath* astar = AstarPath::Active();
    GridGraph* graph = astar ? astar->FirstGraph() : nullptr;
    if (!graph || !graph->IsScanned()) {
        // Without a scanned graph the agent still moves, in a straight line.
        path_ = {from, to};
        return;
    }
    if (!graph->FindPath(from, to, path_)) path_.clear();
}

void AIPath::OnCreated() {
    if (GameObject* o = GetGameObject()) setter_.Reset(o->GetComponent<AIDestinationSetter>());
}

AIDestinationSetter* AIPath::Setter() {
    // The raw pointer is trusted only while the count of ended objects stands still, since any
    // ending could have been the setter's.
    if (setterNowKnown_ && setterNow_ && setterEndedAt_ == Object::EndedCount()) return setterNow_;
    GameObject* o = GetGameObject();
    if (!o) return setter_.Get();
    // A remembered "none" holds until the component version changes, which saves a lookup on every
    // step.
    if (setterNowKnown_ && !setterNow_ && setterVersion_ == o->ComponentsVersion()) return nullptr;
    if (!setter_) setter_.Reset(o->GetComponent<AIDestinationSetter>());
    setterNow_ = setter_.Get();
    setterVersion_ = o->ComponentsVersion();
    setterEndedAt_ = Object::EndedCount();
    setterNowKnown_ = true;
    return setterNow_;
}

void AIPath::Step(float dt) {
    // The destination setter, when there is one, decides where to go.
    if (AIDestinationSetter* setter = Setter()) {
        if (Transform* target = setter->target.Get())
            SetDestination(target->Position());
        else if (hasDestination_)
            ClearDestination();
    }
    if (Transform* t = GetTransform(); t && hasDestination_ && !isStopped) {
        // The negated comparison also stops a NaN speed, which `maxSpeed <= 0` would let through.
        if (dt <= 0 || !(maxSpeed > 0)) return;
        sinceRepath_ += dt;
        const float cell = AstarPath::Active() && AstarPath::Active()->FirstGraph()
                               ? AstarPath::Active()->FirstGraph()->nodeSize
                               : 0.25f;
        Vector2 dest = destination_;
        // Four reasons to search: no path; a goal that moved at all, once repathRate has passed; a
        // goal that moved by more than a cell, at once; and waypoints used up short of the
        // destination.
        if (path_.empty() ||
            (sinceRepath_ >= repathRate && Vector2::Distance(dest, pathGoal_) > 1e-4f) ||
            Vector2::Distance(dest, pathGoal_) > cell ||
            (nextWaypoint_ >= path_.size() && !ReachedEndOfPath()))
            Repath();
        // The search failed: the object stays put, and the next step tries again.
        if (path_.empty()) return;
        Vector3 pos = t->Position();
        float budget = maxSpeed * dt;
        // One step may pass several waypoints. At speed 2 and dt 0.5 the budget is 1; a waypoint
        // 0.4 away leaves 0.6 for the next leg. Only x and y change, so the object keeps its z.
        while (budget > 0 && nextWaypoint_ < path_.size()) {
            Vector2 wp = path_[nextWaypoint_];
            // The last waypoint follows the destination as it moves.
            if (nextWaypoint_ + 1 == path_.size()) wp = dest;
            Vector2 d = wp - Vector2(pos);
            float dist = d.Magnitude();
            if (dist <= budget || dist < 1e-6f) {
                pos.x = wp.x;
                pos.y = wp.y;
                budget -= dist;
                ++nextWaypoint_;
                continue;
            }
            Vector2 step = d * (budget / dist);
            pos.x += step.x;
            pos.y += step.y;
            budget = 0;
        }
        t->SetPosition(pos);
    }
}

void AIPath::Tick() {
    Step(Time::DeltaTime());
}

void AIDestinationSetter::SetTarget(Transform* t) {
    // Set by every walking fighter each frame, mostly to what it was: no reference copied then.
    if (target.Get() == t) return;
    target.Reset(t);
}
