#pragma once
// A headless world with the systems the game's world runs (the render model, audio and pointer
// events) and the game's build list, standing in a scene of it.
#include <memory>
#include <string_view>

#include "content/scenes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"

namespace hh::bench {

inline std::unique_ptr<World> GameWorld(std::string_view scene) {
  WorldOptions o;
  o.echoLog = false;
  auto world = std::make_unique<World>(o);
  world->AddSystem<RenderScene>();
  world->AddSystem<AudioSystem>();
  world->AddSystem<ui::EventSystem>(*world);
  world->SetBuildList(GameScenes());
  world->LoadSceneNow(world->SceneIndexByName(scene));
  return world;
}

}  // namespace hh::bench
