/*
 * Builds the chat's objects in code and wires their callbacks. Build makes the sticker registry
 * first, then the chat button, the panel and last the preview: the picker inside the panel lists
 * the registry's stickers, and the preview needs both the button and the panel. The bubble
 * templates have no parent object and are kept alive by the panel. Click handlers hold a Ref and
 * check it for null, so a click after its target is gone does nothing.
 */
#include "online/chat/ChatLayout.h"

#include <memory>
#include <vector>

#include "battle/screen/BattleState.h"
#include "core/screens/GameStateController.h"
#include "core/screens/UiBuild.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SkeletonGraphic.h"
#include "online/chat/ChooseStickerPopup.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/chat/StickerAssetRegistry.h"
#include "online/chat/StickerMessageBox.h"
#include "online/chat/TextMessageBox.h"

using namespace UiBuild;

namespace {

// Shared by the bubble's root and its rows. Rows are 40 narrower, the root's side padding of 20 +
// 20, which leaves them 860.
constexpr float kBubbleWidth = 900;

// Expects a root that already has its RectTransform, as BubbleRoot provides. Both templates call
// it before adding the message body, so the header is the first entry of the bubble's column.
void CommonParts(ChatBox* box, GameObject* root) {
    box->chatBoxRectTransform.Reset(root->GetComponent<RectTransform>());
    GameObject* header = Box("Header", root, {kBubbleWidth - 40, 56}, {0, 0});
    auto* row = header->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleLeft;
    // The badge and title pictures are only fillers here: SetCommon replaces them with the
    // difficulty's sprites or hides both images.
    box->badgeImage.Reset(AddImage(Box("Badge", header, {48, 48}), "icon_exp", false));
    box->titleImage.Reset(AddImage(Box("Title", header, {48, 48}), "icon_exp", false));
    Text* name = Label("UserName", header, {300, 50}, {}, "", 34, true);
    name->richText = false;
    box->userName.Reset(name);
    box->battleDifficultyText.Reset(Label("Difficulty", header, {250, 50}, {}, "", 28));
    box->timeText.Reset(Label("Time", header, {150, 50}, {}, "", 28, true));
    GameObject* mark = Box("NotSentMark", header, {150, 50});
    Label("Text", mark, {150, 50}, {}, "Chat/NotSent", 26);
    // Hidden in the template, so a bubble made from it starts unmarked; MarkNotSent turns the mark
    // on.
    mark->SetActive(false);
    box->notSentMark.Reset(mark);
}

// The caller owns the returned object. The height passed in is only a starting size, because the
// fitter sets it to what the column needs: a text bubble with a 60 high message takes 12 + 56 + 6
// + 60 + 12 = 146, not the 150 it was created with.
std::unique_ptr<GameObject> BubbleRoot(const char* name, float height) {
    auto root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->sizeDelta = {kBubbleWidth, height};
    AddImage(root.get(), "panel", false);
    auto* column = root->AddComponent<VerticalLayoutGroup>();
    column->padding = {20, 20, 12, 12};
    column->spacing = 6;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* fit = root->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return root;
}

// The returned pointer is not an owner; it stays valid as long as the object's entry in `owned`
// does. Turning the unique_ptr into a shared_ptr passes on ownership without moving the object,
// and growth of the vector moves only the pointers.
const TextMessageBox* TextTemplate(std::vector<std::shared_ptr<GameObject>>& owned) {
    auto root = BubbleRoot("TextMessageBox", 150);
    auto* box = root->AddComponent<TextMessageBox>();
    CommonParts(box, root.get());
    Text* text = Label("Message", root.get(), {kBubbleWidth - 40, 60}, {}, "", 36, true);
    text->richText = false;
    box->userMessage.Reset(text);
    box->contentLayoutGroup.Reset(root->GetComponent<VerticalLayoutGroup>());
    owned.push_back(std::shared_ptr<GameObject>(std::move(root)));
    return box;
}

// Passes ownership to `owned` in the same way as TextTemplate. The image and the skeleton graphic
// sit on the same 160 x 160 object.
const StickerMessageBox* StickerTemplate(std::vector<std::shared_ptr<GameObject>>& owned) {
    auto root = BubbleRoot("StickerMessageBox", 250);
    auto* box = root->AddComponent<StickerMessageBox>();
    CommonParts(box, root.get());
    GameObject* sticker = Box("Sticker", root.get(), {160, 160});
    AddImage(sticker, "sticker_gg", false);
    box->stickerSkeletonGraphic.Reset(sticker->AddComponent<SkeletonGraphic>());
    owned.push_back(std::shared_ptr<GameObject>(std::move(root)));
    return box;
}

// stickerButton is the button that the picker disables while it is open. The sticker buttons are
// created once, here, so a sticker registered later gets no button.
ChooseStickerPopup* StickerPicker(GameObject* panel, Button* stickerButton) {
    GameObject* root = Box("ChooseStickerPopup", panel, {860, 420}, {0, -460});
    AddImage(root, "popup_panel");
    auto* picker = root->AddComponent<ChooseStickerPopup>();
    picker->button.Reset(stickerButton);
    picker->canvasGroup.Reset(root->AddComponent<CanvasGroup>());
    auto* animator = root->AddComponent<Animator>();
    PopupAnimation::AddBigPopupStates(animator);
    picker->animator.Reset(animator);
    GameObject* grid = Box("Stickers", root, {820, 380});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Four columns take 4 * 180 + 3 * 20 = 780 of the grid's 820 width, and two rows take 2 * 180
    // + 20 = 380, its full height. Eight stickers fit; a ninth would start a row beyond the grid,
    // which does not scroll.
    layout->cellSize = {180, 180};
    layout->spacing = {20, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = TextAnchor::MiddleCenter;
    Ref<ChooseStickerPopup> self(picker);
    for (const StickerAsset& sticker : StickerAssetRegistry::All()) {
        Button* b = PressButton("Sticker_" + sticker.stickerId, grid, {180, 180}, {},
                                "sticker_" + sticker.stickerId);
        // The id is captured by copy, because the callback runs long after the loop's reference is
        // gone. For id "gg" the button is "Sticker_gg" with the sprite "sticker_gg".
        b->onClick.Add([self, id = sticker.stickerId] {
            if (ChooseStickerPopup* live = self.Get()) live->SendSticker(id);
        });
    }
    root->SetActive(false);
    return picker;
}

// Returns the panel inactive, with its widgets, templates and picker already assigned. The
// returned pointer is not null, and Build relies on that when it passes on the panel's object.
OnlineChatPopup* Panel(GameObject* screen) {
    GameObject* root = Stretched("OnlineChatPopup", screen);
    auto* panel = root->AddComponent<OnlineChatPopup>();
    panel->rectTransform.Reset(root->GetComponent<RectTransform>());
    auto* group = root->AddComponent<CanvasGroup>();
    // The root stretches over the screen, so its group starts out letting taps through.
    group->blocksRaycasts = false;
    panel->boxCanvasGroup.Reset(group);
    auto* animator = root->AddComponent<Animator>();
    PopupAnimation::AddBigPopupStates(animator);
    panel->animator.Reset(animator);
    // Above the bottom bar, which stays usable and puts the panel away.
    GameObject* box = Box("ChatPanel", root, {1040, 1560}, {0, 110});
    AddImage(box, "popup_panel");
    Label("Title", box, {800, 90}, {0, 720}, "Chat/Title", 56);
    Button* close = PressButton("ChatCloseButton", box, {100, 100}, {450, 720}, "button_red");
    Label("X", close->GetGameObject(), {100, 100}, {}, "X", 56, true);
    Ref<OnlineChatPopup> self(panel);
    close->onClick.Add([self] {
        if (OnlineChatPopup* live = self.Get()) live->Close();
    });

    GameObject* view = Box("ChatView", box, {980, 1240}, {0, 40});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("ChatBoxArea", view, {980, 1240});
    auto* rect = content->GetComponent<RectTransform>();
    // Anchored and pivoted at the top edge, so the list grows downward as bubbles are added; with
    // a centred pivot it would grow both ways and shift the bubbles already there.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 16;
    column->padding = {0, 0, 10, 10};
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The list's height follows its bubbles, and the ScrollRect moves this rect inside the masked
    // view. The 1240 given at creation is only the starting height.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content.Reset(rect);
    panel->chatBoxArea.Reset(content);
    // Despite its name, this field holds the view's ScrollRect, not a separate bar.
    panel->scrollbar.Reset(scroll);

    GameObject* field = Box("ChatInputField", box, {640, 110}, {-150, -660});
    AddImage(field, "panel");
    auto* input = field->AddComponent<InputField>();
    // Uses the panel's own constant, so a change to that value also moves the limit of the input
    // field.
    input->characterLimit = static_cast<int>(OnlineChatPopup::kMaxMessageCodePoints);
    Text* typed = Label("Text", field, {610, 100}, {}, "", 36, true);
    typed->richText = false;
    input->textComponent.Reset(typed);
    panel->messageInput.Reset(input);
    Button* sticker =
        PressButton("ChatStickerButton", box, {110, 110}, {250, -660}, "button_yellow");
    AddImage(Box("Icon", sticker->GetGameObject(), {80, 80}), "sticker_laugh", false);
    panel->stickerButton.Reset(sticker);
    panel->sendButton.Reset(
        PressButton("ChatSendButton", box, {170, 110}, {410, -660}, "button_green", "Chat/Send"));
    // The template pointers do not own their bubbles; bubbleTemplates does. Clearing that list
    // while the panel still uses the templates would leave both pointers dangling.
    panel->textMessageTemplate = TextTemplate(panel->bubbleTemplates);
    panel->stickerMessageTemplate = StickerTemplate(panel->bubbleTemplates);
    // Comes after the sticker button, which the picker keeps and toggles. As a child of the
    // panel's box the picker is hidden along with the panel.
    panel->chooseStickerPopup.Reset(StickerPicker(box, sticker));
    root->SetActive(false);
    return panel;
}

// Creates the message preview on the start UI and the ping on the chat button, and hands both to
// the notifier. Without a notifier neither is created, as nothing would update them.
void Preview(GameObject* start, OnlineChatPopup* panel, Button* chatButton,
             NewMessageNotifier* notifier) {
    if (!notifier) return;
    // On the grass at the battlefield's foot, shown once there is a message to preview.
    GameObject* preview = Box("ChatPreview", start, {760, 64}, {40, 40});
    AddImage(preview, "panel");
    Text* text = Label("Text", preview, {740, 60}, {}, "", 28, true);
    text->richText = false;
    notifier->notificationText.Reset(text);
    Ref<NewMessageNotifier> self(notifier);
    // A second way into the chat: the preview goes through the notifier, which clears the ping and
    // opens the panel, while the chat button goes through the BattleState.
    preview->AddComponent<Button>()->onClick.Add([self] {
        if (NewMessageNotifier* live = self.Get()) live->OnClickNotification();
    });
    GameObject* ping = Box("ChatPing", chatButton->GetGameObject(), {36, 36}, {42, 42});
    AddImage(ping, "notification_dot", false);
    ping->SetActive(false);
    notifier->messageNotification.Reset(ping);
    notifier->messagePreview.Reset(preview);
    preview->SetActive(false);
    // The notifier opens this panel on a preview click, and reads its isOpen to decide whether a
    // new message needs a ping.
    notifier->onlineChatState.Reset(panel);
}

}  // namespace

// Without a home screen or its start UI nothing is built, not even the registry. A null notifier
// costs only the preview and the ping, and a null `states` only the last assignment.
void ChatLayout::Build(Scene& scene, BattleState* home, GameStateController* states,
                       NewMessageNotifier* notifier) {
    if (!home) return;
    GameObject* start = home->startUI.Get();
    if (!start) return;
    GameObject* registryObject = GameObject::Create("StickerAssetRegistry", &scene);
    auto* registry = registryObject->AddComponent<StickerAssetRegistry>();
    registry->stickerList = StickerAssetRegistry::LoadContent();
    registry->BuildMap();

    Button* chatButton = PressButton("OnlineChatButton", start, {110, 110}, {-470, 745}, "button");
    AddImage(Box("Icon", chatButton->GetGameObject(), {84, 84}), "icon_chat", false);
    home->onlineChatBtn.Reset(chatButton->GetGameObject());
    // Placed under the screen's own object rather than under startUI, which holds the button and
    // the preview.
    OnlineChatPopup* panel = Panel(home->GetGameObject());
    home->onlineChatPopup.Reset(panel);
    Ref<BattleState> self(home);
    chatButton->onClick.Add([self] {
        if (BattleState* live = self.Get()) live->ShowChatOnlinePopup();
    });
    Preview(start, panel, chatButton, notifier);
    // This onlineChatState takes the panel's GameObject, while the notifier's field of the same
    // name takes the OnlineChatPopup component.
    if (states) states->onlineChatState.Reset(panel->GetGameObject());
}
