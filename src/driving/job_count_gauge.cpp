/*
 * Polls the counter and redraws the label, the bar's fill and both colours when the clamped count
 * differs from the one last drawn. The label and the bar are independent: either may be unset.
 */
#include "driving/job_count_gauge.h"

#include <algorithm>

#include "shell/log_attechment_next_mis_info.h"

namespace hh {

HH_BIND(JobCountGauge) {
  b.field("counter", &JobCountGauge::counter);
  b.field("text", &JobCountGauge::text);
  b.field("bar", &JobCountGauge::bar);
  b.field("word", &JobCountGauge::word);
  b.field("full", &JobCountGauge::full);
  b.field("workingColor", &JobCountGauge::workingColor);
  b.field("doneColor", &JobCountGauge::doneColor);
  b.readonly("shownCount", [](const JobCountGauge& g) { return g.shownCount(); });
}

void JobCountGauge::Update() {
  const LogAttechmentNextMisInfo* c = counter.get();
  if (!c) return;
  // A grapple may hold more than the job needs, and a count never shows below nothing.
  const int count = std::max(0, c->count);
  // shown_ starts at -1, which a clamped count cannot equal, so the first update with a counter
  // draws even a count of 0.
  if (count == shown_) return;
  shown_ = count;
  const bool done = count >= full;
  if (ui::Text* t = text.get()) {
    t->text = word + " " + std::to_string(count) + " / " + std::to_string(full);
    t->color = done ? doneColor : Color::white();
  }
  if (ui::Image* b = bar.get()) {
    // With full at 4, a count of 2 fills half and 6 stops at 1; a full of 0 skips the division and
    // fills the bar.
    b->SetFillAmount(full > 0 ? std::min(1.0f, float(count) / float(full)) : 1.0f);
    b->color = done ? doneColor : workingColor;
  }
}

}  // namespace hh
