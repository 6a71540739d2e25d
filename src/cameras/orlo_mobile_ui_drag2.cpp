#include "cameras/orlo_mobile_ui_drag2.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(Orlo_MobileUIDrag2) {
  b.field("orlocamera", &Orlo_MobileUIDrag2::orlocamera).method("cagır", &Orlo_MobileUIDrag2::cagır);
}

void Orlo_MobileUIDrag2::Start() {
  // The rig may be spawned with the truck after the screen is up; look for it once things settle.
  Invoke("cagır", 2);
}

void Orlo_MobileUIDrag2::cagır() {
  orlocamera = world().FindObjectOfType<TruckCam>();
}

void Orlo_MobileUIDrag2::OnDrag(ui::PointerEventData& data) {
  if (TruckCam* rig = orlocamera.get()) rig->OnDrag(data);
}

}  // namespace hh
