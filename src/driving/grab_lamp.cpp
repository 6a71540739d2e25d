/*
 * Shows a grab's condition as a colour and a word. Read works out the state from the grab, and
 * Show writes it to the face and the label, either of which may be absent.
 */
#include "driving/grab_lamp.h"

#include "driving/grab_hold.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hh {

HH_BIND(GrabLamp) {
  b.field("grab", &GrabLamp::grab);
  b.field("face", &GrabLamp::face);
  b.field("label", &GrabLamp::label);
  b.field("shutColour", &GrabLamp::shutColour);
  b.field("openColour", &GrabLamp::openColour);
  b.field("holdingColour", &GrabLamp::holdingColour);
  b.field("readyColour", &GrabLamp::readyColour);
  b.enumeration("state", &GrabLamp::state,
                {{"Shut", GrabLamp::State::Shut},
                 {"Open", GrabLamp::State::Open},
                 {"Holding", GrabLamp::State::Holding},
                 {"Ready", GrabLamp::State::Ready}});
}

GrabLamp::State GrabLamp::Read() const {
  const GrabHold* g = grab.get();
  if (!g) return State::Shut;
  // Asked before shut(), since a grab that holds a log is normally shut as well and would read as
  // SHUT.
  if (g->holding()) return State::Holding;
  if (g->shut()) return State::Shut;
  return g->logBetweenJaws() ? State::Ready : State::Open;
}

// Written only when the state changes: the text is not rebuilt every frame.
void GrabLamp::Show(State s, bool always) {
  // Start passes always because state begins as Shut by default, and a first Shut would otherwise
  // be left undrawn.
  if (s == state && !always) return;
  state = s;
  // Both tables are indexed by State, so their order must follow the enum: Shut, Open, Holding,
  // Ready.
  static constexpr const char* kWords[] = {"SHUT", "OPEN", "HOLDING", "IN JAWS"};
  const Color colours[] = {shutColour, openColour, holdingColour, readyColour};
  if (ui::Image* f = face.get()) f->color = colours[int(s)];
  if (ui::Text* t = label.get()) t->text = kWords[int(s)];
}

}  // namespace hh
