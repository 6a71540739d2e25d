#pragma once
// A one-line text entry. Pressing it focuses it; typing arrives through AppendText (or SetText) from
// the window's text input or a script; pressing elsewhere, Return or DeactivateInputField ends the
// edit and fires onEndEdit. The text is UTF-8; the caret is a byte offset on a character boundary.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace hh::ui {

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
  HH_CLASS(InputField, Selectable)

 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit); the caret goes to the end.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  // Inserts at the caret, as far as the limit allows.
  void AppendText(std::string value);
  // Deletes the character before the caret.
  void Backspace();
  int characterLimit() const { return characterLimit_; }
  // Characters (not bytes); 0 means no limit. A shorter limit cuts the text.
  void SetCharacterLimit(int limit);
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int bytes);
  bool isFocused() const { return focus_.on; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect(PointerEventData* data) override;
  void OnDeselect(PointerEventData* data) override;

 private:
  void Assign(std::string value, bool notify);
  void Show() const;

  std::string text_;
  int characterLimit_ = 0;
  int caret_ = 0;
  struct Focus {
    bool on = false;
    Focus() = default;
    Focus(const Focus&) {}
    Focus& operator=(const Focus&) { return *this; }
  };
  Focus focus_;
};

// UTF-8 helpers used by the field and its tests.
namespace utf8 {
int CountCharacters(std::string_view s);
// Byte length of the first maxCharacters characters.
size_t PrefixBytes(std::string_view s, int maxCharacters);
// Start of the character that ends at or before byte offset at.
size_t PreviousBoundary(std::string_view s, size_t at);
}  // namespace utf8

}  // namespace hh::ui
