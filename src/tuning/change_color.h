#pragma once
// The paint shop: body colour, gloss, metallic finish and livery, glass tint and neon of the truck the
// menu shows, previewed on its materials every frame and saved on confirmation (the livery at once).
// The wheel and smoke colours are the shop's own values: shown on the truck's wheel-tone and soot
// materials, saved with the rest, never read back.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "shell/main_menu.h"

namespace hh {

class ChangeColor : public Behaviour {
  HH_CLASS(ChangeColor, Behaviour)

 public:
  std::vector<MaterialPtr> Mat;  // body material of each truck
  float R = 0, G = 0, B = 0;
  float Glossiness = 0;
  float Metallic = 0;
  Color Paint;
  std::vector<TexturePtr> Livery;
  int SelectedLivery = 0;
  std::vector<MaterialPtr> GMat;  // glass material of each truck
  float gR = 0, gG = 0, gB = 0, gA = 0;
  Color Glass;
  float nR = 0, nG = 0, nB = 0;
  Color neon;
  float w1R = 0, w1G = 0, w1B = 0, w2R = 0, w2G = 0, w2B = 0;
  Color Wheel1, Wheel2;
  float sR = 0, sG = 0, sB = 0;
  Color Smoke;
  std::vector<MaterialPtr> Nmat, w1Mat, w2Mat, Smat;  // neon, wheel and smoke materials of each truck
  Ref<AudioSource> AuSource;
  AudioClipPtr ButtonSound;
  AudioClipPtr SprayLoadSound;
  Ref<ui::Text> SectionText;
  int Section = 1;  // 1 body, 2 details
  Ref<GameObject> BodySection;
  Ref<GameObject> DetailsSection;
  Ref<MainMenu> mainMenu;
  int CarSelected = 0;
  int PreviousCarSelected = 0;

  void Start() override;
  void Update() override;

  void PaintStart();
  void ConfirmColor();
  void NextSection();
  void SetLivery(int n);
  void SetR(float v) { R = v; }
  void SetG(float v) { G = v; }
  void SetB(float v) { B = v; }
  void SetGloss(float v) { Glossiness = v; }
  void SetMetal(float v) { Metallic = v; }
  void SetGlassR(float v) { gR = v; }
  void SetGlassG(float v) { gG = v; }
  void SetGlassB(float v) { gB = v; }
  void SetGlassA(float v) { gA = v; }
  void SetNeonR(float v) { nR = v; }
  void SetNeonG(float v) { nG = v; }
  void SetNeonB(float v) { nB = v; }

  void LoadColor();

 private:
  void RebuildColours();
  void ShowOnMaterials();
  void ShowBodyPaint();
  void ShowLivery();
  void Play(const AudioClipPtr& clip);
};

}  // namespace hh
