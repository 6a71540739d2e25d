/*
 * Binds the fixture's two behaviours, exposing the advert counter as a field.
 */
#include "garage_fixture.h"

namespace hh::test {

HH_BIND(CountingMenu) {
  b.field("adverts", &CountingMenu::adverts);
}
HH_BIND(BlurMarker) {}

}  // namespace hh::test
