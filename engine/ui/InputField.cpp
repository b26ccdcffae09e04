/*
 * Holds a line of UTF-8 text and edits it while the field has focus. New text from code or typing
 * goes through Filter, which decodes it, validates each character and encodes the result; Changed
 * then updates the display and may raise onValueChanged. Focus follows the EventSystem's
 * selection, and the focused_ flag stops the two from calling each other in circles.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The lead byte gives the sequence length n, and its payload bits are joined by six from each
// following byte. C3 A9 has n = 2, so 3 << 6 | 0x29 gives 0xE9.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {  // broken byte: skip it
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation byte only the lead is skipped, so a valid character starting
        // inside the broken sequence is still found.
        i += ok ? n : 1;
        if (ok) out += cp;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool AsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }
// Outside ASCII every printable character counts as a letter (names in other scripts).
bool Letter(char32_t c) { return AsciiLetter(c) || c >= 0xC0; }

// The character to append after `text` (possibly changed in case), or 0 to refuse it.
char32_t Validate(const std::u32string& text, char32_t c, InputContentType type) {
    // Applies to every content type, so line breaks and tabs never enter the text.
    if (c < 0x20 || c == 0x7F) return 0;
    switch (type) {
    case InputContentType::Standard: return c;
    case InputContentType::IntegerNumber:
        if (Digit(c)) return c;
        return c == '-' && text.empty() ? c : 0;
    case InputContentType::Alphanumeric: return AsciiLetter(c) || Digit(c) ? c : 0;
    case InputContentType::Name: {
        char32_t prev = text.empty() ? 0 : text.back();
        // A separator needs a letter before it, which rules out leading and doubled ones.
        if (c == ' ' || c == '\'') return prev != 0 && Letter(prev) ? c : 0;
        if (!Letter(c)) return 0;
        // An apostrophe does not start a word: "o'NEIL" becomes "O'neil". Letters outside ASCII
        // keep their case.
        bool wordStart = prev == 0 || prev == ' ';
        if (c < 0x80) {
            if (wordStart && c >= 'a' && c <= 'z') return c - 32;
            if (!wordStart && c >= 'A' && c <= 'Z') return c + 32;
        }
        return c;
    }
    }
    return c;
}
} // namespace

// Each character is checked against the text built so far, so "1-2" typed into an empty integer
// field gives "12". Refused characters do not count towards the limit, and a current text already
// over it is not cut.
std::string InputField::Filter(const std::string& current, const std::string& added) const {
    std::u32string text = Decode(current);
    for (char32_t c : Decode(added)) {
        if (characterLimit > 0 && int(text.size()) >= characterLimit) break;
        if (char32_t v = Validate(text, c, contentType)) text += v;
    }
    return Encode(text);
}

// The display is updated before listeners run, so they find it matching the new text.
void InputField::Changed(bool notify) {
    if (auto* t = textComponent_.Get()) t->text = text_;
    if (auto* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    std::string v = Filter("", value);
    // Compared after filtering: a value that differs only in refused characters raises no event.
    if (v == text_) return;
    text_ = v;
    Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter("", value);
    Changed(false);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Changed(false);
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    Changed(false);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Set before selecting, because OnSelect calls this method again and must find the field
    // already focused.
    focused_ = true;
    focusTime_ = Engine::HasCurrent() ? Engine::Current().TimeData().unscaledTime : 0;
    auto& es = EventSystem::Get();
    if (es.currentSelectedGameObject() != &gameObject()) es.SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a nested call while listeners run cannot raise onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::string v = Filter(text_, utf8);
    if (v == text_) return;
    text_ = v;
    Changed(true);
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    // Works on whole characters, since one may take up to four bytes. text_ only holds encoded
    // characters, so a non-empty text has one to pop.
    std::u32string t = Decode(text_);
    t.pop_back();
    text_ = Encode(t);
    Changed(true);
}

void InputField::Submit() {
    if (!focused_) return;
    if (Engine::HasCurrent()) {
        auto& es = EventSystem::Get();
        if (es.currentSelectedGameObject() == &gameObject()) {
            es.SetSelectedGameObject(nullptr);  // deselecting ends the edit
            return;
        }
    }
    // Reached when there is no engine or another object is selected, where no deselection would
    // end the edit.
    DeactivateInputField();
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    // Written as a negated comparison so that a NaN rate also keeps the caret on.
    if (!(caretBlinkRate > 0) || !Engine::HasCurrent()) return true;
    float t = Engine::Current().TimeData().unscaledTime - focusTime_;
    // On for the first half of each blink, starting at focus. At rate 0.85, 0.5 s gives 0.425
    // (shown) and 1 s gives 0.85 (hidden).
    return std::fmod(t * caretBlinkRate, 1.0f) < 0.5f;
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// Disabling a focused field ends its edit, so onEndEdit is raised here too.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

} // namespace engine
