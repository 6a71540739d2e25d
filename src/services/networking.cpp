/*
 * Opens web pages for the store buttons: Openurl picks one from url by number, Rate and More use
 * fixed addresses.
 */
#include "services/networking.h"

#include "platform/core/world.h"
#include "services/service_settings.h"

namespace hh {

HH_BIND(Networking) {
  b.field("url", &Networking::url);
  b.method("Openurl", &Networking::Openurl);
  b.method("Rate", &Networking::Rate);
  b.method("More", &Networking::More);
}

Networking::Networking()
    : url(services::settings::kStorePages.begin(), services::settings::kStorePages.end()) {}

// A number past the list, or past the buttons, opens nothing.
void Networking::Openurl(int num) {
  // Both upper limits count: number 8 is refused even if url has nine pages, and number 5 if it
  // has only five.
  if (num < 0 || num >= kButtons || size_t(num) >= url.size()) return;
  world().app.OpenURL(url[num]);
}

void Networking::Rate() {
  world().app.OpenURL(services::settings::kRatePage);
}

void Networking::More() {
  world().app.OpenURL(services::settings::kStudioPage);
}

}  // namespace hh
