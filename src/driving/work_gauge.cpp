/*
 * Polls the work spot on each Update and repaints text and bar only when the floored percent or
 * the finished flag differs from the last one shown.
 */
#include "driving/work_gauge.h"

#include <algorithm>
#include <cmath>

namespace hh {

HH_BIND(WorkGauge) {
  b.field("spot", &WorkGauge::spot);
  b.field("text", &WorkGauge::text);
  b.field("bar", &WorkGauge::bar);
  b.field("word", &WorkGauge::word);
  b.field("workingColor", &WorkGauge::workingColor);
  b.field("doneColor", &WorkGauge::doneColor);
  b.readonly("shownPercent", [](const WorkGauge& g) { return g.shownPercent(); });
}

void WorkGauge::Update() {
  const WorkSpot* s = spot.get();
  if (!s) return;
  // The small addition absorbs float error, so a product of 28.99999 still shows 29.
  const int percent = int(std::floor(s->progress() * 100 + 1e-4f));
  const bool done = s->finished();
  if (percent == shown_ && done == shownDone_) return;
  shown_ = percent;
  shownDone_ = done;
  if (ui::Text* t = text.get()) {
    t->text = word + " " + std::to_string(percent) + " %";
    t->color = done ? doneColor : Color::white();
  }
  if (ui::Image* b = bar.get()) {
    // Progress is scaled by the target: 0.45 worked against a doneShare of 0.9 fills half the bar
    // while the text reads 45 %.
    b->SetFillAmount(s->doneShare > 0 ? std::min(1.0f, s->progress() / s->doneShare) : 1.0f);
    b->color = done ? doneColor : workingColor;
  }
}

}  // namespace hh
