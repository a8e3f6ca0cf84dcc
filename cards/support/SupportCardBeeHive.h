// Bee Hive: a hive in the middle of the field sends waves of four bees, split at random
// between the two sides; every bee fights for 15 s and vanishes, and the next wave comes 15 s
// after the last bee of a wave is gone. The bees take the player's first ally kind as model.
#pragma once

#include "battle/units/TargetLife.h"
#include "cards/support/CooldownSupportCard.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class Ally;
class BattleController;
class Character;
class Enemy;
class GameObject;
class BeeHiveRuntime;

class SupportCardBeeHive : public CooldownSupportCard {
public:
    static constexpr int kBeesPerWave = 4;
    static constexpr double kSpawnInterval = 0.2;
    static constexpr double kBeeLifetime = 15;
    static constexpr double kAppearSeconds = 1.333;

    const Ally* beeAllyTemplate = nullptr;
    const GameObject* beeHiveTemplate = nullptr;
    const Enemy* beeEnemyTemplate = nullptr;
    float disappearDuration = 0.5f;

    void OnSupportCardPicked() override;
    std::unique_ptr<CooldownSupportCardRuntime> CreateRuntime() override;
    void OnCooldownTriggered(const std::vector<Unit*>& allies,
                             const std::vector<Unit*>& enemies) override;
    void SpawnBees();
    static void SetupBeeStats(Character* bee, const Character* targetCharacter);
    void StartBeeLifetime(Character* bee) const;
    static void PlayBeeAppear(Character* bee);
    static Vector3 GetCenterSpawnPosition(BattleController* battle);

private:
    Character* SpawnBee(bool playerSide, const Character* model);
    static Routine SpawnWave(SupportCardBeeHive* card, int playerBees, int enemyBees);
    static Routine BeeLifetime(float disappearDuration, UnitLife bee);
    static Routine BeeAppear(UnitLife bee);
};
