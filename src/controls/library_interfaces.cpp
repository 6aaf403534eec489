#include "controls/library_interfaces.h"

#include "framework/forms.h"

ILUXBackground* FindBackgroundProvider(TWinControl* parent, bool& parentIsProvider) {
  parentIsProvider = false;
  if (!parent) return nullptr;
  if (auto* form = dynamic_cast<TCustomForm*>(parent)) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* component = form->Components(i);
      if (dynamic_cast<TControl*>(component)) continue;
      if (auto* provider = QueryLibraryInterface<ILUXBackground>(component)) return provider;
    }
    return nullptr;
  }
  auto* provider = QueryLibraryInterface<ILUXBackground>(parent);
  parentIsProvider = provider != nullptr;
  return provider;
}

void BroadcastThemeFlag(TComponent* owner, bool flag) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (auto* client = QueryLibraryInterface<ILUXThemeClient>(owner->Components(i))) client->SetThemeFlag(flag);
}
