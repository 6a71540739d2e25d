/*
 * Puts up a panel on request and pays its sum into the saved game score. Opening only sets
 * iswached, which Update turns into a visible panel, while both ways of closing hide it at once.
 */
#include "services/get_free_cash.h"

#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(GetFreeCash) {
  b.field("getfreecashPanel", &GetFreeCash::getfreecashPanel);
  b.field("iswached", &GetFreeCash::iswached);
  b.field("odulsayı", &GetFreeCash::odulsayı);
  b.method("GetButton", &GetFreeCash::GetButton);
  b.method("OpenPanel", &GetFreeCash::OpenPanel);
  b.method("ClosePanel", &GetFreeCash::ClosePanel);
}

void GetFreeCash::Update() {
  if (!iswached) return;
  if (GameObject* panel = getfreecashPanel.get(); panel && !panel->activeSelf()) panel->SetActive(true);
}

// Every press pays; nothing limits how often the panel comes back.
void GetFreeCash::GetButton() {
  // Must be cleared along with hiding the panel, or the next Update would switch it back on.
  iswached = false;
  SetShown(getfreecashPanel, false);
  prefkeys::Add(prefs(), prefkeys::kGameScore, odulsayı);
}

void GetFreeCash::OpenPanel() {
  iswached = true;
}

void GetFreeCash::ClosePanel() {
  iswached = false;
  SetShown(getfreecashPanel, false);
}

}  // namespace hh
