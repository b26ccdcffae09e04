#pragma once
// A one-line text entry. A click focuses it; while focused, text the window types (through
// Input, forwarded by the EventSystem, or TypeText directly) is validated character by
// character and cut at characterLimit (0 = no limit, counted in characters, not bytes).
// Return (Submit) or losing focus ends the edit and raises onEndEdit with the text.
// Setting text from code applies the same validation and limit.
//
// Validation: Standard takes anything printable; IntegerNumber digits with one leading
// '-'; Alphanumeric ASCII letters and digits; Name letters (any script) with single spaces
// or apostrophes between words, each word capitalised.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, Alphanumeric, Name };

class InputField : public Selectable, public IPointerClickHandler {
public:
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    // Caret blinks per second; 0 keeps it on.
    float caretBlinkRate = 0.85f;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // The Text that shows the value, and the graphic shown while it is empty.
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) if focused.
    void DeactivateInputField();
    // Typing while focused and interactable; each character is validated.
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();
    bool caretVisible() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& current, const std::string& added) const;
    void Changed(bool notify);

    std::string text_;
    WeakRef<Text> textComponent_;
    WeakRef<Graphic> placeholder_;
    bool focused_ = false;
    float focusTime_ = 0;
};

} // namespace engine
