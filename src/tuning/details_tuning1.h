#pragma once
// The stance panel: wheel camber, wheel offset and ride height of the truck the menu shows, moved on
// its model as the sliders move and saved when the panel is left. Stance keys go by the truck
// record's name, so two records of one name share their stance.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "shell/main_menu.h"
#include "shell/record_field.h"

namespace hh {

class DetailsTuning1 : public Behaviour {
  HH_CLASS(DetailsTuning1, Behaviour)

 public:
  struct Cars {
    std::string name;  // prefix of the stance keys
    Ref<Transform> WheelFL, WheelFR, WheelRL, WheelRR;
    Ref<Transform> Body;    // the body
    Ref<Transform> Tuning;  // the body-part group
    Vector3 StockWheelFL, StockWheelFR, StockWheelRL, StockWheelRR, StockBody,
        StockTuning;  // rest, parent space
  };

  std::vector<Cars> car;
  Ref<MainMenu> mainMenu;
  int CarSelected = 0;
  int PreviousCarSelected = 0;
  Ref<AudioSource> AuSource;
  AudioClipPtr ButtonSound;
  float FrontCamber = 0, BackCamber = 0;  // degrees
  float FrontOffset = 0, BackOffset = 0;  // model units
  float FrontHeight = 0, BackHeight = 0;  // model units; only the front height moves anything

  void Start() override;
  void Update() override;

  void SetFrontCamber(float v);
  void SetBackCamber(float v);
  void SetFrontOffSet(float v);
  void SetBackOffSet(float v);
  void SetFrontHeight(float v);
  void SetBackHeight(float v);
  void Back();

  void Load();

 private:
  Cars* Car();
  void ApplyFrontCamber();
  void ApplyBackCamber();
  void ApplyFrontOffset();
  void ApplyBackOffset();
  void ApplyHeight();
};

template <>
struct RecordMembers<DetailsTuning1::Cars> {
  using C = DetailsTuning1::Cars;
  using T = Ref<Transform>;
  using V = Vector3;
  static constexpr auto kMembers = std::make_tuple(
      RecordMember<C, std::string>{"name", &C::name}, RecordMember<C, T>{"WheelFL", &C::WheelFL},
      RecordMember<C, T>{"WheelFR", &C::WheelFR}, RecordMember<C, T>{"WheelRL", &C::WheelRL},
      RecordMember<C, T>{"WheelRR", &C::WheelRR}, RecordMember<C, T>{"Body", &C::Body},
      RecordMember<C, T>{"Tuning", &C::Tuning}, RecordMember<C, V>{"StockWheelFL", &C::StockWheelFL},
      RecordMember<C, V>{"StockWheelFR", &C::StockWheelFR},
      RecordMember<C, V>{"StockWheelRL", &C::StockWheelRL},
      RecordMember<C, V>{"StockWheelRR", &C::StockWheelRR}, RecordMember<C, V>{"StockBody", &C::StockBody},
      RecordMember<C, V>{"StockTuning", &C::StockTuning});
};

}  // namespace hh
