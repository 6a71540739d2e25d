/*
 * Binds two of `Recorder`'s counters and two of its methods by name.
 */
#include "core/world_fixture.h"

namespace hh::test {

HH_BIND(Recorder) {
  b.field("updates", &Recorder::updates);
  b.field("pings", &Recorder::pings);
  b.method("Ping", &Recorder::Ping);
  b.method("Twice", &Recorder::Twice);
}

}  // namespace hh::test
