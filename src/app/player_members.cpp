// Calls, reads and writes by name through the class tables, the way UI bindings reach behaviours.
#include "app/scenario_player.h"
#include "platform/core/world.h"

namespace hh::app {

// Checks the call against the method's declared argument kind and parses the text before calling,
// so a script mistake fails the command without the method having run.
ScenarioPlayer::Outcome ScenarioPlayer::Call(const ScriptCommand& c) {
  GameObject* o = nullptr;
  Component* comp = TargetComponent(c, o);
  if (!comp) return Outcome::Fail;
  const std::string op = c.className + "." + c.member;
  const MethodInfo* m = comp->GetClass().FindMethod(c.member);
  if (!m) return Fail(c, c.className + " has no operation " + c.member);
  if (m->argKind == Arg::Kind::None && c.hasText) return Fail(c, op + " takes no argument");
  // hasText, not an empty text, decides whether an argument was given; an empty one goes on to
  // ParseArg, which accepts or refuses it for that kind.
  if (m->argKind != Arg::Kind::None && !c.hasText)
    return Fail(c, op + " needs an argument (" + std::string(ArgKindName(m->argKind)) + ")");
  auto arg = ClassInfo::ParseArg(m->argKind, c.text, &world_);
  if (!arg)
    return Fail(c, "bad " + std::string(ArgKindName(m->argKind)) + " argument '" + c.text + "' for " + op);
  // A method that gives no result prints nothing, so the output has a line only for those that do.
  if (auto result = m->call(*comp, *arg)) out_ << *result << '\n';
  return Outcome::Next;
}

ScenarioPlayer::Outcome ScenarioPlayer::Get(const ScriptCommand& c) {
  GameObject* o = nullptr;
  Component* comp = TargetComponent(c, o);
  if (!comp) return Outcome::Fail;
  const FieldInfo* f = comp->GetClass().FindField(c.member);
  if (!f) return Fail(c, c.className + " has no field " + c.member);
  out_ << f->get(*comp, &world_) << '\n';
  return Outcome::Next;
}

// The counterpart of Get: the text goes to the field's own setter, which parses it and returns
// false when it is no value of the field's type.
ScenarioPlayer::Outcome ScenarioPlayer::Set(const ScriptCommand& c) {
  GameObject* o = nullptr;
  Component* comp = TargetComponent(c, o);
  if (!comp) return Outcome::Fail;
  const std::string name = c.className + "." + c.member;
  const FieldInfo* f = comp->GetClass().FindField(c.member);
  if (!f) return Fail(c, c.className + " has no field " + c.member);
  // A field with no setter can still be printed by Get; this test must come before the call
  // through it.
  if (!f->set) return Fail(c, name + " is read-only");
  if (!f->set(*comp, c.text, &world_))
    return Fail(c, "bad " + f->typeName + " value '" + c.text + "' for " + name);
  return Outcome::Next;
}

}  // namespace hh::app
