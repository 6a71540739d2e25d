#pragma once
// What the scenario player needs from the program that hosts it: a way to run one frame and to know
// whether a view exists. The headless runner ticks the world at a fixed step; the window also pumps its
// events and draws.
namespace hh::app {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Runs one frame. False when the run must end: quit requested, a quit signal, the window closed.
  virtual bool Advance() = 0;
  // A view exists that a screenshot can capture.
  virtual bool hasView() const = 0;
};

}  // namespace hh::app
