#pragma once
// The knuckle-boom crane: levers for the first arm, the second arm, the slewing base and the hook
// rotator (steps per frame, not scaled by time); outrigger legs and hook jaws that swing in degrees
// per second on a button; hydraulic cylinders re-aimed after the arms move; a reset button.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class CraneControl : public Behaviour {
  HH_CLASS(CraneControl, Behaviour)

 public:
  static constexpr float kAyakMin = -15, kAyakMax = 30;
  static constexpr float kKanca1Min = -5, kKanca1Max = 60;
  static constexpr float kKanca2Min = 180, kKanca2Max = 240;

  Ref<ui::Slider> ilKolSlider;
  Ref<ui::Slider> ikinciKolSlider;
  Ref<ui::Slider> basePlatformSlider;
  Ref<ui::Slider> kancaRotateKolSlider;
  Ref<Transform> ilKol;
  Ref<Transform> ikinciKol;
  Ref<Transform> basePlatform;
  Ref<Transform> kancaRotate;
  Ref<Transform> arkasolayak;
  Ref<Transform> arkasagayak;
  Ref<Transform> onplatform;
  Ref<Transform> kancaKol1;
  Ref<Transform> kancaKol2;
  float ilKolSliderValue = 0;
  float SecondikinciKolSliderValue = 0;
  float basePlatformSliderValue = 0;
  float kancaRotateSliderValue = 0;
  float grayderyukarıPlatformTurnRate = 1;
  float ikinciKolTurnRate = 1;
  float basePlatformTurnRate = 1;
  float ilKolXRot = 0;
  float ilKolXRotMin = -45;
  float ilKolXRotMax = 45;
  float ikinciKolXRot = 0;
  // A usable range by default; a scene gives its own (lower not above upper, before the negation).
  float ikinciKolXRotMin = -45;
  float ikinciKolXRotMax = 45;
  float basePlatformArmXRot = 0;
  float basePlatformXRotMin = -45;
  float basePlatformXRotMax = 45;
  float kancaRotateXRot = 0;
  float kancaRotateRotMin = -45;
  float kancaRotateRotMax = 45;
  bool ayakactv = false;
  bool ayakbuton = false;
  float ayakspeed = 5;
  float ayakRot = -0.005f;
  bool kancakapalı = false;
  bool kancabuton = false;
  float kancaSpeed = 5;
  float kancaRot1 = 0;
  float kancaRot2 = 0;
  Ref<Transform> piston1Pos, piston1Target, piston2Pos, piston2Target;
  Ref<Transform> SOLpiston1Pos, SOLpiston1Target, SOLpiston2Pos, SOLpiston2Target;
  Ref<Transform> USTpiston1Pos, USTpiston1Target, USTpiston2Pos, USTpiston2Target;

  void Start() override;
  void Update() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
  void OpenAyak();
  void closeKanca();
  void ResetAllAyak();
  // Aims each half of a cylinder at its mount on the other part; a half with a missing end is left.
  void OrientHydraulicCylinder(Transform* cylinder1, Transform* cylinder1Target, Transform* cylinder2,
                               Transform* cylinder2Target);
  void SAGpiston1Ayarla();
  void SOLpiston1Ayarla();
  void USTpiston1Ayarla();

 private:
  void MoveLegs(float dt);
  void MoveJaws(float dt);
};

}  // namespace hh
