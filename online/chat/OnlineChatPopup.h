// The world chat's panel on the battle screen: at most 20 bubbles oldest first, scrolled to
// the newest, a text field with its send button, and the sticker picker. Posting needs a
// signed-in player; a signed-out one is asked to sign in instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ChooseStickerPopup;
class ChatBox;
class TextMessageBox;
class StickerMessageBox;
struct MessageData;

class OnlineChatPopup : public CoreBehaviour {
public:
    static constexpr int MaxChatBoxes = 20;
    static constexpr float kOpenDelaySeconds = 0.05f;
    static constexpr float kCloseSeconds = 0.317f;
    // Longest message sent, in code points; longer input is cut.
    static constexpr size_t kMaxMessageCodePoints = 200;

    Ref<InputField> messageInput;
    Ref<Button> sendButton;
    Ref<Button> stickerButton;
    // The two bubble templates (kept alive by the scene's builder).
    const TextMessageBox* textMessageTemplate = nullptr;
    const StickerMessageBox* stickerMessageTemplate = nullptr;
    // Keeps the two templates alive as long as the panel.
    std::vector<std::shared_ptr<GameObject>> bubbleTemplates;
    Ref<GameObject> chatBoxArea;
    Ref<ScrollRect> scrollbar;
    std::string inputChatNullNotificationLocalizedString = "Chat/EmptyInput";
    std::string loginRequimentNotificationLocalizedString = "Chat/SignInToPost";
    Ref<ChooseStickerPopup> chooseStickerPopup;
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> boxCanvasGroup;
    Ref<Animator> animator;
    bool hasLoadedMessages = false;
    bool isClosing = false;
    bool isOpen = false;

    void OnOpen(std::function<void()> complete = {});
    void Close();
    void OnClose(std::function<void()> complete = {});
    void SendMessage();
    void OnOpenChooseStickerPopup();
    void RefreshMessages();
    // The bubbles now, oldest first.
    std::vector<ChatBox*> Bubbles() const;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ShowCache();
    void CreateBubble(const MessageData& m);
    void TrimBubbles();
    void ClearBubbles();
    void ScrollToNewest();
    void HandleNewMessage(const MessageData& m);
    void HandleInitialMessagesLoaded();
    void HandleNotSent(const MessageData& m);
    bool SignedIn();
    uint64_t newToken_ = 0, loadedToken_ = 0, notSentToken_ = 0;
    // The message each own echo bubble shows, to grey it when the write fails.
    std::vector<std::pair<Ref<ChatBox>, std::shared_ptr<MessageData>>> ownBubbles_;
};
