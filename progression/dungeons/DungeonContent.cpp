/*
 * Builds the dungeons from their content file and later fills their chapters with enemy waves.
 * Load makes a dungeon, its key and its chapters, copies campaign fighters under the chapter's own
 * ids, and then places the stat modifiers on those enemies. A private registry owns what is built,
 * apart from the keys, which go to GameContent. Load stops at the first bad record and returns
 * false. LoadDungeonEnemyWaves is a separate step that must follow Load, because parsing waves
 * needs the chapter's enemy list.
 */
#include "progression/dungeons/DungeonContent.h"

#include <map>
#include <memory>

#include "battle/campaign/Timeline.h"
#include "battle/content/BattleTemplates.h"
#include "battle/content/StatNames.h"
#include "battle/units/Enemy.h"
#include "core/content/GameContent.h"
#include "core/modifiers/DungeonChapterEnemyStatModifier.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"

namespace {
// The unique_ptr lists own the objects; `dungeons` and the pointers between objects are borrowed
// from them. `dungeons` and `owned` grow together, once a dungeon has been accepted.
struct Registry {
    std::vector<std::unique_ptr<Dungeon>> owned;
    std::vector<std::unique_ptr<DungeonChapterInfor>> chapters;
    // The re-numbered enemy templates of the chapters.
    std::vector<std::unique_ptr<GameObject>> fighters;
    // The modifiers that the dungeons place on their enemies' stats.
    std::vector<std::unique_ptr<Modifier>> modifiers;
    std::vector<Dungeon*> dungeons;
};

Registry& R() {
    static Registry r;
    return r;
}

using json = nlohmann::json;

// The campaign's fighter records by name, to copy with a dungeon's own character ids.
std::map<std::string, json> FighterRecords() {
    // Without a usable units file the map stays empty, and ReadChapter then refuses named fighters
    // as unknown.
    std::map<std::string, json> out;
    auto units = Content::ReadJson("battle/units.json");
    if (!units || !units->is_object()) return out;
    // Of two records with the same name the later one replaces the earlier.
    for (const json& f : units->value("fighters", json::array()))
        if (f.is_object()) out[f.value("name", "")] = f;
    return out;
}

// Fills a chapter whose dungeonId and chapterId are already set, since the fighters' names are
// built from them. False means the chapter must be dropped; fighters built up to then stay in the
// registry until Clear.
bool ReadChapter(const json& c, DungeonChapterInfor& chapter, DungeonWinCondition condition,
                 const std::map<std::string, json>& fighters, const std::string& where) {
    chapter.winCondition = condition;
    chapter.foodProduction.baseValue = c.value("foodProduction", 1.0f);
    chapter.map = BattleTemplates::FindMap(c.value("map", ""));
    chapter.baseAllyUnit = BattleTemplates::FindBaseAlly(c.value("baseAlly", ""));
    if (!chapter.map || !chapter.baseAllyUnit) {
        Log::Error("{}: unknown map or base", where);
        return false;
    }
    for (const json& a : c.value("allies", json::array())) {
        Ally* ally = a.is_string() ? BattleTemplates::FindAlly(a.get<std::string>()) : nullptr;
        if (!ally) {
            Log::Error("{}: unknown ally {}", where, a.dump());
            return false;
        }
        chapter.allies.push_back(ally);
    }
    int bosses = 0;
    for (const json& e : c.value("enemies", json::array())) {
        const std::string name = e.is_object() ? e.value("fighter", "") : "";
        auto record = fighters.find(name);
        if (record == fighters.end()) {
            Log::Error("{}: unknown fighter {}", where, e.dump());
            return false;
        }
        // Works on a copy, so the next chapter using this fighter starts from the unchanged
        // campaign record.
        json copy = record->second;
        copy["id"] = e.value("id", 0);
        // Fighter "Orc" with id 0 in chapter 2 of dungeon 1 becomes "Orc_dungeon_1_2_0".
        copy["name"] = name + "_dungeon_" + std::to_string(chapter.dungeonId) + "_" +
                       std::to_string(chapter.chapterId) + "_" +
                       std::to_string(copy["id"].get<int>());
        auto fighter = BattleTemplates::MakeFighter(copy, false);
        Enemy* enemy = fighter ? fighter->GetComponent<Enemy>() : nullptr;
        if (!enemy) {
            Log::Error("{}: fighter '{}' cannot be built", where, name);
            return false;
        }
        if (enemy->id == 0) ++bosses;
        // `enemy` is a component of the fighter object, so the registry has to keep that object
        // for as long as the chapter points to it.
        chapter.enemies.push_back(enemy);
        R().fighters.push_back(std::move(fighter));
    }
    // One enemy of id 0 marks the boss, and CannotStartReason looks for it by that id. Chapters
    // won by KillAllEnemy may have none or several.
    if (condition == DungeonWinCondition::KillBoss && bosses != 1) {
        Log::Error("{}: a boss chapter needs exactly one enemy of id 0, it has {}", where, bosses);
        return false;
    }
    return GameContent::ReadItemStacks(c.value("rewards", json::array()), chapter.rewards, where);
}

// A dungeon's `enemyStatModifiers`: each entry places one modifier kind on one stat of every
// enemy of every chapter, e.g. {"kind": "DungeonChapterEnemyStatModifier", "stat": "health",
// "modifierType": 1} raises their health by 200 % per chapter.
bool ReadEnemyStatModifiers(const json& d, const Dungeon& dungeon, const std::string& where) {
    const json entries = d.value("enemyStatModifiers", json::array());
    if (!entries.is_array()) {
        Log::Error("{}: enemyStatModifiers must be a list", where);
        return false;
    }
    for (const json& m : entries) {
        const std::string kind = m.is_object() ? m.value("kind", "") : "";
        const std::string stat = m.is_object() ? m.value("stat", "") : "";
        // The default -1 makes a missing type fail the range check below, so it is refused instead
        // of being taken as type 0.
        const int type = m.is_object() ? m.value("modifierType", -1) : -1;
        if (kind != "DungeonChapterEnemyStatModifier" || !StatNames::Known(stat) || type < 0 ||
            type > 2) {
            Log::Error("{}: enemy stat modifier {} names an unknown kind, stat or type", where,
                       m.dump());
            return false;
        }
        // One modifier object is shared by the whole dungeon: three chapters with four enemies
        // each give twelve placements of the same pointer.
        auto modifier = std::make_unique<DungeonChapterEnemyStatModifier>();
        modifier->modifierType = static_cast<ModifierType>(type);
        for (DungeonChapterInfor* chapter : dungeon.chaptersInfor)
            for (Enemy* enemy : chapter->enemies) StatNames::Place(*enemy, stat, modifier.get());
        // Handed to the registry before the next entry is read, so a later bad entry cannot free a
        // modifier that enemies already point to.
        R().modifiers.push_back(std::move(modifier));
    }
    return true;
}
}  // namespace

bool DungeonContent::Load() {
    // A repeated load starts over, which also brings the index check below back to 0.
    Clear();
    auto file = Content::ReadJson(kFile);
    if (!file || !file->is_object() || !file->contains("dungeons")) {
        Log::Error("content/{} must be an object with a list of dungeons", kFile);
        return false;
    }
    // Read once and shared by the chapters of all dungeons.
    const auto fighters = FighterRecords();
    Registry& reg = R();
    for (const json& d : file->value("dungeons", json::array())) {
        auto dungeon = std::make_unique<Dungeon>();
        dungeon->id = d.value("id", -1);
        const std::string where =
            std::string("content/") + kFile + " dungeon " + std::to_string(dungeon->id);
        // The stored values and the chapters' remote keys are named by the id, and the
        // screens find a dungeon by it: the two must agree.
        if (dungeon->id != static_cast<int>(reg.dungeons.size())) {
            Log::Error("{}: the id must be the dungeon's index {}", where, reg.dungeons.size());
            return false;
        }
        dungeon->nameLocalizedString = d.value("nameLocalizedString", "");
        dungeon->descriptionLocalizedString = d.value("descriptionLocalizedString", "");
        dungeon->backgroundSprite = d.value("backgroundSprite", "");
        dungeon->backgroundInforSprite = d.value("backgroundInforSprite", "");
        dungeon->backgroundMusic = d.value("backgroundMusic", "");
        // An absent or empty condition leaves the pointer null, which Dungeon::Unlocked takes as
        // open. A name that cannot be found fails the load instead of opening the dungeon.
        if (std::string condition = d.value("unlockCondition", ""); !condition.empty()) {
            dungeon->unlockCondition = UnlockConditionContent::Find(condition);
            if (!dungeon->unlockCondition) return false;
        }
        const json k = d.value("key", json::object());
        auto key = std::make_unique<DungeonKey>();
        // Dungeon 0 without a key id gets "Dungeon_0_Key".
        key->id = k.value("id", "Dungeon_" + std::to_string(dungeon->id) + "_Key");
        key->nameLocalizedString = k.value("nameLocalizedString", "");
        key->iconSprite = k.value("iconSprite", "icon_dungeon_key");
        key->dungeonId = dungeon->id;
        // The type of the default decides the type that value() returns, so int64_t{2} reads the
        // amount as 64-bit.
        key->dailyAmount.baseValue = k.value("dailyAmount", int64_t{2});
        // GameContent takes the key and the dungeon keeps a plain pointer. The cast back relies on
        // AddItem returning the item it was given.
        dungeon->key = static_cast<DungeonKey*>(GameContent::AddItem(std::move(key)));
        // Text other than "KillAllEnemy" means KillBoss, and with it the rule of exactly one boss
        // in each chapter.
        const auto condition = d.value("winCondition", "KillBoss") == "KillAllEnemy"
                                   ? DungeonWinCondition::KillAllEnemy
                                   : DungeonWinCondition::KillBoss;
        for (const json& c : d.value("chapters", json::array())) {
            auto chapter = std::make_unique<DungeonChapterInfor>();
            chapter->dungeonId = dungeon->id;
            // Chapters are numbered from 0 in file order, so moving one in the file changes the
            // store key its win is saved under.
            chapter->chapterId = static_cast<int>(dungeon->chaptersInfor.size());
            if (!ReadChapter(c, *chapter, condition, fighters,
                             where + " chapter " + std::to_string(chapter->chapterId)))
                return false;
            // The plain pointer is taken before the move empties `chapter`; the object itself
            // stays where it is.
            dungeon->chaptersInfor.push_back(chapter.get());
            reg.chapters.push_back(std::move(chapter));
        }
        if (dungeon->chaptersInfor.empty()) {
            Log::Error("{}: a dungeon needs at least one chapter", where);
            return false;
        }
        // Has to come after the chapters, because it places modifiers on the enemies they hold.
        if (!ReadEnemyStatModifiers(d, *dungeon, where)) return false;
        reg.dungeons.push_back(dungeon.get());
        reg.owned.push_back(std::move(dungeon));
    }
    return true;
}

// The plain pointers go first, then their owners. The modifiers go last, after the enemies whose
// stats were given pointers to them. Pointers got from Dungeons() are dead afterwards.
void DungeonContent::Clear() {
    Registry& reg = R();
    reg.dungeons.clear();
    reg.owned.clear();
    reg.chapters.clear();
    reg.fighters.clear();
    reg.modifiers.clear();
}

const std::vector<Dungeon*>& DungeonContent::Dungeons() {
    return R().dungeons;
}

// Asks `remoteText` for the waves by dungeon id and chapter index, and falls back to the built-in
// text when the answer is empty or does not parse. Null dungeons and chapters are skipped.
void LoadDungeonEnemyWaves(const std::vector<Dungeon*>& dungeons,
                           const std::function<std::string(int, int)>& remoteText) {
    for (Dungeon* dungeon : dungeons) {
        if (!dungeon) continue;
        for (size_t c = 0; c < dungeon->chaptersInfor.size(); ++c) {
            DungeonChapterInfor* chapter = dungeon->chaptersInfor[c];
            if (!chapter) continue;
            const int ci = static_cast<int>(c);
            // The position in the list serves as the chapter number here; it equals the chapterId
            // that Load assigned.
            const std::string key = FirebaseServiceController::DungeonEnemyWaveKey(dungeon->id, ci);
            const std::string builtIn = BuiltInRemoteText(key);
            // An empty function is allowed and means there is no remote text, so the built-in
            // waves are used.
            std::string text = remoteText ? remoteText(dungeon->id, ci) : std::string();
            if (text.empty()) text = builtIn;
            if (chapter->LoadDataEnemyWave(text)) continue;
            // The text that just failed was the built-in one, so parsing it again would change
            // nothing.
            if (builtIn == text) continue;
            Log::Warning("{}: the remote enemy waves do not parse; using the built-in ones", key);
            // If this fails too, the chapter keeps the waves it had. Right after Load that is
            // none, and CannotStartReason then reports waves that bring no enemy.
            if (!chapter->LoadDataEnemyWave(builtIn))
                Log::Error("{}: the built-in enemy waves do not parse either", key);
        }
    }
}
