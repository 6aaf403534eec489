/*
 * Moves the window's current-item mark between non-client items and repaints whatever changed
 * state; the incoming item calls MouseLeave on the old one before taking CurrentItem, because
 * MouseLeave clears that mark.
 */
#include "skin/nc_object.h"

#include "skin/skin_elements.h"
#include "skin/skin_services.h"
#include "skin/skinned_form.h"

void TNCObject::ButtonPress() {
  if (!Visible) return;
  if (Form.CurrentItem && Form.CurrentItem != this) Form.CurrentItem->MouseLeave();
  Form.CurrentItem = this;
  State = 2;
  Paint();
}

void TNCObject::ButtonRelease() {
  if (!Visible) return;
  State = 3;
  Paint();
}

void TNCObject::PointerMove() {
  if (!Visible) return;
  // Moving within the current item changes nothing, so a pressed item stays pressed.
  if (Form.CurrentItem == this) return;
  if (Form.CurrentItem) Form.CurrentItem->MouseLeave();
  Form.CurrentItem = this;
  State = 3;
  Paint();
}

void TNCObject::MouseLeave() {
  if (!Visible) return;
  if (Form.CurrentItem == this) Form.CurrentItem = nullptr;
  State = 1;
  Paint();
}

void TWinSysButton::Paint() { SkinFrameServices().PaintCaptionButton(Form, *this, State); }

int TWinSysButton::Action() const { return Description.Action; }
