#pragma once
// The main menu: panels, the truck garage on a turntable (browse, buy, choose, colour), settings, money
// and fuel, the level list and the loading of a mission.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/enter_loading.h"
#include "shell/level_setting.h"
#include "shell/menu_gui.h"
#include "shell/menu_panels.h"
#include "shell/panels.h"
#include "shell/vehicle_setting.h"

namespace hh {

class MainMenu : public Behaviour {
  HH_CLASS(MainMenu, Behaviour)

 public:
  // Money every menu start grants when isReach is set.
  static constexpr int kReachMoney = 1000000;
  static constexpr int kMenuFrameRate = 500;

  int gameScore = 0;  // mirror of the stored money
  bool isReach = false;
  float cameraRotateSpeed = 5;
  bool isUpgrade = false;  // the garage camera is away from its home view
  Ref<AudioSource> menuMusic;
  Ref<Transform> vehicleRoot;  // turntable centre
  std::vector<MaterialPtr> allRestMaterials;
  MenuPanels menuPanels;
  MenuGUI menuGUI;
  std::vector<VehicleSetting> vehicleSetting;
  Ref<ui::Image> fuelImage;
  Ref<ui::Text> fuelPercentText;
  Panels activePanel = Panels::MainMenu;
  float x = 0;  // turntable step, degrees per frame
  int currentVehicleNumber = 0;
  Color mainColor;

  // Level list and mission loading.
  std::vector<LevelSetting> levelSetting;
  EnterLoading loadingEnter;
  Ref<GameObject> FadeBackGround;
  int currentLevelNumber = 0;
  bool startingGame = false;
  bool isLoadLevel = false;
  float sayı = 0;  // mission-loading counter
  Ref<ui::Text> loadCounts;
  Ref<ui::Image> cicrcle1;
  Ref<ui::Image> cicrcle2;

  // The entry of the truck on show (null without trucks).
  VehicleSetting* currentVehicle();
  const VehicleSetting* currentVehicle() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  void CurrentPanel(int panel);
  void NextVehicle(int truck);
  void PreviousVehicle();
  void BuyVehicle();
  void ActiveWheelColor(ui::Image* marker);
  void ActiveSmokeColor(ui::Image* marker);
  void ActiveCurrentColor(ui::Image* swatch);
  void RandomColor();
  void OutCustomizeVehicle();
  void ControlModeButtons(bool on);
  void ControlModeAccel(bool on);
  void ControlModeStr(bool on);
  void QualitySetting(int level);
  void EditSensitivity();
  void DisableAudioButton(bool on);
  void DisableMusicButton(bool on);
  void DisableVibration(bool on);
  void SettingActive(bool shown);
  void EraseSave();
  void ClickExitButton();
  // The tuning garage's advertisement hook: nothing happens here; a placement may override it.
  virtual void ReklamGoster();

  void StartGame(int level);
  void currentLevel(int entry);

 private:
  // Menu start, step by step.
  void RepairQuality();
  void RestoreControlMode();
  void RestoreAudio();
  void RestoreTrucks();
  void GrantFirstFuel();
  void ShowFuel();

  // Trucks.
  int StoredVehicle();
  void ShowTruck(int truck);
  void RestoreTruckInUse();
  void HideMarker(const Ref<ui::Image>& marker);
  void ShowPanels(Panels panel);
  void ShowTruckTexts();
  void TurnTable();
  bool MarkerShown(const Ref<ui::Image>& marker) const;

  // Settings.
  void ShowStoredSensitivity();

  // Level list and loading.
  void PrepareLevelList();
  void ShowLevelEntry(int i, LevelSetting& entry, int chosen);
  void ShowBestTime(int i, LevelSetting& entry);
  void RunLoadingDisplays();
  Routine EnterRoutine();
  Routine WaitRoutine(float wait, int level);
  Routine LoadRoutine(int level);
};

}  // namespace hh
