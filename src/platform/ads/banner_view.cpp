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

}  // namespace

BannerView::BannerView(MobileAds& network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(&network), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
  *alive_ = false;
  Destroy();
}

void BannerView::LoadAd(AdRequest) {
  if (destroyed_) return;
  network_->CountLoad();
  std::weak_ptr<bool> alive = alive_;
  network_->Deliver(
      [this, alive] {
        auto still = alive.lock();
        if (!still || !*still || destroyed_) return;
        if (network_->settings.failLoads || adUnitId_.empty()) {
          if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(AdError{3, network_->settings.failMessage});
          return;
        }
        loaded_ = true;
        personalised_ = ConsentInformation::PersonalisedAdsAllowed(*network_);
        Apply();
        if (OnBannerAdLoaded) OnBannerAdLoaded();
      },
      network_->settings.loadSeconds);
}

void BannerView::Show() {
  hidden_ = false;
  Apply();
}

void BannerView::Hide() {
  hidden_ = true;
  Apply();
}

void BannerView::Destroy() {
  destroyed_ = true;
  if (GameObject* strip = strip_.get()) network_->world().Destroy(*strip);
  strip_.reset();
}

bool BannerView::visible() const {
  return loaded_ && !hidden_ && !destroyed_;
}

void BannerView::Apply() {
  if (visible() && !strip_) Place();
  if (GameObject* strip = strip_.get()) strip->SetActive(visible());
}

// One canvas under the ad cards, with a single strip: cheap to draw and to switch.
void BannerView::Place() {
  World& world = network_->world();
  ui::Canvas& canvas = ui::CreateCanvas(world, "AdBanner", OverlayCard::kSortingOrder - 1);
  strip_ = Ref<GameObject>(&canvas.gameObject());
  ui::RectTransform& r = ui::CreateUiObject(world, "Strip", &canvas.transform());
  const Vector2 anchor = AnchorOf(position_);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition({0, 0});
  r.SetSizeDelta({size_.width * kUnitsPerDp, size_.height * kUnitsPerDp});
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = Color(0.95f, 0.95f, 0.85f, 1);
  back.raycastTarget = false;
  r.gameObject().AddComponent<ui::Badge>();  // it must never cover a control
  ui::RectTransform& label = ui::CreateUiObject(world, "Label", &r.transform());
  label.StretchToParent();
  ui::Text& t = label.gameObject().AddComponent<ui::Text>();
  t.text = personalised_ ? "Test banner ad" : "Test banner ad (non-personalised)";
  t.fontSize = 34;
  t.alignment = ui::TextAnchor::MiddleCenter;
  t.color = Color(0.1f, 0.1f, 0.12f, 1);
  t.raycastTarget = false;
}

}  // namespace hh::ads
