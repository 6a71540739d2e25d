/*
 * Draws a selection for each category first, then shows them all in one pass; nothing is saved.
 */
#include "tuning/random_tuning.h"

#include "platform/core/random.h"

namespace hh {

HH_BIND(RandomTuning) {}

void RandomTuning::Start() {
  tuning::ForEachCategory(TuningCar, [&](int category, const auto& options) {
    Selection(category) = random().Range(0, int(options.size()));
  });
  ShowAll();
}

}  // namespace hh
