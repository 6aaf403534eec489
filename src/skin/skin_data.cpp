/*
 * Keeps a skin file's bytes, decodes them into a model and asks the skin manager to act on the
 * result. Bytes arrive from the stored form or from a file on disk, and LoadSkin swaps the decoded
 * model in only after it succeeds. Loaded then registers the component and starts skinning. Later
 * changes don't touch windows directly: they leave this object in the manager's PendingSkin and
 * schedule a delayed action. SkinPending links the steps, since activation is not requested while
 * it is set.
 */
#include "skin/skin_data.h"

#include <utility>

#include "framework/controls.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/streams.h"
#include "skin/skin_manager.h"
#include "skin/skin_parser.h"
#include "skin/skin_reader.h"
#include "skin/skin_render.h"
#include "skin/skin_stream_property.h"

// The names carry no numbers, so their order is the only link to the enum values: a new value has
// to go in at the same position in both places. The same holds for the two tables below.
const TEnumInfo SkinFormTypeEnumInfo{"TSkinFormType", {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"}};
const TEnumInfo SkinControlTypeEnumInfo{
    "TSkinControlType",
    {"xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox",
     "xcRadioButton", "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcPanel",
     "xcGroupBox", "xcStatusBar", "xcTab", "xcSystemMenu", "xcFastReport"}};
const TEnumInfo SkinOptionEnumInfo{
    "TSkinOption", {"xoMDIScrollbar", "xoMenuMerge", "xoNCPaint", "xoPreview", "xoParentBackGround", "xoPaint0"}};

namespace {

// Every kind but the menu items and the report designer's windows.
TSkinControlTypes DefaultSkinControls() {
  // Sets bits 0 to 19, one for each kind from xcMainMenu to xcFastReport. A kind added to the enum
  // needs a wider mask to be on by default.
  TSkinControlTypes all = TSkinControlTypes::FromBits((uint64_t(1) << 20) - 1);
  return all - TSkinControlTypes{xcMenuItem, xcFastReport};
}

// Order matters, because ThirdPartyKind stops at the first line that fits and ignores case:
// TLUXGroupBox=Groupbox stands before TLUXGROUPBOX=Panel, so that class is treated as a groupbox.
// The mixed spelling of the kinds is harmless, as they are lower-cased on lookup.
constexpr const char* kDefaultThirdPartyMap[] = {
    "TVirtualStringTree=scrollbar", "TVirtualDrawTree=scrollbar", "TTBXDockablePanel=Panel",
    "TAdvPanelGroup=scrollbar", "TComboboxex=combobox", "TRxSpeedButton=speedbutton", "THTMLViewer=scrollbar",
    "TDBCtrlGrid=scrollbar", "TfrSpeedButton=speedbutton", "TfrTBButton=speedbutton", "TControlBar=Panel",
    "TTBDock=Panel", "TTBToolbar=Panel", "TAdvPageControl=nil", "TImageEnMView=scrollbar",
    "TImageEnView=scrollbar", "TAdvMemo=scrollbar", "TDBAdvMemo=scrollbar", "TcxDBLookupComboBox=combobox",
    "TcxDBComboBox=combobox", "TcxDBDateEdit=combobox", "TcxDBImageComboBox=combobox",
    "TcxDBCalcEdit=combobox", "TcxDBBlobEdit=combobox", "TcxDBPopupEdit=combobox",
    "TcxDBFontNameComboBox=combobox", "TcxDBShellComboBox=combobox", "TRxLookupEdit=combobox",
    "TRxDBLookupCombo=combobox", "TRzGroup=panel", "TRzButton=button", "TRzBitbtn=bitbtn",
    "TRzMenuButton=bitbtn", "TRzCheckGroup=CheckGroup", "TRzRadioGroup=Radiogroup",
    "TRzRadioButton=Radiobutton", "TRzCheckBox=Checkbox", "TRzButtonEdit=Edit", "TRzDBRadioGroup=Radiogroup",
    "TRzDBRadioButton=Radiobutton", "TRzDateTimeEdit=combobox", "TRzColorEdit=combobox",
    "TRzDateTimePicker=combobox", "TRzDBDateTimeEdit=combobox", "TRzDbColorEdit=combobox",
    "TRzDBDateTimePicker=combobox", "TLUXButton=bitbtn", "TLUXGroupBox=Groupbox", "TDBCheckboxEh=Checkbox",
    "TDBCheckboxEh=Checkbox", "TLUXCHECKBOX=Checkbox", "TLUXDBCHECKBOX=Checkbox",
    "TLUXRadiobutton=Radiobutton", "TLUXCalculator=panel", "TLUXGROUPBOX=Panel", "TLUXSIMPLEPANEL=Panel",
    "TLUXDBCalendar=Panel", "TLUXButtonPanel=Panel", "TLUXLUXCalculator=Panel", "TLUXHeaderPanel=Panel",
    "TLUXTechnicalLine=Panel", "TLUXLUXClock=Panel", "TLUXTrackbar=panel", "TLUXListCombobox=combobox",
    "TLUXCheckListCombobox=combobox", "TLUXHeaderListCombobox=combobox", "TLUXImageCombobox=combobox",
    "TLUXColorCombobox=combobox", "TLUXFontCombobox=combobox", "TLUXFontSizeCombobox=combobox",
    "TLUXFontSizeCombobox=combobox", "TLUXPrinterCombobox=combobox", "TLUXDriveCombobox=combobox",
    "TLUXCalculatorComboBox=combobox", "TLUXTrackBarComboBox=combobox", "TLUXCalendarComboBox=combobox",
    "TLUXTreeComboBox=combobox", "TLUXRADIOGROUP=radiogroup", "TLUXCheckGroup=CheckGroup",
    "TLUXDBRADIOGROUP=radiogroup", "TLUXDBCheckGroup=CheckGroup", "TLUXCalculatorEdit=edit", "TLUXEDIT=Edit",
    "TLUXMASKEDIT=Edit", "TLUXBROWSEEDIT=Edit", "TLUXEXTSPINEDIT=Edit", "TLUXCALENDAREDIT=Edit",
    "TLUXFILEOPENEDIT=Edit", "TLUXFILESAVEEDIT=Edit", "TLUXCOLOREDIT=Edit", "TLUXDBEDIT=Edit",
    "TLUXDBMASKEDIT=Edit", "TLUXDBEXTSPINEDIT=Edit", "TLUXDBSPINEDIT=Edit", "TLUXDBEDITDBLookup=Edit",
    "TLUXEDITDBLookup=Edit", "TDBLookupCombobox=Combobox", "TWWDBCombobox=Combobox", "TWWDBLookupCombo=Combobox",
    "TWWDBCombobox=Combobox", "TWWKeyCombo=Combobox", "TWWTempKeyCombo=combobox", "TWWDBDateTimePicker=Combobox",
    "TWWRADIOGROUP=radiogroup", "TWWDBEDIT=Edit", "TcxButton=bitbtn", "TcxDBCheckBox=checkbox",
    "TcxDBRadioGroup=radiogroup", "TcxRadioGroup=radiogroup", "TcxCheckBox=checkbox", "TOVCPICTUREFIELD=Edit",
    "TOVCDBPICTUREFIELD=Edit", "TOVCSLIDEREDIT=Edit", "TOVCDBSLIDEREDIT=Edit", "TOVCSIMPLEFIELD=Edit",
    "TOVCDBSIMPLEFIELD=Edit", "TO32DBFLEXEDIT=Edit", "TOVCNUMERICFIELD=Edit", "TOVCDBNUMERICFIELD=Edit",
};

// Looks for the resource first and falls back to an empty 16 by 16 list when it is absent or
// cannot be loaded. The caller owns the list; the destructor of TSkinData destroys it.
HIMAGELIST MakeMenuGlyphs() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (FindResourceA(instance, "PALTEXMENU", reinterpret_cast<LPCSTR>(RT_BITMAP))) {
    if (HIMAGELIST list = ImageList_LoadImageA(instance, "PALTEXMENU", 16, 0, RGB(255, 255, 255), IMAGE_BITMAP,
                                               LR_LOADTRANSPARENT))
      return list;
  }
  return ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4);
}

// An empty file counts as success with no bytes. On false the contents of bytes mean nothing,
// since the buffer may already have been resized before a short read, so callers must take it over
// only on true.
bool ReadWholeFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // The upper limit keeps the size within what a single ReadFile call can take as a DWORD.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x7FFFFFFF;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

// The model exists from the start, although nothing is decoded yet, so that SkinPending and Skin
// can dereference it at any time.
TSkinData::TSkinData(TComponent* owner)
    : TComponent(owner),
      skinControls_(DefaultSkinControls()),
      thirdPartyMap_(std::make_unique<TStringList>()),
      model_(std::make_unique<TSkinModel>()) {
  FillDefaultThirdPartyMap(*thirdPartyMap_);
  menuGlyphs_ = MakeMenuGlyphs();
}

TSkinData::~TSkinData() {
  // Every window that wears this skin gets its own look back while the model still exists.
  if (SkinManager) SkinManager->ManagerUnregisterSkinData(this);
  if (menuGlyphs_) ImageList_Destroy(menuGlyphs_);
}

// The Default values repeat what a new object starts with: 99, DefaultSkinControls, xoPreview and
// a true MenuUpdate. Change a default here and in the constructor or member initialiser together.
void TSkinData::DeclareProperties(TPropertyList& props) {
  props.Boolean("Active", &TSkinData::Active, &TSkinData::SetActive);
  props.Integer("DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag).Default(99);
  props.Set("SkinControls", &TSkinData::SkinControls, &TSkinData::SetSkinControls, SkinControlTypeEnumInfo)
      .Default(static_cast<int64_t>(DefaultSkinControls().Bits()));
  props.Set("Options", &TSkinData::Options, &TSkinData::SetOptions, SkinOptionEnumInfo)
      .Default(static_cast<int64_t>(TSkinOptions{xoPreview}.Bits()));
  props.Object("ThirdPartyMap", &TSkinData::ThirdPartyMap, &TSkinData::SetThirdPartyMap);
  // The path is not stored with the form; the skin itself travels as bytes in SkinStream.
  props.String("SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile).NotStored();
  props.String("SkinStore", &TSkinData::SkinStore, &TSkinData::SetSkinStore);
  props.Enum("SkinFormtype", &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype, SkinFormTypeEnumInfo);
  props.String("Version", &TSkinData::Version, &TSkinData::SetVersion);
  props.Boolean("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate).Default(1);
  props.Boolean("MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge);
  props.Event("OnFormSkin", &TSkinData::OnFormSkin);
  props.Event("OnSkinChanged", &TSkinData::OnSkinChanged);
  props.Event("OnSkinControl", &TSkinData::OnSkinControl);
}

void TSkinData::FillDefaultThirdPartyMap(TStrings& map) {
  for (const char* line : kDefaultThirdPartyMap) map.Add(line);
}

bool TSkinData::ThirdPartyKind(const std::string& className, std::string& kind) const {
  // The "=" in the key makes the whole class name count: "TcxButton" becomes "tcxbutton=", which
  // fits the line "TcxButton=bitbtn" and gives "bitbtn".
  const std::string key = SkinLowerCase(className) + "=";
  for (int i = 0; i < thirdPartyMap_->Count(); ++i) {
    const std::string line = SkinLowerCase(thirdPartyMap_->Strings(i));
    if (line.compare(0, key.size(), key) != 0) continue;
    // The match above proves the line is at least as long as the key, so substr cannot throw; a
    // line ending at its "=" gives an empty kind.
    kind = line.substr(key.size(), 50);
    return true;
  }
  return false;
}

void TSkinData::SetThirdPartyMap(TStrings* value) {
  // The list object stays the same, so pointers handed out by ThirdPartyMap remain valid; a null
  // value changes nothing.
  if (value) thirdPartyMap_->Assign(value);
}

void TSkinData::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "SkinStream",
      [this](TStream& stream) {
        const std::vector<std::uint8_t> bytes = stream.ReadRemaining();
        std::size_t consumed = 0;
        std::vector<std::uint8_t> skinFile;
        // A stream that is not accepted leaves both the held bytes and the model as they were.
        // Decoding happens right here because Loaded, which comes later, decides by SkinPending
        // whether to activate.
        if (ReadSkinStreamProperty(bytes.data(), bytes.size(), consumed, skinFile)) {
          skinFileBytes_ = std::move(skinFile);
          LoadSkin();
        }
      },
      [this](TStream& stream) {
        std::vector<std::uint8_t> bytes;
        // Writes the held file bytes, not the decoded model, so a skin that could not be parsed is
        // still saved unchanged.
        WriteSkinStreamProperty(skinFileBytes_, bytes);
        stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
      },
      true);
}

bool TSkinData::LoadSkin() {
  // Marks the old model, so each failing return below leaves the component pending even though
  // that model stays in place.
  model_->SkinPending = true;
  // The windows that wear this skin let go of the caption-button descriptions being replaced.
  if (SkinManager) SkinManager->ManagerReleaseButtons(this);
  // Parsed into a model of its own: a skin that fails half-way leaves the model it replaces
  // intact (still pending), so nothing that points into it is left dangling.
  auto model = std::make_unique<TSkinModel>();
  try {
    if (!LoadSkinModel(skinFileBytes_.data(), skinFileBytes_.size(), *model)) return false;
  } catch (const std::exception& e) {
    SkinLog(std::string("The skin of ") + (Name().empty() ? "a skin component" : Name()) +
            " is not used: " + e.what());
    return false;
  }
  // Nothing in this method clears SkinPending, so LoadSkinModel has to do it on the new model; a
  // model still marked is refused even after a true result.
  if (model->SkinPending) return false;
  // The previous model is destroyed here. References taken from Skin() before a load must not be
  // used after it.
  model_ = std::move(model);
  return true;
}

// Runs once the stored properties are in, and does nothing further in the designer. A main-form
// skin only schedules its activation, while the other kinds skin their owner form within this
// call.
void TSkinData::Loaded() {
  TComponent::Loaded();
  if (ComponentState().Contains(csDesigning)) return;
  TSkinManage* manager = SkinManagerNeeded();
  manager->ManagerRegisterSkinData(this);
  if (skinFormtype_ == sfMainform) {
    manager->ManagerInstallHook();
    if (active_) {
      // Without a parsed skin there is nothing to activate, so Active is made to read false.
      if (SkinPending()) {
        active_ = false;
      } else {
        manager->PendingSkin = this;
        manager->ManagerSchedule(TSkinManage::kActivate, 250);
      }
    }
    // Settles which menu kinds may stay together: with xcMainMenu in the set xcMenuItem goes,
    // without it xcSystemMenu goes. The default set has xcMainMenu and lacks xcMenuItem already,
    // so it comes through unchanged.
    if (skinControls_.Contains(xcMainMenu))
      skinControls_.Exclude(xcMenuItem);
    else
      skinControls_.Exclude(xcSystemMenu);
    return;
  }
  manager->Enabled = true;
  // One more activation seen; the state never reaches the value that means "being destroyed".
  if (manager->ActivationState == 0) manager->ActivationState = 1;
  // An owner that is not a form is passed over, but the manager has been enabled all the same. An
  // exception while skinning is logged and ends here, so the form goes on loading with its own
  // look.
  if (auto* form = dynamic_cast<TCustomForm*>(Owner())) {
    try {
      // The window takes the skin's size at once, before it is first shown and placed: a window
      // centred when it opens stays centred.
      const HWND window = form->Handle();
      if (manager->ManagerSkinWindow(window)) SendMessageA(window, WM_SKIN_START, 0, 1000);
    } catch (const std::exception& e) {
      SkinLog(std::string("A window could not be skinned: ") + e.what());
    }
  }
}

void TSkinData::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  // While the form is being read only the value is kept; Loaded acts on it afterwards. The
  // designer never starts skinning.
  if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading)) return;
  // For sfDialog and sfDLL the property is only a stored value.
  if (skinFormtype_ != sfMainform && skinFormtype_ != sfOnlyThisForm) return;
  TSkinManage* manager = SkinManagerNeeded();
  if (!manager->IsRegistered(this)) manager->ManagerRegisterSkinData(this);
  if (skinFormtype_ == sfMainform) {
    if (value) {
      if (SkinPending()) return;
      // PendingSkin tells the manager which skin the scheduled action is for, so it is set before
      // the action is scheduled.
      manager->PendingSkin = this;
      manager->ManagerSchedule(TSkinManage::kActivate, 250);
      // ApplySkinChange schedules a skin change only while this state is 1.
      manager->ActivationState = 1;
    } else {
      manager->PendingSkin = this;
      manager->ManagerSchedule(TSkinManage::kDeactivate, 250);
    }
    return;
  }
  // Only switching on needs a parsed skin; switching off goes ahead even when a load has failed.
  if (value && SkinPending()) return;
  manager->PendingSkin = this;
  manager->ManagerSchedule(value ? TSkinManage::kActivate : TSkinManage::kDeactivate, 250);
}

void TSkinData::SetSkinFile(const std::string& value) {
  // Set before the early returns, so an empty name or an unreadable file leaves the component
  // pending while the earlier bytes and model are still held.
  model_->SkinPending = true;
  skinFile_ = value;
  if (ComponentState().Contains(csDesigning) || value.empty()) return;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(value, bytes)) return;
  skinFileBytes_ = std::move(bytes);
  LoadSkin();
  // Only a main-form skin announces the change to the manager; for the other kinds the setter ends
  // with the load.
  if (skinFormtype_ == sfMainform) ApplySkinChange();
}

void TSkinData::ApplySkinChange() {
  if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading)) return;
  // No manager yet means no skin component has needed one, so Loaded is run to create it and
  // register this object before the change is handed over.
  if (!SkinManager) Loaded();
  TSkinManage* manager = SkinManagerNeeded();
  manager->PendingSkin = this;
  manager->ManagerReleaseButtons(this);
  // In any other state no change is scheduled, but the manager still has this object as its
  // PendingSkin.
  if (manager->ActivationState == 1) manager->ManagerSchedule(TSkinManage::kChangeSkin, 250);
}

// doSkin is only ever lowered by the built-in rules: for other names the value the caller passed
// in stands. An assigned handler replaces these rules completely, so it has to refuse
// "SysMonthCal32" itself if that is wanted.
void TSkinData::DoFormSkin(const std::string& aName, bool& doSkin) {
  if (OnFormSkin) {
    OnFormSkin(this, aName, doSkin);
    return;
  }
  if (aName == "SysMonthCal32") doSkin = false;
  else if (skinControls_.Contains(xcFastReport) && aName.compare(0, 3, "Tfr") == 0) doSkin = false;
}

void TSkinData::DoSkinChanged() { OnSkinChanged(this); }

void RegisterSkinClasses() { RegisterClass(TSkinData::StaticClass()); }
