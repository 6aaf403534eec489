// TSkinData: the non-visual component that carries one skin. A window that wants a skin holds
// one; the game places one, named SkinData1, on its main, statistics and help windows. Its
// stored properties alone configure it: nothing in the game calls it.
//
// It keeps the stored skin file (the form property "SkinStream"), turns it into a skin model
// (TSkinModel: the elements, colours and caption-button descriptions) as soon as the property
// is read, owns that model for its whole life, and tells the one skin manager (skin_manager.h)
// when to start, stop or change skinning:
//  - Loaded registers it with the manager (made on first use). A main-window skin
//    (sfMainform) installs the manager's window hook and switches skinning on when Active is
//    stored true and a skin was parsed (otherwise Active is cleared); every other kind switches
//    the manager on and skins its owner form at once.
//  - The Active setter switches skinning on or off through the manager's 250 ms action timer;
//    the SkinFile setter loads a skin file from disk and hands it to the windows that wear it.
//  - Destroying it takes it off every window that wears it (they get their own look back)
//    before the model goes.
// ThirdPartyMap names the skinned kind of control classes, one "ClassName=kind" line each; the
// constructor fills the built-in list, and a stored list replaces it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_model.h"

class TControl;

enum TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };
extern const TEnumInfo SkinFormTypeEnumInfo;

// Which kinds of window part are skinned (bits 0 to 19 of the set).
enum TSkinControlType {
  xcMainMenu,
  xcPopupMenu,
  xcMenuItem,
  xcToolbar,
  xcControlbar,
  xcCombo,
  xcCheckBox,
  xcRadioButton,
  xcProgress,
  xcScrollbar,
  xcEdit,
  xcButton,
  xcBitBtn,
  xcSpeedButton,
  xcPanel,
  xcGroupBox,
  xcStatusBar,
  xcTab,
  xcSystemMenu,
  xcFastReport
};
using TSkinControlTypes = TSet<TSkinControlType>;
extern const TEnumInfo SkinControlTypeEnumInfo;

enum TSkinOption { xoMDIScrollbar, xoMenuMerge, xoNCPaint, xoPreview, xoParentBackGround, xoPaint0 };
using TSkinOptions = TSet<TSkinOption>;
extern const TEnumInfo SkinOptionEnumInfo;

class TSkinData;
// Asked before a window of class aName is skinned: DoSkin false keeps its own look.
using TOnFormSkin = TEvent<TObject*, std::string, bool&>;
// Lets the application skin a control itself: Sender is the skinned window, Form the control's
// container; a skinned-control object returned in SkinnedControl is attached instead.
using TOnSkinControl = TEvent<TComponent*, TSkinData*, TControl*, TControl*, std::string, TComponent*&>;

class TSkinData : public TComponent {
  DECLARE_CLASS(TSkinData, TComponent)
 public:
  // The texts the read-only properties answer.
  static constexpr const char* kVersion = "3.11.05.14";
  static constexpr const char* kSkinStoreNone = "(none)";

  explicit TSkinData(TComponent* owner);
  ~TSkinData() override;
  static void DeclareProperties(TPropertyList& props);

  bool Active() const { return active_; }
  void SetActive(bool value);
  // Controls whose Tag mod 100 equals it are never skinned.
  int DisableTag() const { return disableTag_; }
  void SetDisableTag(int value) { disableTag_ = value; }
  TSkinControlTypes SkinControls() const { return skinControls_; }
  void SetSkinControls(TSkinControlTypes value) { skinControls_ = value; }
  TSkinOptions Options() const { return options_; }
  void SetOptions(TSkinOptions value) { options_ = value; }
  TStrings* ThirdPartyMap() const { return thirdPartyMap_.get(); }
  void SetThirdPartyMap(TStrings* value);
  const std::string& SkinFile() const { return skinFile_; }
  void SetSkinFile(const std::string& value);
  // A status text: "(none)" at run time; writes are ignored.
  std::string SkinStore() const { return kSkinStoreNone; }
  void SetSkinStore(const std::string&) {}
  TSkinFormType SkinFormtype() const { return skinFormtype_; }
  void SetSkinFormtype(TSkinFormType value) { skinFormtype_ = value; }
  // Read-only: writes are ignored.
  std::string Version() const { return kVersion; }
  void SetVersion(const std::string&) {}
  bool MenuUpdate() const { return menuUpdate_; }
  void SetMenuUpdate(bool value) { menuUpdate_ = value; }
  bool MenuMerge() const { return menuMerge_; }
  void SetMenuMerge(bool value) { menuMerge_ = value; }

  TOnFormSkin OnFormSkin;
  TNotifyEvent OnSkinChanged;
  TOnSkinControl OnSkinControl;

  // "SkinStream": the skin file, always stored.
  void DefineProperties(TFiler* filer) override;
  void Loaded() override;

  // Turns the held skin file into the skin model. False when no skin was parsed: the archive is
  // of another version (the user was told), or the file is damaged (written to the debug
  // channel); SkinPending then stays set and no window is skinned with this component.
  bool LoadSkin();
  // The form-skin query: OnFormSkin decides alone when assigned; otherwise "SysMonthCal32", and
  // with xcFastReport in SkinControls a name beginning with "Tfr", set DoSkin to false.
  void DoFormSkin(const std::string& aName, bool& doSkin);
  // Fires OnSkinChanged.
  void DoSkinChanged();
  // Hands a newly loaded skin to the windows that wear this component.
  void ApplySkinChange();

  // True from construction and from the start of every load until a skin has been parsed.
  bool SkinPending() const { return model_->SkinPending; }
  // The decoded skin.
  const TSkinModel& Skin() const { return *model_; }
  TSkinModel& Skin() { return *model_; }
  // The bytes of the held skin file.
  const std::vector<std::uint8_t>& SkinFileBytes() const { return skinFileBytes_; }
  // Holds a skin file as "SkinStream" would (tests and tools); LoadSkin turns it into the model.
  void SetSkinFileBytes(std::vector<std::uint8_t> bytes) { skinFileBytes_ = std::move(bytes); }
  // Drawn by the system-menu caption button when a window has no icon of its own.
  TSkinBitmap& IconImage() { return iconImage_; }
  // The menu glyphs (16 pixels wide each) from the program's bitmap resource "PALTEXMENU";
  // an empty list when the program carries none.
  HIMAGELIST MenuGlyphs() const { return menuGlyphs_; }
  // Cleared while a skinned window passes on a framework message during which its frame must
  // not be painted.
  bool FramePainting = true;

  // The kind ThirdPartyMap gives a control class: the first line whose text, lower-cased, begins
  // with the class name lower-cased and "=" decides; its kind is the rest of the line after the
  // first "=", lower-cased, at most 50 characters. False when no line names the class (a longer
  // class name that begins with this one does not count).
  bool ThirdPartyKind(const std::string& className, std::string& kind) const;

  // The lines of the built-in ThirdPartyMap.
  static void FillDefaultThirdPartyMap(TStrings& map);

 private:
  bool active_ = false;
  int disableTag_ = 99;
  TSkinControlTypes skinControls_;
  TSkinOptions options_{xoPreview};
  TSkinFormType skinFormtype_ = sfMainform;
  std::unique_ptr<TStringList> thirdPartyMap_;
  bool menuUpdate_ = true;
  bool menuMerge_ = false;
  std::string skinFile_;
  std::vector<std::uint8_t> skinFileBytes_;
  std::unique_ptr<TSkinModel> model_;
  TSkinBitmap iconImage_;
  HIMAGELIST menuGlyphs_ = nullptr;
};

// Makes the skin component's class known to stored forms.
void RegisterSkinClasses();
