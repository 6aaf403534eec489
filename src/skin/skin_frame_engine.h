// The skin engine's frame services: the painting of skinned frames, captions and caption buttons
// (nc_paint.h), the caption buttons' actions and the skinned system menu (caption_actions.h),
// the skinned menu bar (skinned_menu.h), the owner-drawn menu items (menu_items.h) and the skin
// of popup-menu windows (skinned_popup.h), behind the interface the form skin and the manager
// call (skin_services.h). They are the frame services in force unless others are installed.
#pragma once

#include "skin/skin_services.h"

class TSkinFrameEngine : public TSkinFrameServices {
 public:
  void PaintFrame(TSkinnedForm& form, HDC dc) override;
  void UpdateWindowShape(TSkinnedForm& form) override;
  void ResetWindowShape(TSkinnedForm& form) override;
  void PaintCaptionButton(TSkinnedForm& form, TWinSysButton& button, int state) override;
  void DoCaptionButton(TSkinnedForm& form, int x, int y) override;
  void BuildSystemMenu(TSkinnedForm& form) override;
  void FreeSystemMenu(TSkinnedForm& form) override;
  void ShowSystemMenu(TSkinnedForm& form, POINT point) override;
  void HoverTimerTick(TSkinnedForm& form) override;
  bool KeyMenu(TSkinnedForm& form, TMessage& message) override;
  std::unique_ptr<TSkinnedMenuBar> CreateMenuBar(TSkinnedForm& form) override;
  void SetMenusOwnerDraw(TSkinnedForm& form, bool on) override;
  bool MenuAccelerator(TSkinnedForm& form, TMessage& message) override;
  bool MenuItemMessage(TSkinnedForm& form, TMessage& message) override;
  std::unique_ptr<TSkinnedPopup> AttachPopup(HWND window, TSkinData& skin) override;
};

// The one engine (the default frame services).
TSkinFrameEngine& SkinFrameEngine();
