/*
 * Finds the object that supplies the background picture behind a control and passes a theme flag
 * to an owner's components. ProviderBitmap and ProviderMapped both start from
 * FindBackgroundProvider, and ProviderMapped also uses its parentIsProvider answer.
 */
#include "controls/library_interfaces.h"

#include "framework/forms.h"

ILUXBackground* FindBackgroundProvider(TWinControl* parent, bool& parentIsProvider) {
  parentIsProvider = false;
  if (!parent) return nullptr;
  if (auto* form = dynamic_cast<TCustomForm*>(parent)) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* component = form->Components(i);
      // Controls on the form are passed over even when they have the interface.
      if (dynamic_cast<TControl*>(component)) continue;
      if (auto* provider = QueryLibraryInterface<ILUXBackground>(component)) return provider;
    }
    // The form itself is not asked, so its own interface would not count.
    return nullptr;
  }
  auto* provider = QueryLibraryInterface<ILUXBackground>(parent);
  parentIsProvider = provider != nullptr;
  return provider;
}

TBitmap* ProviderBitmap(TWinControl* parent) {
  bool parentIsProvider = false;
  ILUXBackground* provider = FindBackgroundProvider(parent, parentIsProvider);
  return provider ? provider->BackBitmap() : nullptr;
}

bool ProviderMapped(TWinControl* parent, bool transparent) {
  bool parentIsProvider = false;
  ILUXBackground* provider = FindBackgroundProvider(parent, parentIsProvider);
  if (!provider) return false;
  // An opaque control gets false here without the parent being asked.
  if (parentIsProvider) return transparent && provider->BackMapped();
  return provider->BackMapped();
}

void BroadcastThemeFlag(TComponent* owner, bool flag) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (auto* client = QueryLibraryInterface<ILUXThemeClient>(owner->Components(i))) client->SetThemeFlag(flag);
}
