#pragma once
// The HUD's gauge of a machine job that counts what it moved: the loads in the skip, the logs in the
// grapple ("IN THE GRAPPLE 2 / 4") over a bar that is full when the job's count is reached. It reads
// the job's counter and changes only when the count does.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hh {

class LogAttechmentNextMisInfo;

class JobCountGauge : public Behaviour {
  HH_CLASS(JobCountGauge, Behaviour)

 public:
  Ref<LogAttechmentNextMisInfo> counter;
  Ref<ui::Text> text;
  Ref<ui::Image> bar;  // filled horizontally
  std::string word = "LOADED";
  int full = 4;  // the count that does the job
  Color workingColor{1.0f, 0.8f, 0.1f, 1};
  Color doneColor{0.3f, 0.85f, 0.35f, 1};

  void Update() override;

  int shownCount() const { return shown_; }

 private:
  int shown_ = -1;
};

}  // namespace hh
