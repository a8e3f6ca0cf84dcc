/*
 * Builds skill cards from JSON records and keeps the list that the game looks them up in. LoadJson
 * empties the registry and passes each record to MakeCard, which picks a maker by the record's
 * kind; the maker builds the kind's zones and previews through a KindReader, and MakeCard then
 * fills the fields that all kinds share and asks the card itself whether its content holds.
 * Accepted cards are handed to GameContent, while the registry keeps plain pointers to them and
 * owns the templates they point at. Items, effects and allies are looked up by name during the
 * read, so they must be loaded before the cards.
 */
#include "cards/skill/SkillCardContent.h"

#include <functional>
#include <map>

#include "battle/content/BattleTemplates.h"
#include "battle/content/JsonFields.h"
#include "battle/skills/PreviewSkillObject.h"
#include "battle/units/Ally.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "cards/skill/BurnBlastZone.h"
#include "cards/skill/DemonAuraFireZone.h"
#include "cards/skill/HealingPlantSprout.h"
#include "cards/skill/MeteoriteBurnZone.h"
#include "cards/skill/MeteoriteFallZone.h"
#include "cards/skill/OnAttackHitEffectDemonAura.h"
#include "cards/skill/OnAttackHitEffectGreenTentacle.h"
#include "cards/skill/PoisonBugExplosion.h"
#include "cards/skill/PoisonZone.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardBurn.h"
#include "cards/skill/SkillCardDemonAura.h"
#include "cards/skill/SkillCardFreeze.h"
#include "cards/skill/SkillCardGigantificationRay.h"
#include "cards/skill/SkillCardGreenTentacle.h"
#include "cards/skill/SkillCardHeal.h"
#include "cards/skill/SkillCardMeatSupply.h"
#include "cards/skill/SkillCardMeteorite.h"
#include "cards/skill/SkillCardMysteriousClock.h"
#include "cards/skill/SkillCardPoison.h"
#include "cards/skill/SkillCardSwing.h"
#include "cards/skill/SkillCardWeb.h"
#include "cards/skill/SkillCardWindAura.h"
#include "core/content/GameContent.h"
#include "engine/animation/Skeleton.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/skills/SkillCardSlot.h"

namespace {
using json = nlohmann::json;
using json_fields::Col;
using json_fields::Num;
using json_fields::Str;
using json_fields::Vec;
using Owned = std::vector<std::unique_ptr<GameObject>>;

// The cards here are borrowed, the templates are owned. Cards and on-hit effects hold raw pointers
// into the templates, so these must stay alive for as long as a card can be cast.
struct Registry {
    std::vector<SkillCard*> cards;
    // Kept in slot order: entry 0 belongs to the first slot.
    std::vector<std::string> starters;
    Owned templates;
};

// The registry is built on first use, so it is ready whichever caller comes first.
Registry& R() {
    static Registry r;
    return r;
}

// What a kind's reader is given: the record, the card's name for messages, and where the
// templates it makes go.
struct KindReader {
    // These are references to the caller's locals, so a reader is good only during the maker call
    // and nothing may keep it.
    const json& r;
    const std::string& owner;
    Owned& owned;

    // An empty name means the kind goes without this effect and is not reported. An unknown name
    // is logged and also gives null, but the card is still built, since no maker refuses over an
    // effect.
    const Vfx* VfxOf(const char* field) const {
        const std::string name = Str(r, field);
        if (name.empty()) return nullptr;
        const Vfx* v = BattleTemplates::FindVfx(name);
        if (!v) Log::Error("{}: unknown effect '{}' for {}", owner, name, field);
        return v;
    }
    // A summoned ally kind of the battle templates.
    const Ally* AllyOf(const char* field) const {
        // Unlike an effect, an empty name is not let through quietly: it goes to the lookup and is
        // logged when nothing matches. The makers that cannot work without the ally check for null
        // themselves.
        const std::string name = Str(r, field);
        const Ally* a = BattleTemplates::FindAlly(name);
        if (!a) Log::Error("{}: unknown ally '{}' for {}", owner, name, field);
        return a;
    }
    // A sprite for the template's look, sized to the zone.
    static void Look(GameObject* o, const json& z, Vector2 size, int order) {
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = Str(z, "sprite", "circle");
        s->color = Col(z, "color", {1, 1, 1, 0.6f});
        s->size = size;
        s->sortingOrder = order;
    }
    // A zone template: a trigger circle of "radius", or a horizontal capsule of "capsule".
    template <class T>
    T* Zone(const char* field, const std::string& name, GameObject** lookObject = nullptr) const {
        // Null means that the record has no such object, and it has been logged here, so a maker
        // can refuse the card without another message.
        auto it = r.find(field);
        if (it == r.end() || !it->is_object()) {
            Log::Error("{}: no \"{}\" zone", owner, field);
            return nullptr;
        }
        const json& z = *it;
        auto root = GameObject::CreateTemplate(name);
        // Taken from the collider below, so that the drawn sprite covers the same extent as the
        // trigger: radius 0.35 gives a sprite of 0.7 by 0.7.
        Vector2 size;
        if (auto cap = z.find("capsule"); cap != z.end()) {
            auto* c = root->AddComponent<CapsuleCollider2D>();
            Vector3 wh = Vec(z, "capsule", {0.5f, 0.3f, 0});
            c->size = {wh.x, wh.y};
            c->direction = CapsuleDirection2D::Horizontal;
            c->isTrigger = true;
            size = c->size;
        } else {
            auto* c = root->AddComponent<Collider2D>();
            c->shape = ColliderShape::Circle;
            c->radius = Num(z, "radius", 0.35f);
            c->isTrigger = true;
            size = {c->radius * 2, c->radius * 2};
        }
        // The look goes on the zone itself, or on a child the caller switches on and off.
        GameObject* look = root.get();
        // Sets the caller's pointer and the local one together, so the sprite lands on the child
        // and the caller can reach it afterwards.
        if (lookObject) *lookObject = look = GameObject::Create("Look", root.get());
        Look(look, z, size, 3);
        T* zone = root->AddComponent<T>();
        // Moving the owner does not move the object, so the component pointer taken just before
        // stays valid.
        owned.push_back(std::move(root));
        return zone;
    }
    const PreviewSkillObject* Preview(const json& p, const std::string& name) const {
        auto root = GameObject::CreateTemplate(name);
        Vector3 size = Vec(p, "size", {0.4f, 0.4f, 0});
        // Order 60 puts a preview above the zones (3) and the falling meteor (50). It gets no
        // collider, being a picture only.
        Look(root.get(), p, {size.x, size.y}, 60);
        auto* preview = root->AddComponent<PreviewSkillObject>();
        preview->spriteRenderer = root->GetComponent<SpriteRenderer>();
        owned.push_back(std::move(root));
        return preview;
    }
    const PreviewSkillObject* Preview(const char* field) const {
        // A record without a preview is accepted silently; the card's template pointer is then
        // null.
        auto it = r.find(field);
        if (it == r.end() || !it->is_object()) return nullptr;
        return Preview(*it, owner + "_preview");
    }
};

std::unique_ptr<SkillCard> MakeBurn(const KindReader& k) {
    auto card = std::make_unique<SkillCardBurn>();
    card->burnVfxTemplate = k.VfxOf("burnVfx");
    card->burnBlastZoneTemplate = k.Zone<BurnBlastZone>("blastZone", "BurnBlastZone");
    // The blast zone is required at any star, even though the cast spawns it only from star 2.
    if (!card->burnBlastZoneTemplate) return nullptr;
    return card;
}

std::unique_ptr<SkillCard> MakeMeteorite(const KindReader& k) {
    auto card = std::make_unique<SkillCardMeteorite>();
    card->stunVfxTemplate = k.VfxOf("stunVfx");
    card->burnVfxTemplate = k.VfxOf("burnVfx");
    card->previewSkillObjectTemplate = k.Preview("preview");
    // Filled by Zone with the child that carries the look, because this zone has to handle its
    // explosion apart from itself.
    GameObject* explosion = nullptr;
    MeteoriteFallZone* fall =
        k.Zone<MeteoriteFallZone>("fallZone", "MeteoriteFallZone", &explosion);
    card->meteoriteFireZoneTemplate = k.Zone<MeteoriteBurnZone>("burnZone", "MeteoriteBurnZone");
    // Tested only after both zones were read, so one load reports both when both are missing.
    if (!fall || !card->meteoriteFireZoneTemplate) return nullptr;
    card->meteoriteFallZoneTemplate = fall;
    // The zone's look is the explosion; the meteor falls onto it from above.
    GameObject* root = fall->GetGameObject();
    explosion->SetName("Explosion");
    // A child of the zone's template, so the meteor belongs to the zone and needs no owner of its
    // own.
    GameObject* bullet = GameObject::Create("Bullet", root);
    auto* rock = bullet->AddComponent<SpriteRenderer>();
    rock->sprite = "skill_meteor";
    rock->color = {1, 0.55f, 0.2f, 1};
    rock->size = {0.3f, 0.3f};
    rock->sortingOrder = 50;
    fall->meteoriteBullet = bullet;
    fall->meteoriteExplosion = explosion;
    return card;
}

std::unique_ptr<SkillCard> MakeHeal(const KindReader& k) {
    auto card = std::make_unique<SkillCardHeal>();
    card->healVfxTemplate = k.VfxOf("healVfx");
    card->healLoopVfxTemplate = k.VfxOf("healLoopVfx");
    HealingPlantSprout* sprout = k.Zone<HealingPlantSprout>("sprout", "HealingPlantSprout");
    if (!sprout) return nullptr;
    // The sprout rises, stands and withers: three animations of its own.
    auto* skeleton = sprout->GetGameObject()->AddComponent<SkeletonAnimation>();
    auto data = std::make_shared<SkeletonData>();
    data->animations = {{"start", HealingPlantSprout::kStartSeconds, false, {}, SkeletonPose::Hop},
                        {"idle", 1, true, {}, SkeletonPose::Bob},
                        {"end", HealingPlantSprout::kEndSeconds, false, {}, SkeletonPose::Tilt}};
    skeleton->skeletonData = data;
    skeleton->initialAnimation = "start";
    skeleton->initialLoop = false;
    sprout->skeletonAnimation = skeleton;
    card->sproutTemplate = sprout;
    return card;
}

// This maker, like the ones for Web, Swing and WindAura, has only an effect to find, so it never
// refuses a card.
std::unique_ptr<SkillCard> MakeFreeze(const KindReader& k) {
    auto card = std::make_unique<SkillCardFreeze>();
    card->stunVfxTemplate = k.VfxOf("stunVfx");
    return card;
}

std::unique_ptr<SkillCard> MakeWeb(const KindReader& k) {
    auto card = std::make_unique<SkillCardWeb>();
    card->rootVfxTemplate = k.VfxOf("rootVfx");
    return card;
}

std::unique_ptr<SkillCard> MakeSwing(const KindReader& k) {
    auto card = std::make_unique<SkillCardSwing>();
    card->swingVfxTemplate = k.VfxOf("swingVfx");
    return card;
}

std::unique_ptr<SkillCard> MakeWindAura(const KindReader& k) {
    auto card = std::make_unique<SkillCardWindAura>();
    card->windAuraVfxTemplate = k.VfxOf("windAuraVfx");
    return card;
}

std::unique_ptr<SkillCard> MakeMeatSupply(const KindReader& k) {
    auto card = std::make_unique<SkillCardMeatSupply>();
    card->figureheadTemplate = k.AllyOf("figurehead");
    // The figurehead is what this kind summons, so without it the card is refused.
    if (!card->figureheadTemplate) return nullptr;
    return card;
}

std::unique_ptr<SkillCard> MakeMysteriousClock(const KindReader&) {
    return std::make_unique<SkillCardMysteriousClock>();
}

// The card's on-hit effect on every attack point of a summoned ally's template: a splash area
// of "splashRadius" taking "splashPercent" of the weapon's roll.
template <class T>
std::vector<T*> AddSplash(const KindReader& k, const Ally* summon) {
    // Works on the ally's template itself, not on a copy. One effect is made per melee attack
    // point, so two weapons with one such point each give two effects. The list is returned so
    // that the maker can fill in the fields only its own effect type has.
    std::vector<T*> out;
    // No message here: AllyOf has already logged the missing ally.
    if (!summon) return out;
    const float radius = Num(k.r, "splashRadius", 0.3f);
    const float percent = Num(k.r, "splashPercent", 50);
    for (auto& w : summon->weapons)
        if (Weapon* weapon = w.Get())
            for (auto& p : weapon->attackPoints)
                if (auto* point = dynamic_cast<MeleeWeaponAttackPoint*>(p.Get())) {
                    // Placed under the attack point, so the splash area moves with the weapon's
                    // point of impact.
                    GameObject* o = GameObject::Create("OnHit_Card", point->GetGameObject());
                    auto* area = o->AddComponent<Collider2D>();
                    area->shape = ColliderShape::Circle;
                    area->radius = radius;
                    area->isTrigger = true;
                    T* effect = o->AddComponent<T>();
                    effect->damagePercent = percent;
                    effect->aoeCollider2d = area;
                    effect->hitVfx = const_cast<Vfx*>(k.VfxOf("hitVfx"));
                    // The point has to know the effect as well; being its child alone does not put
                    // it in the point's list.
                    point->effects.emplace_back(effect);
                    out.push_back(effect);
                }
    // Logged but not fatal: the card loads, and the caller's loop over the empty list does
    // nothing.
    if (out.empty()) Log::Error("{}: its summon has no melee attack point to splash from", k.owner);
    return out;
}

std::unique_ptr<SkillCard> MakeDemonAura(const KindReader& k) {
    auto card = std::make_unique<SkillCardDemonAura>();
    // The const is dropped because the on-hit effects below keep a changeable transform of this
    // template.
    Ally* demon = const_cast<Ally*>(k.AllyOf("demon"));
    card->demonAllyTemplate = demon;
    // List order is kept and the index goes into the name: two entries become _preview_0 and
    // _preview_1.
    if (auto it = k.r.find("previews"); it != k.r.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i)
            card->previewSkillObjectTemplates.push_back(
                k.Preview((*it)[i], k.owner + "_preview_" + std::to_string(i)));
    DemonAuraFireZone* fire = k.Zone<DemonAuraFireZone>("fireZone", "DemonAuraFireZone");
    if (!demon || !fire) return nullptr;
    // A raw pointer back to the card. It stays right when the card is returned and handed on,
    // because only the unique_ptr moves and the object keeps its address.
    fire->skillCardDemonAura = card.get();
    fire->burnVfxTemplate = k.VfxOf("burnVfx");
    const Vfx* stun = k.VfxOf("stunVfx");
    for (auto* e : AddSplash<OnAttackHitEffectDemonAura>(k, demon)) {
        e->skillCard = card.get();
        e->stunVfxTemplate = stun;
        e->demonAuraFireZoneTemplate = fire;
        // The fire starts at the demon's bottom marker, or at its own origin when it has none.
        e->demonAuraFireZoneSpawnTransform =
            demon->bottom ? demon->bottom->GetTransform() : demon->GetTransform();
    }
    return card;
}

std::unique_ptr<SkillCard> MakeGigantificationRay(const KindReader& k) {
    auto card = std::make_unique<SkillCardGigantificationRay>();
    card->stunVfxTemplate = k.VfxOf("stunVfx");
    card->star3HitVfx = k.VfxOf("hitVfx");
    card->previewSkillObjectTemplate = k.Preview("preview");
    return card;
}

std::unique_ptr<SkillCard> MakeGreenTentacle(const KindReader& k) {
    auto card = std::make_unique<SkillCardGreenTentacle>();
    Ally* tentacle = const_cast<Ally*>(k.AllyOf("tentacle"));
    card->greenTentacleTemplate = tentacle;
    card->previewSkillObjectTemplate = k.Preview("preview");
    // Must come before the splash is added, as the kind is nothing without its summon; the
    // preview, in contrast, is optional.
    if (!tentacle) return nullptr;
    for (auto* e : AddSplash<OnAttackHitEffectGreenTentacle>(k, tentacle))
        e->skillCard = card.get();
    return card;
}

std::unique_ptr<SkillCard> MakePoison(const KindReader& k) {
    auto card = std::make_unique<SkillCardPoison>();
    card->poisonVfxTemplate = k.VfxOf("poisonVfx");
    card->poisonBugTemplate = k.AllyOf("bug");
    card->previewSkillObjectTemplate = k.Preview("preview");
    card->poisonZoneTemplate = k.Zone<PoisonZone>("cloud", "PoisonZone");
    card->poisonBugExplosion = k.Zone<PoisonBugExplosion>("bugExplosion", "PoisonBugExplosion");
    // All three are looked up before this test, so every missing one is logged in a single load.
    if (!card->poisonBugTemplate || !card->poisonZoneTemplate || !card->poisonBugExplosion)
        return nullptr;
    return card;
}

using Maker = std::function<std::unique_ptr<SkillCard>(const KindReader&)>;
// The keys are the exact, case-sensitive names a record may give as its kind. A new kind needs its
// maker entered here, or its records are refused as unknown.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"Burn", MakeBurn},
        {"Meteorite", MakeMeteorite},
        {"Heal", MakeHeal},
        {"Freeze", MakeFreeze},
        {"Web", MakeWeb},
        {"Swing", MakeSwing},
        {"WindAura", MakeWindAura},
        {"MeatSupply", MakeMeatSupply},
        {"MysteriousClock", MakeMysteriousClock},
        {"DemonAura", MakeDemonAura},
        {"GigantificationRay", MakeGigantificationRay},
        {"GreenTentacle", MakeGreenTentacle},
        {"Poison", MakePoison},
    };
    return makers;
}

// Reads an item and its amount. `out` may be partly written when this returns false, so the caller
// must drop the card then.
bool ReadStack(const json& r, const char* field, ItemStack& out, const std::string& owner) {
    auto it = r.find(field);
    if (it == r.end() || !it->is_object()) {
        Log::Error("{}: no \"{}\"", owner, field);
        return false;
    }
    const std::string item = Str(*it, "item");
    out.item = GameContent::FindItem(item);
    // The cast cuts off the fraction: 12.9 becomes 12. A missing amount counts as 0 and is not an
    // error.
    out.amount.baseValue = static_cast<int64_t>(Num(*it, "amount", 0));
    if (!out.item) {
        Log::Error("{}: unknown item '{}' for {}", owner, item, field);
        return false;
    }
    return true;
}
}  // namespace

// Returns null for a refused record, with the reason already logged. Templates made on the way go
// to `owned` and stay there even if the card is refused later.
std::unique_ptr<SkillCard> SkillCardContent::MakeCard(const json& r, Owned& owned) {
    const std::string id = Str(r, "id");
    // The kind defaults to the id, so a card named after its kind can leave it out, while a second
    // card of the same kind needs its own id and an explicit kind.
    const std::string kind = Str(r, "kind", id);
    const std::string owner = "skill card '" + id + "'";
    if (id.empty()) {
        Log::Error("a skill card record without an id");
        return nullptr;
    }
    auto maker = Makers().find(kind);
    if (maker == Makers().end()) {
        Log::Error("{}: unknown kind '{}'", owner, kind);
        return nullptr;
    }
    // The card has no id yet at this point, which is why makers use the reader's owner text for
    // names and messages.
    std::unique_ptr<SkillCard> card = maker->second(KindReader{r, owner, owned});
    if (!card) return nullptr;
    card->id = id;
    card->nameLocalizedString = Str(r, "nameLocalizedString");
    // Without a sprite of its own, a card with the id Burn gets skill_card_Burn.
    card->iconSprite = Str(r, "iconSprite", "skill_card_" + id);
    // A missing or non-boolean value leaves the default of the card class, here and for the next
    // flag.
    if (auto it = r.find("isFree"); it != r.end() && it->is_boolean())
        card->isFree = it->get<bool>();
    if (auto it = r.find("isSummonableItem"); it != r.end() && it->is_boolean())
        card->isSummonableItem = it->get<bool>();
    const std::string type = Str(r, "useSkillCardType", "Click");
    // Anything but the exact text DragAndDrop counts as Click, without a message.
    card->useSkillCardType =
        type == "DragAndDrop" ? UseSkillCardType::DragAndDrop : UseSkillCardType::Click;
    card->cardNameLocalizedString = Str(r, "cardNameLocalizedString");
    card->cardEffectLocalizedString = Str(r, "cardEffectLocalizedString");
    card->conditionToUseLocalizedString = Str(r, "conditionToUseLocalizedString");
    if (auto it = r.find("starEffectLocalizedTextInfors"); it != r.end() && it->is_array())
        for (auto& t : *it) {
            LocalizedTextInfor info;
            info.FromJson(t);
            card->starEffectLocalizedTextInfors.push_back(info);
        }
    // The position in the list is the star, so the first entry describes star 0. A missing number
    // reads as 0.
    if (auto it = r.find("starConditions"); it != r.end() && it->is_array())
        for (auto& s : *it)
            card->starConditions.push_back({json_fields::Int(s, "levelCanUpgradeTo", 0),
                                            json_fields::Int(s, "cardAmountRequired", 0)});
    // The position is the level, starting at 0, and the count sets the top level: three values
    // give levels 0 to 2. Entries that are not numbers are skipped, so those after them move down
    // one level.
    if (auto it = r.find("upgradeValues"); it != r.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_number()) card->upgradeValues.push_back(v.get<float>());
    // Both stacks are required. When the first fails the second is not read, so only one of them
    // is reported per load.
    if (!ReadStack(r, "costToUpgradeLevel", card->costToUpgradeLevel, owner) ||
        !ReadStack(r, "alternativeReward", card->alternativeReward, owner))
        return nullptr;
    // Asked last, when the id, lists and costs are all in place, because a kind may judge any of
    // them.
    if (const std::string problem = card->ContentProblem(); !problem.empty()) {
        Log::Error("{}: {}; refused", owner, problem);
        return nullptr;
    }
    return card;
}

bool SkillCardContent::Load() {
    auto j = Content::ReadJson(kFile);
    // When the file cannot be read, the cards loaded earlier stay as they were.
    if (!j) return false;
    return LoadJson(*j, std::string("content/") + kFile);
}

bool SkillCardContent::LoadJson(const json& j, const std::string& source) {
    // Comes before the check of the document, so a document without a card list leaves the
    // registry empty, not with the old cards.
    Clear();
    auto list = j.is_object() ? j.find("cards") : j.end();
    if (list == j.end() || !list->is_array()) {
        Log::Error("{}: \"cards\" must be a list of skill cards", source);
        return false;
    }
    Registry& reg = R();
    for (auto& record : *list) {
        // An entry that is not an object is passed over silently; a refused one was logged by
        // MakeCard. Neither stops the rest of the list from loading.
        if (!record.is_object()) continue;
        auto card = MakeCard(record, reg.templates);
        if (!card) continue;
        // Checked before the card is added, otherwise the search would find the card itself.
        if (Find(card->id)) {
            Log::Error("{}: skill card '{}' is defined twice; the first one is kept", source,
                       card->id);
            continue;
        }
        // The plain pointer has to be taken before the move, which leaves `card` empty.
        reg.cards.push_back(card.get());
        GameContent::AddItem(std::move(card));
    }
    // Read after the cards, so that a name can be checked against them. The list is optional.
    if (auto s = j.find("starterSlots"); s != j.end() && s->is_array())
        for (auto& id : *s) {
            std::string name = id.is_string() ? id.get<std::string>() : "";
            if (!Find(name)) Log::Error("{}: starter slot names unknown card '{}'", source, name);
            // An unknown name is kept on purpose of position: with Burn, a wrong name and Heal,
            // Heal still goes to the third slot and the second gets nothing.
            reg.starters.push_back(name);
        }
    return true;
}

void SkillCardContent::Clear() {
    // Frees the templates and forgets the cards without deleting them, since GameContent was given
    // those.
    R() = Registry{};
}

const std::vector<SkillCard*>& SkillCardContent::Cards() {
    return R().cards;
}

SkillCard* SkillCardContent::Find(const std::string& id) {
    // A plain walk through the list; null when no card has the id.
    for (SkillCard* c : R().cards)
        if (c->id == id) return c;
    return nullptr;
}

const std::vector<std::string>& SkillCardContent::StarterSlots() {
    return R().starters;
}

// Pairs slots and starters by position and stops at the shorter list, so extra slots stay empty
// and extra starters are ignored.
void SkillCardContent::GiveStarterSlots(const std::vector<SkillCardSlot*>& slots) {
    const auto& starters = StarterSlots();
    for (size_t i = 0; i < slots.size() && i < starters.size(); ++i) {
        SkillCardSlot* slot = slots[i];
        SkillCard* card = Find(starters[i]);
        // A slot with a stored value is left alone, so calling this again does not replace what
        // the player has equipped.
        if (!slot || !card || slot->HasStoredValue()) continue;
        slot->SetSkillCardIsEquipped(card->id);
        // An equipped card must also be owned. The flag is written only when the card is still
        // closed, and no copies are added, because this does not go through Add.
        if (!card->Opened()) card->SetOpened(true);
    }
}
