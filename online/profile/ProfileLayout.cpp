/*
 * Creates the profile popups and the home bar as trees of UI objects in code. Each popup builder
 * makes a panel, stores its widgets in the popup's own fields, then moves the finished root into
 * the popup controller, which takes it as a template. The texts set here are mostly placeholders
 * that the popups fill in later. The home bar is different: it is attached to an object that
 * already exists and is wired straight to the battle state.
 */
#include "online/profile/ProfileLayout.h"

#include <string>

#include "battle/popups/ButtonBinding.h"
#include "battle/screen/BattleState.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "online/BattleInfo.h"
#include "online/menu/OnlineLinks.h"
#include "online/profile/BuyMoreNinjaScrollPopup.h"
#include "online/profile/ChangeAvatarPopup.h"
#include "online/profile/ChangeNicknamePopup.h"
#include "online/profile/ChangeNicknameWithGemButton.h"
#include "online/profile/CheatPopup.h"
#include "online/profile/NicknameRules.h"
#include "online/profile/NinjaEventPopup.h"
#include "online/profile/UserInforPopup.h"
#include "progression/cards/StatCardContent.h"

using namespace UiBuild;

namespace {

// Lays out the profile popup. Its fields are what UserInforPopup::OnCreated binds and
// UserInforPopup::Refresh fills, so a widget left out of them stays as drawn here.
void BuildUserInfor(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<UserInforPopup>("UserInforPopup", "Profile/Title", {900, 1100});
    // The cast is not checked at run time, so it must name the same type as the MakeBigPopup call
    // above; change the two together.
    auto* popup = static_cast<UserInforPopup*>(parts.popup);
    GameObject* panel = parts.panel;
    Button* avatar = PressButton("ChangeAvatarButton", panel, {180, 180}, {-300, 280}, "button");
    AddImage(Box("Icon", avatar->GetGameObject(), {140, 140}), "unit_t0a0_clubber", false);
    popup->changeAvatarButton.Reset(avatar);
    popup->nickNameText.Reset(Label("NickNameText", panel, {440, 80}, {60, 320}, "...", 46, true));
    Button* rename = PressButton("ChangeNicknameButton", panel, {440, 90}, {60, 220},
                                 "button_green", "Profile/Rename", 36);
    // Rename and copy are stored as ButtonStatus because Refresh turns them on and off with Init.
    // The avatar button has no such state and is kept as a plain Button.
    popup->changeNicknameButton.Reset(StatusOf(rename, "button_green"));
    popup->battleIdText.Reset(
        Label("BattleIdText", panel, {760, 70}, {0, 80}, "Difficulty/Normal", 40));
    popup->uidText.Reset(Label("UidText", panel, {560, 60}, {-120, -30}, "...", 30, true));
    Button* copy =
        PressButton("CopyUidButton", panel, {220, 80}, {310, -30}, "button", "Setting/Copy", 32);
    popup->copyUidTextButton.Reset(StatusOf(copy, "button"));
    Label("BonusTitle", panel, {760, 60}, {0, -140}, "Profile/Bonuses", 38);
    // What the stat cards owned add, two to a row.
    int shown = 0;
    for (const std::string& stat : StatCardContent::Stats()) {
        const StatCardEffect* effect = StatCardContent::EffectOf(stat);
        CardStatModifier* modifier = StatCardContent::ModifierOf(stat);
        // Skipped stats do not advance the shown counter, so they leave no hole in the grid. Only
        // percentage effects get a row, which fits the "0%" the value label starts with.
        if (!effect || !modifier || effect->typeModifierString != "%") continue;
        // The column comes from the parity of shown and the line from half of it. The third bonus,
        // shown = 2, lands at (-200, -300) and the fourth, shown = 3, at (200, -300).
        const float x = shown % 2 == 0 ? -200.0f : 200.0f;
        const float y = -220.0f - 80.0f * static_cast<float>(shown / 2);
        GameObject* row = Box("Bonus_" + stat, panel, {380, 70}, {x, y});
        AddImage(Box("Icon", row, {60, 60}, {-150, 0}), effect->statIconSprite, false);
        // Pairs the modifier with the label that displays it. Refresh later calls LoadValueText on
        // each pair, so a row missing from modifierTexts would stay at "0%".
        CardStatModifierText text;
        text.modifier.push_back(modifier);
        text.valueText.Reset(Label("Value", row, {260, 60}, {40, 0}, "0%", 34, true));
        popup->modifierTexts.push_back(std::move(text));
        ++shown;
    }
    // parts.root is moved from here, so this has to be the last step: components and fields are
    // set while the builder still holds the tree.
    popups->userInforPopup.Set(popups->AdoptTemplate<UserInforPopup>(std::move(parts.root)));
}

void BuildRename(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<ChangeNicknamePopup>("ChangeNicknamePopup",
                                                                "Profile/RenameTitle", {900, 800});
    auto* popup = static_cast<ChangeNicknamePopup*>(parts.popup);
    popup->canvasGroup.Reset(parts.root->AddComponent<CanvasGroup>());
    Label("Message", parts.panel, {800, 120}, {0, 200}, "Profile/RenameText", 38);
    // The size passed is 16 + 8 = 24, more than a name may have. The field therefore does not
    // enforce the limit; NicknameRules::Clean does, after trimming the spaces around the name.
    popup->nickNameInputField.Reset(
        TextField("NickNameInputField", parts.panel, {640, 110}, {0, 50},
                  static_cast<int>(NicknameRules::kMaxCodePoints) + 8, 38));
    popup->freeChangeButton.Reset(PressButton("FreeChangeButton", parts.panel, {420, 120},
                                              {0, -140}, "button_green", "Profile/RenameFree", 40));
    // Takes the same place and size as the free button, so the two cover each other when both are
    // active. Which of them shows is not decided in this builder.
    Button* paid = PressButton("ChangeByGemsButton", parts.panel, {420, 120}, {0, -140},
                               "button_green", "", 40);
    AddImage(Box("Icon", paid->GetGameObject(), {70, 70}, {-120, 0}), "icon_gem", false);
    auto* gems = paid->GetGameObject()->AddComponent<ChangeNicknameWithGemButton>();
    gems->button.Reset(StatusOf(paid, "button_green"));
    gems->priceText.Reset(Label("Price", paid->GetGameObject(), {200, 80}, {40, 0}, "", 44, true));
    // Read once, while the template is being built; the price label beside it starts empty.
    gems->price = OnlineLinks::Get().renamePrice;
    popup->changeByGemsButton.Reset(gems);
    popups->changeNicknamePopup.Set(
        popups->AdoptTemplate<ChangeNicknamePopup>(std::move(parts.root)));
}

void BuildAvatar(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<ChangeAvatarPopup>("ChangeAvatarPopup",
                                                              "Profile/AvatarTitle", {900, 700});
    auto* popup = static_cast<ChangeAvatarPopup*>(parts.popup);
    const char* avatars[] = {"unit_t0a0_clubber", "unit_t0a0_slinger", "unit_t0a0_brute"};
    // The bound has to match the length of avatars. The buttons stand at x = -240, 0 and 240.
    for (int i = 0; i < 3; ++i) {
        Button* b = PressButton("AvatarButton_" + std::to_string(i), parts.panel, {200, 200},
                                {-240.0f + 240.0f * i, 20}, "button");
        AddImage(Box("Icon", b->GetGameObject(), {160, 160}), avatars[i], false);
        // Added in the order of avatars, so an index into avatarButtons is also the index of the
        // picture shown on that button.
        popup->avatarButtons.emplace_back(b);
    }
    popups->changeAvatarPopup.Set(popups->AdoptTemplate<ChangeAvatarPopup>(std::move(parts.root)));
}

void BuildCheat(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<CheatPopup>("CheatPopup", "Cheat/Title", {960, 1300});
    auto* popup = static_cast<CheatPopup*>(parts.popup);
    GameObject* panel = parts.panel;
    popup->currentItemQuantityText.Reset(
        Label("CurrentItemQuantityText", panel, {800, 60}, {0, 480}, "", 36, true));
    Label("ItemLabel", panel, {260, 70}, {-320, 390}, "Cheat/Item", 34);
    popup->itemIdInputField.Reset(
        TextField("ItemIdInputField", panel, {220, 90}, {-90, 390}, 6, 38));
    popup->itemAmountInputField.Reset(
        TextField("ItemAmountInputField", panel, {220, 90}, {150, 390}, 12, 38));
    popup->itemButton.Reset(PressButton("CheatItemButton", panel, {140, 90}, {370, 390},
                                        "button_green", "Cheat/Apply", 30));
    // One line of the cheat panel that has a single input and its apply button. The member
    // pointers say which CheatPopup fields receive the two widgets, so a further line needs a
    // table entry and two fields of these types.
    struct Row {
        const char* label;
        const char* field;
        const char* button;
        Ref<InputField> CheatPopup::*input;
        Ref<Button> CheatPopup::*apply;
    };
    const Row rows[] = {
        {"Cheat/Timeline", "TimelineInputField", "CheatTimelineButton",
         &CheatPopup::timelineInputField, &CheatPopup::timelineButton},
        {"Cheat/Age", "AgeInputField", "CheatAgeButton", &CheatPopup::ageInputField,
         &CheatPopup::ageButton},
        {"Cheat/Battle", "BattleIdInputField", "CheatBattleIdButton",
         &CheatPopup::battleIdInputField, &CheatPopup::battleIdButton},
    };
    // y moves down 130 for each row: 260, 130, 0. It leaves the loop at -130, where the stat line
    // goes, with its value text 100 lower at -230. Another table row pushes both down by itself.
    float y = 260;
    for (const Row& r : rows) {
        Label("Label", panel, {260, 70}, {-320, y}, r.label, 34);
        (popup->*r.input).Reset(TextField(r.field, panel, {300, 90}, {-20, y}, 6, 38));
        (popup->*r.apply)
            .Reset(PressButton(r.button, panel, {220, 90}, {300, y}, "button_green", "Cheat/Apply",
                               30));
        y -= 130;
    }
    Label("StatLabel", panel, {260, 70}, {-320, y}, "Cheat/Stat", 34);
    popup->statModifierIdInputField.Reset(
        TextField("StatModifierIdInputField", panel, {220, 90}, {-90, y}, 6, 38));
    popup->statModifierAmountInputField.Reset(
        TextField("StatModifierAmountInputField", panel, {220, 90}, {150, y}, 12, 38));
    popup->currentStatModifierValueText.Reset(
        Label("CurrentStatModifierValueText", panel, {800, 60}, {0, y - 100}, "", 32, true));
    popups->cheatPopup.Set(popups->AdoptTemplate<CheatPopup>(std::move(parts.root)));
}

// Template-only popups of the ninja event (the scroll is the event's currency); nothing in the
// game opens them yet.
template <class T>
const T* NinjaPopup(PopupController* popups, const char* name, const char* title,
                    const char* text) {
    auto parts = PopupLayout::MakeBigPopup<T>(name, title, {900, 800});
    AddImage(Box("Icon", parts.panel, {160, 160}, {0, 170}), "icon_ninja_scroll", false);
    Label("Message", parts.panel, {800, 200}, {0, -40}, text, 38);
    // The tree goes to the controller, and the caller gets only a pointer to the template it
    // keeps.
    return popups->AdoptTemplate<T>(std::move(parts.root));
}

}  // namespace

// Both are null until BuildPopups has run with a controller, so code that reads them has to check.
// They own nothing.
const BuyMoreNinjaScrollPopup* ProfileLayout::buyMoreNinjaScrollPopup = nullptr;
const NinjaEventPopup* ProfileLayout::ninjaEventPopup = nullptr;

// Without a controller nothing is built and the two static pointers keep their values. Each call
// with one builds and hands over the whole set again, so it belongs in one-time setup.
void ProfileLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    BuildUserInfor(popups);
    BuildRename(popups);
    BuildAvatar(popups);
    BuildCheat(popups);
    buyMoreNinjaScrollPopup = NinjaPopup<BuyMoreNinjaScrollPopup>(
        popups, "BuyMoreNinjaScrollPopup", "Ninja/MoreScrollsTitle", "Ninja/MoreScrollsText");
    ninjaEventPopup = NinjaPopup<NinjaEventPopup>(popups, "NinjaEventPopup", "Ninja/EventTitle",
                                                  "Ninja/EventText");
}

// The start object and the battle state are required; the battle info is optional. Without it the
// bar still opens the profile, but its name label is not handed to anyone and stays at "...".
void ProfileLayout::BuildHomeBar(GameObject* start, BattleState* home, BattleInfo* info) {
    if (!start || !home) return;
    // Right of the battle's title, clear of the chests and the speed offer above it.
    Button* bar = PressButton("UserInforBarButton", start, {120, 120}, {465, 635}, "button");
    AddImage(Box("Avatar", bar->GetGameObject(), {100, 100}), "unit_t0a0_clubber", false);
    // On a dark strip: the sky behind is light.
    GameObject* strip = Box("NameStrip", bar->GetGameObject(), {150, 44}, {-5, -84});
    AddImage(strip, "top_bar", false);
    Text* name = Label("UserName", strip, {144, 40}, {}, "...", 26, true);
    home->userInforBarBtn.Reset(bar);
    BindClick(Ref<Button>(bar), home, &BattleState::ShowUserInforPopup);
    if (!info) return;
    // The label has to be handed over before SetUserName is called below, which is what replaces
    // the "..." in it.
    info->userName.Reset(name);
    // The label is set once the scene is built, whatever the order the controllers woke in.
    info->SetUserName();
}
