/*
 * Builds the menu's popups and the home screen's menu button in code. Each popup starts as a frame
 * from PopupLayout; its builder fills the panel with labels and buttons, stores the parts the
 * popup class needs in its fields, and last moves the root to the PopupController, which keeps it
 * as a template in the matching slot. The helpers at the top make the notice dots, click bindings
 * and scrolling lists the builders share. Positions are offsets from the parent's centre with y
 * upwards, unless a part is anchored anew.
 */
#include "online/menu/MenuLayout.h"

#include <string>

#include "battle/popups/ButtonBinding.h"
#include "battle/screen/BattleState.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/RewardObject.h"
#include "core/widgets/ButtonPress.h"
#include "engine/localization/Localization.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "online/mail/GiftCodePopup.h"
#include "online/mail/MailBoxPopup.h"
#include "online/mail/MailItem.h"
#include "online/menu/AppRatingPopup.h"
#include "online/menu/MenuPopup.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "online/menu/NewVersionPopup.h"
#include "online/menu/NoInternetPopup.h"
#include "online/menu/OnlineLinks.h"
#include "online/menu/UpdatePopup.h"
#include "online/settings/LanguageButton.h"
#include "online/settings/SettingComponent.h"
#include "online/settings/SettingPopup.h"

using namespace UiBuild;

namespace {

// A 40 by 40 mark for a button's corner. On the 480 by 130 menu buttons, position {220, 45} puts
// its edges at 240 and 65, flush with the button's right and top edges. Nothing here hides it; a
// caller that wants it off at first must do that itself, as BuildHomeButton does.
GameObject* Dot(const std::string& name, GameObject* parent, Vector2 position) {
    GameObject* dot = Box(name, parent, {40, 40}, position);
    AddImage(dot, "notification_dot", false);
    return dot;
}

// T is deduced from both the owner and the method, and the two must agree. A method that the owner
// only inherits has the base class in its pointer type, so passing one does not compile unless T
// is named or the pointer is cast.
template <class T>
void OnClick(Button* button, T* owner, void (T::*method)()) {
    BindClick(Ref<Button>(button), owner, method);
}

// A vertical list under a mask that scrolls; returns the content the rows go in.
GameObject* ScrollList(GameObject* parent, Vector2 size, Vector2 position, ScrollRect** scroll,
                       float spacing = 16) {
    GameObject* view = Box("ScrollView", parent, size, position);
    view->AddComponent<RectMask2D>();
    auto* s = view->AddComponent<ScrollRect>();
    s->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, size);
    auto* rect = content->GetComponent<RectTransform>();
    // Anchor and pivot sit on the top edge, so a taller content grows downwards and the first row
    // stays at the top of the view.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {0, 0, 8, 8};
    column->childAlignment = TextAnchor::UpperCenter;
    // The group only places the rows and leaves their size alone. A row that changes its own
    // height, as a collapsing news entry does, keeps that height, and the rows below it move.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The content's height follows its rows: three rows of 220 with spacing 16 and padding 8 + 8
    // give 660 + 32 + 16 = 708. Without the fitter it would keep the view's height, and a longer
    // list could not be scrolled to its end.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    s->content.Reset(rect);
    // A caller that has no use for the ScrollRect may pass null.
    if (scroll) *scroll = s;
    return content;
}

void BuildMenu(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<MenuPopup>("MenuPopup", "Menu/Title", {640, 860});
    // The cast is unchecked, so its type must be the one given to MakeBigPopup. The same holds in
    // every builder below.
    auto* popup = static_cast<MenuPopup*>(parts.popup);
    popup->menuPanel.Reset(parts.panel);
    // The battle screen puts the panel's top left corner on its menu button.
    parts.panel->GetComponent<RectTransform>()->pivot = {0, 1};
    popup->closeButton.Reset(parts.closeButton);
    struct Entry {
        const char* name;
        const char* term;
        void (MenuPopup::*action)();
    };
    const Entry entries[] = {
        {"MenuMailBoxButton", "Menu/Mailbox", &MenuPopup::ShowMailBoxPopup},
        {"MenuNewsButton", "Menu/News", &MenuPopup::ShowNewVersionPopup},
        {"MenuRatingButton", "Menu/Rating", &MenuPopup::ShowRatingPopup},
        {"MenuSettingButton", "Menu/Settings", &MenuPopup::ShowSettingPopup},
    };
    // The row centres run at 200, 40, -120 and -280, which leaves 30 between rows of 130. A fifth
    // row would be centred at -440, past the lower edge of the 860-high panel at -430, so adding
    // one means resizing the panel or the step.
    float y = 200;
    for (const Entry& e : entries) {
        Button* b = PressButton(e.name, parts.panel, {480, 130}, {0, y}, "button", e.term, 44);
        OnClick(b, popup, e.action);
        GameObject* o = b->GetGameObject();
        // The action tells the rows apart, so each notice part stays with its row if the table is
        // reordered. The settings row matches no branch and gets no mark.
        if (e.action == &MenuPopup::ShowMailBoxPopup) {
            GameObject* badge = Dot("MailBadge", o, {220, 45});
            // This badge carries a number, so it grows from 40 to 64, the size of its label. It
            // then overhangs the button's right edge by 12: 220 + 32 = 252 against 240.
            badge->GetComponent<RectTransform>()->sizeDelta = {64, 64};
            popup->mailAmountText.Reset(Label("Amount", badge, {64, 64}, {}, "0", 32, true));
        } else if (e.action == &MenuPopup::ShowNewVersionPopup) {
            popup->newVersionNoticeIcon.Reset(Dot("NewsNoticeIcon", o, {220, 45}));
        } else if (e.action == &MenuPopup::ShowRatingPopup) {
            popup->ratingNoticeIcon.Reset(Dot("RatingNoticeIcon", o, {220, 45}));
        }
        y -= 160;
    }
    // This comes last because the move gives the object away: parts.root is not to be used
    // afterwards, and the popup's fields are all set by now.
    popups->menuPopup.Set(popups->AdoptTemplate<MenuPopup>(std::move(parts.root)));
}

// Makes one row for each news entry that OnlineLinks holds at the time of building. An entry added
// to that list later gets no row from here.
void BuildNews(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<NewVersionPopup>("NewVersionPopup", "News/Title", {960, 1400});
    auto* popup = static_cast<NewVersionPopup*>(parts.popup);
    popup->versionText.Reset(
        Label("VersionText", parts.panel, {800, 60}, {0, 560}, "News/Version", 36));
    ScrollRect* scroll = nullptr;
    GameObject* content = ScrollList(parts.panel, {900, 1080}, {0, -80}, &scroll, 20);
    popup->scrollRect.Reset(scroll);
    for (const NewsEntry& news : OnlineLinks::Get().news) {
        // Its parts hang from its top edge, so that collapsing it to the title row (the height
        // it takes then) leaves the row where it was and the list closes up below it.
        constexpr float kExpanded = 420, kCollapsed = 120;
        GameObject* o = CreateUIObject("News_" + news.id, content, {860, kExpanded});
        AddImage(o, "popup_panel", false);
        auto* item = o->AddComponent<NewVersionNoticeItem>();
        item->id = news.id;
        item->detailsURL = news.detailsURL;
        item->expandedHeight = kExpanded;
        item->collapsedHeight = kCollapsed;
        // Turns a position measured from the centre of the expanded row into one measured from its
        // top edge. For y 150 that is 150 - 210 = -60, the middle of the 120-high collapsed row,
        // so the title and the buttons stay centred when the row collapses. The lambda can do
        // without a capture because kExpanded is a compile-time constant.
        const auto fromTop = [](GameObject* part, Vector2 at) {
            Anchor(part, {0.5f, 1}, {0.5f, 0.5f}, {at.x, at.y - kExpanded / 2});
            return part;
        };
        fromTop(Label("Title", o, {620, 80}, {}, news.titleLocalizedString, 42)->GetGameObject(),
                {-80, 150});
        item->newMarker.Reset(fromTop(
            Label("NewMarker", o, {120, 50}, {}, "Mail/New", 30)->GetGameObject(), {-360, 170}));
        // Both buttons are placed on the same spot, so one can take the other's place. No click is
        // bound here; the item gets them through its two button fields.
        Button* show = PressButton("ShowInforButton", o, {140, 80}, {}, "button", "News/Show", 30);
        Button* hide = PressButton("HideInforButton", o, {140, 80}, {}, "button", "News/Hide", 30);
        fromTop(show->GetGameObject(), {340, 150});
        fromTop(hide->GetGameObject(), {340, 150});
        item->showInforBtn.Reset(show);
        item->hideInforBtn.Reset(hide);
        // Its centre is 260 below the row's top and it is 300 high, so it covers 110 to 410:
        // within the expanded 420 but almost wholly outside the collapsed 120. The text and the
        // link button are its children, so switching off this one object hides them together.
        GameObject* details = fromTop(Box("Details", o, {820, 300}), {0, -50});
        Label("Text", details, {800, 200}, {0, 40}, news.textLocalizedString, 34);
        Button* more = PressButton("MoreInforButton", details, {360, 80}, {0, -100}, "button_green",
                                   "News/MoreInfo", 32);
        OnClick(more, item, &NewVersionNoticeItem::OnClickMoreInfor);
        item->details.Reset(details);
        popup->newVersionNoticeItems.emplace_back(item);
    }
    popups->newVersionPopup.Set(popups->AdoptTemplate<NewVersionPopup>(std::move(parts.root)));
}

// Makes the mailbox's row template. The controller takes the row over, and the caller gets a plain
// pointer to it that it must not delete. The height is tied to the list in BuildMailBox: four rows
// take 4 * 220 + 3 * 16 + 16 = 944 of its 1000, while five would need 1180.
const MailItem* MailRowTemplate(PopupController* popups) {
    auto row = GameObject::CreateTemplate("MailItem");
    // Four rows fit the list without scrolling.
    row->AddComponent<RectTransform>()->sizeDelta = {880, 220};
    AddImage(row.get(), "popup_panel", false);
    auto* item = row->AddComponent<MailItem>();
    item->newMailText.Reset(
        Label("NewMailText", row.get(), {120, 44}, {-370, 85}, "Mail/New", 28)->GetGameObject());
    item->contentText.Reset(Label("ContentText", row.get(), {560, 120}, {-130, 15}, "", 30, true));
    item->timeText.Reset(Label("TimeText", row.get(), {560, 44}, {-130, -80}, "Mail/TimeLeft", 26));
    // The icon covers y -25 to 65 in this box and the amount -75 to -25, so the two meet without
    // overlapping.
    GameObject* rewardObject = Box("Reward", row.get(), {130, 150}, {250, 15});
    auto* reward = rewardObject->AddComponent<RewardObject>();
    reward->iconImage.Reset(
        AddImage(Box("Icon", rewardObject, {90, 90}, {0, 20}), "icon_coin", false));
    reward->amountText.Reset(Label("Amount", rewardObject, {130, 50}, {0, -50}, "0", 34, true));
    item->rewardObject.Reset(reward);
    // The free and the ad button share one position, so showing both would stack them. Both are
    // left as made here, and the choice between them belongs to the code that fills the row.
    item->freeClaimButton.Reset(PressButton("FreeClaimButton", row.get(), {170, 80}, {360, -60},
                                            "button_green", "Mail/Claim", 32));
    Button* ad = PressButton("AdsClaimButton", row.get(), {170, 80}, {360, -60}, "button_yellow",
                             "Mail/ClaimAd", 32);
    item->adsClaimButton.Reset(ad);
    GameObject* claimed = Box("ClaimedImage", row.get(), {80, 80}, {380, 40});
    AddImage(claimed, "icon_check", false);
    item->claimedImage.Reset(claimed);
    return popups->AdoptTemplate<MailItem>(std::move(row));
}

void BuildMailBox(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<MailBoxPopup>("MailBoxPopup", "Mail/Title", {960, 1400});
    auto* popup = static_cast<MailBoxPopup*>(parts.popup);
    ScrollRect* scroll = nullptr;
    // The returned content is not kept: no row is made here, and the popup can reach the content
    // through the ScrollRect it is given.
    ScrollList(parts.panel, {900, 1000}, {0, 20}, &scroll);
    popup->scrollRect.Reset(scroll);
    GameObject* none =
        Label("NoMailsText", parts.panel, {800, 80}, {0, 300}, "Mail/None", 40)->GetGameObject();
    popup->noMailsText.Reset(none);
    // StatusOf gets the same sprite name as the button itself, here and for the claim and copy
    // buttons, so a new look has to be set in both places.
    popup->deleteAllButton.Reset(StatusOf(PressButton("DeleteAllButton", parts.panel, {380, 110},
                                                      {-210, -600}, "button_red", "Mail/DeleteAll"),
                                          "button_red"));
    popup->claimAllButton.Reset(StatusOf(PressButton("ClaimAllButton", parts.panel, {380, 110},
                                                     {210, -600}, "button_green", "Mail/ClaimAll"),
                                         "button_green"));
    // The row must be ready before the popup's own root is handed over on the next line, since
    // this field belongs to that popup.
    popup->mailItemTemplate = MailRowTemplate(popups);
    popups->mailBoxPopup.Set(popups->AdoptTemplate<MailBoxPopup>(std::move(parts.root)));
}

void BuildGiftCode(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<GiftCodePopup>("GiftCodePopup", "GiftCode/Title", {900, 800});
    auto* popup = static_cast<GiftCodePopup*>(parts.popup);
    Label("Message", parts.panel, {800, 160}, {0, 170}, "GiftCode/Text", 40);
    popup->giftCodeInputField.Reset(
        TextField("GiftCodeInputField", parts.panel, {640, 110}, {0, 10}, 32));
    // The button is only stored in its field, not bound with OnClick as the action buttons of the
    // settings popup are.
    popup->confirmButton.Reset(PressButton("ConfirmButton", parts.panel, {420, 120}, {0, -180},
                                           "button_green", "GiftCode/Confirm", 44));
    popups->giftCodePopup.Set(popups->AdoptTemplate<GiftCodePopup>(std::move(parts.root)));
}

// Builds one on/off row, with the id going into the object names and into settingId. In the
// 400-wide row the label covers x -200 to 20 and the switch 20 to 200, so they just meet and a
// wider label would run under the switch.
SettingComponent* Switch(GameObject* parent, const std::string& id, const std::string& term,
                         Vector2 position) {
    GameObject* row = Box("Setting_" + id, parent, {400, 110}, position);
    Label("Label", row, {220, 80}, {-90, 0}, term, 38);
    Button* b = MakeButton("Switch_" + id, row, {180, 80}, {110, 0}, "slider_track");
    GameObject* o = b->GetGameObject();
    auto* component = o->AddComponent<SettingComponent>();
    component->settingId = id;
    component->button.Reset(b);
    // On: a green track with its word right of the knob (at the left); off: grey, mirrored.
    GameObject* on = Box("On", o, {180, 80});
    AddImage(on, "button_green", false);
    Label("Label", on, {90, 70}, {40, 0}, "Setting/On", 28);
    GameObject* off = Box("Off", o, {180, 80});
    AddImage(off, "button_gray", false);
    Label("Label", off, {90, 70}, {-40, 0}, "Setting/Off", 28);
    component->onObject.Reset(on);
    component->offObject.Reset(off);
    // Made after both tracks so that it lies on top of them. It starts at the left, which is the
    // place for on.
    GameObject* knob = Box("Handle", o, {70, 70}, {-SettingComponent::kKnobX, 0});
    AddImage(knob, "circle", false);
    component->handle.Reset(knob);
    return component;
}

void BuildSettings(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<SettingPopup>("SettingPopup", "Setting/Title", {960, 1500});
    auto* popup = static_cast<SettingPopup*>(parts.popup);
    GameObject* panel = parts.panel;
    Switch(panel, "Music", "Setting/Music", {-220, 560});
    Switch(panel, "Sound", "Setting/Sound", {220, 560});

    // The language row: the current one, and the list it opens.
    Button* languages = PressButton("LanguagesButton", panel, {840, 100}, {0, 430}, "button");
    popup->currentLanguageText.Reset(
        Label("CurrentLanguage", languages->GetGameObject(), {600, 80}, {-60, 0}, "", 40, true));
    // The two arrows share one spot. Only the open arrow starts visible, which matches the
    // language list being switched off at the end of this function; if one starting state changes,
    // the other must follow, or the arrow would tell the wrong story.
    popup->openlanguagesGroupIconObject.Reset(
        Label("Open", languages->GetGameObject(), {80, 80}, {370, 0}, "v", 44, true)
            ->GetGameObject());
    popup->closelanguagesGroupIconObject.Reset(
        Label("Close", languages->GetGameObject(), {80, 80}, {370, 0}, "^", 44, true)
            ->GetGameObject());
    popup->closelanguagesGroupIconObject->SetActive(false);
    OnClick(languages, popup, &SettingPopup::UpdateLanguagesGroupStatus);

    // Sign-in and sign-out take the same spot, and neither is hidden here. Both objects are stored
    // so that the popup can show the one that fits the account's state.
    Button* signIn = PressButton("SignInButton", panel, {400, 110}, {-220, 290}, "button_green",
                                 "Setting/SignIn");
    OnClick(signIn, popup, &SettingPopup::SignIn);
    popup->signInButton.Reset(signIn->GetGameObject());
    Button* signOut = PressButton("SignOutButton", panel, {400, 110}, {-220, 290}, "button_yellow",
                                  "Setting/SignOut");
    OnClick(signOut, popup, &SettingPopup::SignOut);
    popup->signOutButton.Reset(signOut->GetGameObject());
    Button* save =
        PressButton("SaveDataButton", panel, {400, 110}, {220, 290}, "button", "Setting/Save");
    OnClick(save, popup, &SettingPopup::SaveData);
    Button* deleteAccount = PressButton("DeleteAccountButton", panel, {400, 100}, {-220, 160},
                                        "button_red", "Setting/DeleteAccount", 34);
    OnClick(deleteAccount, popup, &SettingPopup::OnOpenDeleteAccountPopup);
    popup->deleteAccountButton.Reset(deleteAccount->GetGameObject());
    // The text is a placeholder until the popup sets the real one. It ends at x 140 and the copy
    // button begins at 220, so a longer id has its 560 units of width and no more before it nears
    // the button.
    popup->uidText.Reset(Label("UidText", panel, {560, 60}, {-140, 50}, "UID: ...", 32, true));
    Button* copy =
        PressButton("CopyUidButton", panel, {220, 80}, {330, 50}, "button", "Setting/Copy", 32);
    popup->copyUidTextButton.Reset(StatusOf(copy, "button"));
    OnClick(copy, popup, &SettingPopup::CopyUidText);

    Button* gift = PressButton("GiftCodeButton", panel, {400, 110}, {-220, -90}, "button_green",
                               "Setting/GiftCode");
    OnClick(gift, popup, &SettingPopup::ShowGiftCodePopup);
    Button* rate =
        PressButton("RatingButton", panel, {400, 110}, {220, -90}, "button_yellow", "Setting/Rate");
    OnClick(rate, popup, &SettingPopup::OnOpenAppRatingPopup);
    Button* policy = PressButton("PolicyButton", panel, {400, 110}, {-220, -230}, "button",
                                 "Setting/Policy", 36);
    OnClick(policy, popup, &SettingPopup::OnOpenPrivacyPolicyURL);
    Button* community = PressButton("CommunityButton", panel, {400, 110}, {220, -230}, "button",
                                    "Setting/Community", 36);
    OnClick(community, popup, &SettingPopup::OnOpenCommunityURL);
    Button* cheat =
        PressButton("CheatButton", panel, {400, 110}, {0, -370}, "button_red", "Setting/Cheat");
    OnClick(cheat, popup, &SettingPopup::ShowCheatPopup);
    // Kept besides the click binding, so that the popup class can reach the object and show or
    // hide it.
    popup->cheatButton.Reset(cheat->GetGameObject());
    popup->versionText.Reset(
        Label("VersionText", panel, {800, 60}, {0, -640}, "Setting/Version", 32));

    // Over the rows below it while open.
    GameObject* group = Box("LanguagesGroup", panel, {840, 120}, {0, 330});
    AddImage(group, "popup_panel");
    auto* list = group->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    list->padding = {0, 0, 10, 10};
    list->childAlignment = TextAnchor::UpperCenter;
    list->childControlWidth = list->childControlHeight = false;
    list->childForceExpandWidth = list->childForceExpandHeight = false;
    // Replaces the height of 120 given above with that of the rows. Three languages give 3 * 90 +
    // 2 * 10 + 20 = 310.
    group->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // With the pivot on the top edge, y 330 is where the list begins, 50 below the language
    // button, and each further language extends it downwards. A centred pivot would let a long
    // list grow up over that button.
    group->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    // The buttons and the popup's languageButtons both follow the order of
    // Localization::Languages().
    for (const std::string& name : Localization::Languages()) {
        Button* b = MakeButton("LanguageButton_" + name, group, {800, 90}, {}, "button");
        GameObject* o = b->GetGameObject();
        // The first child names the language, in that language.
        Text* label = Label("Name", o, {760, 80}, {}, name, 40, true);
        (void)label;
        o->AddComponent<ButtonPress>()->button.Reset(b);
        auto* language = o->AddComponent<LanguageButton>();
        language->languageName = name;
        language->buttonBG.Reset(o->GetComponent<Image>());
        // The off sprite is the one the button was made with, so a row looks unselected until its
        // sprite is changed.
        language->buttonOnSprite = "button_green";
        language->buttonOffSprite = "button";
        language->button.Reset(b);
        popup->languageButtons.emplace_back(language);
    }
    group->SetActive(false);
    popup->languagesGroupObject.Reset(group);
    popups->settingPopup.Set(popups->AdoptTemplate<SettingPopup>(std::move(parts.root)));
}

void BuildRating(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<AppRatingPopup>("AppRatingPopup", "Rating/Title", {900, 800});
    auto* popup = static_cast<AppRatingPopup*>(parts.popup);
    Label("Message", parts.panel, {800, 160}, {0, 180}, "Rating/Text", 40);
    // The stars stand at x -320, -160, 0, 160 and 320, with 20 between them. Their order in
    // starButtons is the rating itself: AppRatingPopup takes the index as the star id and opens
    // the store for id 4, so changing the count or the order here changes what a press means.
    for (int i = 0; i < 5; ++i) {
        Button* star = MakeButton("StarButton_" + std::to_string(i + 1), parts.panel, {140, 140},
                                  {-320.0f + 160.0f * i, -20}, "star_empty");
        // Its second child is the lit star.
        Box("Back", star->GetGameObject(), {1, 1});
        // LightStar switches Child(1), so this has to be the second object made under the star.
        // Back carries no image and only takes the first place.
        GameObject* lit = Box("Lit", star->GetGameObject(), {140, 140});
        AddImage(lit, "star_full", false);
        lit->SetActive(false);
        popup->starButtons.emplace_back(star);
    }
    // The badge and the hand are left active here. AppRatingPopup sets both on each activation:
    // the badge shows only before the first rating, and the hand waits for its delay.
    GameObject* gift = Box("GiftBadge", parts.panel, {460, 80}, {0, -190});
    AddImage(Box("Icon", gift, {70, 70}, {-170, 0}), "icon_gem", false);
    Label("Text", gift, {360, 70}, {40, 0}, "Rating/Gift", 36);
    popup->giftBadge.Reset(gift);
    // Touches the fifth star from below: that star's lower edge is at y -90, and the hand reaches
    // up to -55.
    GameObject* hand = Box("Hand", parts.panel, {110, 110}, {290, -110});
    AddImage(hand, "icon_hand", false);
    popup->hand.Reset(hand);
    popups->appRatingPopup.Set(popups->AdoptTemplate<AppRatingPopup>(std::move(parts.root)));
}

// Builds two popups, each in its own block, so that one popup's parts cannot be used by mistake in
// the other after their root has been moved away.
void BuildUpdateAndNoInternet(PopupController* popups) {
    {
        auto parts =
            PopupLayout::MakeBigPopup<UpdatePopup>("UpdatePopup", "Update/Title", {900, 760});
        auto* popup = static_cast<UpdatePopup*>(parts.popup);
        Label("Message", parts.panel, {800, 200}, {0, 150}, "Update/Text", 40);
        popup->updateButton.Reset(PressButton("UpdateButton", parts.panel, {420, 120}, {0, -60},
                                              "button_green", "Update/Update", 44));
        popup->cancelButton.Reset(PressButton("CancelButton", parts.panel, {420, 120}, {0, -210},
                                              "button_red", "Update/Quit", 44));
        // The frame brings its own close button, which is hidden here so that the popup offers
        // just its update and quit buttons.
        parts.closeButton->GetGameObject()->SetActive(false);
        popups->updatePopup.Set(popups->AdoptTemplate<UpdatePopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<NoInternetPopup>("NoInternetPopup",
                                                                "NoInternet/Title", {900, 700});
        auto* popup = static_cast<NoInternetPopup*>(parts.popup);
        Label("Message", parts.panel, {800, 200}, {0, 120}, "NoInternet/Text", 40);
        popup->retryButton.Reset(PressButton("RetryButton", parts.panel, {420, 120}, {0, -140},
                                             "button_green", "NoInternet/Retry", 44));
        // Hidden as in the update popup, which leaves retry as the one button on show.
        parts.closeButton->GetGameObject()->SetActive(false);
        popups->noInternetPopup.Set(popups->AdoptTemplate<NoInternetPopup>(std::move(parts.root)));
    }
}

}  // namespace

// Without a controller there is nowhere to hand the templates, so nothing is built. Each builder
// fills its own slot and reads none of the others, so their order is free.
void MenuLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    BuildMenu(popups);
    BuildNews(popups);
    BuildMailBox(popups);
    BuildGiftCode(popups);
    BuildSettings(popups);
    BuildRating(popups);
    BuildUpdateAndNoInternet(popups);
}

// Builds nothing if either object is missing. The button becomes a child of start, while home
// receives the references and the click.
void MenuLayout::BuildHomeButton(GameObject* start, BattleState* home) {
    if (!start || !home) return;
    Button* menu = PressButton("MenuButton", start, {110, 110}, {-470, 615}, "button");
    // A character of three bars serves as the icon. The final true goes with literal text in all
    // these builders; localization terms are passed without it.
    Label("Icon", menu->GetGameObject(), {110, 110}, {}, "\u2261", 72, true);
    home->menuButton.Reset(menu->GetGameObject());
    GameObject* dot = Dot("MenuNoticeIcon", menu->GetGameObject(), {42, 42});
    // Starts hidden, and home gets the reference to switch it on. At {42, 42} it reaches 62, which
    // is 7 past the button's edge at 55.
    dot->SetActive(false);
    home->menuNoticeIcon.Reset(dot);
    OnClick(menu, home, &BattleState::ShowMenuPopup);
}
