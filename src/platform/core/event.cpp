/*
 * Finds the operation in the target's class table, bases included, and runs it; true means it was
 * called, and its result text is dropped.
 */
#include "platform/core/event.h"

#include "platform/core/world.h"

namespace hh {

bool CallByName(Component& target, std::string_view method, const Arg& arg) {
  const MethodInfo* m = target.GetClass().FindMethod(method);
  if (!m) {
    target.world().log.Error("Trying to call " + target.GetClass().name + "." + std::string(method) +
                             ", which does not exist");
    return false;
  }
  m->call(target, arg);
  return true;
}

}  // namespace hh
