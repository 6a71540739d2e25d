/*
 * Runs the ad network on the frame loop: each update adds unscaled time to a clock, fires the
 * callbacks that have come due, then builds, counts down or closes the one full-screen card.
 * ShowCard only stores the card's data, so the widgets can be dropped and rebuilt around a scene
 * change. Banners are shared states kept in a list until they are destroyed here.
 */
#include "platform/ads/mobile_ads.h"

#include <cmath>

#include "platform/ads/banner_view.h"
#include "platform/core/world.h"

namespace hh::ads {

MobileAds::MobileAds(World& world) : world_(world) {
  pending_.reserve(16);
  due_.reserve(16);
}

MobileAds& MobileAds::Of(World& world) {
  if (MobileAds* existing = world.GetSystem<MobileAds>()) return *existing;
  return world.AddSystem<MobileAds>(world);
}

void MobileAds::Initialize(std::function<void()> onInitialized) {
  Deliver(
      [this, done = std::move(onInitialized)] {
        initialized_ = true;
        if (done) done();
      },
      0);
}

void MobileAds::Deliver(std::function<void()> callback, float seconds) {
  pending_.push_back({clock_ + std::max(0.0f, seconds), std::move(callback)});
}

bool MobileAds::ShowCard(CardSpec spec) {
  if (card_) return false;
  spec.left = spec.seconds;
  card_ = std::move(spec);
  return true;  // the card is built at the next update, outside any pointer dispatch
}

void MobileAds::PressCardButton(size_t index) {
  if (card_ && index < card_->buttons.size()) CloseCard(index);
}

// An index past the last button means the timer ran out. The card is moved out and the overlay
// torn down before a callback runs, so that callback can show the next card straight away.
void MobileAds::CloseCard(size_t button) {
  CardSpec closed = std::move(*card_);
  card_.reset();
  overlay_.Tear(world_);
  if (button < closed.buttons.size()) {
    if (closed.buttons[button].onPress) closed.buttons[button].onPress();
  } else if (closed.onTimeUp) {
    closed.onTimeUp();
  }
}

void MobileAds::OnAfterUpdate(World& world) {
  const float dt = world.time.unscaledDeltaTime;
  clock_ += dt;
  RunDueCallbacks();
  AdvanceCard(dt);
}

// Callbacks may queue further callbacks; those wait for a later update.
void MobileAds::RunDueCallbacks() {
  if (pending_.empty()) return;
  due_.clear();
  size_t kept = 0;
  // Splits the queue in place: with due times 1, 5 and 2 and the clock at 3, the first and third
  // move to due_ and 5 slides to the front.
  for (Pending& p : pending_) {
    if (p.due <= clock_)
      due_.push_back(std::move(p));
    else
      pending_[kept++] = std::move(p);
  }
  pending_.resize(kept);
  // Loops over due_ because a callback that calls Deliver grows pending_, which would break a loop
  // over that list.
  for (Pending& p : due_) p.callback();
  due_.clear();
}

void MobileAds::AdvanceCard(float dt) {
  if (!card_) return;
  if (!overlay_.built()) overlay_.Build(world_, *card_, [this](size_t index) { PressCardButton(index); });
  if (card_->seconds <= 0) return;
  card_->left -= dt;
  if (card_->left <= 0) {
    CloseCard(card_->buttons.size());
    return;
  }
  overlay_.ShowLeft(*card_);
}

// The old scene takes the card's and the banners' objects with it; the card and the banners stay up.
void MobileAds::OnSceneUnloading(World&) {
  overlay_ = OverlayCard{};
  for (const auto& b : banners_) b->strip.reset();
}

void MobileAds::OnSceneLoaded(World&) {
  overlay_ = OverlayCard{};
  for (const auto& b : banners_) b->Apply(world_);
}

void MobileAds::AddBanner(std::shared_ptr<BannerState> banner) {
  banners_.push_back(std::move(banner));
}

// A visible banner stays listed, marked released, until BannerLoaded brings another one to the
// same position.
void MobileAds::ReleaseBanner(const std::shared_ptr<BannerState>& banner) {
  banner->released = true;
  if (!banner->visible()) DestroyBanner(banner);
}

void MobileAds::DestroyBanner(const std::shared_ptr<BannerState>& banner) {
  banner->destroyed = true;
  banner->Tear(world_);
  std::erase(banners_, banner);
}

void MobileAds::BannerLoaded(BannerState& banner) {
  // DestroyBanner erases from banners_, so the matches are copied out before the first one is
  // destroyed.
  std::vector<std::shared_ptr<BannerState>> replaced;
  for (const auto& b : banners_)
    if (b.get() != &banner && b->released && b->position == banner.position) replaced.push_back(b);
  for (const auto& b : replaced) DestroyBanner(b);
  banner.Apply(world_);
}

}  // namespace hh::ads
