// The skill card contract: a card the player owns outside battle and casts from a HUD button in
// battle. Its progress (owned, copies, level, star, badges) lives in the store under the card's
// id; the battle buttons call the virtual battle operations, which each kind overrides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/utilities/LocalizedTextInfor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "progression/cards/Card.h"

class Unit;
class Ally;
class Enemy;
class Character;
class GameObject;
class PreviewSkillObject;
class UnitEffect;
class UseSkillCardButton;

enum class UseSkillCardType : int32_t { Click = 0, DragAndDrop = 1 };

struct SkillCardStarCondition {
    // While the card has this star its level rises only while below this number.
    int32_t levelCanUpgradeTo = 0;
    // Copies this star needs; star n needs the copies of stars 0 .. n together.
    int32_t cardAmountRequired = 0;
};

using SkillCardButtons = std::vector<Ref<UseSkillCardButton>>;

class SkillCard : public Card {
public:
    UseSkillCardType useSkillCardType = UseSkillCardType::Click;
    std::string cardNameLocalizedString;
    std::string cardEffectLocalizedString;
    std::string conditionToUseLocalizedString;
    // The resource paid per level-up; its base amount is rewritten before every use.
    mutable ItemStack costToUpgradeLevel;
    // Entry n - 1 describes star n.
    std::vector<LocalizedTextInfor> starEffectLocalizedTextInfors;
    // One entry per star from 0 to the top.
    std::vector<SkillCardStarCondition> starConditions;
    // The kind's main number per level (a percentage, seconds, food); its count fixes the
    // level range.
    std::vector<float> upgradeValues;

    // Stored progress: every read asks the store, every write goes to it at once.
    int64_t Quantity() const override;
    void SetQuantity(int64_t value) override;
    bool Opened() const override;
    void SetOpened(bool value) override;
    int32_t Level() const override;
    void SetLevel(int32_t value) override;
    bool IsNew() const override;
    void SetIsNew(bool value) override;
    int32_t MaxAmount() const override;
    void SetMaxAmount(int32_t value) override;
    // The stored star, raised by the stars picked for the running battle (never above the top
    // star, never below the stored one).
    int32_t Star() const;
    // Writes the stored star.
    void SetStar(int32_t value);
    int32_t StoredStar() const;
    // Stars this card has for the running battle only (a survival run's picks): they are held
    // in memory and never written.
    int32_t RunStarPicks() const { return runStarPicks_; }
    void SetRunStarPicks(int32_t picks) { runStarPicks_ = picks < 0 ? 0 : picks; }
    bool CheckedInformation() const;
    void SetCheckedInformation(bool value);
    // The store keys of a card id, for the cloud snapshot and tests.
    static std::vector<std::string> StoreKeys(const std::string& id);

    // Opens the card with its first copy and counts the others up to what the stars need;
    // further copies become the alternative reward (placement "skill_card_max").
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // Takes copies away; never below 0.
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;
    // The skills screen is unlocked.
    bool SummonCondition() const override;
    bool CanSummonMore() const override;

    // Levels and stars.
    int64_t ResourceAmountToUpgradeLevel() const;
    bool UpgradeLevelConditionByResource() const;
    bool UpgradeLevelConditionByStar() const;
    bool UpgradeLevelCondition() const;
    bool CanUpgradeStar() const;
    // Perform without checking; callers check the matching condition first.
    void OnUpgradeLevel();
    void OnUpgradeStar();

    // The battle contract.
    virtual float CooldownTime() const { return 0; }
    virtual int32_t MaxLevel() const { return static_cast<int32_t>(upgradeValues.size()) - 1; }
    virtual int32_t StackAmount() const { return 1; }
    virtual Vector3 Size() const { return {1, 1, 1}; }
    virtual const PreviewSkillObject* PreviewSkillObjectTemplate() const { return nullptr; }
    virtual std::string GetEffectLocalizedText() const { return ""; }
    virtual bool DragCondition(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                               Vector3 mousePos) const {
        return true;
    }
    virtual void OnDrag(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                        Vector3 mousePos) const {}
    virtual void OnMouseUp(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                           Vector3 mousePos) const {}
    virtual bool CanUseSkillCard(const std::vector<Unit*>& allies,
                                 const std::vector<Unit*>& enemies,
                                 const SkillCardButtons& useSkillCardButtons) const {
        return true;
    }
    // The tap cast of a Click card.
    virtual void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                              const SkillCardButtons& useSkillCardButtons) const {}
    // The drop cast of a DragAndDrop card, only where DragCondition holds.
    virtual void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                              const SkillCardButtons& useSkillCardButtons,
                              Vector3 mouseUpPosition) const {}

    // What content must hold for the kind to load; the reason when it does not.
    virtual std::string ContentProblem() const;

    // The rules every kind shares.
    // The upgrade value of the current level (the last one for a level past the list).
    float UpgradeValue() const;
    // The value at `level`, clamped onto the list.
    float UpgradeValueAt(int32_t level) const;
    // The level and star as indexes into their lists, clamped (logged once per card).
    int32_t LevelIndex() const;
    int32_t StarIndex() const;
    // "<color=#FEFC41>now</color>" and, below the top level, the green difference to the next.
    std::string ValueText() const;
    static std::string ValueText(float now, float next, bool topLevel);
    // The effect text with these parameters, in order.
    std::string EffectText(const std::vector<LocalizedParameterValue>& parameters) const;

    // Copies of the side lists' fighters: a cast may kill or remove units as it goes.
    static std::vector<Enemy*> EnemyFighters(const std::vector<Unit*>& enemies);
    static std::vector<Ally*> AllyFighters(const std::vector<Unit*>& allies);
    // The first joined ally kind's strongest weapon, at the moment of use (0, logged, when the
    // battle has none).
    static float ReferenceDamage();
    // Among `candidates`, the one whose body collider contains the point, nearest by centre.
    static Ally* AllyUnderPoint(const std::vector<Ally*>& candidates, Vector3 point);
    // The selection marker on the ally under the point only, or on none.
    static void ShowMarkerUnderPoint(const std::vector<Ally*>& candidates, Vector3 point);
    static void HideMarkers(const std::vector<Ally*>& candidates);
    // The nearest node of the battle's lane grid to the point exists and is walkable.
    static bool IsWalkablePoint(Vector3 point);
    // A copy of a zone or effect template at the point under the battle's effects parent.
    static GameObject* SpawnAtPoint(const GameObject* objectTemplate, Vector3 point);
    template <class T>
    static T* SpawnAtPoint(const T* componentTemplate, Vector3 point);
    // Whether the effect holds a running timer started with this handle, and ending it.
    static bool HasTimer(const UnitEffect& effect, const RoutineHandle& handle);
    static bool EndTimer(Unit* unit, UnitEffect& effect, const RoutineHandle& handle);

private:
    std::string Key(const char* suffix) const { return id + suffix; }
    int32_t runStarPicks_ = 0;
    mutable bool levelClampLogged_ = false;
    mutable bool starClampLogged_ = false;
};

template <class T>
T* SkillCard::SpawnAtPoint(const T* componentTemplate, Vector3 point) {
    if (!componentTemplate) return nullptr;
    GameObject* o = SpawnAtPoint(componentTemplate->GetGameObject(), point);
    return o ? o->template GetComponent<T>() : nullptr;
}
