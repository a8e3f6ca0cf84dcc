/*
 * Builds the support cards from two JSON documents and keeps them, with their templates and stat
 * modifiers, in one static store. LoadJson empties the store, lets the maker for each record's
 * kind build a card through a Reader, and then resolves the names that cards, lists and modifiers
 * use for each other. Fill hands the result to the controller, and AttachStatModifiers joins the
 * modifiers to the allies of the timelines. Both need a successful load first, and the pointers
 * they give out end with the next Clear.
 */
#include "cards/support/SupportCardContent.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "battle/campaign/Timeline.h"
#include "battle/character_skills/CharacterSkill.h"
#include "battle/content/BattleTemplates.h"
#include "battle/content/JsonFields.h"
#include "battle/content/StatNames.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/BeeAlly.h"
#include "cards/support/BeeEnemy.h"
#include "cards/support/CrystalFall.h"
#include "cards/support/CrystalRain.h"
#include "cards/support/SuicideSoldierAlly.h"
#include "cards/support/SupportCardBeeHive.h"
#include "cards/support/SupportCardBigLight.h"
#include "cards/support/SupportCardBugCave.h"
#include "cards/support/SupportCardChainReaction.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardCrystalMine.h"
#include "cards/support/SupportCardCrystalRain.h"
#include "cards/support/SupportCardDodgeMaster.h"
#include "cards/support/SupportCardElderTree.h"
#include "cards/support/SupportCardFogWeather.h"
#include "cards/support/SupportCardGraveyard.h"
#include "cards/support/SupportCardPoisonMushroom.h"
#include "cards/support/SupportCardRangerZone.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardSilkRoad.h"
#include "cards/support/SupportCardSutando.h"
#include "cards/support/SupportCardTheTrojanHorse.h"
#include "cards/support/SupportCardTornadoLand.h"
#include "cards/support/SupportCardWizardTower.h"
#include "cards/support/Tornado.h"
#include "cards/support/TrojanHorseAlly.h"
#include "core/modifiers/SupportCardStatModifier.h"
#include "engine/animation/Skeleton.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using json = nlohmann::json;
using json_fields::Col;
using json_fields::Num;
using json_fields::Str;
using json_fields::Vec;

// Owns all that a load creates. The bare pointers in the other members, and those inside the
// cards, point into the three lists of unique_ptr, so they are valid until Clear.
struct Store {
    std::vector<std::unique_ptr<SupportCard>> owned;
    // The cards of `owned`, in the order of the content; this is the list that is searched and
    // handed out.
    std::vector<SupportCard*> cards;
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<std::unique_ptr<SupportCardStatModifier>> modifiers;
    // Which stat of which fighters each modifier joins.
    struct Placement {
        // Points into `modifiers`.
        SupportCardStatModifier* modifier;
        std::string stat;
        // "allies", "rangedAllies" or "meleeAllies"; the loader refuses other words.
        std::string fighters;
    };
    std::vector<Placement> placements;
    SupportCard* debuffCard = nullptr;
    std::vector<SupportCard*> tutorialCards;
    std::vector<SupportCard*> tutorialCardsReroll;
};

// Created at the first use and shared by every function here.
Store& S() {
    static Store s;
    return s;
}

// What a kind's reader is given: the record, the card's name for messages, and a flag that
// turns false at the first refusal.
struct Reader {
    // A reference into the parsed document, so a Reader must not outlive it.
    const json& r;
    std::string owner;
    bool ok = true;

    // Logs and carries on rather than stopping, so that one load can report several faults of the
    // same record. It returns false so that a caller can return the result directly.
    bool Fail(const std::string& why) {
        Log::Error("{}: {}", owner, why);
        ok = false;
        return false;
    }
    // An effect is optional: no name gives null without a refusal. A name that is not found gives
    // null and refuses the card.
    const Vfx* VfxOf(const char* field) {
        const std::string name = Str(r, field);
        if (name.empty()) return nullptr;
        const Vfx* v = BattleTemplates::FindVfx(name);
        if (!v) Fail("unknown effect '" + name + "' for " + std::string(field));
        return v;
    }
    // The result points into the record, not to a copy; null means the card has already been
    // refused.
    const json* Object(const char* field) {
        auto it = r.find(field);
        if (it == r.end() || !it->is_object()) {
            Fail(std::string("no \"") + field + "\" template");
            return nullptr;
        }
        return &*it;
    }
    // A fighter template of class T from the record's `field`, refused without `animations`
    // or with an event missing from the animation that needs it.
    template <class T>
    T* Fighter(const char* field, bool allySide, std::vector<std::string> animations,
               const std::pair<std::string, std::string>& animationEvent = {}) {
        // Works in three steps: build the object, check its animations, then store it. The lambda
        // only decides which class is added; MakeFighter reads the rest from the record.
        const json* f = Object(field);
        if (!f) return nullptr;
        std::unique_ptr<GameObject> root = BattleTemplates::MakeFighter(
            *f, allySide, [](GameObject* o) -> Character* { return o->AddComponent<T>(); });
        if (!root) {
            Fail(std::string("its \"") + field + "\" fighter could not be made");
            return nullptr;
        }
        auto* skeleton = root->GetComponent<SkeletonAnimation>();
        const SkeletonData* data = skeleton ? skeleton->skeletonData.get() : nullptr;
        // Runs through the whole list, so each missing animation gets its own message. Without
        // skeleton data all of them count as missing.
        for (const std::string& name : animations)
            if (!data || !data->FindAnimation(name))
                Fail(std::string("its \"") + field + "\" has no \"" + name + "\" animation");
        // An empty first name, the default, means that no event is asked for.
        if (!animationEvent.first.empty()) {
            const SkeletonAnimationClip* clip =
                data ? data->FindAnimation(animationEvent.first) : nullptr;
            bool found = false;
            if (clip)
                for (const auto& e : clip->events)
                    found = found || e.name.rfind(animationEvent.second, 0) == 0;
            if (!found)
                Fail(std::string("its \"") + animationEvent.first + "\" animation has no \"" +
                     animationEvent.second + "\" event");
        }
        T* fighter = root->GetComponent<T>();
        // Stored even when a check failed, so the object has an owner until Clear.
        S().templates.push_back(std::move(root));
        // The flag covers the whole record: after an earlier refusal even a fighter that passed
        // its own checks comes back null. Makers therefore have to test the result before they use
        // it.
        return ok ? fighter : nullptr;
    }
    // A plain object template with a sprite, optionally a trigger of "radius" or "capsule",
    // and a component of class T.
    template <class T>
    T* Object(const char* field, const std::string& name) {
        // Calls the overload above, which has already reported a missing record.
        const json* z = Object(field);
        if (!z) return nullptr;
        auto root = GameObject::CreateTemplate(name);
        Vector3 size = Vec(*z, "size", {0.5f, 0.5f, 0});
        // A capsule takes precedence when both fields are given. With neither, the object gets no
        // collider, which a maker that needs one has to check itself.
        if (z->contains("capsule")) {
            auto* c = root->AddComponent<CapsuleCollider2D>();
            const Vector3 wh = Vec(*z, "capsule", {0.3f, 0.3f, 0});
            c->size = {wh.x, wh.y};
            // A trigger reports contacts without pushing fighters away.
            c->isTrigger = true;
        } else if (z->contains("radius")) {
            auto* c = root->AddComponent<Collider2D>();
            c->shape = ColliderShape::Circle;
            c->radius = Num(*z, "radius", 0.3f);
            c->isTrigger = true;
        }
        auto* look = root->AddComponent<SpriteRenderer>();
        look->sprite = Str(*z, "sprite", "circle");
        look->color = Col(*z, "color", Color::White());
        look->size = {size.x, size.y};
        look->sortingOrder = static_cast<int>(Num(*z, "sortingOrder", 4));
        T* component = root->AddComponent<T>();
        // Moving the unique_ptr leaves the object where it is, so `component` stays valid.
        S().templates.push_back(std::move(root));
        return component;
    }
};

// A plain object to show: a sprite, nothing else.
class SupportCardLook : public Behaviour {};

using Maker = std::function<std::unique_ptr<SupportCard>(Reader&)>;

template <class T>
T* Base(std::unique_ptr<SupportCard>& card) {
    return static_cast<T*>(card.get());
}

// Maps the "kind" of a record to the function that builds its card. A maker reads its own fields
// with defaults and reports faults through the Reader; it may still return a card after a refusal,
// because LoadJson checks the flag and drops it. The shared fields, such as the name and the icon,
// are filled in by LoadJson. A new kind needs an entry here.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"BeeHive",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardBeeHive>();
             card->cooldownSeconds = Num(k.r, "cooldownSeconds", 10);
             card->disappearDuration = Num(k.r, "disappearDuration", 0.5f);
             // The names SupportCardBeeHive plays on its bees. Checking them here refuses a bad
             // record at load time instead of in the middle of a battle.
             const std::vector<std::string> bee{"appear", "idle", "disappear"};
             card->beeAllyTemplate = k.Fighter<BeeAlly>("beeAlly", true, bee);
             card->beeEnemyTemplate = k.Fighter<BeeEnemy>("beeEnemy", false, bee);
             if (auto* hive = k.Object<SupportCardLook>("hive", "SupportBeeHive"))
                 card->beeHiveTemplate = hive->GetGameObject();
             return card;
         }},
        {"CrystalRain",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardCrystalRain>();
             card->cooldownSeconds = Num(k.r, "cooldownSeconds", 10);
             CrystalFall* crystal = k.Object<CrystalFall>("crystal", "SupportCrystalFall");
             if (crystal) {
                 crystal->stunVfxTemplate = k.VfxOf("stunVfx");
                 GameObject* root = crystal->GetGameObject();
                 // Set on the template explicitly; CrystalFall looks for a capsule itself only
                 // when this is empty.
                 crystal->capsuleCollider2D.Reset(root->GetComponent<CapsuleCollider2D>());
                 if (!crystal->capsuleCollider2D)
                     k.Fail("its crystal needs a \"capsule\" hit area");
                 // The falling crystal and its burst are children switched on in turn.
                 if (auto* look = root->GetComponent<SpriteRenderer>()) look->SetEnabled(false);
                 GameObject* bullet = GameObject::Create("CrystalBullet", root);
                 auto* b = bullet->AddComponent<SpriteRenderer>();
                 b->sprite = "support_crystal";
                 b->size = {0.3f, 0.45f};
                 b->sortingOrder = 40;
                 GameObject* burst = GameObject::Create("CrystalExplosion", root);
                 auto* e = burst->AddComponent<SpriteRenderer>();
                 e->sprite = "vfx_explosion";
                 e->size = {0.6f, 0.6f};
                 e->sortingOrder = 40;
                 // The state in which a crystal falls: bullet shown, burst hidden. CrystalFall
                 // swaps the two at the impact.
                 burst->SetActive(false);
                 crystal->crystalBullet.Reset(bullet);
                 crystal->crystalExplosion.Reset(burst);
             }
             CrystalRain* rain = k.Object<CrystalRain>("rain", "SupportCrystalRain");
             // The templates are linked by bare pointers, card to rain and rain to crystal. The
             // store holds both, so the links last until Clear.
             if (rain) rain->crystalFallTemplate = crystal;
             card->crystalRainTemplate = rain;
             return card;
         }},
        {"TornadoLand",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardTornadoLand>();
             card->cooldownSeconds = Num(k.r, "cooldownSeconds", 10);
             card->travelDuration = Num(k.r, "travelDuration", 5);
             card->captureChance = Num(k.r, "captureChance", 40);
             // A crossing that takes no time would have nothing to touch.
             if (!(card->travelDuration > 0)) k.Fail("\"travelDuration\" must be above 0");
             if (Tornado* tornado = k.Object<Tornado>("tornado", "SupportTornado")) {
                 tornado->stunVfxTemplate = k.VfxOf("stunVfx");
                 if (!tornado->GetGameObject()->GetComponent<Collider2D>())
                     k.Fail("its tornado needs a \"radius\" or \"capsule\" area");
                 card->tornadoTemplate = tornado;
             }
             return card;
         }},
        {"RushSite",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardRushSite>();
             card->effectChance = Num(k.r, "effectChance", 30);
             // Only "idle" is asked for here, the animation the soldier returns to when its death
             // is reset.
             card->suicideSoldierTemplate =
                 k.Fighter<SuicideSoldierAlly>("suicideSoldier", true, {"idle"});
             return card;
         }},
        {"TheTrojanHorse",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardTheTrojanHorse>();
             card->trojanHorseSprite = Str(k.r, "trojanHorseSprite");
             auto* horse =
                 k.Fighter<TrojanHorseAlly>("trojanHorse", true, {TrojanHorseAlly::kDeadAnimation},
                                            {TrojanHorseAlly::kDeadAnimation, "OnEffect"});
             if (horse) horse->spawnTroopsVfx = k.VfxOf("spawnTroopsVfx");
             card->trojanHorseTemplate = horse;
             return card;
         }},
        {"Sutando",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardSutando>();
             // The cast cuts the fraction off: 10.9 in the content becomes 10.
             card->DefaultEffectChance = static_cast<int32_t>(Num(k.r, "DefaultEffectChance", 10));
             card->fullStackEffectChance =
                 static_cast<int32_t>(Num(k.r, "fullStackEffectChance", 30));
             card->maxBuffAttackSpeedStacks =
                 static_cast<int32_t>(Num(k.r, "maxBuffAttackSpeedStacks", 5));
             // Uses the plain Ally class; the three animations are what this kind demands of its
             // fighter.
             card->sutandoTemplate =
                 k.Fighter<Ally>("sutando", true, {"appear", "idle", "disappear"});
             return card;
         }},
        {"BigLight",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardBigLight>();
             card->effectChance = static_cast<int32_t>(Num(k.r, "effectChance", 15));
             return card;
         }},
        {"BugCave",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardBugCave>();
             // Built as an Ally on the ally side, so the bugs an enemy leaves behind fight for the
             // player.
             card->bugTemplate = k.Fighter<Ally>("bug", true, {"idle"});
             return card;
         }},
        {"CrystalMine",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardCrystalMine>();
             card->effectChance = static_cast<int32_t>(Num(k.r, "effectChance", 29));
             return card;
         }},
        {"DodgeMaster",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardDodgeMaster>();
             card->dodgeRateBonus = Num(k.r, "dodgeRateBonus", 10);
             card->damageBonusPerStack = Num(k.r, "damageBonusPerStack", 5);
             card->maxDamageBonusStack = static_cast<int32_t>(Num(k.r, "maxDamageBonusStack", 6));
             return card;
         }},
        {"Graveyard",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardGraveyard>();
             card->effectChance = static_cast<int32_t>(Num(k.r, "effectChance", 15));
             card->reviveVfx = k.VfxOf("reviveVfx");
             return card;
         }},
        {"PoisonMushroom",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardPoisonMushroom>();
             card->effectChance = Num(k.r, "effectChance", 20);
             card->poisonDamagePercent = Num(k.r, "poisonDamagePercent", 1);
             card->poisonInterval = Num(k.r, "poisonInterval", 2);
             card->poisonDuration = Num(k.r, "poisonDuration", 10);
             card->maxPoisonStack = static_cast<int32_t>(Num(k.r, "maxPoisonStack", 5));
             card->poisonVfxTemplate = k.VfxOf("poisonVfx");
             // Zero, negative and NaN intervals are refused, so the card can rely on a positive
             // time between two poison steps.
             if (!(card->poisonInterval > 0)) k.Fail("\"poisonInterval\" must be above 0");
             return card;
         }},
        {"SilkRoad",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardSilkRoad>();
             card->effectChance = static_cast<int32_t>(Num(k.r, "effectChance", 29));
             return card;
         }},
        {"ElderTree",
         [](Reader&) -> std::unique_ptr<SupportCard> {
             return std::make_unique<SupportCardElderTree>();
         }},
        {"RangerZone",
         [](Reader&) -> std::unique_ptr<SupportCard> {
             return std::make_unique<SupportCardRangerZone>();
         }},
        {"FogWeather",
         [](Reader& k) -> std::unique_ptr<SupportCard> {
             auto card = std::make_unique<SupportCardFogWeather>();
             if (auto* fog = k.Object<SupportCardLook>("fog", "SupportFogWeather"))
                 card->fogWeatherTemplate = fog->GetGameObject();
             return card;
         }},
        {"WizardTower",
         [](Reader&) -> std::unique_ptr<SupportCard> {
             return std::make_unique<SupportCardWizardTower>();
         }},
        {"ChainReaction",
         [](Reader&) -> std::unique_ptr<SupportCard> {
             return std::make_unique<SupportCardChainReaction>();
         }},
    };
    return makers;
}

// Decides whether a placement applies to an ally by its attack type. An unknown word matches
// nobody.
bool FighterMatches(const Ally& ally, const std::string& fighters) {
    if (fighters == "allies") return true;
    if (fighters == "rangedAllies") return ally.attackType == CharacterAttackType::Ranged;
    if (fighters == "meleeAllies") return ally.attackType == CharacterAttackType::Melee;
    return false;
}

// Turns a list of names into cards, in the order given and with repeats kept. A missing list is
// not a fault here and gives an empty result; an entry that is no string or names no card clears
// `ok`, while a good list leaves the flag as it was. The cards must be in the store before this is
// called, as Find searches there.
std::vector<SupportCard*> CardList(const json& j, const char* field, bool& ok) {
    std::vector<SupportCard*> out;
    auto it = j.find(field);
    if (it == j.end() || !it->is_array()) return out;
    for (const json& n : *it) {
        SupportCard* card =
            n.is_string() ? SupportCardContent::Find(n.get<std::string>()) : nullptr;
        if (!card) {
            Log::Error("{}: unknown support card {} in \"{}\"", SupportCardContent::kFile, n.dump(),
                       field);
            ok = false;
            continue;
        }
        out.push_back(card);
    }
    return out;
}
}  // namespace

bool SupportCardContent::Load() {
    auto cards = Content::ReadJson(kFile);
    auto modifiers = Content::ReadJson(kModifiersFile);
    // Tested before LoadJson is called, so a file that cannot be read leaves the content of an
    // earlier load in place.
    if (!cards || !modifiers) {
        Log::Error("{} and {} are both needed", kFile, kModifiersFile);
        return false;
    }
    return LoadJson(*cards, *modifiers, kFile);
}

bool SupportCardContent::LoadJson(const json& cards, const json& modifiers,
                                  const std::string& source) {
    // Destroys the cards of an earlier load, so whoever still holds pointers to them has to be
    // filled again afterwards.
    Clear();
    Store& s = S();
    auto list = cards.find("cards");
    if (list == cards.end() || !list->is_array()) {
        Log::Error("{}: a \"cards\" list is needed", source);
        return false;
    }
    // From here on a bad entry clears the flag and the loop goes on, so that one run reports as
    // many faults as it can.
    bool ok = true;
    // Needs are kept as names until all cards exist, so a card may require one that comes later in
    // the list.
    std::vector<std::pair<SupportCard*, std::vector<std::string>>> prerequisites;
    for (const json& r : *list) {
        const std::string kind = Str(r, "kind");
        // A record without a name is known by its kind, also when other entries refer to it.
        const std::string name = Str(r, "cardName", kind);
        auto maker = Makers().find(kind);
        if (maker == Makers().end()) {
            Log::Error("{}: card '{}' has an unknown kind '{}'", source, name, kind);
            ok = false;
            continue;
        }
        Reader reader{r, source + " card '" + name + "'"};
        std::unique_ptr<SupportCard> card = maker->second(reader);
        // A refused card never reaches the store, so entries that name it will be reported as
        // well; the first message shows the cause.
        if (!card || !reader.ok) {
            ok = false;
            continue;
        }
        card->cardName = name;
        card->iconSprite = Str(r, "iconSprite");
        card->cardNameLocalizedString = Str(r, "cardNameLocalizedString");
        card->cardInforLocalizedString = Str(r, "cardInforLocalizedString");
        std::vector<std::string> needs;
        // Entries that are not strings are passed over without a message.
        if (auto p = r.find("prerequisiteCards"); p != r.end() && p->is_array())
            for (const json& n : *p)
                if (n.is_string()) needs.push_back(n.get<std::string>());
        prerequisites.emplace_back(card.get(), std::move(needs));
        // The pointer is taken before ownership moves on the next line; the card itself does not
        // move, so this pointer and the one in `prerequisites` stay good.
        s.cards.push_back(card.get());
        s.owned.push_back(std::move(card));
    }
    for (auto& [card, needs] : prerequisites)
        for (const std::string& n : needs) {
            SupportCard* needed = Find(n);
            // A card that needs itself could never be offered, so it is refused like an unknown
            // name.
            if (!needed || needed == card) {
                Log::Error("{}: card '{}' needs an unknown card '{}'", source, card->cardName, n);
                ok = false;
                continue;
            }
            card->prerequisiteCards.push_back(needed);
        }
    // The debuff card is optional, but once named it must exist.
    if (auto debuff = Str(cards, "debuffCard"); !debuff.empty()) {
        s.debuffCard = Find(debuff);
        if (!s.debuffCard) {
            Log::Error("{}: unknown debuff card '{}'", source, debuff);
            ok = false;
        }
    }
    // Done after the card loop, because the names are looked up among the finished cards.
    s.tutorialCards = CardList(cards, "tutorialCards", ok);
    s.tutorialCardsReroll = CardList(cards, "tutorialCardsReroll", ok);
    // This also catches a missing "tutorialCards" list, which CardList passes as empty. The reroll
    // list has no minimum.
    if (s.tutorialCards.size() < 2) {
        Log::Error("{}: the tutorial's offer needs two \"tutorialCards\"", source);
        ok = false;
    }
    if (!modifiers.is_array()) {
        Log::Error("{}: a list of modifier entries is needed", kModifiersFile);
        return false;
    }
    for (const json& m : modifiers) {
        const std::string cardName = Str(m, "supportCard");
        const std::string stat = Str(m, "stat");
        const std::string fighters = Str(m, "fighters", "allies");
        SupportCard* card = Find(cardName);
        // Read as a plain number and checked to be 0, 1 or 2 before it is cast to ModifierType, so
        // no value outside that range gets into a modifier.
        const int type = static_cast<int>(Num(m, "modifierType", 0));
        if (!card || !StatNames::Known(stat) || type < 0 || type > 2 ||
            (fighters != "allies" && fighters != "rangedAllies" && fighters != "meleeAllies")) {
            Log::Error("{}: entry {} names an unknown card, stat, kind or fighters", kModifiersFile,
                       m.dump());
            ok = false;
            continue;
        }
        auto modifier = std::make_unique<SupportCardStatModifier>();
        modifier->modifierType = static_cast<ModifierType>(type);
        modifier->supportCard = card;
        modifier->modifierValue = Num(m, "modifierValue", 0);
        modifier->percent = static_cast<int32_t>(Num(m, "percent", 0));
        // The placement takes its bare pointer while the modifier is still owned here; the next
        // line moves the ownership, not the object. Joining it to fighters waits for
        // AttachStatModifiers, as the timelines are not known at this point.
        s.placements.push_back({modifier.get(), stat, fighters});
        s.modifiers.push_back(std::move(modifier));
    }
    // One bad entry discards the whole load, so a battle never runs with part of the cards.
    if (!ok) Clear();
    return ok;
}

// Placements point to modifiers, modifiers to cards and cards to templates, so the lists are
// emptied in that order and nothing outlives what it points at. Modifiers already joined to
// fighters are not taken off here.
void SupportCardContent::Clear() {
    Store& s = S();
    s.placements.clear();
    s.modifiers.clear();
    s.cards.clear();
    s.owned.clear();
    s.templates.clear();
    s.debuffCard = nullptr;
    s.tutorialCards.clear();
    s.tutorialCardsReroll.clear();
}

void SupportCardContent::ResetCardState() {
    for (SupportCard* card : S().cards) {
        // Big Light does not override ResetBeforeStartBattle, so its count of misses has to be
        // cleared by name.
        if (auto* light = dynamic_cast<SupportCardBigLight*>(card)) light->consecutiveFailures = 0;
        card->ResetBeforeStartBattle();
    }
}

const std::vector<SupportCard*>& SupportCardContent::Cards() {
    return S().cards;
}

// A linear search that takes the first match, so names should be unique: a second card with the
// same name is in the list but cannot be reached by name. Null means not found. LoadJson uses this
// during the load too, on the cards stored so far.
SupportCard* SupportCardContent::Find(const std::string& cardName) {
    for (SupportCard* card : S().cards)
        if (card->cardName == cardName) return card;
    return nullptr;
}

// Copies pointers, not cards: the controller shares the cards with the store and must be filled
// again after another load.
void SupportCardContent::Fill(SupportCardController* controller) {
    if (!controller) return;
    controller->supportCards = S().cards;
    controller->debuffCard = S().debuffCard;
    controller->tutorialCards = S().tutorialCards;
    controller->tutorialCardsReroll = S().tutorialCardsReroll;
}

// Changes the allies the timelines point to, not the timelines. One modifier object may be joined
// to many allies, so a change to it reaches all of them. Timelines and ages must not be null; a
// null ally is skipped.
void SupportCardContent::AttachStatModifiers(const std::vector<Timeline*>& timelines) {
    std::set<const Ally*> seen;
    for (const Timeline* timeline : timelines)
        for (const Age* age : timeline->ages)
            for (Ally* ally : age->allies) {
                // An ally may appear in several ages or timelines and must get each modifier once,
                // or its bonus would add up. The set lasts for one call only, so it does not guard
                // against a second call with the same timelines.
                if (!ally || !seen.insert(ally).second) continue;
                for (const Store::Placement& p : S().placements) {
                    if (!FighterMatches(*ally, p.fighters)) continue;
                    StatNames::Place(*ally, p.stat, p.modifier);
                }
            }
}
