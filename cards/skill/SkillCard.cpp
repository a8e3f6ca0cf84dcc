/*
 * Keeps a skill card's progress and offers the helpers its casts and zones share. Progress is not
 * cached: each getter reads KeyValueStore and each setter writes it, under keys built from the
 * card's id. The upgrade checks combine that progress with the content lists upgradeValues and
 * starConditions, whose indexes are clamped before use. The static helpers find targets, test
 * points, spawn objects and end single effect timers by their routine handle.
 */
#include "cards/skill/SkillCard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BattleController.h"
#include "battle/campaign/LaneGraphs.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/screens/State.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "progression/skills/SkillsState.h"

namespace {
// These suffixes follow the card's id, while the three keys below wrap it. They name saved data,
// so changing one would make existing progress read as its default.
constexpr const char* kOpened = "_Skill_Card_Opened";
constexpr const char* kAmount = "_Skill_Card_Amount";
constexpr const char* kLevel = "_Skill_Card_Level";
constexpr const char* kStar = "_Skill_Card_Star";

std::string MaxAmountKey(const std::string& id) {
    return "Skill_Card_" + id + "_Max_Amount";
}
std::string IsNewKey(const std::string& id) {
    return "Skill_Card_" + id + "_Is_New_Card";
}
std::string CheckedKey(const std::string& id) {
    return "Skill_Card_" + id + "_Checked_Information";
}

// Brings an index into its list: with five entries 7 becomes 4 and -1 becomes 0. An empty list
// also gives 0, which is no valid index, so callers must test for emptiness first. `logged`
// belongs to the caller and limits the error to one message per flag.
int32_t ClampIndex(int32_t value, size_t count, bool& logged, const std::string& what) {
    if (count == 0) return 0;
    const int32_t last = static_cast<int32_t>(count) - 1;
    if (value >= 0 && value <= last) return value;
    if (!logged) {
        logged = true;
        Log::Error("{} {} is outside its list of {}; read as {}", what, value, count,
                   value < 0 ? 0 : last);
    }
    return value < 0 ? 0 : last;
}
}  // namespace

int64_t SkillCard::Quantity() const {
    return KeyValueStore::GetInt(Key(kAmount), 0);
}
void SkillCard::SetQuantity(int64_t value) {
    // The store takes a 32-bit value, so a larger sum stops at the limit instead of wrapping
    // round.
    const int64_t clamped = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    KeyValueStore::SetInt(Key(kAmount), static_cast<int32_t>(clamped));
}
bool SkillCard::Opened() const {
    return KeyValueStore::GetInt(Key(kOpened), 0) == 1;
}
void SkillCard::SetOpened(bool value) {
    KeyValueStore::SetInt(Key(kOpened), value ? 1 : 0);
}
int32_t SkillCard::Level() const {
    return KeyValueStore::GetInt(Key(kLevel), 0);
}
void SkillCard::SetLevel(int32_t value) {
    KeyValueStore::SetInt(Key(kLevel), value);
}
bool SkillCard::IsNew() const {
    // Defaults to 1, so a card with nothing stored counts as new.
    return KeyValueStore::GetInt(IsNewKey(id), 1) == 1;
}
void SkillCard::SetIsNew(bool value) {
    KeyValueStore::SetInt(IsNewKey(id), value ? 1 : 0);
}
int32_t SkillCard::MaxAmount() const {
    return KeyValueStore::GetInt(MaxAmountKey(id), 0);
}
void SkillCard::SetMaxAmount(int32_t value) {
    KeyValueStore::SetInt(MaxAmountKey(id), value);
}
int32_t SkillCard::StoredStar() const {
    return KeyValueStore::GetInt(Key(kStar), 0);
}
// Adds the picks of the current run to the stored star without passing the last star condition:
// with five conditions, stored 2 and one pick give 3, stored 4 and two picks stay at 4. The outer
// max keeps picks from ever lowering the stored star, even when the condition list is short or
// empty.
int32_t SkillCard::Star() const {
    const int32_t stored = StoredStar();
    if (runStarPicks_ == 0) return stored;
    const int32_t top = static_cast<int32_t>(starConditions.size()) - 1;
    return std::max(stored, std::min(stored + runStarPicks_, top));
}
void SkillCard::SetStar(int32_t value) {
    KeyValueStore::SetInt(Key(kStar), value);
}
bool SkillCard::CheckedInformation() const {
    return KeyValueStore::GetInt(CheckedKey(id), 0) == 1;
}
void SkillCard::SetCheckedInformation(bool value) {
    KeyValueStore::SetInt(CheckedKey(id), value ? 1 : 0);
}

// Has to name every key the accessors above use, so a new stored value needs its key here as well.
std::vector<std::string> SkillCard::StoreKeys(const std::string& id) {
    return {id + kOpened,     id + kAmount, id + kLevel,   id + kStar,
            MaxAmountKey(id), IsNewKey(id), CheckedKey(id)};
}

void SkillCard::Add(int64_t amount, Transform* startPos, Transform* endPos,
                    std::function<void()> iconMoveComplete, const std::string& placement) {
    Item::Add(amount, startPos, endPos, iconMoveComplete, placement);
    // Copies are added one at a time because each may reach the limit. An opened card one short of
    // it that gets three copies keeps one and turns two into the alternative reward.
    for (int64_t n = 0; n < amount; ++n) {
        if (!CanSummonMore()) {
            if (Item* reward = alternativeReward.item)
                reward->Add(alternativeReward.CalculatedAmount(), startPos, nullptr, {},
                            "skill_card_max");
            else
                Log::Error("skill card '{}' has no alternative reward; a spare copy is lost", id);
            continue;
        }
        // The first copy opens the card and is not counted in Quantity.
        if (!Opened())
            SetOpened(true);
        else
            SetQuantity(Quantity() + 1);
        if (!startPos) continue;
        Transform* target = endPos;
        // With no end point the icon flies to the navigation button at index 3, if the list is
        // long enough and the button has an icon.
        if (!target)
            if (GameStateController* states = GameStateController::Instance();
                states && states->mainNavigationButtons.size() > 3)
                if (MainNavigationButton* nav = states->mainNavigationButtons[3].Get())
                    if (Image* icon = nav->iconImage.Get()) target = icon->GetTransform();
        if (UIController* ui = UIController::Instance())
            ui->SpawnIcon(this, startPos, target, target, 1, iconMoveComplete);
    }
}

void SkillCard::Spend(int64_t amount, Text* quantityText, const std::string& placement) {
    Item::Spend(amount, quantityText, placement);
    const int64_t left = Quantity() - amount;
    // A card never holds fewer than no copies; what a caller asked beyond that is refused.
    if (left < 0) Log::Error("skill card '{}': spending {} of {} copies", id, amount, Quantity());
    SetQuantity(std::max<int64_t>(0, left));
}

bool SkillCard::SummonCondition() const {
    GameStateController* states = GameStateController::Instance();
    State* screen = states ? states->skillsState.Get() : nullptr;
    // Any missing link, from the controller to the unlock condition, counts as locked.
    return screen && screen->unlockCondition && screen->unlockCondition->Unlocked();
}

// The limit is the sum over all stars, because copies stay in Quantity when a star is reached:
// requirements of 0, 5 and 10 allow 15. Without star conditions the limit is 0 and no copy fits.
bool SkillCard::CanSummonMore() const {
    int64_t total = 0;
    for (const auto& c : starConditions) total += c.cardAmountRequired;
    return Quantity() < total;
}

// The price grows by 25 a level and by another 50 at every tenth: 25 at level 0, 250 at level 9,
// 325 at level 10. The base amount is written into costToUpgradeLevel first, so that field holds
// this level's price only after a call.
int64_t SkillCard::ResourceAmountToUpgradeLevel() const {
    const int32_t level = Level();
    const auto tens = static_cast<int64_t>(static_cast<float>(level) / 10.0f);
    costToUpgradeLevel.amount.baseValue = 25 + 25 * static_cast<int64_t>(level) + 50 * tens;
    return costToUpgradeLevel.CalculatedAmount();
}

bool SkillCard::UpgradeLevelConditionByResource() const {
    const Item* cost = costToUpgradeLevel.item;
    return Opened() && Level() < MaxLevel() && cost &&
           cost->Quantity() >= ResourceAmountToUpgradeLevel();
}

bool SkillCard::UpgradeLevelConditionByStar() const {
    // StarIndex gives 0 for an empty list, so this test must come before the indexing.
    if (starConditions.empty()) return false;
    return Opened() && Level() < starConditions[StarIndex()].levelCanUpgradeTo;
}

bool SkillCard::UpgradeLevelCondition() const {
    return UpgradeLevelConditionByResource() && UpgradeLevelConditionByStar();
}

// Reached stars have used up their copies only on paper, so their requirements are subtracted
// first. With 0, 5 and 10 at star 1, 12 copies leave 7, too few for the next star, while 15 leave
// exactly 10. The last star has no successor and gives false.
bool SkillCard::CanUpgradeStar() const {
    const int32_t star = Star();
    if (star < 0 || star >= static_cast<int32_t>(starConditions.size()) - 1) return false;
    int64_t spare = Quantity();
    for (int32_t s = 0; s <= star; ++s) spare -= starConditions[s].cardAmountRequired;
    return spare >= starConditions[star + 1].cardAmountRequired;
}

// Checks no condition itself, so callers test UpgradeLevelCondition first. Payment comes before
// SetLevel because the price depends on the current level: raised first, a step from 9 to 10 would
// cost 325 instead of 250.
void SkillCard::OnUpgradeLevel() {
    if (Item* cost = costToUpgradeLevel.item)
        cost->Spend(ResourceAmountToUpgradeLevel(), nullptr, "UpgradeSkillLevel");
    SetLevel(Level() + 1);
}

void SkillCard::OnUpgradeStar() {
    // Counts from the stored star, so that picks of the current run are not saved for good.
    SetStar(StoredStar() + 1);
}

std::string SkillCard::ContentProblem() const {
    if (upgradeValues.empty()) return "no upgradeValues";
    // Stars count from 0, so reaching star 4 takes five entries.
    if (starConditions.size() < 5) return "fewer than 5 starConditions";
    return "";
}

int32_t SkillCard::LevelIndex() const {
    return ClampIndex(Level(), upgradeValues.size(), levelClampLogged_,
                      "skill card '" + id + "' level");
}

int32_t SkillCard::StarIndex() const {
    return ClampIndex(Star(), starConditions.size(), starClampLogged_,
                      "skill card '" + id + "' star");
}

float SkillCard::UpgradeValue() const {
    return upgradeValues.empty() ? 0 : upgradeValues[LevelIndex()];
}

// Clamps without logging, as ValueText asks for the level after the last one in normal use.
float SkillCard::UpgradeValueAt(int32_t level) const {
    if (upgradeValues.empty()) return 0;
    return upgradeValues[std::clamp<int32_t>(level, 0,
                                             static_cast<int32_t>(upgradeValues.size()) - 1)];
}

// Shows the value and, below the top level, the change to the next one. A step from 1 to 1.125 is
// 12.5 hundredths and rounds to 0.12; one of 0.375 rounds to 0.38.
std::string SkillCard::ValueText(float now, float next, bool topLevel) {
    std::string text = "<color=#FEFC41>" + Utilities::DefaultNumberText(now) + "</color>";
    if (topLevel) return text;
    // Two decimals, halves to even.
    const float even =
        static_cast<float>(std::nearbyint(static_cast<double>(next - now) * 100) / 100);
    const std::string shown = Utilities::DefaultNumberText(even);
    // Only a gain or zero gets the plus sign.
    text += even >= 0 ? "<color=#01FF00>(+" + shown + ")</color>"
                      : "<color=#01FF00>(" + shown + ")</color>";
    return text;
}

std::string SkillCard::ValueText() const {
    const int32_t level = LevelIndex();
    // With no upgradeValues the last index is -1, so level 0 counts as top and no change is shown.
    const bool top = level >= static_cast<int32_t>(upgradeValues.size()) - 1;
    return ValueText(UpgradeValue(), UpgradeValueAt(level + 1), top);
}

std::string SkillCard::EffectText(const std::vector<LocalizedParameterValue>& parameters) const {
    LocalizedTextInfor info(cardEffectLocalizedString);
    info.localizedParameterValues = parameters;
    return Utilities::GetLocalizedString(info);
}

// The cast drops null entries and units of other types; the rest keep their order.
std::vector<Enemy*> SkillCard::EnemyFighters(const std::vector<Unit*>& enemies) {
    std::vector<Enemy*> out;
    for (Unit* u : enemies)
        if (auto* e = dynamic_cast<Enemy*>(u)) out.push_back(e);
    return out;
}

std::vector<Ally*> SkillCard::AllyFighters(const std::vector<Unit*>& allies) {
    std::vector<Ally*> out;
    for (Unit* u : allies)
        if (auto* a = dynamic_cast<Ally*>(u)) out.push_back(a);
    return out;
}

// The first ally kind that joined sets the damage scale for the cards; without one the result is 0
// and an error is logged.
float SkillCard::ReferenceDamage() {
    BattleController* battle = BattleController::Instance();
    if (!battle || battle->alliesJoinBattle.empty() || !battle->alliesJoinBattle.front()) {
        Log::Error("no ally kind joined the battle; skill card damage is 0");
        return 0;
    }
    return battle->alliesJoinBattle.front()->MaxWeaponDamage();
}

namespace {
// Follows center, trigger reference and trigger, giving null where any of them is missing.
const Collider2D* BodyCollider(const Unit* unit) {
    UnitPoint* c = unit ? unit->center.Get() : nullptr;
    UnitTriggerReference* ref = c ? c->triggerReference.Get() : nullptr;
    return ref ? ref->trigger.Get() : nullptr;
}
}  // namespace

Ally* SkillCard::AllyUnderPoint(const std::vector<Ally*>& candidates, Vector3 point) {
    Ally* best = nullptr;
    float bestDistance = 0;
    for (Ally* a : candidates) {
        const Collider2D* body = BodyCollider(a);
        // A null candidate has no body either, so it is skipped before it is used below.
        if (!body || !body->IsActiveAndEnabled() || !body->OverlapPoint(Vector2(point))) continue;
        Vector3 c = a->CenterPosition();
        const float dx = c.x - point.x, dy = c.y - point.y;
        const float d = dx * dx + dy * dy;
        // Squared distances order the same as real ones and need no root. On a tie the earlier
        // candidate stays.
        if (!best || d < bestDistance) {
            best = a;
            bestDistance = d;
        }
    }
    return best;
}

void SkillCard::ShowMarkerUnderPoint(const std::vector<Ally*>& candidates, Vector3 point) {
    // Cleared first, so at most one candidate's marker is left on.
    HideMarkers(candidates);
    if (Ally* under = AllyUnderPoint(candidates, point))
        if (GameObject* marker = under->isSelectedObject.Get()) marker->SetActive(true);
}

void SkillCard::HideMarkers(const std::vector<Ally*>& candidates) {
    // Unlike AllyUnderPoint, this needs a list without null entries.
    for (Ally* a : candidates)
        if (GameObject* marker = a->isSelectedObject.Get()) marker->SetActive(false);
}

bool SkillCard::IsWalkablePoint(Vector3 point) {
    BattleController* battle = BattleController::Instance();
    AstarPath* astar = battle ? battle->pathGraph.Get() : nullptr;
    if (!astar || static_cast<int>(astar->graphs.size()) <= kLaneGraphIndex) {
        // Static, so the message appears once in the whole run of the program, not once a battle.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error("the battle has no lane grid (graph {}); no point is walkable",
                       kLaneGraphIndex);
        }
        return false;
    }
    const GridGraph& lane = astar->graphs[kLaneGraphIndex];
    GraphNode node = lane.NearestNode(Vector2(point), false);
    if (!node.IsValid()) return false;
    // The grid clamps far points onto its edge: a node counts only when the point lies on it.
    const Vector2 d = node.position - Vector2(point);
    // With a node size of 1 a point may lie 0.5 from the centre on each axis; the small extra
    // absorbs float rounding on a cell's border.
    const float half = lane.nodeSize * 0.5f;
    if (std::fabs(d.x) > half + 1e-4f || std::fabs(d.y) > half + 1e-4f) return false;
    return node.walkable;
}

GameObject* SkillCard::SpawnAtPoint(const GameObject* objectTemplate, Vector3 point) {
    if (!objectTemplate) return nullptr;
    BattleController* battle = BattleController::Instance();
    Transform* parent = battle ? battle->vfxsTransform.Get() : nullptr;
    GameObject* o = Instantiate(*objectTemplate, parent ? parent->GetGameObject() : nullptr);
    // Set after parenting and as a world position, so the parent's own place does not shift it.
    if (o) o->GetTransform()->SetPosition(point);
    return o;
}

// Compares the routines' shared state, so it finds this very timer and not just one of the same
// effect. An expired handle gives false, as does a timer that has stopped.
bool SkillCard::HasTimer(const UnitEffect& effect, const RoutineHandle& handle) {
    auto wanted = handle.State().lock();
    if (!wanted) return false;
    return std::any_of(effect.counters.begin(), effect.counters.end(), [&](const auto& c) {
        return c->routine.IsRunning() && c->routine.State().lock() == wanted;
    });
}

bool SkillCard::EndTimer(Unit* unit, UnitEffect& effect, const RoutineHandle& handle) {
    auto wanted = handle.State().lock();
    if (!unit || !wanted) return false;
    for (const auto& c : effect.counters)
        if (c->routine.State().lock() == wanted) {
            // Removal may drop the counter from the list and leave `c` dangling, so a copy keeps
            // it alive. Returning at once also avoids walking on through a changed list.
            std::shared_ptr<UnitEffectCounter> keep = c;
            unit->RemoveTimer(effect, keep, nullptr);
            return true;
        }
    return false;
}
