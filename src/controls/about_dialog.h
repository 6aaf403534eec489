// The library's about box, TLUXAboutDlg.
//
// Execute shows either the system's own about box (Style bsStandard: the name, the copyright
// line and the icon, nothing else) or a box built at run time (bsLUX): an icon, the program's
// name in a large sunken font, the version line, a description, the copyright, a web link and a
// mail address, a separator, a summary of the memory and the processor, and an OK button. The
// built box is a dialog form that exists only while Execute runs; it opens through the dialogs'
// modal run (dialogs.h), so it takes the dialog's place on the screen, its explode animation and
// its painted caption.
//
// Texts the dialog leaves blank can come from the program's version resource (UseResInfo) or
// from the about texts of the library's application object (UseDefault). User-interface thread
// only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/dialogs.h"

class TForm;
class TIcon;
class TLUXSimpleLabel;

enum TLUXAboutIconStyle { isNone, isStandard, isExtended };
extern const TEnumInfo LUXAboutIconStyleInfo;
enum TLUXAboutStyle { bsStandard, bsLUX };
extern const TEnumInfo LUXAboutStyleInfo;
// Which version the version line shows: the product version, or the file version as "a.b",
// "a.b.c.d" or "a.b (Build c.d)".
enum TLUXAboutVersionStyle { vsProg, vsFileShort, vsFileFull, vsFileBuild };
extern const TEnumInfo LUXAboutVersionStyleInfo;

class TLUXAboutDlg : public TLUXBaseDialog {
  DECLARE_CLASS(TLUXAboutDlg, TLUXBaseDialog)
 public:
  explicit TLUXAboutDlg(TComponent* owner);
  ~TLUXAboutDlg() override;

  // The dialogs' properties, AppNameSize, Appname, Copyright, Description, EMail, IconStyle,
  // Jump, Style, UseDefault, UseResInfo, UseResVersionInfoStyle, Version.
  static void DeclareProperties(TPropertyList& props);

  const std::string& Appname() const { return appname_; }
  void SetAppname(const std::string& value) { appname_ = value; }
  const std::string& Copyright() const { return copyright_; }
  void SetCopyright(const std::string& value) { copyright_ = value; }
  // The web address the link line shows and opens.
  const std::string& Jump() const { return jump_; }
  void SetJump(const std::string& value) { jump_ = value; }
  const std::string& EMail() const { return email_; }
  void SetEMail(const std::string& value) { email_ = value; }
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& value) { description_ = value; }
  // Shown as it stands; when empty, the version resource or the application object may give one.
  const std::string& Version() const { return version_; }
  void SetVersion(const std::string& value) { version_ = value; }
  bool UseDefault() const { return useDefault_; }
  void SetUseDefault(bool value) { useDefault_ = value; }
  bool UseResInfo() const { return useResInfo_; }
  void SetUseResInfo(bool value) { useResInfo_ = value; }
  TLUXAboutVersionStyle UseResVersionInfoStyle() const { return versionStyle_; }
  void SetUseResVersionInfoStyle(TLUXAboutVersionStyle value) { versionStyle_ = value; }
  TLUXAboutIconStyle IconStyle() const { return iconStyle_; }
  void SetIconStyle(TLUXAboutIconStyle value) { iconStyle_ = value; }
  // The title's size in points.
  int32_t AppNameSize() const { return appNameSize_; }
  void SetAppNameSize(int32_t value) { appNameSize_ = value; }
  TLUXAboutStyle Style() const { return style_; }
  void SetStyle(TLUXAboutStyle value) { style_ = value; }
  // The box's icon; while it is empty the application's icon shows. Not stored.
  TIcon* Icon() const { return icon_.get(); }

  // The built box (bsLUX): true once it has shown, whichever way it was closed. The system's
  // box (bsStandard): true when the system showed it.
  bool Execute() override;

 private:
  std::string appname_, copyright_, jump_, email_, description_, version_;
  bool useDefault_ = false;
  std::unique_ptr<TIcon> icon_;
  TLUXAboutIconStyle iconStyle_ = isExtended;
  int32_t appNameSize_ = 22;
  TLUXAboutStyle style_ = bsLUX;
  bool useResInfo_ = false;
  TLUXAboutVersionStyle versionStyle_ = vsProg;
};

// The texts of the box, as Execute composes them from the dialog, the version resource and the
// application object.
//  - The name: Appname, the version resource's product name (UseResInfo), or the application's
//    title.
//  - The copyright: Copyright, or a line break and the resource's legal copyright (UseResInfo),
//    or a line break and the application object's copyright text (UseDefault).
//  - The version line: Version as it stands, or "Version " and the resource's version of the
//    chosen style (UseResInfo), or "Version " and the application object's version text
//    (UseDefault); empty for none.
std::string AboutBoxName(const TLUXAboutDlg& dialog);
std::string AboutBoxCopyright(const TLUXAboutDlg& dialog);
std::string AboutBoxVersionLine(const TLUXAboutDlg& dialog);

// The two texts the system's about box takes: the name, with "#" and CaptionTitle joined to it
// when that is set (the system puts the part before "#" in its title bar and the part after on
// its first line), and the copyright. Each is cut to the 255 characters the system's buffers
// hold.
struct TLUXStandardAboutTexts {
  std::string App;
  std::string Other;
};
TLUXStandardAboutTexts StandardAboutTexts(const TLUXAboutDlg& dialog);

// Builds the box (Style bsLUX) or asks the system for its own (bsStandard), owned by the window
// given (or none), and shows it modally.
bool BuildAboutBox(TLUXAboutDlg& dialog, HWND owner);

// The built box's text column while it is laid out: left x, top y, width w.
struct TLUXAboutColumn {
  int X = 0;
  int Y = 0;
  int W = 0;
};
// One line of the built box: an empty text leaves the label empty and the column where it is;
// otherwise the label takes the text at the column's place, wrapped within the column's width (cut
// to end 6 pixels inside the form's client width) and sized to it, and a gap other than 0 moves
// the column down by the label's height and the gap.
void PlaceAboutLabel(TLUXSimpleLabel* label, const std::string& text, int gap, TLUXAboutColumn& column,
                     int formClientWidth);

// The names of the built box's parts, for OnCustomize handlers that change them.
namespace about_box {
constexpr const char* kImage = "ImageIcon";
constexpr const char* kOkButton = "ButtonOK";
constexpr const char* kSeparator = "BevelSeparator";
constexpr const char* kTitle = "LabelTitle";
constexpr const char* kVersion = "LabelVersion";
constexpr const char* kDescription = "LabelDescription";
constexpr const char* kCopyright = "LabelCopyright";
constexpr const char* kMemoryCaptions = "LabelMemoryCaptions";
constexpr const char* kMemoryValues = "LabelMemoryValues";
constexpr const char* kJump = "LabelJump";
constexpr const char* kEMail = "LabelEMail";
}  // namespace about_box
