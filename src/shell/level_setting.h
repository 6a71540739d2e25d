/*
 * Groups the widgets of a level entry into plain records and lists their members in RecordMembers
 * tables, which pair a name with a member pointer. LevelSetting holds a StarClass as one member,
 * and that record is described by its own table.
 */
#pragma once
// One entry of the menu's level list: its button, lock picture, stars and best time.
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/record_field.h"

namespace hh {

struct StarClass {
  Ref<ui::Image> Star1;
  Ref<ui::Image> Star2;
  Ref<ui::Image> Star3;
};

struct LevelSetting {
  // An entry counts as locked until something clears this.
  bool locked = true;
  Ref<ui::Button> panel;
  Ref<ui::Text> bestTime;  // may be absent
  Ref<ui::Image> lockImage;
  StarClass stars;
};

template <>
struct RecordMembers<StarClass> {
  using S = StarClass;
  using I = Ref<ui::Image>;
  // The strings do not follow a renamed member, and a new member stays out of the table until it
  // is added here.
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<S, I>{"Star1", &S::Star1}, RecordMember<S, I>{"Star2", &S::Star2},
                      RecordMember<S, I>{"Star3", &S::Star3});
};

template <>
struct RecordMembers<LevelSetting> {
  using L = LevelSetting;
  static constexpr auto kMembers = std::make_tuple(
      RecordMember<L, bool>{"locked", &L::locked}, RecordMember<L, Ref<ui::Button>>{"panel", &L::panel},
      RecordMember<L, Ref<ui::Text>>{"bestTime", &L::bestTime},
      RecordMember<L, Ref<ui::Image>>{"lockImage", &L::lockImage},
      RecordMember<L, StarClass>{"stars", &L::stars});
};

}  // namespace hh
