#pragma once
// The target markers of a mission: they stand at the loading place until the logs are loaded, then
// move to the delivery place.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/record_field.h"

namespace hh {

// One mission's markers; either may be absent.
struct NextPosition {
  Ref<GameObject> previousPos;  // the loading place
  Ref<GameObject> nextPos;      // the delivery place
};

template <>
struct RecordMembers<NextPosition> {
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<NextPosition, Ref<GameObject>>{"previousPos", &NextPosition::previousPos},
                      RecordMember<NextPosition, Ref<GameObject>>{"nextPos", &NextPosition::nextPos});
};

class OpenNextLocation : public Behaviour {
  HH_CLASS(OpenNextLocation, Behaviour)

 public:
  std::vector<NextPosition> nextPosition;  // one per mission index

  void Start() override;
  void SetNextPOsition();

  // The chosen mission's entry, or null when the list has none for it (quietly: for readers that
  // look every frame).
  const NextPosition* CurrentEntry() const;

 private:
  // The chosen mission's entry; null (and logged) when the list has none for it.
  const NextPosition* Current();
};

}  // namespace hh
