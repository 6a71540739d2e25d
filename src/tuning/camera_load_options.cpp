/*
 * Reads the saved setting on each update, so a change made while the scene runs takes effect
 * without reloading it.
 */
#include "tuning/camera_load_options.h"

#include "shell/pref_keys.h"

namespace hh {

HH_BIND(CameraLoadOptions) {
  b.field("Bloom", &CameraLoadOptions::Bloom);
}

void CameraLoadOptions::Update() {
  Behaviour* bloom = Bloom.get();
  if (!bloom) return;
  const int setting = prefkeys::Read(prefs(), prefkeys::kBloom);
  if (setting == 0) bloom->SetEnabled(false);
  if (setting == 1) bloom->SetEnabled(true);
}

}  // namespace hh
