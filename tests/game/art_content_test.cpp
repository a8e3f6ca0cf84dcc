// Every sprite name the game shows has its picture in content/art: the names in the content
// files, and every image, sprite and state picture of the booted game, its battle and its
// popups. Every fighter's buttons show the picture it wears on the lane.
#include <filesystem>
#include <set>
#include <string>

#include "battle/campaign/Timeline.h"
#include "battle/controls/FrameBuyCharacter.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "core/content/GameContent.h"
#include "core/widgets/UIStatus.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "flow_fixture.h"

namespace {
namespace fs = std::filesystem;

class ArtContentTest : public FlowTest {
protected:
    std::set<std::string> names;

    void FromJson(const nlohmann::json& j) {
        static const std::set<std::string> kKeys = {"sprite", "icon", "iconSprite", "iconSptite",
                                                    "ruinedSprite"};
        if (j.is_object()) {
            // A fighter's skins are pictures named after its sprite.
            if (auto sprite = j.find("sprite"), skins = j.find("skins");
                sprite != j.end() && sprite->is_string() && skins != j.end() && skins->is_array())
                for (auto& skin : *skins)
                    if (skin.is_string())
                        names.insert(sprite->get<std::string>() + "_" + skin.get<std::string>());
            for (auto& [key, value] : j.items()) {
                if (kKeys.count(key) && value.is_string()) names.insert(value.get<std::string>());
                FromJson(value);
            }
        } else if (j.is_array()) {
            for (auto& v : j) FromJson(v);
        }
    }
    void FromScenes() {
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->RootObjects()) {
                for (auto* i : root->GetComponentsInChildren<Image>(true)) names.insert(i->sprite);
                for (auto* s : root->GetComponentsInChildren<SpriteRenderer>(true))
                    names.insert(s->sprite);
                for (auto* u : root->GetComponentsInChildren<UIStatus>(true)) {
                    names.insert(u->onSprite);
                    names.insert(u->offSprite);
                }
                for (auto* a : root->GetComponentsInChildren<Animator>(true))
                    for (const AnimatorState& state : a->States()) names.insert(state.sprite);
            }
    }
};

TEST_F(ArtContentTest, EverySpriteNameInUseHasItsPicture) {
    for (const auto& entry : fs::recursive_directory_iterator(Content::Root()))
        if (entry.path().extension() == ".json")
            if (auto j = Content::ReadJson(fs::relative(entry.path(), Content::Root())))
                FromJson(*j);
    // Fourteen battles played, so every tab, the speed and food buttons are shown.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 14);
    Boot();
    FromScenes();
    for (int tab = 0; tab < 5; ++tab) {
        Click("NavButton" + std::to_string(tab));
        Frames(5);
        FromScenes();
    }
    Click("NavButton1");
    Frames(5);
    ASSERT_TRUE(Click("StartButton"));
    // Long enough for both sides to fight, shoot and die.
    for (int i = 0; i < 60 * 40; ++i) {
        if (i % 20 == 0 && Pressable("SpawnAllyButton")) Click("SpawnAllyButton");
        Frames(1);
        if (i % 120 == 0) FromScenes();
    }
    Click("PauseButton");
    Frames(40);
    FromScenes();
    names.erase("");
    std::string missing;
    for (const std::string& name : names)
        if (!fs::exists(Content::Root() / "art" / (name + ".svg")) &&
            !fs::exists(Content::Root() / "art" / (name + ".png")))
            missing += " " + name;
    EXPECT_EQ(missing, "") << "sprites without art";
    EXPECT_GT(names.size(), 80u);
}

// The home screen's frames and the battle's spawn buttons show the picture the fighter wears on
// the lane, for every kind of every age.
TEST_F(ArtContentTest, EveryFighterLooksOnItsButtonsAsOnTheLane) {
    auto body = [](const Character* c) {
        const SpriteRenderer* s = c ? c->bodySprite.Get() : nullptr;
        return s ? s->sprite : std::string("(no body)");
    };
    int kinds = 0;
    for (const Timeline* timeline : GameContent::Timelines())
        for (const Age* age : timeline->ages) {
            std::vector<const Character*> fighters(age->allies.begin(), age->allies.end());
            fighters.insert(fighters.end(), age->enemies.begin(), age->enemies.end());
            for (const Character* c : fighters) {
                ASSERT_NE(c, nullptr);
                ++kinds;
                EXPECT_EQ(c->icon, body(c)) << "timeline " << timeline->id << " age " << age->id;
                EXPECT_TRUE(fs::exists(Content::Root() / "art" / (body(c) + ".svg"))) << body(c);
            }
        }
    EXPECT_GE(kinds, 36);

    Boot();
    int frames = 0;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            for (FrameBuyCharacter* f : root->GetComponentsInChildren<FrameBuyCharacter>(true)) {
                ASSERT_TRUE(f->ally && f->characterImage.Get());
                ++frames;
                EXPECT_EQ(f->characterImage->sprite, body(f->ally)) << "frame " << frames;
            }
    EXPECT_EQ(frames, 3);
    ASSERT_TRUE(Click("StartButton"));
    Frames(5);
    ASSERT_FALSE(Battle()->battleUI->listSpawnAllyButton.empty());
    for (const Ref<SpawnAllyButton>& b : Battle()->battleUI->listSpawnAllyButton) {
        ASSERT_TRUE(b.Get() && b->allyTemplate && b->characterImage.Get());
        EXPECT_EQ(b->characterImage->sprite, body(b->allyTemplate));
    }
    // The soldier it sends out wears the same picture.
    Battle()->ChangeFood(100);
    Ally* sent = Battle()->battleUI->listSpawnAllyButton.front()->SpawnCharacter();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(body(sent), Battle()->battleUI->listSpawnAllyButton.front()->characterImage->sprite);
}
}  // namespace
