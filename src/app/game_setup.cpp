#include "app/game_setup.h"

#include "content/scenes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"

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

}  // namespace hh::app
