#include "shell/open_url.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(OpenURL) {
  b.method("OpenTab", &OpenURL::OpenTab);
}

// The opener refuses (and reports) an empty or non-web address.
void OpenURL::OpenTab(std::string address) {
  world().app.OpenURL(address);
}

}  // namespace hh
