/*
 * Joins the script's place to the asset directory fixed at build time.
 */
#include "app/window_entry.h"

namespace hh::app {

std::string DemoScriptPath() {
  return std::string(HH_ASSET_DIR) + "/scripts/demo.hhs";
}

}  // namespace hh::app
