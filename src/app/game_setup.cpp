#include "app/game_setup.h"

#include "content/scenes.h"
#include "platform/ads/mobile_ads.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/push/messaging.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"
#include "services/service_settings.h"

namespace hh::app {

// The services every scene expects, added before the first scene is built so that components enabled
// during the build register with them. A window build swaps the audio back end for a device.
void SetUpGameWorld(World& world) {
  world.AddSystem<ui::EventSystem>(world);
  world.AddSystem<Physics>();
  world.AddSystem<RenderScene>();
  if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>();
  world.SetBuildList(GameScenes());
}

WorldOptions GameWorldOptions(const AppOptions& options, uint64_t seed) {
  WorldOptions wo;
  wo.prefsPath = options.prefsPath;
  wo.prefsOrigin = options.prefsChosen ? PrefsStore::Origin::Chosen : PrefsStore::Origin::Default;
  wo.seed = options.seed.value_or(seed);
  return wo;
}

int CheckSavedState(World& world, std::ostream& err) {
  const std::string& refusal = world.prefs().refusal();
  if (refusal.empty()) return 0;
  err << "heavyhaul: " << Log::Escape(refusal) << '\n' << std::flush;
  return 2;
}

void ApplyServiceOptions(World& world, const AppOptions& options, bool window) {
  ads::MobileAds& network = ads::MobileAds::Of(world);
  if (options.adsInEea) network.settings.inEea = *options.adsInEea;
  // Headless runs reach a notification server only when told to: a scenario must not depend on
  // whatever listens at the build's address on this machine.
  push::Messaging::Of(world).settings.server = options.pushServer.value_or(
      window ? std::string(services::settings::kNotificationServer) : std::string());
#ifndef NDEBUG
  if (window) network.settings.deviceId = std::string(services::settings::kConsentTestDevice);
#endif
}

}  // namespace hh::app
