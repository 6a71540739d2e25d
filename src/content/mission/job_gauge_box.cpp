/*
 * Builds a translucent box with a text line over a bar on the control panel and hands back
 * pointers to the pieces a job's gauge updates.
 */
#include "content/mission/job_gauge_box.h"

#include "content/menu/menu_widgets.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "platform/ui/text.h"

namespace hh::content {

namespace {
namespace M = menu;
// Left of the guidance arrow, clear of the minimap.
constexpr M::Place kGaugePlace{{-325, -150}, {300, 104}};
}  // namespace

JobGaugeBox BuildJobGaugeBox(World& world, const char* name) {
  GameObject* panel = world.FindByPath("Canvas/ControlPanel");
  // All three pointers are then null, so a caller must check before using them.
  if (!panel) return {};
  JobGaugeBox out;
  out.box = &M::Box(world, panel->transform(), name, kGaugePlace, {0.08f, 0.09f, 0.1f, 0.7f});
  // The place's -325 and -150 count from the top middle of the control panel.
  out.box->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  out.box->gameObject().AddComponent<ui::Badge>();
  out.text = &M::Label(world, out.box->transform(), "Text", "", {{0, 18}, {280, 44}}, M::style::kSmallSize,
                       ui::TextAnchor::MiddleCenter);
  out.text->fontStyle = ui::FontStyle::Bold;
  M::Box(world, out.box->transform(), "Track", {{0, -24}, {260, 18}}, {0.2f, 0.2f, 0.22f, 1});
  // Shares the Track's rectangle and is made after it, so the fill covers the track as it grows.
  out.bar = &M::Box(world, out.box->transform(), "Bar", {{0, -24}, {260, 18}}, {1, 0.8f, 0.1f, 1});
  out.bar->type = ui::ImageType::Filled;
  out.bar->fillMethod = ui::FillMethod::Horizontal;
  out.bar->SetFillAmount(0);
  return out;
}

}  // namespace hh::content
