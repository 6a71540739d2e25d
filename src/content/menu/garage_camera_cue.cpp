/*
 * Turns a panel's opening and closing into camera moves: enabling may pick a fixed view, updating
 * follows the tuning category, and disabling returns to viewpoint 0.
 */
#include "content/menu/garage_camera_cue.h"

namespace hh::content::menu {

HH_BIND(GarageCameraCue) {
  b.field("camera", &GarageCameraCue::camera)
      .field("view", &GarageCameraCue::view)
      .field("tuning", &GarageCameraCue::tuning)
      .field("firstCloseUp", &GarageCameraCue::firstCloseUp);
}

void GarageCameraCue::OnEnable() {
  // Forgetting the last category makes the next update aim again after reopening, even if the
  // category is unchanged.
  shownCategory_ = -1;
  if (SwitchCameraPosition* cam = camera.get(); cam && view > 0) cam->SetCameraTarget(view);
}

void GarageCameraCue::Update() {
  const TuningController* t = tuning.get();
  SwitchCameraPosition* cam = camera.get();
  if (!t || !cam) return;
  // Only once a category is open (its buttons shown) does the panel look at a part.
  const GameObject* buttons = t->butonlar.get();
  if (!buttons || !buttons->activeSelf()) return;
  if (t->CategorySelected == shownCategory_) return;
  shownCategory_ = t->CategorySelected;
  // With firstCloseUp 5, category 2 gives viewpoint 7.
  cam->SetCameraTarget(firstCloseUp + shownCategory_);
}

void GarageCameraCue::OnDisable() {
  if (SwitchCameraPosition* cam = camera.get()) cam->SetCameraTarget(0);
}

}  // namespace hh::content::menu
