/*
 * Loads the survival event from JSON into one registry and serves it from there. LoadJson works in
 * the order of dependence: battle templates, stats, options that name allies and stats, groups and
 * starting options that name options, then upgrades. Attach afterwards puts the stat and upgrade
 * modifiers into the stats of the fighters and the base, and Fill hands a controller its
 * templates, lists and food modifiers. The first bad reference is logged and ends the load with
 * false, leaving the registry partly filled.
 */
#include "live/events/SurvivalEventContent.h"

#include <map>
#include <memory>
#include <string>

#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/Weapon.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventPreBattleUpgrade.h"
#include "live/events/SurvivalStatModifier.h"
#include "live/events/SurvivalUpgradeOption.h"

using json = nlohmann::json;

namespace {
// Holds a load's whole result. stats, options and upgrades own their objects through unique_ptr,
// so addresses stay put while the vectors grow. groups, startingOptions, upgradeList and raises
// merely point into them and have to be dropped together with them.
struct Registry {
    // Set as the last step, so it is true only after a load that went through completely.
    bool loaded = false;
    // Names, not pointers: Fill looks the templates up again for each controller.
    std::string map, baseAlly;
    float foodProduction = 1;
    int upgradeOptionsAmount = 3;
    std::string startBattleMusic, winBattleMusic, loseBattleMusic;
    std::vector<Enemy*> enemies;
    SurvivalEventEnemyWaves phases;
    std::vector<std::unique_ptr<SurvivalStatModifier>> stats;
    std::vector<std::unique_ptr<SurvivalUpgradeOption>> options;
    std::vector<SurvivalUpgradeOptionsFollowType> groups;
    std::vector<SurvivalUpgradeOption*> startingOptions;
    std::vector<std::unique_ptr<SurvivalEventPreBattleUpgrade>> upgrades;
    std::vector<SurvivalEventPreBattleUpgrade*> upgradeList;
    // What each stat bonus and upgrade raises ("AllyDamage", "AllyHealth", "BaseHealth",
    // "FoodProduction").
    std::vector<std::pair<std::string, Modifier*>> raises;
};

Registry& R() {
    static Registry r;
    return r;
}

// A missing type counts as Flat. An unknown text returns false and leaves out as it was; the
// caller logs it with the record's id.
bool ReadModifierType(const json& record, ModifierType& out) {
    const std::string type = record.value("modifierType", "Flat");
    if (type == "Flat")
        out = ModifierType::Flat;
    else if (type == "PercentAdd")
        out = ModifierType::PercentAdd;
    else if (type == "PercentMult")
        out = ModifierType::PercentMult;
    else
        return false;
    return true;
}

// Builds the concrete class that kind names, then returns it through the base pointer. References
// are resolved here, so battle templates, skill cards and stats have to be loaded before. On null
// the reason is already logged.
std::unique_ptr<SurvivalUpgradeOption> ReadOption(const json& o, const std::string& where) {
    const std::string kind = o.value("kind", "");
    std::unique_ptr<SurvivalUpgradeOption> option;
    if (kind == "Ally") {
        auto ally = std::make_unique<SurvivalCharacterUpgradeOption>();
        for (const json& name : o.value("allies", json::array())) {
            Ally* found =
                name.is_string() ? BattleTemplates::FindAlly(name.get<std::string>()) : nullptr;
            if (!found) {
                // An entry that is not a string lands here too, so the message dumps the raw JSON.
                Log::Error("{}: unknown ally {}", where, name.dump());
                return nullptr;
            }
            ally->allyTemplates.push_back(found);
        }
        ally->descriptionLocalizedStrings = o.value("descriptions", std::vector<std::string>{});
        // Descriptions pair with allies by position: two allies need exactly two descriptions. An
        // option without allies is refused even though both counts are then equal at 0.
        if (ally->allyTemplates.empty() ||
            ally->descriptionLocalizedStrings.size() != ally->allyTemplates.size()) {
            Log::Error("{}: an ally option needs allies and one description each", where);
            return nullptr;
        }
        option = std::move(ally);
    } else if (kind == "Skill") {
        auto skill = std::make_unique<SurvivalSkillUpgradeOption>();
        skill->skill = SkillCardContent::Find(o.value("skill", ""));
        if (!skill->skill || skill->skill->starConditions.empty()) {
            Log::Error("{}: unknown skill card '{}' or one without stars", where,
                       o.value("skill", ""));
            return nullptr;
        }
        option = std::move(skill);
    } else if (kind == "Stat") {
        auto stat = std::make_unique<SurvivalStatUpgradeOption>();
        stat->stat = SurvivalEventContent::FindStat(o.value("stat", ""));
        if (!stat->stat || stat->stat->upgradeValues.empty()) {
            Log::Error("{}: unknown stat '{}' or one without values", where, o.value("stat", ""));
            return nullptr;
        }
        option = std::move(stat);
    } else {
        Log::Error("{}: unknown option kind '{}'", where, kind);
        return nullptr;
    }
    option->id = o.value("id", "");
    return option;
}

// Turns ids into pointers to options already in the registry, keeping order and repeats. On an
// unknown id the options before it are already in out; the callers then give up the load.
bool ReadOptionList(const json& list, std::vector<SurvivalUpgradeOption*>& out,
                    const std::string& where) {
    for (const json& id : list) {
        SurvivalUpgradeOption* option =
            id.is_string() ? SurvivalEventContent::FindOption(id.get<std::string>()) : nullptr;
        if (!option) {
            Log::Error("{}: unknown option {}", where, id.dump());
            return false;
        }
        out.push_back(option);
    }
    return true;
}

// The modifiers join the stats of the event's own fighters and base (once per load: the
// templates outlive the scenes).
void Attach(Registry& reg) {
    // The list is reached through a pointer in Stat, so it can be changed although the stat is
    // const. The search keeps a modifier in a list once, for example when two allies refer to the
    // same weapon; otherwise it would be listed twice.
    auto add = [](Modifier* modifier, const Stat& stat) {
        ModifierList& list = *stat.modifiers;
        if (std::find(list.begin(), list.end(), modifier) == list.end()) list.push_back(modifier);
    };
    // Several options may name the same ally; here each one is gathered once.
    std::vector<Ally*> allies;
    for (const auto& option : reg.options)
        if (auto* ally = dynamic_cast<SurvivalCharacterUpgradeOption*>(option.get()))
            for (Ally* a : ally->allyTemplates)
                if (std::find(allies.begin(), allies.end(), a) == allies.end()) allies.push_back(a);
    const BaseAlly* base = BattleTemplates::FindBaseAlly(reg.baseAlly);
    // A modifier that raises AllyDamage, with two allies of one and two weapons, joins three
    // damage lists. FoodProduction matches no branch: that stat belongs to the controller, and
    // Fill adds its modifiers there.
    for (const auto& [what, modifier] : reg.raises) {
        if (what == "AllyDamage") {
            for (Ally* ally : allies)
                for (const Ref<Weapon>& w : ally->weapons)
                    if (Weapon* weapon = w.Get()) add(modifier, weapon->damage);
        } else if (what == "AllyHealth") {
            for (Ally* ally : allies) add(modifier, ally->health);
        } else if (what == "BaseHealth" && base) {
            add(modifier, base->health);
        }
    }
}
}  // namespace

// An unreadable file returns before LoadJson and its Clear, so content loaded earlier stays in
// place.
bool SurvivalEventContent::Load() {
    auto file = Content::ReadJson(kFile);
    if (!file) {
        Log::Error("content/{} cannot be read", kFile);
        return false;
    }
    return LoadJson(*file, std::string("content/") + kFile);
}

bool SurvivalEventContent::LoadJson(const json& j, const std::string& source) {
    // Cleared before the checks, so after a failed load the earlier content is gone as well.
    Clear();
    if (!j.is_object()) {
        Log::Error("{}: the survival event must be an object", source);
        return false;
    }
    Registry& reg = R();
    // The battle section is optional and comes first, because the map, base, enemy and ally names
    // below are looked up among the battle templates.
    if (auto battle = j.find("battle"); battle != j.end())
        if (!BattleTemplates::LoadJson(*battle, source)) return false;
    reg.map = j.value("map", "");
    reg.baseAlly = j.value("baseAlly", "");
    if (!BattleTemplates::FindMap(reg.map) || !BattleTemplates::FindBaseAlly(reg.baseAlly)) {
        Log::Error("{}: unknown map '{}' or base '{}'", source, reg.map, reg.baseAlly);
        return false;
    }
    // The type of the default picks the type read: with a plain 1, a value of 1.5 would be read as
    // the integer 1.
    reg.foodProduction = j.value("foodProduction", 1.0f);
    reg.upgradeOptionsAmount = j.value("upgradeOptionsAmount", 3);
    reg.startBattleMusic = j.value("startBattleMusic", "");
    reg.winBattleMusic = j.value("winBattleMusic", "");
    reg.loseBattleMusic = j.value("loseBattleMusic", "");
    for (const json& name : j.value("enemies", json::array())) {
        Enemy* enemy =
            name.is_string() ? BattleTemplates::FindEnemy(name.get<std::string>()) : nullptr;
        if (!enemy) {
            Log::Error("{}: unknown enemy {}", source, name.dump());
            return false;
        }
        reg.enemies.push_back(enemy);
    }
    for (const json& p : j.value("phases", json::array())) {
        SurvivalEventEnemyWaveOfPhase phase;
        for (const json& w : p.value("waves", json::array())) {
            EnemyWave wave;
            // Missing wave fields fall back to -1, 0 and 0; the values are not checked here.
            wave.characterId = w.value("characterId", -1);
            wave.numberSpawn = w.value("numberSpawn", 0);
            wave.timeCoolDown = w.value("timeCoolDown", 0.0f);
            phase.waves.push_back(wave);
        }
        reg.phases.phases.push_back(std::move(phase));
    }
    for (const json& s : j.value("statModifiers", json::array())) {
        auto stat = std::make_unique<SurvivalStatModifier>();
        stat->id = s.value("id", "");
        if (!ReadModifierType(s, stat->modifierType)) {
            Log::Error("{}: stat '{}' has an unknown modifier type", source, stat->id);
            return false;
        }
        stat->typeModifierString = s.value("typeModifierString", "");
        stat->effectIconSprite = s.value("effectIconSprite", "");
        stat->statDescriptionLocalizedString = s.value("statDescriptionLocalizedString", "");
        stat->upgradeValues = s.value("upgradeValues", std::vector<float>{});
        // The bare pointer stays valid after the move below, as moving a unique_ptr leaves its
        // object in place. An empty raises attaches the stat to nothing.
        if (std::string raises = s.value("raises", ""); !raises.empty())
            reg.raises.emplace_back(raises, stat.get());
        reg.stats.push_back(std::move(stat));
    }
    for (const json& o : j.value("options", json::array())) {
        auto option = ReadOption(o, source + " option '" + o.value("id", "") + "'");
        if (!option) return false;
        reg.options.push_back(std::move(option));
    }
    for (const json& g : j.value("groups", json::array())) {
        SurvivalUpgradeOptionsFollowType group;
        group.name = g.value("name", "");
        group.maxOptionsAmount = g.value("maxOptionsAmount", 0);
        if (!ReadOptionList(g.value("options", json::array()), group.options,
                            source + " group '" + group.name + "'"))
            return false;
        reg.groups.push_back(std::move(group));
    }
    if (!ReadOptionList(j.value("startingOptions", json::array()), reg.startingOptions,
                        source + " startingOptions"))
        return false;
    // Looked up once; the upgrades all share this item as resourceRequire.
    Item* coin = GameContent::FindItem("SurvivalEventCoin");
    for (const json& u : j.value("preBattleUpgrades", json::array())) {
        auto upgrade = std::make_unique<SurvivalEventPreBattleUpgrade>();
        upgrade->id = u.value("id", "");
        if (!ReadModifierType(u, upgrade->modifierType)) {
            Log::Error("{}: upgrade '{}' has an unknown modifier type", source, upgrade->id);
            return false;
        }
        upgrade->resourceRequire = coin;
        upgrade->measurementUnitLocalizedString = u.value("measurementUnitLocalizedString", "");
        // int64_t{0} makes value() read the cost in 64 bits; a plain 0 would read it as int.
        for (const json& l : u.value("levelInfors", json::array()))
            upgrade->levelInfors.push_back(
                {l.value("value", 0.0f), l.value("costToUpgrade", int64_t{0})});
        if (upgrade->levelInfors.empty()) {
            Log::Error("{}: upgrade '{}' has no levels", source, upgrade->id);
            return false;
        }
        if (std::string raises = u.value("raises", ""); !raises.empty())
            reg.raises.emplace_back(raises, upgrade.get());
        reg.upgradeList.push_back(upgrade.get());
        reg.upgrades.push_back(std::move(upgrade));
    }
    // Has to follow the upgrades, since raises holds the modifiers of stats and upgrades alike
    // only from here on.
    Attach(reg);
    reg.loaded = true;
    return true;
}

// Swaps in a fresh registry, which destroys the stats, options and upgrades. Pointers to them
// taken from the Find methods, PreBattleUpgrades or a filled controller must not be used
// afterwards.
void SurvivalEventContent::Clear() {
    R() = Registry{};
}

const SurvivalEventEnemyWaves& SurvivalEventContent::Phases() {
    return R().phases;
}

const std::vector<SurvivalEventPreBattleUpgrade*>& SurvivalEventContent::PreBattleUpgrades() {
    return R().upgradeList;
}

SurvivalEventPreBattleUpgrade* SurvivalEventContent::FindPreBattleUpgrade(const std::string& id) {
    for (SurvivalEventPreBattleUpgrade* u : R().upgradeList)
        if (u->id == id) return u;
    return nullptr;
}

// Also serves ReadOptionList during the load, so the options have to be stored before the groups
// are read. With a repeated id the earlier option wins.
SurvivalUpgradeOption* SurvivalEventContent::FindOption(const std::string& id) {
    for (const auto& o : R().options)
        if (o->id == id) return o.get();
    return nullptr;
}

SurvivalStatModifier* SurvivalEventContent::FindStat(const std::string& id) {
    for (const auto& s : R().stats)
        if (s->id == id) return s.get();
    return nullptr;
}

// 3 before a load and when the file gives no amount.
int SurvivalEventContent::UpgradeOptionsAmount() {
    return R().upgradeOptionsAmount;
}

// Needs a finished load. The controller gets its own copies of the lists, but their pointers lead
// to the registry's options and the shared templates, so after a new load it has to be filled
// again.
void SurvivalEventContent::Fill(SurvivalEventController* controller) {
    if (!controller) return;
    Registry& reg = R();
    controller->mapTemplate = BattleTemplates::FindMap(reg.map);
    controller->baseAllyTemplate = BattleTemplates::FindBaseAlly(reg.baseAlly);
    controller->enemyTemplates = reg.enemies;
    controller->upgradeOptionsFollowTypes = reg.groups;
    controller->startingOptions = reg.startingOptions;
    controller->expResource = GameContent::FindItem("SurvivalEventExp");
    controller->coinResource = GameContent::FindItem("SurvivalEventCoin");
    controller->startBattleMusic = reg.startBattleMusic;
    controller->winBattleMusic = reg.winBattleMusic;
    controller->loseBattleMusic = reg.loseBattleMusic;
    controller->foodProduction.baseValue = reg.foodProduction;
    ModifierList& food = *controller->foodProduction.modifiers;
    // Emptied first, so filling the same controller again does not add each food modifier twice.
    food.clear();
    for (const auto& [what, modifier] : reg.raises)
        if (what == "FoodProduction") food.push_back(modifier);
}
