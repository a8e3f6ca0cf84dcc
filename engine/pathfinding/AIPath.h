// The path-following agent: walks its object along a path of the active grid graph towards a
// destination at a maximum speed, and the destination setter that makes it follow a transform.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class Transform;
class AIDestinationSetter;

class AIPath : public Behaviour {
public:
    AIPath() = default;
    AIPath(const AIPath& other)
        : Behaviour(other),
          maxSpeed(other.maxSpeed),
          isStopped(other.isStopped),
          repathRate(other.repathRate),
          endReachedDistance(other.endReachedDistance) {}

    // World units per second of game time; 0 or less stands still.
    float maxSpeed = 1;
    bool isStopped = false;
    // Seconds of game time between path searches while the destination moves.
    float repathRate = 0.5f;
    float endReachedDistance = 0.02f;

    void SetDestination(Vector3 destination);
    void ClearDestination();
    bool HasDestination() const { return hasDestination_; }
    Vector3 Destination() const { return destination_; }
    // Moves the object at once; `clearPath` forgets the path being followed.
    void Teleport(Vector3 position, bool clearPath = true);
    bool HasPath() const { return !path_.empty(); }
    bool ReachedEndOfPath() const;
    const std::vector<Vector2>& Path() const { return path_; }
    // One movement step of `deltaTime` seconds; Tick calls it with the frame's game time.
    void Step(float deltaTime);

protected:
    void OnCreated() override;
    void Tick() override;

private:
    void Repath();
    // The object's destination setter: found once, and looked for again only while there is
    // none (one added later counts).
    AIDestinationSetter* Setter();
    Ref<AIDestinationSetter> setter_;
    // What `setter_` gives: a setter found is kept while no object has ended since; while
    // there is none, until the object's components change (one added counts).
    AIDestinationSetter* setterNow_ = nullptr;
    uint64_t setterVersion_ = 0;
    uint64_t setterEndedAt_ = 0;
    bool setterNowKnown_ = false;
    Vector3 destination_{};
    bool hasDestination_ = false;
    std::vector<Vector2> path_;
    size_t nextWaypoint_ = 0;
    Vector2 pathGoal_{};
    float sinceRepath_ = 0;
};

// Keeps the agent's destination on a transform (none: no destination).
class AIDestinationSetter : public Behaviour {
public:
    Ref<Transform> target;

    // The agent reads it at each of its steps.
    void SetTarget(Transform* t);
};
