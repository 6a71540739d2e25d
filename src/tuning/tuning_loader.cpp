#include "tuning/tuning_loader.h"

#include "platform/core/log.h"

namespace hh {

HH_BIND(TuningLoader) {}

void TuningLoader::Start() {
  tuning::ForEachCategory(TuningCar, [&](int category, const auto& options) {
    const std::string key = prefkeys::TuningSelectedKey(CarNumber, tuning::PartOf(category));
    int stored = prefs().GetInt(key);
    // An option the truck's kit no longer has (an older save): its first option instead.
    if (!options.empty() && (stored < 0 || stored >= int(options.size()))) {
      log().Error("TuningLoader: " + key + " holds " + std::to_string(stored) + ", beyond the " +
                  std::to_string(options.size()) + " options; showing option 0");
      stored = 0;
    }
    Selection(category) = stored;
  });
  ShowAll();
}

}  // namespace hh
