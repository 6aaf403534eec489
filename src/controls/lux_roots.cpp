/*
 * Gives attribute objects and components their change notification: sub-object changes arrive at
 * DoChange, pass through Change and reach OnChange unless an update bracket is open.
 */
#include "controls/lux_roots.h"

void TLUXObject::Change() {
  if (!updating_ && OnChange) OnChange(this);
}

void TLUXObject::DoChange(TObject*) { Change(); }

void TLUXObject::EndUpdate(bool notify) {
  // Cleared first, because Change stays silent while the flag is set.
  updating_ = false;
  if (notify) Change();
}

void TLUXCustomComponent::DeclarePublishedAbout(TPropertyList& props) {
  props.String("About", &TLUXCustomComponent::About, &TLUXCustomComponent::SetAbout).NotStored();
  props.Event("OnChange", &TLUXCustomComponent::OnChange);
}

void TLUXCustomComponent::Change() {
  if (!updating_ && OnChange) OnChange(this);
}

void TLUXCustomComponent::DoChange(TObject*) { Change(); }

void TLUXCustomComponent::EndUpdate(bool notify) {
  updating_ = false;
  if (notify) Change();
}
