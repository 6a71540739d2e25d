#pragma once
// The counter that covers the menu while it enters; the mission-loading counter reuses its values.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/record_field.h"

namespace hh {

struct EnterLoading {
  Ref<GameObject> EnterPanel;
  Ref<ui::Text> loadingImage;  // counter text
  Ref<ui::Image> loadingImage2;
  Ref<ui::Image> loadingImage3;
  float loadCount = 0;      // 0..100
  float enterkatsayi = 20;  // counter speed per second
  bool isLoaded = false;
};

template <>
struct RecordMembers<EnterLoading> {
  using E = EnterLoading;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<E, Ref<GameObject>>{"EnterPanel", &E::EnterPanel},
                      RecordMember<E, Ref<ui::Text>>{"loadingImage", &E::loadingImage},
                      RecordMember<E, Ref<ui::Image>>{"loadingImage2", &E::loadingImage2},
                      RecordMember<E, Ref<ui::Image>>{"loadingImage3", &E::loadingImage3},
                      RecordMember<E, float>{"loadCount", &E::loadCount},
                      RecordMember<E, float>{"enterkatsayi", &E::enterkatsayi},
                      RecordMember<E, bool>{"isLoaded", &E::isLoaded});
};

}  // namespace hh
