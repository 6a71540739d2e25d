#include "shell/open_url.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(OpenURL) {
  b.method("OpenTab", &OpenURL::OpenTab);
}

// An empty address would open the browser on nothing: a button left without one does nothing.
void OpenURL::OpenTab(std::string address) {
  if (address.empty()) return;
  world().app.OpenURL(std::move(address));
}

}  // namespace hh
