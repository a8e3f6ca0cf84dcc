// The tutorials' content: what loading refuses, so that no tutorial can leave a player stuck;
// and the dialog's writer, which types whole characters of any language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/tutorial/DialogTutorial.h"
#include "core/tutorial/TutorialContent.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

namespace {
using nlohmann::json;

// Tests the tutorial loader on spoiled copies of the shipped JSON and the dialog writer on a small
// object tree built by hand. A copy differs from the shipped file in one place, so a refusal can
// be put down to that place. Parsed tutorials are shared static state that a refusal empties, so
// teardown loads the shipped file again before the base fixture goes down.
class TutorialContentTest : public GameTest {
protected:
    // The shipped file with one tutorial's steps replaced.
    static json WithSteps(const std::string& field, json steps) {
        json document = *Content::ReadJson(TutorialContent::kFile);
        // The field has to match one tutorial: with no match the shipped document comes back
        // unchanged and would load, failing the refusal check.
        for (json& t : document["tutorials"])
            if (t["field"] == field) t["steps"] = std::move(steps);
        return document;
    }
    void TearDown() override {
        ASSERT_TRUE(TutorialContent::Load());
        GameTest::TearDown();
    }
};

TEST_F(TutorialContentTest, TheShippedTutorialsLoadAndBadOnesAreRefused) {
    ASSERT_TRUE(TutorialContent::Load());
    EXPECT_EQ(TutorialContent::Tutorials().size(), 14u);
    EXPECT_EQ(TutorialContent::StoryPages().size(), 3u);
    for (const auto& page : TutorialContent::StoryPages()) EXPECT_EQ(page.pictures.size(), 2u);

    const json complete = json::array({"CompleteTutorial"});
    // The cases are flawed in one respect each. The fifth is a well-formed dialog, yet it has no
    // onComplete, so nothing would ever end the tutorial.
    struct Case {
        const char* what;
        json steps;
    } cases[] = {
        {"an unknown action",
         json::array(
             {{{"kind", "dialog"}, {"text", "T"}, {"onComplete", {"CompleteTutorial", "Fly"}}}})},
        {"a press without a target", json::array({{{"kind", "press"}, {"onComplete", complete}}})},
        {"a dialog without words", json::array({{{"kind", "dialog"}, {"onComplete", complete}}})},
        {"an unknown kind", json::array({{{"kind", "wait"}, {"onComplete", complete}}})},
        {"no step completes it", json::array({{{"kind", "dialog"}, {"text", "T"}}})},
        {"no steps", json::array()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(TutorialContent::Parse(WithSteps("upgradeTutorial", c.steps), "test"))
            << c.what;

    json missing = *Content::ReadJson(TutorialContent::kFile);
    // The tutorials left are all still valid, so the refusal shows that the set is checked as a
    // whole and not just entry by entry.
    missing["tutorials"].erase(missing["tutorials"].begin());
    EXPECT_FALSE(TutorialContent::Parse(missing, "test")) << "a field of the controller left out";
    json badId = *Content::ReadJson(TutorialContent::kFile);
    badId["tutorials"][0]["id"] = "Battle Start";
    EXPECT_FALSE(TutorialContent::Parse(badId, "test")) << "an id that is no key";
    json noStory = *Content::ReadJson(TutorialContent::kFile);
    noStory["story"]["pages"][0]["pictures"][0]["seconds"] = 0;
    EXPECT_FALSE(TutorialContent::Parse(noStory, "test")) << "a picture of no length";
    // A refused file keeps nothing.
    EXPECT_TRUE(TutorialContent::Tutorials().empty());
}

TEST_F(TutorialContentTest, TheDialogWritesWholeCharactersOnRealTimeAndTakesTapsOnlyWhenDone) {
    // The term has 11 characters in 14 bytes, since ¡, í and ñ take two bytes in UTF-8; a writer
    // that counted bytes would split them.
    Localization::AddTerms("English", {{"Test/Words", "¡Sí, señor!"}});
    GameObject* root = GameObject::Create("Dialog");
    GameObject* box = GameObject::Create("Box", root);
    auto* text = GameObject::Create("Words", box)->AddComponent<Text>();
    auto* dialog = root->AddComponent<DialogTutorial>();
    dialog->dialogLocalizedString = "Test/Words";
    dialog->dialogObject.Reset(box);
    dialog->dialogContentText.Reset(text);
    int completed = 0;
    dialog->completeEvent.Add([&] { ++completed; });
    Engine::Step(kFrame);
    Time::SetTimeScale(0);  // a tutorial pauses the game: the writer runs on real time
    dialog->ShowDialog();
    PointerEventData tap;
    RunSeconds(0.62);
    EXPECT_TRUE(box->ActiveSelf());
    // Sampled partway. Cut inside ñ, the text would end in the lead byte 0xC3, and 0xC3 & 0xC0 is
    // 0xC0; the whole ñ ends in 0xB1, which gives 0x80 and passes.
    std::string seen = text->text;
    EXPECT_LT(seen.size(), std::string("¡Sí, señor!").size());
    // Every step shows whole characters: the text is a prefix ending on a character boundary.
    EXPECT_TRUE(seen.empty() || (static_cast<unsigned char>(seen.back()) & 0xC0) != 0xC0);
    dialog->OnPointerClick(tap);
    EXPECT_EQ(completed, 0) << "a tap before the words are written is ignored";
    RunSeconds(0.5);
    EXPECT_EQ(text->text, "¡Sí, señor!");
    EXPECT_TRUE(dialog->canCloseDialog);
    dialog->OnPointerClick(tap);
    EXPECT_EQ(completed, 1);
    // The time scale is global, so the pause must not outlast the test.
    Time::SetTimeScale(1);
}
}  // namespace
