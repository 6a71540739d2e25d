#pragma once
// The mission run, one per mission scene on its HUD canvas: binds the saved fuel into the player's
// truck, runs the mission clock, pauses and resumes, blows the horn, shows the park button and the
// game-over panel, and leaves the mission (restart, menu, continue) with the fuel saved first.
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/fuel_module.h"

namespace hh {

class FınıshCanvas;

class CanvasControl : public Behaviour {
  HH_CLASS(CanvasControl, Behaviour)

 public:
  Ref<FınıshCanvas> finCanvas;    // fills the result panel
  Ref<GameObject> ParkButton;     // shown while the trailer stands in the finish zone
  Ref<GameObject> ControlPanel;   // the driving controls
  Ref<GameObject> StopPanel;      // the pause panel
  Ref<GameObject> FinishPanel;    // the result panel
  Ref<GameObject> GameOverPanel;  // the game-over panel
  Ref<AudioSource> audiosource;   // the horn
  float startTime = 0;            // mission clock, seconds since the run began
  bool isStopped = true;          // the clock runs while this is true (it reads "running")
  Ref<FuelModule> fuelModule;     // the player's truck's tank, bound at the start

  // Fuel: the gauge, the out-of-fuel sign and the refuel panel of a fuel station.
  Ref<ui::Image> fuelBarImage;
  Ref<GameObject> outofFuel;
  Ref<GameObject> fuelButton;  // opens the panel; shown only inside a station zone
  Ref<GameObject> FuelPanel;
  Ref<ui::Slider> fuelCountSlider;  // the fill level to buy up to, litres
  Ref<ui::Text> fuelLiters;
  Ref<ui::Text> fuelFiyat;
  float firstFuel = 0;  // litres in the tank when the panel opened
  float lastFuel = 0;   // the slider's value as last shown
  bool isFuelOpen = false;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  void BannerCagır();
  void StopButton();
  void ResumeButton();
  void Restart();
  void MainMenu();
  void NextOpen();
  void Horn();
  void StopHorn();
  void OpenGameOverPanel();
  void ParkEtsinMi();
  void ParkEtmeDursun();
  void FillFinishValues();

  void fuelPanelButton();
  void fuelPanelButtonClose();
  void FuelPanelAc();
  void FuelPanelKapat();
  void buyFuelButton();

 private:
  void SaveFuel();
  void UpdateFuel();
  void TogglePause(bool paused);
};

}  // namespace hh
