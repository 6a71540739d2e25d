/*
 * Draws a banner from a state object that the view shares with the network. The constructor
 * registers that state, LoadAd fills it in when the delayed answer arrives, and Apply builds the
 * strip on first need and afterwards only switches it on or off. Destroying the view releases the
 * state to the network instead of removing the strip, whereas Destroy asks the network to end the
 * banner.
 */
#include "platform/ads/banner_view.h"

#include <memory>

#include "platform/ads/consent.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "platform/ui/text.h"

namespace hh::ads {

namespace {

constexpr float kUnitsPerDp = 1.75f;  // canvas units per dp on the 1920 x 1080 reference canvas

// Gives a normalised screen point with y running upwards. PlaceStrip uses it as both anchor and
// pivot, so at TopRight, {1, 1}, the strip's own top right corner sits on the screen's.
Vector2 AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Bottom:
      return {0.5f, 0};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0};
}

// One canvas under the ad cards, with a single strip: cheap to draw and to switch.
GameObject& PlaceStrip(World& world, const BannerState& s) {
  ui::Canvas& canvas = ui::CreateCanvas(world, "AdBanner", OverlayCard::kSortingOrder - 1);
  // Scaled as the game's canvases are, so it keeps its place beside their widgets on any screen shape.
  canvas.screenMatchMode = ui::ScreenMatchMode::Expand;
  ui::RectTransform& r = ui::CreateUiObject(world, "Strip", &canvas.transform());
  const Vector2 anchor = AnchorOf(s.position);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition({0, 0});
  // A standard 320 x 50 banner becomes 560 x 87.5 canvas units.
  r.SetSizeDelta({s.size.width * kUnitsPerDp, s.size.height * kUnitsPerDp});
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = Color(0.95f, 0.95f, 0.85f, 1);
  back.raycastTarget = false;
  r.gameObject().AddComponent<ui::Badge>();  // it must never cover a control
  ui::RectTransform& label = ui::CreateUiObject(world, "Label", &r.transform());
  label.StretchToParent();
  ui::Text& t = label.gameObject().AddComponent<ui::Text>();
  t.text = s.personalised ? "Test banner ad" : "Test banner ad (non-personalised)";
  t.fontSize = 34;
  t.alignment = ui::TextAnchor::MiddleCenter;
  t.color = Color(0.1f, 0.1f, 0.12f, 1);
  t.raycastTarget = false;
  return canvas.gameObject();
}

}  // namespace

// Before a load has succeeded this builds nothing. Hiding keeps the strip, so showing it again
// needs no rebuild.
void BannerState::Apply(World& world) {
  if (visible() && !strip) strip = Ref<GameObject>(&PlaceStrip(world, *this));
  if (GameObject* s = strip.get()) s->SetActive(visible());
}

void BannerState::Tear(World& world) {
  if (GameObject* s = strip.get()) world.Destroy(*s);
  // Clearing the reference lets a later Apply build a fresh strip.
  strip.reset();
}

BannerView::BannerView(MobileAds& network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(&network), state_(std::make_shared<BannerState>()) {
  state_->adUnitId = std::move(adUnitId);
  state_->size = size;
  state_->position = position;
  network_->AddBanner(state_);
}

// The flag drops before the release, so a load answer checking it from then on does not touch this
// view's handlers.
BannerView::~BannerView() {
  *alive_ = false;
  network_->ReleaseBanner(state_);
}

void BannerView::LoadAd(AdRequest) {
  if (state_->destroyed) return;
  network_->CountLoad();
  // The pending answer holds weak references, so waiting for it prolongs neither view nor state.
  // The captured this may dangle by then and is used only after viewAlive has been checked.
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<BannerState> held = state_;
  MobileAds* net = network_;
  network_->Deliver(
      [this, alive, held, net] {
        std::shared_ptr<BannerState> s = held.lock();
        if (!s || s->destroyed || s->released) return;
        const bool viewAlive = alive.lock() && *alive.lock();
        // Settings are read when the answer is due, not when the load was requested.
        if (net->settings.failLoads || s->adUnitId.empty()) {
          if (viewAlive && OnBannerAdLoadFailed) OnBannerAdLoadFailed(AdError{3, net->settings.failMessage});
          return;
        }
        s->loaded = true;
        // Set before the network is told of the load, because PlaceStrip chooses the label from
        // it.
        s->personalised = ConsentInformation::PersonalisedAdsAllowed(*net);
        net->BannerLoaded(*s);
        if (viewAlive && OnBannerAdLoaded) OnBannerAdLoaded();
      },
      network_->settings.loadSeconds);
}

void BannerView::Show() {
  // Showing before the load only clears the flag; visible() still needs loaded.
  state_->hidden = false;
  state_->Apply(network_->world());
}

void BannerView::Hide() {
  state_->hidden = true;
  state_->Apply(network_->world());
}

void BannerView::Destroy() {
  network_->DestroyBanner(state_);
}

}  // namespace hh::ads
