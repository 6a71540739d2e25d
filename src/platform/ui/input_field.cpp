/*
 * Edits a line of UTF-8 text and keeps its linked text and placeholder in step. Whole replacements
 * go through Assign, while AppendText and Backspace edit at the caret; these paths refresh the
 * display before raising onValueChanged, so listeners find both up to date. The limit counts
 * characters but the caret counts bytes, and the utf8 helpers translate between them. Selection
 * starts an edit; deselection, Return or disabling ends it through DeactivateInputField.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/core/world.h"

namespace hh::ui {

namespace utf8 {

namespace {
bool IsContinuation(unsigned char c) {
  // Every byte of a UTF-8 character after its first has the bit pattern 10xxxxxx.
  return (c & 0xC0) == 0x80;
}
}  // namespace

int CountCharacters(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

size_t PrefixBytes(std::string_view s, int maxCharacters) {
  if (maxCharacters <= 0) return 0;
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    // Stops at the first byte of the next character, so a cut never splits one: for "aé" (3 bytes)
    // a maximum of 1 gives 1, and 2 gives 3.
    if (seen == maxCharacters) return i;
    ++seen;
  }
  return s.size();
}

size_t PreviousBoundary(std::string_view s, size_t at) {
  at = std::min(at, s.size());
  if (at == 0) return 0;
  size_t i = at - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

}  // namespace utf8

HH_BIND(InputField) {
  b.field("textComponent", &InputField::textComponent);
  b.field("placeholder", &InputField::placeholder);
  b.field("onValueChanged", &InputField::onValueChanged);
  b.field("onEndEdit", &InputField::onEndEdit);
  b.property(
      "text", [](const InputField& f) { return f.text(); },
      [](InputField& f, std::string v) { f.SetText(v); });
  b.property(
      "characterLimit", [](const InputField& f) { return f.characterLimit(); },
      [](InputField& f, int v) { f.SetCharacterLimit(v); });
  b.property(
      "caretPosition", [](const InputField& f) { return f.caretPosition(); },
      [](InputField& f, int v) { f.SetCaretPosition(v); });
  b.readonly("isFocused", [](const InputField& f) { return f.isFocused(); });
  b.method("SetText", &InputField::SetText);
  b.method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
  b.method("AppendText", &InputField::AppendText);
  b.method("Backspace", &InputField::Backspace);
  b.method("SetCharacterLimit", &InputField::SetCharacterLimit);
  b.method("SetCaretPosition", &InputField::SetCaretPosition);
  b.method("ActivateInputField", &InputField::ActivateInputField);
  b.method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  // Ends the edit before the base class is disabled, so onEndEdit still fires for a field hidden
  // while focused.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focus_.on) return;
  // Backspace is handled first, so if Return goes down in the same frame onEndEdit receives the
  // shortened text.
  if (input().GetKeyDown("Backspace")) Backspace();
  if (input().GetKeyDown("Return") || input().GetKeyDown("Keypad Enter")) DeactivateInputField();
}

void InputField::Assign(std::string value, bool notify) {
  if (characterLimit_ > 0) value.resize(utf8::PrefixBytes(value, characterLimit_));
  // Compared after the cut and before the move: a value that the limit trims back to the present
  // text raises no event.
  const bool changed = value != text_;
  text_ = std::move(value);
  caret_ = int(text_.size());
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
  Assign(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
  Assign(std::move(value), false);
}

void InputField::AppendText(std::string value) {
  if (!IsInteractable()) return;
  const size_t at = size_t(caret_);
  if (characterLimit_ > 0) {
    // With a limit of 5 and 3 characters present, 2 more fit. With no room the value is cut to
    // nothing and the call ends without an event.
    const int room = characterLimit_ - utf8::CountCharacters(text_);
    value.resize(utf8::PrefixBytes(value, std::max(0, room)));
  }
  if (value.empty()) return;
  text_.insert(at, value);
  caret_ = int(at + value.size());
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (!IsInteractable() || caret_ <= 0) return;
  const size_t end = size_t(caret_);
  const size_t start = utf8::PreviousBoundary(text_, end);
  text_.erase(start, end - start);
  caret_ = int(start);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  // SetText takes a copy, which Assign cuts to the new limit; listeners are told because the text
  // got shorter.
  if (characterLimit_ > 0 && utf8::CountCharacters(text_) > characterLimit_) SetText(text_);
}

void InputField::SetCaretPosition(int bytes) {
  size_t at = size_t(std::clamp(bytes, 0, int(text_.size())));
  // Snap back onto the start of the character the offset falls in.
  while (at > 0 && at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
  caret_ = int(at);
}

void InputField::ActivateInputField() {
  // An already focused field returns here, so activating it again leaves the caret where it is.
  if (!IsActive() || !IsInteractable() || focus_.on) return;
  focus_.on = true;
  caret_ = int(text_.size());
}

void InputField::DeactivateInputField() {
  if (!focus_.on) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focus_.on = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect(PointerEventData*) {
  ActivateInputField();
}
void InputField::OnDeselect(PointerEventData*) {
  DeactivateInputField();
}

void InputField::Show() const {
  if (Text* t = textComponent.get()) t->text = text_;
  // Hidden by widget alpha alone, so the placeholder's own colour and active state stay untouched.
  if (Graphic* p = placeholder.get()) p->SetWidgetAlpha(text_.empty() ? 1.0f : 0.0f);
}

}  // namespace hh::ui
