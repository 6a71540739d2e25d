// What the player would see, printed one fact a line so scripts and tests can grep it.
#include <variant>

#include "app/scenario_player.h"
#include "platform/core/value_text.h"
#include "platform/core/world.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace hh::app {

namespace {

// Gives key, type word and value with tabs between them, so an int 3 stored under level becomes
// level, int, 3. The visit picks the Printer overload for the type the entry holds; a type added
// to the variant needs an overload here.
std::string PrefLine(const PrefsStore::Entry& e) {
  struct Printer {
    std::string operator()(int32_t v) const { return "int\t" + std::to_string(v); }
    std::string operator()(float v) const { return "float\t" + text::FromFloat(v); }
    // String values can hold line breaks or tabs, which would split the entry over several lines
    // or add columns, so they go through OneLine.
    std::string operator()(const std::string& v) const { return "string\t" + OneLine(v); }
  };
  return e.key + "\t" + std::visit(Printer{}, e.value);
}

// The text a player reads on the element: its label, a field's content, or the first label inside it.
const std::string* ShownText(const GameObject& o) {
  // The order decides the result: the object's own label wins, then a field's content, and the
  // children are searched last, so a field reports what it holds and not a label placed inside it.
  // The pointer refers to the component's own string, so use it before the object can change.
  if (const auto* t = o.GetComponent<ui::Text>()) return &t->text;
  if (const auto* f = o.GetComponent<ui::InputField>()) return &f->text();
  if (const auto* t = o.GetComponentInChildren<ui::Text>(true)) return &t->text;
  return nullptr;
}

const char* ActiveWord(const GameObject& o) {
  return o.activeInHierarchy() ? "active" : "inactive";
}

}  // namespace

// Kinds that need no object are answered in the switch and return there. The others fall out of
// the default case and share the path lookup below it.
ScenarioPlayer::Outcome ScenarioPlayer::Print(const ScriptCommand& c) {
  switch (c.kind) {
    case CommandKind::PrintTexts:
      for (GameObject* root : world_.activeScene().roots()) PrintTexts(*root);
      return Outcome::Next;
    case CommandKind::Tree:
      for (GameObject* root : world_.activeScene().roots()) PrintTree(*root);
      return Outcome::Next;
    case CommandKind::Scene:
      out_ << world_.activeScene().buildIndex() << '\t' << world_.activeScene().name() << '\n';
      return Outcome::Next;
    case CommandKind::Scenes:
      for (size_t i = 0; i < world_.buildList().size(); ++i)
        out_ << i << '\t' << world_.buildList()[i].name << '\n';
      return Outcome::Next;
    default:
      break;
  }
  GameObject* o = Target(c);
  // Target has already printed the error, so calling Fail here would report the same line twice.
  if (!o) return Outcome::Fail;
  if (c.kind == CommandKind::PrintActive) {
    out_ << ActiveWord(*o) << '\n';
  } else if (c.kind == CommandKind::PrintTransform) {
    const Transform& t = o->transform();
    out_ << "position " << ToString(t.position()) << "\trotation " << ToString(t.eulerAngles()) << "\tscale "
         << ToString(t.lossyScale()) << '\n';
  } else {
    // Execute sends only print kinds here, so what is left for this branch is PrintText. A kind
    // newly routed to Print would land here too unless it gets its own case.
    const std::string* shown = ShownText(*o);
    if (!shown) return Fail(c, c.path + " shows no text");
    out_ << OneLine(*shown) << '\n';
  }
  return Outcome::Next;
}

// Writes the object before its children, depth first, with four columns: path, tag, active word
// and component names. Inactive objects are listed too, unlike in PrintTexts.
void ScenarioPlayer::PrintTree(const GameObject& object) {
  out_ << world_.PathOf(object) << '\t' << object.tag() << '\t' << ActiveWord(object) << '\t';
  bool first = true;
  for (const auto& comp : object.components()) {
    // The transform is recognised by address and left out of the names. An object with nothing
    // else ends in an empty fourth column.
    if (comp.get() == &object.transform()) continue;
    out_ << (first ? "" : ",") << comp->GetClass().name;
    first = false;
  }
  out_ << '\n';
  for (const Transform* child : object.transform().children()) PrintTree(child->gameObject());
}

void ScenarioPlayer::PrintTexts(const GameObject& object) {
  // Returning here skips the whole subtree. A disabled Text, by contrast, only loses its own line,
  // and the children of its object are still visited.
  if (!object.activeInHierarchy()) return;
  for (const auto& comp : object.components())
    if (const auto* t = dynamic_cast<const ui::Text*>(comp.get()); t && t->enabled())
      out_ << world_.PathOf(object) << '\t' << OneLine(t->text) << '\n';
  for (const Transform* child : object.transform().children()) PrintTexts(child->gameObject());
}

ScenarioPlayer::Outcome ScenarioPlayer::Prefs(const ScriptCommand& c) {
  PrefsStore& prefs = world_.prefs();
  if (c.kind == CommandKind::DumpPrefs) {
    for (const PrefsStore::Entry& e : prefs.All()) out_ << PrefLine(e) << '\n';
    return Outcome::Next;
  }
  // Looks the key up among all entries because PrintPref does not know the stored type, which
  // PrefLine then reads from the entry itself.
  if (c.kind == CommandKind::PrintPref) {
    for (const PrefsStore::Entry& e : prefs.All())
      if (e.key == c.path) {
        out_ << PrefLine(e) << '\n';
        return Outcome::Next;
      }
    return Fail(c, "no saved value for " + c.path);
  }
  // What is left is SetPref. The conversions are dereferenced without a check because the SetPref
  // parser has already refused text that does not convert; a command built without that parser
  // must keep the same rule.
  switch (c.prefType) {
    case PrefsStore::Type::Int:
      prefs.SetInt(c.path, *text::ToInt(c.text));
      break;
    case PrefsStore::Type::Float:
      prefs.SetFloat(c.path, *text::ToFloat(c.text));
      break;
    case PrefsStore::Type::String:
      prefs.SetString(c.path, c.text);
      break;
  }
  return Outcome::Next;
}

ScenarioPlayer::Outcome ScenarioPlayer::Screenshot(const ScriptCommand& c) {
  // Having no view is no failure: the warning goes to the log, not to the output, and the script
  // carries on.
  if (!host_.hasView()) {
    world_.log.Warning(ErrorLine(c.line, "no view to capture"));
    return Outcome::Next;
  }
  world_.app.CaptureScreenshot(c.path);
  // The view writes the file at the end of the next frame it draws.
  return Step(1);
}

}  // namespace hh::app
