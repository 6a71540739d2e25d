/*
 * Turns each co_await in a routine into a note on its promise: the kind of wait plus a deadline, a
 * frame number or a condition. The coroutine then suspends, even for zero seconds, and Ready()
 * tests the note against the world's clocks. The world pointer must be set before the body first
 * runs, because the timed waits read it.
 */
#include "platform/core/routine.h"

#include "platform/core/world.h"

namespace hh {

namespace {
// Float frame times add up with rounding; a wait that is due within this margin counts as over.
constexpr double kWaitSlack = 1e-6;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  until = world->time.time + double(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Realtime;
  until = world->time.unscaledTime + double(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = world->time.frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Wait::While;
  condition = std::move(w.condition);
  return {};
}

bool Routine::promise_type::Ready() const {
  switch (wait) {
    case Wait::None:
      return true;
    case Wait::Seconds:
      return world->time.time + kWaitSlack >= until;
    case Wait::Realtime:
      return world->time.unscaledTime + kWaitSlack >= until;
    case Wait::Frame:
      return world->time.frameCount > frame;
    case Wait::Until:
      // An empty function is not called: WaitUntil then stays waiting, while WaitWhile is over at
      // once.
      return condition && condition();
    case Wait::While:
      return !condition || !condition();
  }
  return true;
}

}  // namespace hh
