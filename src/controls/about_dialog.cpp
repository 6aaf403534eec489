/*
 * Shows an about box in one of two ways: BuildAboutBox hands the composed texts to the system's
 * ShellAboutA, or has RunBuiltAboutBox make a form, fill it and run it modally. The AboutBox...
 * functions settle each text first, trying the dialog's own property and then the sources its
 * flags allow. In the built box a TLUXAboutColumn serves as a cursor: each PlaceAboutLabel call
 * puts a label at the cursor and may move it down, so the order of the calls is the order on the
 * screen. Sizes are read back from labels already placed, so a later step relies on the earlier
 * ones having run.
 */
#include "controls/about_dialog.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "controls/bitmap_drawing.h"
#include "controls/caption_effects.h"
#include "controls/form_fill.h"
#include "controls/form_styler.h"
#include "controls/labels.h"
#include "controls/library_messages.h"
#include "controls/lux_application.h"
#include "controls/push_button.h"
#include "controls/system_procedures.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/graphics.h"

// The names stand in the same order as the enumerators in the header; a new enumerator needs its
// name at the same position.
const TEnumInfo LUXAboutIconStyleInfo{"TLUXAboutIconStyle", {"isNone", "isStandard", "isExtended"}};
const TEnumInfo LUXAboutStyleInfo{"TLUXAboutStyle", {"bsStandard", "bsLUX"}};
const TEnumInfo LUXAboutVersionStyleInfo{"TLUXAboutVersionStyle",
                                         {"vsProg", "vsFileShort", "vsFileFull", "vsFileBuild"}};

namespace {
// The class is registered while the program's static objects are set up. The comma expression only
// turns the call into a value the constant can hold, and nothing reads it.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXAboutDlg::StaticClass()), true);

// An empty string has no character outside the set either, so it counts as blank just as a string
// of spaces does.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The version resource's kinds (system_procedures.h).
constexpr int kProductName = 1;
constexpr int kProductVersion = 2;
constexpr int kLegalCopyright = 3;
constexpr int kFileDescription = 5;
constexpr int kFileVersionShort = 7;
constexpr int kFileVersionFull = 8;
constexpr int kFileVersionBuild = 9;

// What the system's about box holds in each of its texts.
constexpr size_t kStandardTextLimit = 255;

// The dialog's own icon, else the application's, else the system's icon for programs that have
// none (so the box never shows an empty frame where the icon belongs). Not owned.
HICON AboutIcon(const TLUXAboutDlg& dialog) {
  if (!dialog.Icon()->Empty()) return dialog.Icon()->Handle();
  if (Application && !Application->Icon()->Empty()) return Application->Icon()->Handle();
  // The cast is needed because the type of IDI_APPLICATION follows the build's character set while
  // this call is the ANSI one. The icon is shared by the system and must not be destroyed.
  return LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

TLUXSimpleLabel* NewLabel(TForm* form, const char* name) {
  auto* label = new TLUXSimpleLabel(form);
  label->SetName(name);
  label->SetParent(form);
  label->SetMultiLine(true);
  // Names and addresses may contain an ampersand, which has to show as itself and not mark a
  // shortcut key.
  label->SetShowAccelChar(false);
  return label;
}

TLUXSimpleLabel* NewLinkLabel(TForm* form, const char* name) {
  TLUXSimpleLabel* label = NewLabel(form, name);
  // A TColor holds blue in its high byte and red in its low one, so this is pure blue.
  label->Font()->SetColor(static_cast<TColor>(0xFF0000));
  // The style is read, extended and written back, so that styles the font already has are kept
  // beside the underline.
  TFontStyles style = label->Font()->Style();
  style.Include(fsUnderline);
  label->Font()->SetStyle(style);
  label->SetJumpMode(jmInternet);
  return label;
}

// The extended icon picture: the icon at twice its size on the button face, framed in black,
// with a grey shadow along the right and bottom edges.
void DrawExtendedIcon(TBitmap* picture, HICON iconHandle) {
  ICONINFO info{};
  int iconWidth = GetSystemMetrics(SM_CXICON), iconHeight = GetSystemMetrics(SM_CYICON);
  // The system's icon size stands when the query fails or the icon has no colour bitmap, as with a
  // monochrome icon.
  if (GetIconInfo(iconHandle, &info)) {
    BITMAP bm{};
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm)) {
      iconWidth = bm.bmWidth;
      iconHeight = bm.bmHeight;
    }
    // GetIconInfo makes new bitmaps for the caller, so both must be deleted here or each box shown
    // would leak them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  // The 8 extra pixels hold the frame and the shadow. A 32 by 32 icon gives a 72 by 72 picture:
  // the frame lies on pixels 0 and 66, the stretched icon fills 1 to 65 between them, and the
  // shadow shows on 67 to 71.
  const int width = 2 * iconWidth + 8, height = 2 * iconHeight + 8;
  PrepareColorBitmap(picture, RECT{0, 0, width, height}, clBtnFace);
  TCanvas* canvas = picture->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(static_cast<TColor>(0x808080));
  // Both shadow bars start 6 pixels in from the corner, which makes the shadow look cast down and
  // to the right.
  canvas->FillRect(RECT{6, height - 6, width, height});
  canvas->FillRect(RECT{width - 6, 6, width, height});

  // The icon is first drawn at its own size on the face colour, so its transparent parts already
  // have the right background when the bitmap is stretched.
  TBitmap onFace;
  PrepareColorBitmap(&onFace, RECT{0, 0, iconWidth, iconHeight}, clBtnFace);
  DrawIconEx(onFace.Canvas()->Handle(), 0, 0, iconHandle, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
  canvas->StretchDraw(RECT{1, 1, width - 6, height - 6}, &onFace);

  // The frame comes last because its right and bottom lines fall on the first pixels of the shadow
  // bars.
  canvas->Brush()->SetColor(clBlack);
  canvas->FrameRect(RECT{0, 0, width - 5, height - 5});
}

void PlaceIcon(TImage* image, HICON icon) {
  TIcon copy;
  // The handle passed in belongs to the dialog, the application or the system. The local TIcon
  // gets a copy, so releasing its handle leaves the original alone.
  copy.SetHandle(CopyIcon(icon));
  image->Picture()->SetGraphic(&copy);
  image->SetBounds(image->Left(), image->Top(), copy.Width(), copy.Height());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXAboutDlg

TLUXAboutDlg::TLUXAboutDlg(TComponent* owner) : TLUXBaseDialog(owner), icon_(std::make_unique<TIcon>()) {}

// Defined here and not in the header, because the header only declares TIcon and the unique_ptr
// needs the complete type to delete it.
TLUXAboutDlg::~TLUXAboutDlg() = default;

// Each default equals the initial value of its member in the header. Change both together, since a
// stored form that leaves a property out relies on the initial value.
void TLUXAboutDlg::DeclareProperties(TPropertyList& props) {
  TLUXBaseDialog::DeclareProperties(props);
  props.String("Appname", &TLUXAboutDlg::Appname, &TLUXAboutDlg::SetAppname);
  props.String("Copyright", &TLUXAboutDlg::Copyright, &TLUXAboutDlg::SetCopyright);
  props.String("Jump", &TLUXAboutDlg::Jump, &TLUXAboutDlg::SetJump);
  props.String("EMail", &TLUXAboutDlg::EMail, &TLUXAboutDlg::SetEMail);
  props.String("Description", &TLUXAboutDlg::Description, &TLUXAboutDlg::SetDescription);
  props.Boolean("UseDefault", &TLUXAboutDlg::UseDefault, &TLUXAboutDlg::SetUseDefault);
  props.Enum("IconStyle", &TLUXAboutDlg::IconStyle, &TLUXAboutDlg::SetIconStyle, LUXAboutIconStyleInfo)
      .Default(isExtended);
  props.Integer("AppNameSize", &TLUXAboutDlg::AppNameSize, &TLUXAboutDlg::SetAppNameSize).Default(22);
  props.Enum("Style", &TLUXAboutDlg::Style, &TLUXAboutDlg::SetStyle, LUXAboutStyleInfo).Default(bsLUX);
  props.String("Version", &TLUXAboutDlg::Version, &TLUXAboutDlg::SetVersion);
  props.Boolean("UseResInfo", &TLUXAboutDlg::UseResInfo, &TLUXAboutDlg::SetUseResInfo);
  props.Enum("UseResVersionInfoStyle", &TLUXAboutDlg::UseResVersionInfoStyle, &TLUXAboutDlg::SetUseResVersionInfoStyle,
             LUXAboutVersionStyleInfo)
      .Default(vsProg);
}

bool TLUXAboutDlg::Execute() { return BuildAboutBox(*this, nullptr); }

// ---------------------------------------------------------------------------------------------
// Texts

std::string AboutBoxName(const TLUXAboutDlg& dialog) {
  // A name made only of spaces is passed over. With UseResInfo set the resource's answer is final,
  // even an empty one, and the application's title is not tried.
  if (!Blank(dialog.Appname())) return dialog.Appname();
  if (dialog.UseResInfo()) return GetFileVersionString(kProductName);
  return Application ? Application->Title() : std::string();
}

std::string AboutBoxCopyright(const TLUXAboutDlg& dialog) {
  std::string text = dialog.Copyright();
  if (text.empty() && dialog.UseResInfo()) {
    const std::string resource = GetFileVersionString(kLegalCopyright);
    if (!resource.empty()) text = "\r" + resource;
  }
  if (text.empty() && dialog.UseDefault()) {
    const std::string line = LUXApplication()->AboutCopyright();
    if (!line.empty()) text = "\r" + line;
  }
  return text;
}

std::string AboutBoxVersionLine(const TLUXAboutDlg& dialog) {
  if (!dialog.Version().empty()) return dialog.Version();
  if (dialog.UseResInfo()) {
    // Indexed by TLUXAboutVersionStyle, so the order must follow that enumeration: vsProg (0)
    // picks the product version, vsFileBuild (3) the last entry.
    static constexpr int kinds[] = {kProductVersion, kFileVersionShort, kFileVersionFull, kFileVersionBuild};
    return "Version " + GetFileVersionString(kinds[dialog.UseResVersionInfoStyle()]);
  }
  if (dialog.UseDefault()) return "Version " + LUXApplication()->AboutVersion();
  return std::string();
}

TLUXStandardAboutTexts StandardAboutTexts(const TLUXAboutDlg& dialog) {
  TLUXStandardAboutTexts texts;
  texts.App = AboutBoxName(dialog);
  if (!dialog.CaptionTitle().empty()) texts.App += "#" + dialog.CaptionTitle();
  texts.Other = AboutBoxCopyright(dialog);
  // The cut comes after the joining and so falls on the end of the caption title first: a name of
  // 250 characters, "#" and a title of 10 make 261, and the title loses its last 6. The minimum
  // keeps resize from padding shorter texts.
  texts.App.resize(std::min(texts.App.size(), kStandardTextLimit));
  texts.Other.resize(std::min(texts.Other.size(), kStandardTextLimit));
  return texts;
}

// ---------------------------------------------------------------------------------------------
// The built box

void PlaceAboutLabel(TLUXSimpleLabel* label, const std::string& text, int gap, TLUXAboutColumn& column,
                     int formClientWidth) {
  // No gap is added either, so the next label moves up into the unused place. Callers that want
  // the space regardless must add it themselves.
  if (text.empty()) return;
  // A line that would run past the form stops 6 pixels inside it.
  const int width = column.X + column.W > formClientWidth ? formClientWidth - 6 - column.X : column.W;
  // For example, a column at 60 with width 400 in a form 434 wide would end at 460, so the width
  // becomes 434 - 6 - 60 = 368. The lower bound of 0 covers a column that starts beyond the form's
  // edge.
  label->SetBounds(column.X, column.Y, std::max(0, width), label->Height());
  label->SetCaption(text);
  // The label wraps its text within that width and takes the text's size (also when it held
  // the text already).
  label->RepaintRequest();
  // The height is read only now because wrapping has just changed it. A gap of 0 keeps the cursor
  // in place, which lets two labels stand side by side.
  if (gap != 0) column.Y += label->Height() + gap;
}

namespace {

// Two lines parted by a carriage return. MemorySummaryValues must have the same number of lines
// and test the same IsWinNT, or the values would stand beside the wrong captions.
std::string MemorySummaryCaptions() {
  return LoadLibraryMessage(SLUXAvailableMemory) + "\r" +
         LoadLibraryMessage(IsWinNT() ? SLUXPlatformCpu : SLUXSystemResources);
}

std::string MemorySummaryValues() {
  TLUXMemoryStatus status{};
  GetMemoryStatusValue(status);
  // Whole kilobytes, rounded down: 268435456 bytes read as "262144 KB".
  const std::string memory = std::to_string(status.TotalPhys / 1024) + " KB\r";
  if (IsWinNT())
    return memory + std::to_string(GetProcessorCount()) + "x " + GetProcessorName() + " " +
           LoadLibraryMessage(SLUXOrCompatible);
  return memory + std::to_string(GetFreeSystemResources16(0)) + "% " + LoadLibraryMessage(SLUXFree);
}

bool RunBuiltAboutBox(TLUXAboutDlg& dialog) {
  // Owned by the application as any form, and freed here before Execute returns.
  std::unique_ptr<TForm> owned(new TForm(Application));
  TForm* form = owned.get();
  form->SetBorderStyle(bsDialog);
  form->Font()->SetName("MS Sans Serif");
  form->Font()->SetHeight(-11);
  form->Font()->SetColor(clWindowText);
  form->SetPixelsPerInch(96);
  // With the 96 set just above, this comes to 440. It has to precede the icon switch, which
  // adjusts the width and takes the text column from the client width.
  form->SetWidth(440 * form->PixelsPerInch() / 96);

  auto* image = new TImage(form);
  image->SetName(about_box::kImage);
  image->SetParent(form);
  image->SetStretch(true);
  image->SetBounds(15, 7, image->Width(), image->Height());

  auto* ok = new TLUXButton(form);
  ok->SetName(about_box::kOkButton);
  ok->SetParent(form);
  ok->SetCaption("OK");
  // Enter and Escape both press this button, and its modal result ends the modal run.
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetModalResult(mrOk);
  ok->SetTabOrder(0);

  auto* separator = new TBevel(form);
  separator->SetName(about_box::kSeparator);
  separator->SetParent(form);
  separator->SetBounds(96, 181, 153, 3);
  separator->SetShape(bsTopLine);

  TLUXSimpleLabel* title = NewLabel(form, about_box::kTitle);
  title->Font()->SetName("Arial");
  title->Font()->SetStyle(TFontStyles{fsBold});
  title->Font()->SetSize(dialog.AppNameSize());
  title->Font3D()->SetStyle(tdSunken);
  title->SetBounds(93, 18, title->Width(), title->Height());
  TLUXSimpleLabel* version = NewLabel(form, about_box::kVersion);
  version->Font()->SetStyle(TFontStyles{fsBold});
  TLUXSimpleLabel* description = NewLabel(form, about_box::kDescription);
  TLUXSimpleLabel* copyright = NewLabel(form, about_box::kCopyright);
  TLUXSimpleLabel* memoryCaptions = NewLabel(form, about_box::kMemoryCaptions);
  TLUXSimpleLabel* memoryValues = NewLabel(form, about_box::kMemoryValues);
  TLUXSimpleLabel* jump = NewLinkLabel(form, about_box::kJump);
  TLUXSimpleLabel* email = NewLinkLabel(form, about_box::kEMail);

  auto* styler = new TLUXFormStyler(form);
  // The styler and the fill are made switched off and are only handed over to ShowDialogForm at
  // the end.
  styler->SetEnabled(false);
  styler->SetOptions(TLUXFormStyleOptions{fsAdjustRect, fsUseDefaultFont, fsUseFormCaption});
  auto* fill = new TLUXBack(form);
  fill->SetEnabled(false);

  // The icon and where the text column starts.
  const HICON icon = AboutIcon(dialog);
  TLUXAboutColumn column;
  int titleTop = 12, minimumAfterTitle = 0;
  TBitmap extended;
  // Each case settles the form's width before it reads ClientWidth, then sets the column and the
  // lowest place where the text below the title may begin.
  switch (dialog.IconStyle()) {
    case isNone:
      form->SetWidth(340);
      image->SetVisible(false);
      column = TLUXAboutColumn{10, 10, form->ClientWidth() - 20};
      minimumAfterTitle = 60;
      break;
    case isStandard:
      image->SetLeft(13);
      PlaceIcon(image, icon);
      form->SetWidth(form->Width() - 30);
      // The text starts at 60 and ends 10 pixels before the right edge, since 60 + (client width -
      // 70) is the client width less 10.
      column = TLUXAboutColumn{60, 12, form->ClientWidth() - 70};
      minimumAfterTitle = 66;
      break;
    case isExtended:
      DrawExtendedIcon(&extended, icon);
      image->Picture()->SetBitmap(&extended);
      image->SetTransparent(true);
      image->SetBounds(image->Left(), image->Top(), extended.Width(), extended.Height());
      titleTop = 24;
      // With a 72 by 72 picture at 15, 7 the text starts at 15 + 72 + 8 = 95, and the lines after
      // the title start no higher than 7 + 72 = 79.
      column.X = image->Left() + image->Width() + 8;
      column.Y = 24;
      column.W = form->ClientWidth() - column.X - 6;
      minimumAfterTitle = image->Top() + image->Height();
      break;
  }
  // Read after the switch because the cases change the form's width.
  const int clientWidth = form->ClientWidth();

  // This top remains only if the name is empty; otherwise PlaceAboutLabel moves the title to
  // column.Y.
  title->SetBounds(column.X, titleTop, column.W, 0);
  PlaceAboutLabel(title, AboutBoxName(dialog), 10, column, clientWidth);
  // Keeps the following lines clear of the icon when the title is short: in the extended case a
  // title 26 high leaves the cursor at 24 + 26 + 10 = 60, which is raised to 79.
  column.Y = std::max(column.Y, minimumAfterTitle);
  for (TLUXSimpleLabel* label : {version, description, copyright}) label->SetWidth(column.W);

  PlaceAboutLabel(version, AboutBoxVersionLine(dialog), 4, column, clientWidth);
  if (!Blank(dialog.Description()))
    PlaceAboutLabel(description, dialog.Description(), 24, column, clientWidth);
  else if (dialog.UseResInfo())
    PlaceAboutLabel(description, GetFileVersionString(kFileDescription), 24, column, clientWidth);
  else
    column.Y += 24;
  PlaceAboutLabel(copyright, AboutBoxCopyright(dialog), 1, column, clientWidth);

  // The link and the mail address stand closer together than either does to its surroundings. With
  // both present the gaps are 3 and 6; with no mail address they are 6 and 6, as the hidden line
  // still takes its own.
  const int jumpGap = Blank(dialog.EMail()) ? 6 : 3;
  if (!Blank(dialog.Jump())) {
    PlaceAboutLabel(jump, dialog.Jump(), jumpGap, column, clientWidth);
  } else {
    jump->SetVisible(false);
    column.Y += jumpGap;
  }
  if (!Blank(dialog.EMail())) {
    PlaceAboutLabel(email, dialog.EMail(), 6, column, clientWidth);
  } else {
    email->SetVisible(false);
    column.Y += 6;
  }

  separator->SetBounds(column.X, column.Y, column.W, 2);
  // The 2 pixels of the line and 7 of clear space.
  column.Y += 9;

  column.W = 150 * form->PixelsPerInch() / 96;
  PlaceAboutLabel(memoryCaptions, MemorySummaryCaptions(), 0, column, clientWidth);
  // A copy of the cursor, so the values start at the same height as the captions. Its x can be
  // moved only after the captions are placed, when their width is that of their text.
  TLUXAboutColumn values = column;
  values.X += memoryCaptions->Width();
  PlaceAboutLabel(memoryValues, MemorySummaryValues(), 0, values, clientWidth);
  // Neither summary label moved the cursor, so the taller of the two does it here.
  column.Y += std::max(memoryCaptions->Height(), memoryValues->Height()) + 24;

  ok->SetBounds(clientWidth - ok->Width() - 6, column.Y, ok->Width(), ok->Height());

  TStrings* hints = dialog.Hints();
  if (dialog.ShowHints() && hints->Count() > 0) {
    form->SetShowHint(true);
    ok->SetHint(hints->Strings(0));
    // The picture takes the third hint, so it needs at least three lines; the second is not used
    // here.
    if (hints->Count() > 2) image->SetHint(hints->Strings(2));
  }

  // The height comes last because it follows from where the button ended up.
  form->SetClientHeight(ok->Top() + ok->Height() + 6);

  const std::string defaultCaption =
      LoadLibraryMessage(SLUXInfo) + (Application ? Application->Title() : std::string()) + "...";
  // The box runs inside this call. The form is freed when the function returns, and the parts made
  // with it as owner go with it, so no pointer to them may be kept.
  ShowDialogForm(dialog, form, nullptr, defaultCaption, fill, styler);
  return true;
}

}  // namespace

bool BuildAboutBox(TLUXAboutDlg& dialog, HWND owner) {
  if (dialog.Style() == bsStandard) {
    // The texts are held in a local because the system call below uses pointers into them.
    const TLUXStandardAboutTexts texts = StandardAboutTexts(dialog);
    return ShellAboutA(owner, texts.App.c_str(), texts.Other.c_str(), AboutIcon(dialog)) != 0;
  }
  return RunBuiltAboutBox(dialog);
}
