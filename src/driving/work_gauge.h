#pragma once
// The HUD's gauge of a machine job: how much of the work spot is done, as a bar that fills up to the
// job's done share and a text ("LEVELLED 45 %"). It changes only when the whole percent does.
#include <string>

#include "driving/work_spot.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hh {

class WorkGauge : public Behaviour {
  HH_CLASS(WorkGauge, Behaviour)

 public:
  Ref<WorkSpot> spot;
  Ref<ui::Text> text;
  Ref<ui::Image> bar;  // filled horizontally: full when the job is done
  std::string word = "WORKED";
  Color workingColor{1.0f, 0.8f, 0.1f, 1};
  Color doneColor{0.3f, 0.85f, 0.35f, 1};

  void Update() override;

  int shownPercent() const { return shown_; }

 private:
  int shown_ = -1;
  bool shownDone_ = false;
};

}  // namespace hh
