/*
 * Keeps a field's text within its content type and limit while the player edits it. Each tick with
 * focus builds a candidate from text_ plus the typed input and passes a changed one to SetText,
 * where Filter decides what stays, ShowText updates the display and listeners hear of the change.
 * Focus goes through the EventSystem: activating and deactivating only change its selection, and
 * focused_ itself changes in OnSelect and OnDeselect.
 */
#include "engine/ui/InputField.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {
// Splits UTF-8 text into code points (kept as their bytes).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A byte that starts no known sequence counts as a piece of its own, so malformed text
        // still moves the loop on and keeps its bytes.
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 1;
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool Allowed(ContentType type, const std::string& cp, const std::string& sofar) {
    if (cp == "\n" || cp == "\r") return false;
    if (type == ContentType::Standard) return true;
    if (cp.size() != 1) return false;
    char c = cp[0];
    bool digit = c >= '0' && c <= '9';
    switch (type) {
        case ContentType::IntegerNumber:
            return digit || (c == '-' && sofar.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && sofar.empty()) ||
                   (c == '.' && sofar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::Standard:
            return true;
    }
    return true;
}
}  // namespace

std::string InputField::Filter(const std::string& value) const {
    std::string out;
    int count = 0;
    for (auto& cp : CodePoints(value)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        // The text accepted so far decides on signs and points, and dropped characters do not
        // count: an IntegerNumber field with limit 3 turns "1a-234" into "123".
        if (!Allowed(contentType, cp, out)) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::Set(const std::string& value, bool notify) {
    std::string next = Filter(value);
    // Compared after filtering, so a rejected key raises nothing: "12" plus "x" in a number field
    // is "12" again.
    if (next == text_) return;
    text_ = std::move(next);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Set(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Set(value, false);
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled()) EventSystem::SetSelected(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) {
    // Focus already came with the press; a click on a field that lost it brings it back.
    if (!focused_) ActivateInputField();
}

void InputField::OnSelect() {
    focused_ = IsInteractable() && !readOnly;
    // Gives back a selection it cannot use; focused_ is already false, so OnDeselect returns
    // before onEndEdit.
    if (!focused_ && EventSystem::Selected() == GetGameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnDeactivated() {
    Selectable::OnDeactivated();
    DeactivateInputField();
}

void InputField::Tick() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    if (!Input::TextInput().empty()) next += Input::TextInput();
    // Backspace follows typed text, so "ab" with "c" typed in the same tick stays "ab".
    if (Input::GetKeyDown(Key::Backspace) && !next.empty()) {
        auto cps = CodePoints(next);
        cps.pop_back();
        next.clear();
        for (auto& c : cps) next += c;
    }
    if (next != text_) SetText(next);
    // Comes last, so that text_ holds this tick's input before editing ends; Escape keeps the
    // edits just as Return does.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) DeactivateInputField();
}
