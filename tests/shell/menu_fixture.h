#pragma once
// The real menu scene in a headless world, stepped by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"
#include "shell/main_menu.h"
#include "shell/pref_keys.h"

namespace hh::test {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // Builds the menu on a store seeded by `seed` (a fresh install when empty); no frame has run yet.
  // `tweak` edits the menu's scene values after the build, before its start.
  void Open(const std::function<void(PrefsStore&)>& seed = {}, std::function<void(MainMenu&)> tweak = {}) {
    world_ = std::make_unique<World>(
        WorldOptions{.prefsPath = "", .seed = 7, .echoLog = false, .captureLog = true});
    world_->AddSystem<RenderScene>();
    world_->AddSystem<AudioSystem>();
    world_->AddSystem<ui::EventSystem>(*world_);
    std::vector<SceneDef> scenes = GameScenes();
    if (tweak) {
      auto build = scenes[0].build;
      scenes[0].build = [build, tweak](World& w) {
        build(w);
        tweak(*w.FindObjectOfType<MainMenu>(true));
      };
    }
    world_->SetBuildList(std::move(scenes));
    if (seed) seed(world_->prefs());
    world_->LoadSceneNow(0);
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world_->Tick(dt);
  }
  // Frames until `seconds` of frame time have passed.
  void Run(double seconds, double dt = kFrame) { Frames(int(seconds / dt + 0.5), dt); }

  World& world() { return *world_; }
  PrefsStore& prefs() { return world_->prefs(); }
  MainMenu& menu() {
    MainMenu* m = world_->FindObjectOfType<MainMenu>(true);
    EXPECT_NE(m, nullptr);
    return *m;
  }
  GameObject& At(const std::string& path) {
    GameObject* o = world_->FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  bool Logged(LogLevel level, std::string_view part) const {
    for (const LogEntry& e : world_->log.Captured())
      if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
  }
  int Money() { return prefkeys::Read(prefs(), prefkeys::kGameScore); }

 private:
  std::unique_ptr<World> world_;
};

}  // namespace hh::test
