#pragma once
// Stand-in scenes until the real menu and mission world exist: a menu canvas with one widget of each
// kind wired to a behaviour by operation name, and a mission screen that leads back to it.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {
class World;
namespace ui {
class Text;
}
}  // namespace hh

namespace hh::content {

void BuildDemoMenu(World& world);
void BuildDemoMission(World& world);

// Keeps the menu's choices in the saved state and shows them on the status line.
class DemoMenu : public Behaviour {
  HH_CLASS(DemoMenu, Behaviour)

 public:
  Ref<ui::Text> status;
  Ref<ui::Text> volumeLabel;
  float volume = 0.5f;
  bool music = true;
  std::string playerName;
  int plays = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  void Play();
  void SetVolume(float v);
  void SetMusic(bool on);
  void SetPlayerName(std::string name);
  std::string Greeting() const;
  void Quit();

 private:
  void Show(const std::string& line);
};

// Counts the time spent on the mission screen; Back returns to the menu.
class DemoMission : public Behaviour {
  HH_CLASS(DemoMission, Behaviour)

 public:
  float elapsed = 0;

  void Update() override;
  void OnApplicationQuit() override;
  void Back();
};

}  // namespace hh::content
