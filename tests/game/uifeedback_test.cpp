// UI feedback in the booted main scene: the notification bar's text and slide, flying icons
// and the counters they land on (also through a currency's grant), floating texts taken from
// the pool again, the counters' short numbers and the reward view.
#include <functional>
#include <string>

#include "battle/BattleController.h"
#include "battle/content/BattleTemplates.h"
#include "battle/units/Enemy.h"
#include "core/data/ItemStack.h"
#include "core/screens/GameStateController.h"
#include "core/screens/State.h"
#include "core/ui/FloatingText.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/RewardObject.h"
#include "core/ui/UIController.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/items/Resource.h"
#include "support/GameTest.h"

namespace {

class UIFeedbackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(BootToGame());
        ui = UIController::CachedInstance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->mainCanvas);
        coin.id = "Coin";
        coin.iconSprite = "icon_coin";
    }
    void Frame() { Engine::Step(kFrame); }

    // A point on the main canvas, anchored from its centre.
    Transform* Point(const char* name, Vector2 at) {
        return CreateUIObject(name, ui->mainCanvas.Get(), {60, 60}, at)->GetTransform();
    }
    // A counter of `item` on the main canvas (an icon and an amount), one of the current
    // screen's counters when `listed`.
    ItemQuantityBar* Counter(const char* name, Item* item, Vector2 at, bool listed = true) {
        GameObject* o = CreateUIObject(name, ui->mainCanvas.Get(), {300, 100}, at);
        GameObject* icon = CreateUIObject("Icon", o, {80, 80}, {-100, 0});
        icon->AddComponent<Image>()->SetSprite("icon_coin");
        auto* text = CreateUIObject("Amount", o, {200, 80}, {50, 0})->AddComponent<Text>();
        auto* bar = o->AddComponent<ItemQuantityBar>();
        bar->item = item;
        bar->icon.Reset(icon);
        bar->quantityText.Reset(text);
        bar->UpdateText();
        if (listed) {
            State* screen = GameStateController::CachedInstance()->currentState.Get();
            EXPECT_NE(screen, nullptr);
            if (screen) screen->itemQuantityBars.emplace_back(bar);
        }
        return bar;
    }
    int IconsFlying() const { return ObjectPool::CountActive(*ui->itemIconUITemplate); }
    // Runs until no icon flies; the real seconds it took.
    double UntilLanded(double limit = 3) {
        double start = Time::UnscaledTime();
        for (double t = 0; t < limit && IconsFlying() > 0; t += kFrame) Frame();
        return Time::UnscaledTime() - start;
    }
    GameObject* NewestBar() const {
        GameObject* parent = ui->notificationParentUI->GetGameObject();
        return parent->ChildCount() ? parent->Child(parent->ChildCount() - 1) : nullptr;
    }

    UIController* ui = nullptr;
    Coin coin;
};

TEST_F(UIFeedbackTest, ANotificationShowsItsTranslationWithTheParametersFilled) {
    Localization::AddTerms("English", {{"Test/Unlock", "Reach {[x]} to open {[y]}"}});
    ui->ShowNotificationBar("Test/Unlock", {{"x", "Age 2"}, {"y", "Cards"}});
    GameObject* bar = NewestBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Child(0)->GetComponent<Text>()->PlainText(), "Reach Age 2 to open Cards");
    EXPECT_EQ(ui->LastNotification().localizedString, "Test/Unlock");

    ui->ShowNotificationBar("Test/Unlock");
    GameObject* plain = NewestBar();
    ASSERT_NE(plain, bar);  // each call its own bar; both on screen
    EXPECT_EQ(plain->Child(0)->GetComponent<Text>()->PlainText(), "Reach {[x]} to open {[y]}");
    EXPECT_EQ(ui->notificationParentUI->GetGameObject()->ChildCount(), 2u);
}

TEST_F(UIFeedbackTest, TheBarSlidesInFadesOutAndGoesAwayWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    ui->ShowNotificationBar("Notification/Saved");
    Ref<GameObject> bar(NewestBar());
    Transform* t = bar->GetTransform();
    const Vector3 start = ui->startNotificationBarTransform->Position();
    const Vector3 end = ui->endNotificationBarTransform->Position();
    ASSERT_GT(start.y, end.y);  // it comes down from above the top edge
    EXPECT_NEAR(t->Position().y, start.y, 1e-3);
    auto* group = bar->GetComponent<CanvasGroup>();

    RunSeconds(0.45);
    EXPECT_LT(t->Position().y, start.y);
    EXPECT_GT(t->Position().y, end.y);
    RunSeconds(0.47);  // past 0.9 s
    EXPECT_NEAR(t->Position().y, end.y, 1e-3);
    EXPECT_NEAR(t->Position().x, end.x, 1e-3);
    EXPECT_LT(group->alpha, 1.0f);
    RunSeconds(0.25);
    EXPECT_GT(group->alpha, 0.0f);
    ASSERT_TRUE(bar);
    RunSeconds(0.3);  // past 1.4 s
    EXPECT_FALSE(bar);
}

TEST_F(UIFeedbackTest, IconsFlyOnRealTimePunchTheLabelAndCompleteOnceWhenTheLastLands) {
    Time::SetTimeScale(0);
    Transform* start = Point("Start", {0, -400});
    Transform* end = Point("End", {300, 800});
    Transform* label = Point("Label", {300, 700});
    int completed = 0;
    ui->SpawnIcon(&coin, start, end, label, 6, [&] { ++completed; });
    ASSERT_EQ(IconsFlying(), 6);
    GameObject* spawnCanvas = ui->itemIconUISpawnCanvas->GetGameObject();
    for (GameObject* icon : spawnCanvas->Children()) {
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, "icon_coin");
        EXPECT_NEAR(icon->GetTransform()->Position().y, start->Position().y, 1e-3);
    }
    // No icon lands before both legs' shortest time; all are in within their longest.
    RunSeconds(0.58);
    EXPECT_EQ(IconsFlying(), 6);
    EXPECT_EQ(completed, 0);
    bool punched = false;
    for (double t = 0; t < 0.85 && IconsFlying() > 0; t += kFrame) {
        Frame();
        punched = punched || label->LocalScale().x != 1.0f;
        // While flying, an icon keeps between the scatter around the start and the end.
        for (GameObject* icon : spawnCanvas->Children()) {
            if (!icon->ActiveSelf()) continue;
            Vector3 p = icon->GetTransform()->Position();
            EXPECT_GE(p.y, start->Position().y - UIController::kIconScatter - 1e-3);
            EXPECT_LE(p.y, end->Position().y + 1e-3);
        }
    }
    EXPECT_EQ(IconsFlying(), 0);
    EXPECT_TRUE(punched);
    EXPECT_EQ(completed, 1);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(label->LocalScale().x, 1.0f);  // the punch settles back
    EXPECT_EQ(completed, 1);
}

TEST_F(UIFeedbackTest, NoIconsForACountOfZeroAndNoPunchWithoutALabel) {
    Transform* start = Point("Start", {0, 0});
    Transform* end = Point("End", {0, 600});
    int completed = 0;
    for (int64_t count : {int64_t{0}, int64_t{-3}}) {
        ui->SpawnIcon(&coin, start, end, nullptr, count, [&] { ++completed; });
        EXPECT_EQ(IconsFlying(), 0);
    }
    RunSeconds(2);
    EXPECT_EQ(completed, 0);

    ui->SpawnIconSlow(&coin, start, end, nullptr, 2, [&] { ++completed; });
    RunSeconds(1.0);  // the slow scatter alone takes 0.7 s at least
    EXPECT_EQ(completed, 0);
    EXPECT_LT(UntilLanded(), 1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(end->LocalScale().x, 1.0f);
}

TEST_F(UIFeedbackTest, ResourceIconsFindTheirCounterOrTheirEndPointOrNothing) {
    Transform* start = Point("Start", {0, -600});
    Transform* bare = Point("Bare", {-300, 700});
    // Shown, but not one of the current screen's counters.
    Counter("Elsewhere", &coin, {300, 800}, false);
    int completed = 0;
    auto done = [&] { ++completed; };

    // No counter on the screen and no end point: nothing flies and nothing completes.
    ui->SpawnResourceIcon(&coin, start, nullptr, done);
    EXPECT_EQ(IconsFlying(), 0);
    // A missing currency or start point does nothing either.
    ui->SpawnResourceIcon(nullptr, start, bare, done);
    ui->SpawnResourceIcon(&coin, nullptr, bare, done);
    EXPECT_EQ(IconsFlying(), 0);
    RunSeconds(1.5);
    EXPECT_EQ(completed, 0);

    // An end point without a counter: 15 icons to it, punching it.
    ui->SpawnResourceIcon(&coin, start, bare, done);
    EXPECT_EQ(IconsFlying(), UIController::kResourceIconCount);
    bool punched = false;
    for (double t = 0; t < 1.5 && IconsFlying() > 0; t += kFrame) {
        Frame();
        punched = punched || bare->LocalScale().x != 1.0f;
    }
    EXPECT_TRUE(punched);
    EXPECT_EQ(completed, 1);

    // The counter shown on the screen: its icon is the target, its amount is refreshed last.
    ItemQuantityBar* counter = Counter("CoinCounter", &coin, {300, 800});
    coin.SetQuantity(12345);
    EXPECT_EQ(counter->quantityText->PlainText(), "0");
    std::string seenAtCompletion;
    ui->SpawnResourceIcon(&coin, start, nullptr,
                          [&] { seenAtCompletion = counter->quantityText->PlainText(); });
    EXPECT_EQ(IconsFlying(), UIController::kResourceIconCount);
    UntilLanded();
    EXPECT_EQ(seenAtCompletion, "0");  // the completion runs before the refresh
    EXPECT_EQ(counter->quantityText->PlainText(), "12.3K");
}

TEST_F(UIFeedbackTest, AGrantWithAStartPointFliesToTheCounterAndOneWithoutRefreshesIt) {
    ItemQuantityBar* counter = Counter("CoinCounter", &coin, {300, 800});
    Transform* start = Point("Chest", {0, -300});
    int arrived = 0;
    coin.Add(
        500, start, nullptr, [&] { ++arrived; }, "");
    EXPECT_EQ(coin.Quantity(), 500);
    EXPECT_EQ(counter->quantityText->PlainText(), "0");  // until the icons land
    EXPECT_EQ(IconsFlying(), UIController::kResourceIconCount);
    UntilLanded();
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(counter->quantityText->PlainText(), "500");

    coin.Add(
        1500, nullptr, nullptr, [&] { ++arrived; }, "");
    EXPECT_EQ(IconsFlying(), 0);
    EXPECT_EQ(counter->quantityText->PlainText(), "2000");
    RunSeconds(1.5);
    EXPECT_EQ(arrived, 1);  // no icons, no completion

    coin.Spend(100000);
    EXPECT_EQ(counter->quantityText->PlainText(), "0");
}

TEST_F(UIFeedbackTest, CountersWriteShortNumbersIntoPlainAndLocalizedTexts) {
    Localization::AddTerms("English", {{"Test/Coins", "{[x]} coins"}});
    ItemQuantityBar* plain = Counter("Plain", &coin, {0, 0});
    ItemQuantityBar* localized = Counter("Localized", &coin, {0, 200});
    localized->quantityText->SetTerm("Test/Coins");
    localized->quantityText->useParameters = true;
    struct Case {
        int64_t quantity;
        const char* shown;
    } cases[] = {{0, "0"}, {9999, "9999"}, {12345, "12.3K"}, {2000000, "2M"}};
    for (const Case& c : cases) {
        coin.SetQuantity(c.quantity);
        plain->UpdateText();
        localized->UpdateText();
        EXPECT_EQ(plain->quantityText->PlainText(), c.shown);
        EXPECT_EQ(localized->quantityText->PlainText(), std::string(c.shown) + " coins");
    }
    // Shown again, a counter is current at once.
    coin.SetQuantity(42);
    plain->GetGameObject()->SetActive(false);
    plain->GetGameObject()->SetActive(true);
    EXPECT_EQ(plain->quantityText->PlainText(), "42");
}

TEST_F(UIFeedbackTest, AFloatingTextRisesAndPopsOnRealTimeAndStartsAgainFromItsPlace) {
    Time::SetTimeScale(0);
    const FloatingText* crit = ui->critFloatingTextTemplate;
    ASSERT_NE(crit, nullptr);
    FloatingText* first = ui->ShowFloatingText(Vector3{1, 2, 0}, crit, "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->valueText->PlainText(), "CRIT!");  // the template's own text
    EXPECT_NEAR(first->GetTransform()->Position().x, 1, 1e-4);
    RectTransform* bar = first->bar.Get();
    const Vector2 startPos = first->initialAnchoredPosition;
    RunSeconds(first->duration / 2);
    EXPECT_GT(bar->AnchoredPosition().y, startPos.y);
    EXPECT_LT(bar->AnchoredPosition().y, FloatingText::kRiseToY);
    RunSeconds(first->duration / 2 + 0.05);
    EXPECT_EQ(ObjectPool::CountActive(*crit->GetGameObject()), 0);  // back in the pool

    FloatingText* again = ui->ShowFloatingText(Vector3{-1, 0, 0}, crit, "999");
    EXPECT_EQ(again, first);  // reused
    EXPECT_EQ(again->bar->AnchoredPosition(), startPos);
    EXPECT_FLOAT_EQ(again->bar->GetTransform()->LocalScale().x, again->initialScale.x);
    EXPECT_EQ(again->valueText->PlainText(), "999");
    EXPECT_EQ(ui->ShowFloatingText(nullptr, crit, ""), nullptr);
    EXPECT_EQ(ui->ShowFloatingText(Vector3{}, nullptr, ""), nullptr);
}

TEST_F(UIFeedbackTest, ARewardViewShowsTheAmountAndGraysAClaimedReward) {
    GameObject* o = CreateUIObject("Reward", ui->mainCanvas.Get(), {200, 200});
    auto* view = o->AddComponent<RewardObject>();
    view->backgroundImage.Reset(o->AddComponent<Image>());
    view->iconImage.Reset(CreateUIObject("Icon", o)->AddComponent<Image>());
    view->amountText.Reset(CreateUIObject("Amount", o)->AddComponent<Text>());
    GameObject* mark = CreateUIObject("Collected", o);
    mark->SetActive(false);
    view->collectedObject.Reset(mark);
    ItemStack reward;
    reward.item = &coin;
    reward.amount = ModifiableValue<int64_t>(1500);
    ASSERT_TRUE(view->Init(reward, true, 1));
    EXPECT_EQ(view->amountText->PlainText(), "1500");
    EXPECT_EQ(view->iconImage->sprite, "icon_coin");
    EXPECT_FLOAT_EQ(view->iconImage->grayscale, 1);
    EXPECT_FLOAT_EQ(view->backgroundImage->grayscale, 1);
    EXPECT_TRUE(mark->ActiveSelf());

    ItemStack nothing;
    EXPECT_FALSE(view->Init(nothing, false, 0));
}

// A fighter hit in the booted game: a dodge shows the dodge text and a critical hit the critical
// text where its "attackTo" point is; a plain hit shows neither.
TEST_F(UIFeedbackTest, DodgedAndCriticalHitsShowTheirTextsOverTheFighter) {
    Enemy* tmpl = BattleTemplates::FindEnemy("t0a0_raider");
    ASSERT_NE(tmpl, nullptr);
    auto* fighter = dynamic_cast<Enemy*>(
        tmpl->Spawn({1, 0, 0}, BattleController::CachedInstance()->charactersTransform.Get(), 0));
    ASSERT_NE(fighter, nullptr);
    ASSERT_TRUE(fighter->attackTo);
    const GameObject& dodge = *ui->dodgeFloatingTextTemplate->GetGameObject();
    const GameObject& crit = *ui->critFloatingTextTemplate->GetGameObject();
    auto shown = [](const GameObject& t) { return ObjectPool::CountActive(t); };

    fighter->TakeDamage(1, false);
    EXPECT_EQ(shown(dodge) + shown(crit), 0);
    fighter->TakeDamage(1, true);
    EXPECT_EQ(shown(crit), 1);
    EXPECT_EQ(shown(dodge), 0);

    fighter->AddStatTemporaryModifier(&fighter->dodgeRate, "Test_Dodge", 100, 10, 0, 100, false,
                                      ModifierType::Flat, 1, nullptr);
    fighter->TakeDamage(1, true);
    EXPECT_EQ(shown(dodge), 1);
    EXPECT_EQ(shown(crit), 1) << "a dodged hit is never also critical";
    // Both stand at attackTo (the fighter has not moved).
    const Vector3 at = fighter->attackTo->GetTransform()->Position();
    GameObject* effects = BattleController::CachedInstance()->vfxsTransform->GetGameObject();
    int texts = 0;
    for (size_t i = 0; i < effects->ChildCount(); ++i) {
        GameObject* o = effects->Child(i);
        if (!o->ActiveSelf() || !o->GetComponent<FloatingText>()) continue;
        ++texts;
        EXPECT_LT((o->GetTransform()->Position() - at).Magnitude(), 1e-4f);
    }
    EXPECT_EQ(texts, 2);
}
}  // namespace
