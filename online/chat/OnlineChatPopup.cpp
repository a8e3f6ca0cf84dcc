/*
 * Draws the chat panel from the message cache of RealtimeDatabaseController and keeps it current
 * through three subscriptions taken at start. Opening and closing finish in delayed calls, and
 * isOpen gates the live handlers: a message that arrives while it is false gets no bubble, but
 * ShowCache can draw it from the cache later. Sending passes the sign-in check, the cut and the
 * word filter; the bubble then comes from the controller's echo, not from the send method.
 */
#include "online/chat/OnlineChatPopup.h"

#include "battle/BattleController.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "online/account/SignInPopup.h"
#include "online/chat/ChooseStickerPopup.h"
#include "online/chat/MessageData.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/ProfanityFilter.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/chat/StickerMessageBox.h"
#include "online/chat/TextMessageBox.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// The text cut to at most `limit` code points (UTF-8 kept whole).
std::string CutToCodePoints(const std::string& text, size_t limit) {
    // The lead byte gives the length of a code point: 0xC3 shifted right by 5 is 6, so two bytes.
    // A byte that fits no lead pattern counts as one. With limit 2, "aéb" (four bytes) stops at i
    // = 3 and gives "aé".
    size_t count = 0, i = 0;
    while (i < text.size() && count < limit) {
        const auto c = static_cast<unsigned char>(text[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        ++count;
    }
    // A sequence broken off at the end can carry i past the size, hence the min.
    return text.substr(0, std::min(i, text.size()));
}
}  // namespace

void OnlineChatPopup::OnStarted() {
    isOpen = false;
    BindClick(sendButton, this, &OnlineChatPopup::SendMessage);
    BindClick(stickerButton, this, &OnlineChatPopup::OnOpenChooseStickerPopup);
    RealtimeDatabaseController* chat = RealtimeDatabaseController::Instance();
    // The handlers hold a Ref and ask it for the panel on each call, so one that outlives the
    // panel does nothing.
    Ref<OnlineChatPopup> self(this);
    newToken_ = chat->OnNewMessage.Add([self](const MessageData& m) {
        if (OnlineChatPopup* live = self.Get()) live->HandleNewMessage(m);
    });
    loadedToken_ = chat->OnInitialMessagesLoaded.Add([self] {
        if (OnlineChatPopup* live = self.Get()) live->HandleInitialMessagesLoaded();
    });
    notSentToken_ = chat->OnMessageNotSent.Add([self](const MessageData& m) {
        if (OnlineChatPopup* live = self.Get()) live->HandleNotSent(m);
    });
}

void OnlineChatPopup::OnDestroyed() {
    if (RealtimeDatabaseController* chat = RealtimeDatabaseController::CachedInstance()) {
        chat->OnNewMessage.Remove(newToken_);
        chat->OnInitialMessagesLoaded.Remove(loadedToken_);
        chat->OnMessageNotSent.Remove(notSentToken_);
    }
}

void OnlineChatPopup::ScrollToNewest() {
    if (ScrollRect* scroll = scrollbar.Get()) {
        // The layout has to run first, because bubbles added just now change the content height
        // that the position is measured against. Position 0 is the bottom, where the newest bubble
        // sits.
        if (GameObject* area = chatBoxArea.Get()) UILayout::LayoutTree(area);
        scroll->SetVerticalNormalizedPosition(0);
    }
}

void OnlineChatPopup::OnOpen(std::function<void()> complete) {
    ScrollToNewest();
    if (CanvasGroup* group = boxCanvasGroup.Get()) group->blocksRaycasts = true;
    GetGameObject()->SetActive(true);
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    ClearBubbles();
    Ref<OnlineChatPopup> self(this);
    // isOpen turns true only after this delay. A message that arrives in between gets no bubble
    // from HandleNewMessage, but it is already in the cache that ShowCache reads here.
    Tween::DelayedCall(kOpenDelaySeconds, [self, complete = std::move(complete)] {
        OnlineChatPopup* live = self.Get();
        if (!live) return;
        if (complete) complete();
        live->isOpen = true;
        if (!live->hasLoadedMessages) {
            live->ShowCache();
            live->hasLoadedMessages = true;
        }
        if (NewMessageNotifier* notifier = NewMessageNotifier::CachedInstance())
            notifier->OnChatOpened();
    });
}

void OnlineChatPopup::Close() {
    Ref<OnlineChatPopup> self(this);
    // The closing animation plays out before the object is hidden. Resetting hasLoadedMessages
    // makes the next OnOpen draw the cache again, which it needs because it clears the bubbles
    // first.
    OnClose([self] {
        OnlineChatPopup* live = self.Get();
        if (!live) return;
        live->hasLoadedMessages = false;
        if (CanvasGroup* group = live->boxCanvasGroup.Get()) group->blocksRaycasts = false;
        live->GetGameObject()->SetActive(false);
    });
}

void OnlineChatPopup::OnClose(std::function<void()> complete) {
    // A second call during the closing time ends here, and its complete callback is not run.
    if (isClosing) return;
    isOpen = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    isClosing = true;
    Ref<OnlineChatPopup> self(this);
    Tween::DelayedCall(kCloseSeconds, [self, complete = std::move(complete)] {
        OnlineChatPopup* live = self.Get();
        // Runs even if the panel is gone by now, unlike the callback of OnOpen; isClosing drops
        // only afterwards.
        if (complete) complete();
        if (live) live->isClosing = false;
    });
}

void OnlineChatPopup::ShowCache() {
    RealtimeDatabaseController* chat = RealtimeDatabaseController::Instance();
    // The first load is asynchronous, so on a first opening the cache may still be empty;
    // HandleInitialMessagesLoaded then draws it once the load ends.
    chat->EnsureInitialized();
    auto messages = chat->GetCachedMessagesSorted();
    if (messages.empty()) return;
    for (const auto& m : messages) CreateBubble(m);
    TrimBubbles();
    ScrollToNewest();
}

void OnlineChatPopup::CreateBubble(const MessageData& m) {
    GameObject* area = chatBoxArea.Get();
    if (!area) return;
    if (!m.message.empty() && textMessageTemplate) {
        auto* box = Instantiate(textMessageTemplate, area);
        box->GetGameObject()->SetActive(true);
        box->SetTextMessage(m.username, m.timestamp, m.message, m.battleDifficulty, m.battleId);
    } else if (m.message.empty() && !m.stickerId.empty() && stickerMessageTemplate) {
        auto* box = Instantiate(stickerMessageTemplate, area);
        box->GetGameObject()->SetActive(true);
        box->SetStickerMessage(m.username, m.timestamp, m.stickerId, m.battleDifficulty,
                               m.battleId);
    }
}

std::vector<ChatBox*> OnlineChatPopup::Bubbles() const {
    std::vector<ChatBox*> list;
    if (GameObject* area = chatBoxArea.Get())
        for (GameObject* child : area->Children())
            if (!child->IsPendingDestroy())
                if (auto* box = child->GetComponent<ChatBox>()) list.push_back(box);
    return list;
}

void OnlineChatPopup::TrimBubbles() {
    auto bubbles = Bubbles();
    // With 22 bubbles and a limit of 20, i takes 0 and 1, so the two oldest go. Each is detached
    // at once, so it is no child of the area while its destruction is pending.
    for (size_t i = 0; i + MaxChatBoxes < bubbles.size(); ++i) {
        GameObject* oldest = bubbles[i]->GetGameObject();
        oldest->SetActive(false);
        oldest->SetParent(nullptr, false);
        Destroy(oldest);
    }
}

void OnlineChatPopup::ClearBubbles() {
    auto bubbles = Bubbles();
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it) {
        GameObject* o = (*it)->GetGameObject();
        o->SetActive(false);
        o->SetParent(nullptr, false);
        Destroy(o);
    }
    ownBubbles_.clear();
}

void OnlineChatPopup::RefreshMessages() {
    ClearBubbles();
    ShowCache();
}

void OnlineChatPopup::HandleNewMessage(const MessageData& m) {
    if (!isOpen || !IsActiveAndEnabled()) return;
    CreateBubble(m);
    const FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    // An own message is paired with its bubble, the one just appended and therefore last. The
    // stored copy lets HandleNotSent find that bubble by comparing messages.
    if (firebase && !m.userID.empty() && m.userID == firebase->UserId()) {
        auto bubbles = Bubbles();
        if (!bubbles.empty())
            ownBubbles_.emplace_back(Ref<ChatBox>(bubbles.back()),
                                     std::make_shared<MessageData>(m));
    }
    TrimBubbles();
    ScrollToNewest();
}

void OnlineChatPopup::HandleInitialMessagesLoaded() {
    if (!isOpen || !IsActiveAndEnabled()) return;
    // Cleared first because live messages may already have bubbles here, and the cache holds those
    // messages too.
    ClearBubbles();
    ShowCache();
}

void OnlineChatPopup::HandleNotSent(const MessageData& m) {
    // The bubble of a message the backend did not take stays, greyed and marked.
    for (auto& [bubble, message] : ownBubbles_)
        if (ChatBox* box = bubble.Get(); box && *message == m) box->MarkNotSent();
}

// More than a query: on failure it shows the notice and opens the sign-in popup, so callers just
// return.
bool OnlineChatPopup::SignedIn() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (firebase && !firebase->UserId().empty()) return true;
    if (UIController* ui = UIController::CachedInstance())
        ui->ShowNotificationBar(loginRequimentNotificationLocalizedString);
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->signInPopup);
    return false;
}

void OnlineChatPopup::SendMessage() {
    if (!SignedIn()) return;
    InputField* input = messageInput.Get();
    const std::string text = input ? input->GetText() : "";
    if (text.empty()) {
        if (UIController* ui = UIController::CachedInstance())
            ui->ShowNotificationBar(inputChatNullNotificationLocalizedString);
        return;
    }
    DataController* data = DATA();
    BattleController* battle = BattleController::CachedInstance();
    std::string filtered =
        ProfanityFilter::FilterText(CutToCodePoints(text, kMaxMessageCodePoints));
    // While the chat is running this raises OnNewMessage before it returns, so the new bubble
    // exists by the time the field is emptied. Without a battle, the difficulty goes out as 0 with
    // an empty text.
    RealtimeDatabaseController::Instance()->SendMessageToFirebase(
        data ? data->NickName() : "User", filtered, battle ? battle->GetBattleDifficultyIndex() : 0,
        battle ? battle->GetDifficultyText() : "");
    if (input) input->SetText("");
}

void OnlineChatPopup::OnOpenChooseStickerPopup() {
    if (!SignedIn()) return;
    if (ChooseStickerPopup* picker = chooseStickerPopup.Get()) picker->Open();
}
