/*
 * Plays one dialog from two delayed calls: one turns the character's start animation into its idle
 * loop, the other starts a routine that writes the text. The flag canCloseDialog joins writer and
 * tap: ShowDialog clears it, the writer sets it at the end, and a click counts only while it is
 * set.
 */
#include "core/tutorial/DialogTutorial.h"

#include "core/utilities/Utilities.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    // The highest bound is tested first, since 0xF0 would pass the lower tests too. 0xE2 fails the
    // first and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void DialogTutorial::OnCreated() {
    Show(dialogObject, false);
    Show(tapObject, false);
    if (SkeletonGraphic* character = characterSkeletonGraphic.Get())
        character->GetGameObject()->SetActive(false);
}

void DialogTutorial::ShowDialog() {
    canCloseDialog = false;
    if (SkeletonGraphic* character = characterSkeletonGraphic.Get()) {
        character->GetGameObject()->SetActive(true);
        character->SetAnimation(0, "start", false);
        Ref<SkeletonGraphic> ref(character);
        Tween::DelayedCall(kIdleAfterSeconds, [ref] {
            if (SkeletonGraphic* live = ref.Get()) live->SetAnimation(0, "idle", true);
        }).SetTarget(this);
    }
    Ref<DialogTutorial> self(this);
    Tween::DelayedCall(kWriteAfterSeconds, [self] {
        // The dialog may be hidden during the delay; the writer then does not start.
        if (DialogTutorial* live = self.Get(); live && live->IsActiveAndEnabled())
            live->StartTextWritingEffect();
    }).SetTarget(this);
}

void DialogTutorial::StartTextWritingEffect() {
    // Two writers would overwrite each other's text in the same field.
    if (writer_.IsRunning()) return;
    writer_ = StartRoutine(WriteText());
}

void DialogTutorial::StopTextWritingEffect() {
    if (writer_.IsRunning()) StopRoutine(writer_);
    writer_.Reset();
}

Routine DialogTutorial::WriteText() {
    const std::string words = Utilities::GetLocalizedString(dialogLocalizedString);
    Show(dialogObject, true);
    Text* text = dialogContentText.Get();
    // Text already in the field stays as a prefix: "A" with the words "BC" shows "AB", then "ABC".
    const std::string before = text ? text->text : "";
    for (size_t at = 0; at < words.size();) {
        co_await WaitForSecondsRealtime(kCharacterSeconds);
        // Whole sequences are stepped over so that substr does not cut a character in half.
        at += SequenceLength(static_cast<unsigned char>(words[at]));
        if (Text* live = dialogContentText.Get()) live->SetText(before + words.substr(0, at));
        // Setting the flag from outside cuts the writing short; the full text follows at once.
        if (canCloseDialog) break;
    }
    if (Text* live = dialogContentText.Get()) live->SetText(before + words);
    Show(tapObject, true);
    canCloseDialog = true;
}

void DialogTutorial::OnPointerClick(PointerEventData&) {
    if (canCloseDialog) completeEvent.Invoke();
}
