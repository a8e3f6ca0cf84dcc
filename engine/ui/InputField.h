// A one-line text field: focused by a click, takes typed text and Backspace, ends on Return,
// Escape or a press elsewhere.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/ui/Button.h"

class Graphic;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    // Shows the text; the placeholder shows while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Characters allowed (0: no limit), counted as UTF-8 code points.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Action<const std::string&> onValueChanged;
    // Raised with the text when editing ends.
    Action<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit and filtered by the content type), raising onValueChanged
    // when it changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // The text as it would be accepted: filtered and cut to the limit.
    std::string Filter(const std::string& value) const;

protected:
    void Tick() override;
    void OnActivated() override { ShowText(); }
    void OnDeactivated() override;

private:
    void ShowText();
    void Set(const std::string& value, bool notify);
    std::string text_;
    bool focused_ = false;
};
