// The skinned controls and the control dispatcher on real windows: which skin each control gets,
// how each paints its states (pixel probes against a skin whose every frame has a colour of its
// own), and how the skins come off when their windows go.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/buttons.h"
#include "framework/comctrls.h"
#include "framework/graphics.h"
#include "framework/list_view.h"
#include "framework/spin_button.h"
#include "framework/stdctrls.h"
#include "controls/check_box.h"
#include "skin/skin_buttons.h"
#include "skin/skin_check_boxes.h"
#include "skin/skin_control.h"
#include "skin/skin_dispatcher.h"
#include "skin/skin_edits.h"
#include "skin/skin_scrollbars.h"
#include "skin_window_fixture.h"

namespace {

// Frame colours (0x00RRGGBB), every one different, so that a frame drawn in place of another is
// caught.
const std::vector<std::uint32_t> kButtonFrames = {0xE01101, 0x11E002, 0x0311E0, 0xE0E004, 0x05E0E0};
// A frame number in the tests counts from 1, so frame n is element n - 1 here. The box tests
// expect frame 1 for unchecked, 2 for checked, 3 for disabled and 4 for grayed or disabled
// checked.
const std::vector<std::uint32_t> kCheckFrames = {0xA02206, 0x22A007, 0x0822A0, 0xA0A009};
const std::vector<std::uint32_t> kRadioFrames = {0x60330A, 0x33600B, 0x0C3360, 0x60600D};
// The 23 frames of the scroll-bar arrows.
std::vector<std::uint32_t> ArrowFrames() {
  // The colours step through the red byte alone: frame 1 is 0x1040C0, frame 5 is 0x2440C0 and
  // frame 23 is 0x7E40C0. With 22 steps of 5 the red byte ends at 0x7E, so no step carries out of
  // it and the 23 colours stay distinct.
  std::vector<std::uint32_t> colours;
  for (std::uint32_t k = 0; k < 23; ++k) colours.push_back(0x1040C0 + k * 0x050000);
  return colours;
}
// Neighbouring frames differ by one in the lowest byte, which is enough because the probes compare
// exact values. The scroll-bar test expects element 0 for a resting track and element 2 for a
// disabled one.
const std::vector<std::uint32_t> kHorzTrack = {0x30F010, 0x30F011, 0x30F012, 0x30F013};
const std::vector<std::uint32_t> kVertTrack = {0x40D020, 0x40D021, 0x40D022, 0x40D023};
// Two frames per thumb, matching the FrameCount=2 that ControlsIni writes for both thumb elements.
// A change in the number of colours has to be made there too, and in the frame count given to
// MakeStripBmp.
const std::vector<std::uint32_t> kHorzThumb = {0x9090F1, 0x9090F2};
const std::vector<std::uint32_t> kVertThumb = {0xF09091, 0xF09092};
const std::vector<std::uint32_t> kTabs = {0xC0400E, 0x40C00F, 0x4000C0, 0xC0C010, 0x10C0C0};
// The whole frame picture is one colour, so a probe tells whether the page frame was drawn at a
// place but not which part of the picture landed there.
constexpr std::uint32_t kTabFrame = 0x5A5AC3;
// In the order the status-bar test adds its panels: lowered, raised, no bevel. That test compares
// panel i with element i, so the two orders have to change together.
const std::vector<std::uint32_t> kStatusEdges = {0x7010E1, 0x10E172, 0xE17013};
const std::vector<std::uint32_t> kHeaderbar = {0x2B8C4D, 0x2B8C4E, 0x2B8C4F, 0x2B8C50, 0x2B8C51};
// The first frame is the empty trough and the second the filled part.
const std::vector<std::uint32_t> kProgress = {0x70A0B1, 0xB0A072};
// The first four frames belong to the upper button and the last four to the lower one. Within each
// four the tests expect resting, pressed and disabled in that order, so a pressed lower button is
// frame 6, element 5.
const std::vector<std::uint32_t> kUpDown = {0xD0D001, 0xD0D002, 0xD0D003, 0xD0D004,
                                            0x01D0D5, 0x02D0D6, 0x03D0D7, 0x04D0D8};
// The track-bar test expects the second frame, element 1, as the thumb. The other four have
// colours of their own so that a wrong choice of frame shows.
const std::vector<std::uint32_t> kTrackThumbHorz = {0x3E0A71, 0x3E0A72, 0x3E0A73, 0x3E0A74, 0x3E0A75};
const std::vector<std::uint32_t> kTrackThumbVert = {0x0A713E, 0x0A723E, 0x0A733E, 0x0A743E, 0x0A753E};
// The combo button's frames: their left half of one colour, their right half of another.
const std::vector<std::uint32_t> kComboLeft = {0x8E2B01, 0x2B8E02, 0x012B8E, 0x8E8E03};
// The two halves of a frame differ so that a mirrored button can be told from a plain one:
// mirroring swaps which colour stands at the outer end. Element n - 1 of both lists makes up frame
// n.
const std::vector<std::uint32_t> kComboRight = {0x47C511, 0xC54712, 0x11C547, 0xC5C513};
// The arrow is a picture of its own, drawn over the button. The combo test expects it in the same
// frame number as the button beneath it.
const std::vector<std::uint32_t> kComboArrow = {0x5F0C91, 0x5F0C92, 0x5F0C93, 0x5F0C94, 0x5F0C95};
// Used by the composed-combo test alone, which adds both the SunkEdge section and its picture to
// the skin file. ControlsIni does not name this element, so the other tests run without it.
const std::vector<std::uint32_t> kSunkEdge = {0xB4D6E1, 0xB4D6E2, 0xB4D6E3, 0xB4D6E4};

// The skinned controls' part of the test skin; without `full` the Buttons element has no
// images (no push-button, check-box and radio-button strips) and there are no Tabs, track-bar
// thumb and combo-button elements.
std::string ControlsIni(bool full) {
  // The section header is written in both variants and the keys follow it directly, because an ini
  // key belongs to the last header above it. Without `full` the Buttons section is present but
  // empty.
  std::string ini = "[Buttons]\n";
  if (full)
    ini += "Bitmap=buttons.bmp\nCheckButton=check.bmp\nRadioButton=radio.bmp\nCheckButtonFrame=4\nRadioButtonFrame=4\n"
           "[Tabs]\nImage=tabs.bmp\nBorder=tabframe.bmp\n"
           "[Trackbar.ThumbHorz]\nImage=thumbh.bmp\n"
           "[Trackbar.ThumbVert]\nImage=thumbv.bmp\n"
           "[ComboButton]\nImage=combo.bmp\n"
           "[ExtraImages]\nImage=arrow.bmp\n";
  // The elements from here on are in both variants, so scroll bars, progress bars, spin buttons,
  // status bars and list headers have their pictures even in the reduced skin.
  return ini +
         "[StatusBarEdges]\nImage=edges.bmp\n"
         "[Headerbar]\nImage=header.bmp\n" +
         "[Scrollbar]\nImage=arrows.bmp\n"
         "[HorzScroll]\nImage=htrack.bmp\n"
         "[VertScroll]\nImage=vtrack.bmp\n"
         "[HorzScrollThumb]\nImage=hthumb.bmp\nFrameCount=2\n"
         "[VertScrollThumb]\nImage=vthumb.bmp\nFrameCount=2\n"
         "[Progress]\nBitmap=progress.bmp\n"
         "[UpDown.Vert]\nImage=updownv.bmp\n";
}

// Builds four frames of 18 by 20 pixels side by side. For each pixel, x % 18 < 9 picks the half
// and x / 18 the frame: x = 25 gives 7 and 1, so it takes the left colour of frame 2.
Bytes ComboButtonBmp() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 4 * 18; ++x) pixels.push_back((x % 18 < 9 ? kComboLeft : kComboRight)[x / 18]);
  return MakeBmp24(4 * 18, 20, pixels);
}

// `moreIni` is added to the description; a member of `members` replaces the one of its name, or
// is added.
Bytes ControlsSkinFile(bool full = true, const std::string& moreIni = std::string(),
                       const std::vector<SkinMember>& members = {}) {
  // The sizes are those of one frame, and the tests depend on several of them: the 13-pixel check
  // and radio glyphs fix the probe points and the width of the glyph cells. All pictures are
  // packed even without `full`; then the description simply does not name some of them.
  std::vector<SkinMember> all = {{"buttons.bmp", MakeStripBmp(24, 16, 5, kButtonFrames)},
                           {"check.bmp", MakeStripBmp(13, 13, 4, kCheckFrames)},
                           {"radio.bmp", MakeStripBmp(13, 13, 4, kRadioFrames)},
                           {"arrows.bmp", MakeStripBmp(16, 16, 23, ArrowFrames())},
                           {"htrack.bmp", MakeStripBmp(16, 16, 4, kHorzTrack)},
                           {"vtrack.bmp", MakeStripBmp(16, 16, 4, kVertTrack)},
                           {"hthumb.bmp", MakeStripBmp(16, 16, 2, kHorzThumb)},
                           {"vthumb.bmp", MakeStripBmp(16, 16, 2, kVertThumb)},
                           {"progress.bmp", MakeStripBmp(10, 10, 2, kProgress)},
                           {"updownv.bmp", MakeStripBmp(16, 11, 8, kUpDown)},
                           {"tabs.bmp", MakeStripBmp(20, 20, 5, kTabs)},
                           {"tabframe.bmp", MakeSolidBmp(20, 20, kTabFrame)},
                           {"edges.bmp", MakeStripBmp(10, 10, 3, kStatusEdges)},
                           {"header.bmp", MakeStripBmp(12, 12, 5, kHeaderbar)},
                           {"thumbh.bmp", MakeStripBmp(8, 16, 5, kTrackThumbHorz)},
                           {"thumbv.bmp", MakeStripBmp(16, 8, 5, kTrackThumbVert)},
                           {"combo.bmp", ComboButtonBmp()},
                           {"arrow.bmp", MakeStripBmp(6, 6, 5, kComboArrow)}};
  // A member with a known name is overwritten in place, so the file does not end up with two
  // pictures of one name. Names are compared exactly, including case. The tab-set test replaces
  // tabs.bmp this way, while the composed-combo test adds sunk.bmp.
  for (const SkinMember& member : members) {
    auto same = std::find_if(all.begin(), all.end(), [&](const SkinMember& m) { return m.Name == member.Name; });
    if (same != all.end())
      *same = member;
    else
      all.push_back(member);
  }
  // `moreIni` goes after the last section, so it has to begin with a section header of its own.
  // Keys without one would be read as part of [UpDown.Vert].
  return MakeTestSkinFile(TestSkinFrame(), ControlsIni(full) + moreIni, all);
}

// A window painted into a memory bitmap of its window size (first filled with a marker colour)
// by a WM_PAINT that carries the bitmap's DC.
class Snapshot {
 public:
  // Differs from every frame colour above and from the face colour, so a pixel that still has it
  // was not painted at all.
  static constexpr std::uint32_t kMarker = 0x123456;

  // The bitmap has the size of the whole window, not of its client area, because several skins
  // paint the frame and the scroll-bar square too. Probe points are therefore counted from the
  // window's top left corner. SendMessage returns after the painting, so the picture is complete
  // when the constructor ends.
  explicit Snapshot(HWND window)
      : Snapshot(WindowWidth(window), WindowHeight(window),
                 [window](HDC dc) { SendMessageA(window, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); }) {}
  // A windowless control painted by a WM_PAINT that carries the DC (as its parent paints it).
  explicit Snapshot(TControl* control)
      : Snapshot(control->Width(), control->Height(),
                 [control](HDC dc) { control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); }) {}
  // The other two constructors delegate to this one. `paint` is called once, during construction,
  // and is not kept, so it may capture locals of the caller by reference.
  Snapshot(int width, int height, const std::function<void(HDC)>& paint) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height makes the rows run from the top down, so that row y starts at y * width_,
    // as At() reads it. With a positive height every probe would see the picture upside down.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel fills one array element and the rows have no padding. At() masks the high
    // byte off, because GDI leaves no dependable value there.
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    // The bitmap the DC came with is kept, because the destructor has to select it back before it
    // can delete ours.
    old_ = SelectObject(dc_, bitmap_);
    // The marker has to be laid down before `paint` runs; afterwards it would cover the picture.
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = kMarker;
    paint(dc_);
    // GDI may hold drawing calls back in a batch. The bits are read directly and not through GDI,
    // so the batch has to be flushed first or the last calls could be missing from them.
    GdiFlush();
  }
  ~Snapshot() {
    // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old one
    // goes back first, then our bitmap goes, and the DC last.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The object owns the DC and the bitmap. A copy would hold the same handles and release them a
  // second time.
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  // The pixel at (x, y) as 0x00RRGGBB.
  std::uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // Static, because it is called for the arguments of the delegated constructor, before any member
  // of the object has been set up.
  static int WindowWidth(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.right - r.left;
  }
  static int WindowHeight(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
  }

  int width_ = 0;
  int height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // Points into the memory of `bitmap_`. It is not freed separately and becomes invalid when the
  // bitmap is deleted.
  std::uint32_t* bits_ = nullptr;
};

// The tests compare these strings and not the numbers, so that a failure prints colours in a
// readable form: 0x01D0D5 becomes "01D0D5", with its leading zero. Eight digits are the most a
// 32-bit value needs, so the 16-byte buffer also holds the window styles printed by one test.
std::string Hex(std::uint32_t colour) {
  char text[16];
  snprintf(text, sizeof text, "%06X", colour);
  return text;
}

// The skin test skin's button face as a pixel.
constexpr std::uint32_t kFacePixel = 0x0A141E;

// ShowControlsForm has to come first in a test: it sets `skin` and `skinned`, which the other
// helpers use without checking. Since the form may turn out not to be skinned, each test asserts
// that `skinned` is not null before going on. Controls are then placed with Place and offered with
// SkinOne, which returns the class name of the skin they got.
class SkinControlsTest : public SkinWindowTest {
 protected:
  // A shown form wearing the controls skin; its skinned window in `skinned`.
  TForm* ShowControlsForm(const std::string& name, bool full = true) {
    return ShowControlsForm(name, ControlsSkinFile(full));
  }
  TForm* ShowControlsForm(const std::string& name, const Bytes& skinFile) {
    // The address of `skin` is handed over here and nothing else in the fixture assigns it, so
    // `skin` belongs to the form made last.
    TForm* form = Keep(MakeSkinnedForm(SkinnedFormText(name, "sfMainform", skinFile), &skin));
    form->Show();
    // The skin is not taken to be running as soon as Show returns; messages are pumped until it
    // is. A function that returns a value cannot use ASSERT, so a failure is recorded here and the
    // caller's check of `skinned` ends the test.
    EXPECT_TRUE(PumpUntil([&] { return RunningSkin(form->Handle()) != nullptr; }));
    skinned = RunningSkin(form->Handle());
    // Each form starts with all the listed control types open for skinning, whatever its skin file
    // says, so a test states just the types it closes.
    if (skinned) AllGates();
    return form;
  }

  // The control offered to the dispatcher; the class of the skin it got.
  std::string SkinOne(TForm* form, TControl* control) {
    // Attaching and looking up are separate steps: the answer comes from the window's list of
    // skins, not from the dispatcher. A control that was refused gives "none", and one attached
    // twice gives "listed 2 times", so a double attachment fails a plain comparison of names.
    SkinControl(*skinned, control, form);
    return SkinClassOf(control);
  }

  // A system push button that is no framework control, placed on the form and offered to the
  // skin; its window comes back in `window`.
  TSkinControl* SkinnedBareButton(TForm* form, const char* caption, HWND& window) {
    window = CreateWindowExA(0, "Button", caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                             form->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // A bare window has no framework object to hand over, so it goes in by its handle and its skin
    // is found by the handle too. The result is null when no skin was attached, which the callers
    // assert against.
    SkinChildWindow(*skinned, window);
    return FindControlSkinByHandle(skinned, window);
  }

  template <class T>
  T* Place(TForm* form, int left, int top, int width, int height) {
    // The bounds are set before the parent, so the control already has its size when it joins the
    // form. The form is passed as the owner.
    auto* control = new T(form);
    control->SetBounds(left, top, width, height);
    control->SetParent(form);
    return control;
  }

  // The skin objects listed for a control (by its framework object).
  std::vector<TSkinControl*> SkinsOf(TControl* control) const {
    // Collects all matches instead of stopping at the first, which is what lets SkinClassOf notice
    // a control listed more than once.
    std::vector<TSkinControl*> found;
    for (TSkinControl* object : skinned->ControlSkins)
      if (object->FrameworkControl() == control) found.push_back(object);
    return found;
  }
  std::string SkinClassOf(TControl* control) const {
    const auto found = SkinsOf(control);
    if (found.empty()) return "none";
    if (found.size() > 1) return "listed " + std::to_string(found.size()) + " times";
    return found.front()->ClassName();
  }
  std::string SkinClassOf(HWND window) const {
    // The lookup by handle also serves windows the framework knows nothing of, such as a list
    // view's header or a combo box's list.
    TSkinControl* object = FindControlSkinByHandle(skinned, window);
    return object ? object->ClassName() : "none";
  }

  void AllGates() {
    // Replaces the whole set, which undoes any earlier WithoutGate.
    skin->SetSkinControls(TSkinControlTypes{xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo,
                                            xcCheckBox, xcRadioButton, xcProgress, xcScrollbar, xcEdit, xcButton,
                                            xcBitBtn, xcSpeedButton, xcPanel, xcGroupBox, xcStatusBar, xcTab,
                                            xcSystemMenu});
  }
  void WithoutGate(TSkinControlType gate) {
    // Works on the set as it stands, so several calls in a row close several types. They stay
    // closed until AllGates runs again.
    TSkinControlTypes gates = skin->SkinControls();
    gates.Exclude(gate);
    skin->SetSkinControls(gates);
  }

  // The skin data whose gates, disable tag and class map the tests change. It is filled in when
  // the form is made.
  TSkinData* skin = nullptr;
  // Refers to the latest form. A test that shows several forms, such as the track-bar test, works
  // with the newest one after each ShowControlsForm.
  TSkinnedForm* skinned = nullptr;
};

// Controls the class map decides beside the game's check box: one whose name only begins with
// the check box's, and ones whose lines leave them unskinned. All descend from the framework
// button, so that the class table alone would make them push buttons.
class TLUXCheckBoxWide : public TButton {
  // The name declared here is what a line of the class map is matched against. It begins with
  // TLUXCheckBox, so a comparison by prefix would wrongly turn this button into a check box.
  DECLARE_CLASS(TLUXCheckBoxWide, TButton)
 public:
  using TButton::TButton;
};
class TQuietButton : public TButton {
  // Its map line says nil, which has to end the search: falling through to the class table would
  // give it a push button's skin.
  DECLARE_CLASS(TQuietButton, TButton)
 public:
  using TButton::TButton;
};
class TOddButton : public TButton {
  // Its map line names a kind that does not exist. The result has to be the same as for nil and
  // not a fall back to the class table.
  DECLARE_CLASS(TOddButton, TButton)
 public:
  using TButton::TButton;
};

// ---------------------------------------------------------------------------------------------
// The dispatcher

TEST_F(SkinControlsTest, EachFrameworkControlGetsTheSkinOfTheFirstRowWhoseClassAndGateHold) {
  TForm* form = ShowControlsForm("FormDispatch");
  ASSERT_NE(skinned, nullptr);
  // The cases below expect tag 99 and also tag 199 to keep a button unskinned, so the disable tag
  // is not matched by plain equality. Tag 55 is a separate rule that gives a button the scroll-bar
  // skin.
  skin->SetDisableTag(99);
  // The first name is in capitals while the class is TLUXCheckBox, so the case for the game's
  // check box also shows that the map ignores case.
  skin->ThirdPartyMap()->SetText("TLUXCHECKBOX=Checkbox\nTQuietButton=nil\nTOddButton=sparkle\n");
  // `make` is a function and not a finished control, so that the control comes into being after
  // the gates of its case have been set.
  struct Case {
    const char* name;
    std::function<TControl*()> make;
    std::function<void()> gates;  // run after every gate was set
    const char* expected;
  };
  int y = 0;
  // The tops cycle through eight rows, 30 pixels apart: the first call gives 30, the seventh 210
  // and the eighth 0. Controls may overlap, which does no harm because this test looks at skin
  // classes and not at pixels.
  auto next = [&] { return (y += 1) % 8 * 30; };
  auto button = [&] { return Place<TButton>(form, 10, next(), 60, 24); };
  const std::vector<Case> cases = {
      {"button", button, [] {}, "TSkinButton"},
      {"button, push buttons not skinned", button, [&] { WithoutGate(xcButton); }, "none"},
      {"button tagged with the disable tag", [&] { auto* b = button(); b->SetTag(99); return b; }, [] {}, "none"},
      {"button tagged 199", [&] { auto* b = button(); b->SetTag(199); return b; }, [] {}, "none"},
      {"button tagged 55 is scrollable", [&] { auto* b = button(); b->SetTag(55); return b; }, [] {}, "TSkinScrollbar"},
      {"check box", [&] { return Place<TCheckBox>(form, 80, next(), 90, 20); }, [] {}, "TSkinCheckBox"},
      {"check box, check boxes not skinned", [&] { return Place<TCheckBox>(form, 80, next(), 90, 20); },
       [&] { WithoutGate(xcCheckBox); }, "none"},
      {"radio button", [&] { return Place<TRadioButton>(form, 80, next(), 90, 20); }, [] {}, "TSkinRadioButton"},
      {"edit", [&] { return Place<TEdit>(form, 180, next(), 80, 22); }, [] {}, "TSkinEdit"},
      {"memo", [&] { return Place<TMemo>(form, 180, next(), 80, 40); }, [] {}, "TSkinScrollbar"},
      {"memo, scroll bars not skinned, is an edit", [&] { return Place<TMemo>(form, 180, next(), 80, 40); },
       [&] { WithoutGate(xcScrollbar); }, "TSkinEdit"},
      {"list box", [&] { return Place<TListBox>(form, 180, next(), 80, 40); }, [] {}, "TSkinScrollbar"},
      {"scroll-bar control", [&] { return Place<TScrollBar>(form, 180, next(), 80, 16); }, [] {}, "TSkinScControl"},
      {"combo box", [&] { return Place<TComboBox>(form, 180, next(), 80, 22); }, [] {}, "TSkinComBox"},
      {"group box", [&] { return Place<TGroupBox>(form, 10, next(), 80, 30); }, [] {}, "TSkinGroupBox"},
      {"group box, panels not skinned", [&] { return Place<TGroupBox>(form, 10, next(), 80, 30); },
       [&] { WithoutGate(xcPanel); }, "none"},
      {"track bar, gated by the buttons", [&] { return Place<TTrackBar>(form, 10, next(), 80, 30); }, [] {},
       "TSkinTrackBar"},
      {"track bar, push buttons not skinned", [&] { return Place<TTrackBar>(form, 10, next(), 80, 30); },
       [&] { WithoutGate(xcButton); }, "none"},
      {"progress bar", [&] { return Place<TProgressBar>(form, 10, next(), 80, 16); }, [] {}, "TSkinProgress"},
      {"spin button", [&] { return Place<TSpinButton>(form, 10, next(), 16, 24); }, [] {}, "TSkinUpDown"},
      {"page control", [&] { return Place<TPageControl>(form, 10, next(), 80, 60); }, [] {}, "TSkinTab"},
      {"page control, tabs not skinned", [&] { return Place<TPageControl>(form, 10, next(), 80, 60); },
       [&] { WithoutGate(xcTab); }, "none"},
      {"the game's check box, by the class map", [&] { return Place<TLUXCheckBox>(form, 10, next(), 80, 20); },
       [] {}, "TSkinCheckBox"},
      {"the map's check boxes off: the map still decides", [&] { return Place<TLUXCheckBox>(form, 10, next(), 80, 20); },
       [&] { WithoutGate(xcCheckBox); }, "none"},
      {"a longer class name is not matched by the map", [&] { return Place<TLUXCheckBoxWide>(form, 10, next(), 80, 20); },
       [] {}, "TSkinButton"},
      {"a nil line keeps a button unskinned", [&] { return Place<TQuietButton>(form, 10, next(), 80, 20); }, [] {},
       "none"},
      {"an unknown kind keeps a button unskinned", [&] { return Place<TOddButton>(form, 10, next(), 80, 20); }, [] {},
       "none"},
  };
  for (const Case& c : cases) {
    // The order of these steps counts: all gates are opened to wipe out what the previous case
    // closed, then this case closes its own, and only then is the control created and offered.
    AllGates();
    c.gates();
    TControl* control = c.make();
    SkinControl(*skinned, control, form);
    EXPECT_EQ(SkinClassOf(control), c.expected) << c.name;
    const bool skinnedNow = std::string(c.expected) != "none";
    // A second, independent check: a skinned control answers the query message with 1, an
    // unskinned one with 0. The list could be right while the control's messages do not reach the
    // skin, and this would show it.
    EXPECT_EQ(control->Perform(WM_SKIN_QUERY, 0, 0), skinnedNow ? 1 : 0) << c.name;
  }

  // A second pass over the window attaches nothing new.
  AllGates();
  // The first pass may still add skins, because all gates are open again and some controls above
  // were refused behind a closed gate. The count is therefore taken after it, and the second pass
  // is the one that must change nothing.
  SkinVclChildren(*skinned);
  const std::size_t listed = skinned->ControlSkins.size();
  SkinVclChildren(*skinned);
  EXPECT_EQ(skinned->ControlSkins.size(), listed);
}

TEST_F(SkinControlsTest, AWindowWithoutAFrameworkObjectIsDecidedByItsClassNameAndTypeBits) {
  TForm* form = ShowControlsForm("FormBareWindows");
  ASSERT_NE(skinned, nullptr);
  // `style` holds the bits added to WS_CHILD and WS_VISIBLE. The same class name can lead to
  // different skins, so each case needs both.
  struct Case {
    const char* className;
    DWORD style;
    const char* expected;
  };
  // A button's type is a number in the low four bits, not a set of flags. BS_PUSHBOX is 0x0A and
  // shares bit 2 with BS_CHECKBOX, and BS_SPLITBUTTON is 0x0C and shares bit 4 with
  // BS_RADIOBUTTON. Testing single bits would make boxes of them; the whole value has to be
  // compared.
  const std::vector<Case> cases = {
      {"Button", BS_PUSHBUTTON, "TSkinButton"},
      {"Button", BS_DEFPUSHBUTTON, "TSkinButton"},
      {"Button", BS_CHECKBOX, "TSkinCheckBox"},
      {"Button", BS_AUTOCHECKBOX, "TSkinCheckBox"},
      {"Button", BS_3STATE, "TSkinCheckBox"},
      {"Button", BS_AUTO3STATE, "TSkinCheckBox"},
      {"Button", BS_RADIOBUTTON, "TSkinRadioButton"},
      {"Button", BS_AUTORADIOBUTTON, "TSkinRadioButton"},
      {"Button", BS_GROUPBOX, "none"},
      {"Button", BS_OWNERDRAW, "none"},
      {"Button", BS_PUSHBUTTON | BS_BITMAP, "none"},
      // Types whose bits overlap a check box's or a radio button's keep their own look.
      {"Button", BS_PUSHBOX, "none"},
      {"Button", BS_SPLITBUTTON, "none"},
      {"Button", BS_DEFSPLITBUTTON, "none"},
      {"Button", BS_COMMANDLINK, "none"},
      {"ComboBox", CBS_DROPDOWNLIST, "TSkinComBox"},
      {"ComboBox", CBS_SIMPLE, "none"},
      {"ScrollBar", SBS_SIZEGRIP, "TSkinSizer"},
      {"ScrollBar", SBS_VERT, "none"},
      {"ScrollBar", SBS_HORZ, "none"},
      {"Edit", ES_LEFT, "TSkinEdit"},
      {"SysTabControl32", 0, "TSkinTab"},
      {"SysTabControl32", TCS_OWNERDRAWFIXED, "none"},
      {"SysTreeView32", 0, "none"},
      {"Static", SS_LEFT, "none"},
  };
  int y = 0;
  for (const Case& c : cases) {
    const HWND window = CreateWindowExA(0, c.className, "", WS_CHILD | WS_VISIBLE | c.style, 10, y, 90, 20,
                                        form->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr) << c.className;
    // Steps down by 22 pixels and wraps at 200, so 198 is followed by 20. This keeps the windows
    // near the top of the form however long the table grows.
    y = (y + 22) % 200;
    SkinChildWindow(*skinned, window);
    EXPECT_EQ(SkinClassOf(window), c.expected) << c.className << " style " << Hex(c.style);
    EXPECT_EQ(SendMessageA(window, WM_SKIN_QUERY, 0, 0), std::string(c.expected) == "none" ? 0 : 1)
        << c.className << " style " << Hex(c.style);
    // Offering a window twice attaches nothing new.
    const std::size_t listed = skinned->ControlSkins.size();
    // The count is taken anew for each window and not once for the loop, because skins of windows
    // destroyed in earlier turns may have been removed from the list in the meantime.
    SkinChildWindow(*skinned, window);
    EXPECT_EQ(skinned->ControlSkins.size(), listed);
    DestroyWindow(window);
  }
}

TEST_F(SkinControlsTest, SkinsComeOffWhenTheirWindowsGoAndGiveColoursBackWhenFreed) {
  TForm* form = ShowControlsForm("FormDetach");
  ASSERT_NE(skinned, nullptr);

  // A bare window's skin switches itself off when the window goes; the next pass frees it.
  HWND bare = nullptr;
  // Two lives are compared in this test: a bare window has no owner that could free its skin, so
  // the skin is first marked finished and freed later, while a framework control takes its skin
  // with it at once.
  TSkinControl* bareSkin = SkinnedBareButton(form, "Bare", bare);
  ASSERT_NE(bareSkin, nullptr);
  DestroyWindow(bare);
  // The skin object still exists here, since it is the purge that frees it. After
  // PurgeControlSkins `bareSkin` must not be used any more, which is why the next check goes by
  // the handle.
  EXPECT_EQ(bareSkin->State, TSkinControl::kStateFinished);
  EXPECT_FALSE(bareSkin->SkinEnabled);
  PurgeControlSkins(*skinned);
  EXPECT_EQ(FindControlSkinByHandle(skinned, bare), nullptr);

  // A framework control frees its skin with itself.
  auto* button = Place<TButton>(form, 10, 40, 80, 24);
  ASSERT_EQ(SkinOne(form, button), "TSkinButton");
  // Counted after the purge above, so the finished skin of the bare window cannot blur the
  // difference of one that is checked below.
  const std::size_t withButton = skinned->ControlSkins.size();
  delete button;
  EXPECT_EQ(skinned->ControlSkins.size(), withButton - 1);

  // A recoloured container wears the button face while skinned and gets its own colour back.
  auto* group = Place<TGroupBox>(form, 10, 80, 120, 60);
  // The colour is set before the control is offered, because the skin has to take note of it when
  // it attaches in order to give it back later.
  group->SetColor(clRed);
  ASSERT_EQ(SkinOne(form, group), "TSkinGroupBox");
  EXPECT_EQ(group->Color(), kButtonFace);
  auto* check = Place<TCheckBox>(form, 10, 150, 120, 20);
  ASSERT_EQ(SkinOne(form, check), "TSkinCheckBox");
  // Frees the skins while the controls live on. The group box and the check box must still be
  // usable afterwards, which the checks below rely on.
  FreeControlSkins(*skinned);
  EXPECT_TRUE(skinned->ControlSkins.empty());
  EXPECT_EQ(group->Color(), clRed);
  // The controls answer for themselves again.
  EXPECT_EQ(check->Perform(WM_SKIN_QUERY, 0, 0), 0);
  EXPECT_EQ(group->Perform(WM_SKIN_QUERY, 0, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Painting

TEST_F(SkinControlsTest, APushButtonShowsTheFrameOfItsState) {
  TForm* form = ShowControlsForm("FormButtonFrames");
  ASSERT_NE(skinned, nullptr);
  auto* button = Place<TButton>(form, 20, 20, 90, 30);
  // Is not offered to the skin by this test; it is there to take the focus. Without it the button
  // would keep the focus from an earlier case and show frame 4 where the normal frame is expected.
  auto* other = Place<TButton>(form, 20, 80, 90, 30);
  ASSERT_EQ(SkinOne(form, button), "TSkinButton");
  TSkinControl* object = SkinsOf(button).front();
  // `frame` counts from 1. For the focused default button the focus asks for frame 4 and the
  // default then for 5, so 5 is shown. Pressed and default gives 5 and then 2, so 2. Disabled
  // comes last and gives 3 whatever went before.
  struct Case {
    const char* name;
    bool focused, isDefault, enabled;
    int buttonState;
    int frame;
  };
  // Each rule overrides the one before: focus, default, pressed or hot, disabled.
  const std::vector<Case> cases = {
      {"normal", false, false, true, 0, 1},
      {"hot", false, false, true, TSkinControl::kHot, 4},
      {"pressed", false, false, true, TSkinControl::kPressed, 2},
      {"focused", true, false, true, 0, 4},
      {"default", false, true, true, 0, 5},
      {"focused default", true, true, true, 0, 5},
      {"pressed default", false, true, true, TSkinControl::kPressed, 2},
      {"disabled", false, false, false, 0, 3},
      {"disabled default", false, true, false, 0, 3},
  };
  for (const Case& c : cases) {
    button->SetDefault(c.isDefault);
    button->SetEnabled(c.enabled);
    if (c.focused)
      SetFocus(button->Handle());
    else
      SetFocus(other->Handle());
    // The state is written straight into the skin object, so hot and pressed need no mouse
    // messages. It is set after the focus and the enabled flag, so nothing done above can change
    // it before the picture is taken.
    object->ButtonState = c.buttonState;
    Snapshot shot(button->Handle());
    // No caption: the whole button is the frame.
    for (POINT p : {POINT{2, 2}, POINT{45, 15}, POINT{87, 27}})
      EXPECT_EQ(Hex(shot.At(p.x, p.y)), Hex(kButtonFrames[c.frame - 1])) << c.name << " at " << p.x << "," << p.y;
  }
}

TEST_F(SkinControlsTest, ClickingASkinnedButtonRaisesItsMouseDownAndItsClickOnce) {
  TForm* form = ShowControlsForm("FormButtonClick");
  ASSERT_NE(skinned, nullptr);
  auto* button = Place<TButton>(form, 20, 20, 90, 30);
  SkinControl(*skinned, button, form);
  int downs = 0, clicks = 0;
  button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  button->OnClick = [&](TObject*) { ++clicks; };
  TSkinControl* object = SkinsOf(button).front();
  // The messages are sent to the window directly with a point inside it, so the test does not
  // depend on where the real pointer is.
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // The skin notes the press in its own state while the native button stays unpressed. Were the
  // native button to see it as well, it would paint its own pressed face and could report a second
  // click.
  EXPECT_EQ(object->ButtonState & TSkinControl::kPressed, TSkinControl::kPressed);
  // The native button never saw the press.
  EXPECT_EQ(SendMessageA(button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Drain();
  // Exactly one of each: the skin keeps the press to itself and still has to raise the events the
  // program expects, without doubling them.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(object->ButtonState & TSkinControl::kPressed, 0);
}

TEST_F(SkinControlsTest, CheckBoxesAndRadioButtonsShowTheFrameOfTheirState) {
  TForm* form = ShowControlsForm("FormBoxFrames");
  ASSERT_NE(skinned, nullptr);
  auto* check = Place<TCheckBox>(form, 20, 20, 120, 20);
  check->SetAllowGrayed(true);
  auto* radio = Place<TRadioButton>(form, 20, 60, 120, 20);
  ASSERT_EQ(SkinOne(form, check), "TSkinCheckBox");
  ASSERT_EQ(SkinOne(form, radio), "TSkinRadioButton");
  // Disabling moves a box two frames on: unchecked goes from 1 to 3 and checked from 2 to 4. The
  // radio cases use the same structure, with cbChecked and cbUnchecked standing for on and off.
  struct Case {
    const char* name;
    TCheckBoxState state;
    bool enabled;
    int frame;
  };
  // A grey box that is also disabled would be frame 6: kept within the strip's four.
  const std::vector<Case> checks = {
      {"unchecked", cbUnchecked, true, 1}, {"checked", cbChecked, true, 2},   {"grayed", cbGrayed, true, 4},
      {"disabled", cbUnchecked, false, 3}, {"disabled checked", cbChecked, false, 4},
      {"disabled grayed", cbGrayed, false, 4},
  };
  for (const Case& c : checks) {
    check->SetState(c.state);
    check->SetEnabled(c.enabled);
    Snapshot shot(check->Handle());
    // The glyph, 13 pixels wide, one pixel in from the left and centred vertically; the parent's
    // colour (the form's, the skin's face) beside it where there is no text.
    EXPECT_EQ(Hex(shot.At(7, 10)), Hex(kCheckFrames[c.frame - 1])) << c.name;
    // The box is 20 high and the glyph 13, so the glyph starts at row (20 - 13) / 2 = 3 and covers
    // rows 3 to 15. With its left edge at column 1, this point lies just inside its corner, and
    // column 0 in the next check is already outside.
    EXPECT_EQ(Hex(shot.At(1, 4)), Hex(kCheckFrames[c.frame - 1])) << c.name;
    EXPECT_EQ(Hex(shot.At(0, 10)), Hex(kFacePixel)) << c.name;
    EXPECT_EQ(Hex(shot.At(100, 10)), Hex(kFacePixel)) << c.name;
  }
  const std::vector<Case> radios = {
      {"unchecked", cbUnchecked, true, 1},
      {"checked", cbChecked, true, 2},
      {"disabled", cbUnchecked, false, 3},
      {"disabled checked", cbChecked, false, 4},
  };
  for (const Case& c : radios) {
    radio->SetChecked(c.state == cbChecked);
    radio->SetEnabled(c.enabled);
    Snapshot shot(radio->Handle());
    EXPECT_EQ(Hex(shot.At(6, 10)), Hex(kRadioFrames[c.frame - 1])) << c.name;
    // The radio glyph begins at column 0, one pixel further left than the check box's, so there is
    // no free column to probe at its left.
    EXPECT_EQ(Hex(shot.At(0, 4)), Hex(kRadioFrames[c.frame - 1])) << c.name;
    EXPECT_EQ(Hex(shot.At(100, 10)), Hex(kFacePixel)) << c.name;
  }
}

TEST_F(SkinControlsTest, ASkinnedCheckBoxTogglesOnClicksWithOneClickEventEach) {
  TForm* form = ShowControlsForm("FormBoxToggle");
  ASSERT_NE(skinned, nullptr);
  auto* check = Place<TCheckBox>(form, 20, 20, 120, 20);
  check->SetCaption("View in 3D");
  ASSERT_EQ(SkinOne(form, check), "TSkinCheckBox");
  int clicks = 0;
  check->OnClick = [&](TObject*) { ++clicks; };
  // Each entry is the state after one click and the frame that goes with it. The third click
  // repeats the first, which shows that the box does not get stuck after being unchecked.
  const std::vector<std::pair<bool, int>> expected = {{true, 2}, {false, 1}, {true, 2}};
  int round = 0;
  for (const auto& [checked, frame] : expected) {
    SendMessageA(check->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    SendMessageA(check->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
    Drain();
    ++round;
    EXPECT_EQ(check->Checked(), checked) << "click " << round;
    // `round` was raised just before, so this holds only if every click so far raised exactly one
    // event. A toggle that also reported the change as a click would make the count run ahead.
    EXPECT_EQ(clicks, round);
    Snapshot shot(check->Handle());
    EXPECT_EQ(Hex(shot.At(7, 10)), Hex(kCheckFrames[frame - 1])) << "click " << round;
  }
}

TEST_F(SkinControlsTest, WithoutTheSkinsStripsButtonsAndBoxesKeepTheirOwnPaintingAndClicks) {
  // The reduced skin has no strips for buttons and boxes. The dispatcher still attaches its skin
  // objects, as the class names below show, and those have to leave painting and clicks to the
  // native control.
  TForm* form = ShowControlsForm("FormNativeBoxes", false);
  ASSERT_NE(skinned, nullptr);
  auto* check = Place<TCheckBox>(form, 20, 20, 120, 20);
  auto* radio = Place<TRadioButton>(form, 20, 60, 120, 20);
  auto* button = Place<TButton>(form, 150, 20, 90, 30);
  ASSERT_EQ(SkinOne(form, check), "TSkinCheckBox");
  ASSERT_EQ(SkinOne(form, radio), "TSkinRadioButton");
  ASSERT_EQ(SkinOne(form, button), "TSkinButton");
  {
    // The native face: drawn all over the marker.
    Snapshot shot(button->Handle());
    EXPECT_NE(Hex(shot.At(45, 15)), Hex(Snapshot::kMarker));
    EXPECT_NE(Hex(shot.At(2, 2)), Hex(Snapshot::kMarker));
  }
  // The native button takes the press and reports the click, once.
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // The opposite of the skinned case: here the native button must be in its pressed state, because
  // it is the one that turns the press and release into a click.
  EXPECT_NE(SendMessageA(button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessageA(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Drain();
  EXPECT_EQ(clicks, 1);
  // Without the skin's tabs a page control is not skinned at all.
  auto* pages = Place<TPageControl>(form, 20, 100, 120, 60);
  EXPECT_EQ(SkinOne(form, pages), "none");
  // Both are cast to their common base because the elements of a braced list in a range loop must
  // have one type.
  for (TWinControl* box : {static_cast<TWinControl*>(check), static_cast<TWinControl*>(radio)}) {
    Snapshot shot(box->Handle());
    // The native glyph: drawn over the marker, neither the parent's colour nor any frame of ours.
    int native = 0;
    // Looks at the first 16 columns, where the glyph stands, and not at fixed points, since the
    // look of a native glyph depends on the system. In a box 20 high that is 320 pixels, of which
    // more than 20 must differ from both marker and face.
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < shot.Height(); ++y) {
        const std::uint32_t pixel = shot.At(x, y);
        if (pixel != Snapshot::kMarker && pixel != kFacePixel) ++native;
      }
    EXPECT_GT(native, 20) << box->ClassName();
  }
}

TEST_F(SkinControlsTest, AScrollBarControlIsCoveredByAnOverlayPaintedFromTheSkin) {
  TForm* form = ShowControlsForm("FormScrollBar");
  ASSERT_NE(skinned, nullptr);
  auto* bar = Place<TScrollBar>(form, 20, 20, 200, 16);
  bar->SetKind(sbHorizontal);
  bar->SetParams(0, 0, 100);
  ASSERT_EQ(SkinOne(form, bar), "TSkinScControl");
  // The cast relies on the class name asserted just above. The same pattern of name first, cast
  // second is used wherever a test needs the members of a particular skin.
  auto* object = static_cast<TSkinScControl*>(SkinsOf(bar).front());
  ASSERT_NE(object->Bar, nullptr);
  // The overlay is a window of its own lying over the native bar, so the pictures are taken of the
  // overlay and not of the bar.
  TWScrollbar* overlay = object->Bar;
  EXPECT_TRUE(overlay->Shown);
  // The overlay lies exactly over the bar.
  RECT barRect{}, overlayRect{};
  GetWindowRect(bar->Handle(), &barRect);
  GetWindowRect(overlay->Handle(), &overlayRect);
  EXPECT_TRUE(EqualRect(&barRect, &overlayRect));

  // The probe points are derived from the arrow size the overlay reports, so they hold whatever
  // size the system gives its scroll bars.
  const int B = overlay->ArrowSize;
  const std::vector<std::uint32_t> arrows = ArrowFrames();
  {
    Snapshot shot(overlay->Handle());
    const int mid = shot.Height() / 2;
    // The arrow strip has four frames for each direction: left starts at element 0, right at 4, up
    // at 8 and down at 12. The first of each four is the resting one.
    EXPECT_EQ(Hex(shot.At(B / 2, mid)), Hex(arrows[0])) << "left arrow";
    EXPECT_EQ(Hex(shot.At(shot.Width() - B / 2, mid)), Hex(arrows[4])) << "right arrow";
    // At position 0 the thumb (an arrow long) follows the first arrow; the track after it.
    EXPECT_EQ(Hex(shot.At(B + B / 2, mid)), Hex(kHorzThumb[0])) << "thumb";
    EXPECT_EQ(Hex(shot.At(shot.Width() - B - 4, mid)), Hex(kHorzTrack[0])) << "track";
  }
  // At the end of the range the thumb meets the second arrow.
  bar->SetPosition(100);
  {
    Snapshot shot(overlay->Handle());
    const int mid = shot.Height() / 2;
    // The thumb now ends where the second arrow begins, at width - B, so its middle is half an
    // arrow before that. The same two places showed track and thumb the other way round at
    // position 0.
    EXPECT_EQ(Hex(shot.At(shot.Width() - B - B / 2, mid)), Hex(kHorzThumb[0])) << "thumb at the end";
    EXPECT_EQ(Hex(shot.At(B + 4, mid)), Hex(kHorzTrack[0])) << "track at the start";
  }
  // A disabled bar shows the disabled track and no thumb.
  bar->SetEnabled(false);
  {
    Snapshot shot(overlay->Handle());
    const int mid = shot.Height() / 2;
    // This is where the thumb stood a moment ago. Finding the disabled track here shows that the
    // thumb is left out and not merely drawn in another frame.
    EXPECT_EQ(Hex(shot.At(shot.Width() - B - B / 2, mid)), Hex(kHorzTrack[2])) << "disabled";
    EXPECT_EQ(Hex(shot.At(B + 4, mid)), Hex(kHorzTrack[2])) << "disabled";
  }
}

TEST_F(SkinControlsTest, AMemosOwnScrollBarsAreCoveredAndTheSquareBetweenThemFilled) {
  TForm* form = ShowControlsForm("FormMemoBars");
  ASSERT_NE(skinned, nullptr);
  auto* memo = Place<TMemo>(form, 20, 20, 200, 120);
  memo->SetScrollBars(ssBoth);
  ASSERT_EQ(SkinOne(form, memo), "TSkinScrollbar");
  auto* object = static_cast<TSkinScrollbar*>(SkinsOf(memo).front());
  ASSERT_NE(object->HorzBar, nullptr);
  ASSERT_NE(object->VertBar, nullptr);
  struct Bar {
    TWScrollbar* overlay;
    LONG id;
  };
  for (const Bar& b : {Bar{object->HorzBar, OBJID_HSCROLL}, Bar{object->VertBar, OBJID_VSCROLL}}) {
    SCROLLBARINFO info{};
    // The size field has to be filled in before the call; Windows uses it to recognise the
    // structure and fails without it.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(memo->Handle(), b.id, &info));
    RECT overlayRect{};
    GetWindowRect(b.overlay->Handle(), &overlayRect);
    EXPECT_TRUE(b.overlay->Shown) << b.id;
    // Both rectangles are in screen coordinates, so they can be compared without conversion.
    EXPECT_TRUE(EqualRect(&overlayRect, &info.rcScrollBar)) << b.id;
  }
  // The vertical bar: up arrow (frame 9) at the top, down arrow (frame 13) at the bottom.
  const std::vector<std::uint32_t> arrows = ArrowFrames();
  {
    Snapshot shot(object->VertBar->Handle());
    EXPECT_EQ(Hex(shot.At(shot.Width() / 2, 3)), Hex(arrows[8]));
    EXPECT_EQ(Hex(shot.At(shot.Width() / 2, shot.Height() - 3)), Hex(arrows[12]));
  }
  // The square between the bars is the skin's face, inside the memo's own frame.
  {
    // The square between the bars belongs to the memo's non-client area. It appears in this
    // picture because the snapshot covers the whole window.
    Snapshot shot(memo->Handle());
    RECT v{}, h{};
    GetWindowRect(object->VertBar->Handle(), &v);
    GetWindowRect(object->HorzBar->Handle(), &h);
    RECT window{};
    GetWindowRect(memo->Handle(), &window);
    // The horizontal middle of the vertical bar and the vertical middle of the horizontal bar meet
    // in the square. Subtracting the window's corner turns the screen point into a point of the
    // snapshot.
    const int x = (v.left + v.right) / 2 - window.left;
    const int y = (h.top + h.bottom) / 2 - window.top;
    EXPECT_EQ(Hex(shot.At(x, y)), Hex(kFacePixel));
    // A bordered memo is framed flat: the shadow colour outside, the face inside it.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // A COLORREF keeps red in its lowest byte, while the snapshot's pixels keep it in the third.
    // The three parts are put in the pixels' order before the comparison, here and in the other
    // tests that use a system colour.
    EXPECT_EQ(Hex(shot.At(0, 0)), Hex(GetRValue(shadow) << 16 | GetGValue(shadow) << 8 | GetBValue(shadow)));
    EXPECT_EQ(Hex(shot.At(1, 50)), Hex(kFacePixel));
  }
  // Hidden with the memo, placed again when it shows.
  memo->SetVisible(false);
  // The overlay is a separate window, so it does not vanish just because the memo paints nothing.
  // The skin has to hide it, and both its own flag and the real window state are checked.
  EXPECT_FALSE(object->VertBar->Shown);
  EXPECT_FALSE(IsWindowVisible(object->VertBar->Handle()));
  memo->SetVisible(true);
  EXPECT_TRUE(object->VertBar->Shown);
}

TEST_F(SkinControlsTest, AProgressBarFillsItsShareOfTheTroughAlongItsAxis) {
  TForm* form = ShowControlsForm("FormProgress");
  ASSERT_NE(skinned, nullptr);
  auto* bar = Place<TProgressBar>(form, 20, 20, 200, 16);
  auto* column = Place<TProgressBar>(form, 240, 20, 16, 100);
  column->SetOrientation(pbVertical);
  ASSERT_EQ(SkinOne(form, bar), "TSkinProgress");
  ASSERT_EQ(SkinOne(form, column), "TSkinProgress");
  const std::uint32_t trough = kProgress[0], filled = kProgress[1];
  // The bar is 200 pixels long for a range of 100, so position 50 fills 100 pixels, columns 0 to
  // 99. Position 0 fills none, hence -1, which no column is less than or equal to.
  struct Case {
    int position;
    int lastFilled;  // along the bar; -1 none
  };
  // Positions outside the range are kept within it.
  for (const Case& c : {Case{0, -1}, Case{50, 99}, Case{100, 199}, Case{-20, -1}, Case{250, 199}}) {
    SendMessageA(bar->Handle(), PBM_SETPOS, c.position, 0);
    Snapshot shot(bar->Handle());
    // Columns 98 to 101 lie on both sides of the edge at position 50, so a fill that is one pixel
    // too long or too short is caught. The others check the two ends and the middle of each part.
    for (int x : {0, 60, 98, 99, 100, 101, 150, 199}) {
      const std::uint32_t want = x <= c.lastFilled ? filled : trough;
      EXPECT_EQ(Hex(shot.At(x, 8)), Hex(want)) << "position " << c.position << " at " << x;
    }
  }
  // A vertical bar fills upward from its bottom.
  column->SetPosition(25);
  Snapshot shot(column->Handle());
  // At position 25 of 100 a column 100 high is filled for 25 rows, 75 to 99. Rows 76 and 73 leave
  // a pixel of play around that edge, unlike the exact check of the horizontal bar.
  EXPECT_EQ(Hex(shot.At(8, 99)), Hex(filled));
  EXPECT_EQ(Hex(shot.At(8, 76)), Hex(filled));
  EXPECT_EQ(Hex(shot.At(8, 73)), Hex(trough));
  EXPECT_EQ(Hex(shot.At(8, 0)), Hex(trough));
}

TEST_F(SkinControlsTest, AnUpDownShowsThePressedFrameOnlyOnTheHalfUnderThePointer) {
  TForm* form = ShowControlsForm("FormUpDown");
  ASSERT_NE(skinned, nullptr);
  auto* spin = Place<TSpinButton>(form, 20, 20, 16, 40);
  ASSERT_EQ(SkinOne(form, spin), "TSkinUpDown");
  // The control is 40 high, so each button has 20 rows: 30 lies on the lower one and 8 on the
  // upper. `upper` and `lower` are frames counted from 1 over the whole strip, so the lower
  // button's start at 5.
  struct Case {
    const char* name;
    bool pressed, enabled;
    int pointerY;  // in the client area
    int upper, lower;
  };
  const std::vector<Case> cases = {
      {"resting", false, true, 30, 1, 5},
      {"held on the lower half", true, true, 30, 1, 6},
      {"held on the upper half", true, true, 8, 2, 5},
      {"disabled", false, false, 30, 3, 7},
  };
  for (const Case& c : cases) {
    spin->SetEnabled(c.enabled);
    const LPARAM at = MAKELPARAM(8, c.pointerY);
    // A case that is not pressed still sends a mouse move, so the skin knows the pointer's place.
    // The resting case thus shows that being over a half is not enough to press it.
    SendMessageA(spin->Handle(), c.pressed ? WM_LBUTTONDOWN : WM_MOUSEMOVE, c.pressed ? MK_LBUTTON : 0, at);
    {
      Snapshot shot(spin->Handle());
      EXPECT_EQ(Hex(shot.At(8, 5)), Hex(kUpDown[c.upper - 1])) << c.name;
      EXPECT_EQ(Hex(shot.At(8, 35)), Hex(kUpDown[c.lower - 1])) << c.name;
    }
    // The button is released after its picture was taken and at the same point, so that the press
    // does not carry over into the next case.
    if (c.pressed) SendMessageA(spin->Handle(), WM_LBUTTONUP, 0, at);
  }
  // Released and enabled, both buttons rest.
  spin->SetEnabled(true);
  Snapshot shot(spin->Handle());
  EXPECT_EQ(Hex(shot.At(8, 5)), Hex(kUpDown[0]));
  EXPECT_EQ(Hex(shot.At(8, 35)), Hex(kUpDown[4]));
}

TEST_F(SkinControlsTest, ABorderedEditIsFramedInTheShadowColourAndTwoWhiteRings) {
  TForm* form = ShowControlsForm("FormEdit");
  ASSERT_NE(skinned, nullptr);
  auto* edit = Place<TEdit>(form, 20, 20, 120, 24);
  ASSERT_EQ(SkinOne(form, edit), "TSkinEdit");
  Snapshot shot(edit->Handle());
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::uint32_t shadowPixel = GetRValue(shadow) << 16 | GetGValue(shadow) << 8 | GetBValue(shadow);
  // Points of the outermost ring on all four sides: the control is 120 by 24, so column 119 and
  // row 23 are its last.
  for (POINT p : {POINT{0, 0}, POINT{60, 0}, POINT{119, 12}, POINT{60, 23}}) EXPECT_EQ(Hex(shot.At(p.x, p.y)), Hex(shadowPixel));
  // The second and third ring: (1, 1) and (60, 22) are one pixel in, (2, 2) and (117, 21) two
  // pixels in.
  for (POINT p : {POINT{1, 1}, POINT{2, 2}, POINT{117, 21}, POINT{60, 22}}) EXPECT_EQ(Hex(shot.At(p.x, p.y)), "FFFFFF");
}

TEST_F(SkinControlsTest, AStatusBarFramesEachPanelByItsBevel) {
  TForm* form = ShowControlsForm("FormStatusBar");
  ASSERT_NE(skinned, nullptr);
  // Not made with Place, because a status bar takes its position and size from its parent and
  // needs no bounds.
  auto* bar = new TStatusBar(form);
  bar->SetParent(form);
  for (TStatusPanelBevel bevel : {pbLowered, pbRaised, pbNone}) {
    TStatusPanel* panel = bar->Panels()->Add();
    panel->SetWidth(80);
    panel->SetBevel(bevel);
  }
  ASSERT_EQ(SkinOne(form, bar), "TSkinStatusBar");
  // The skin takes the grip away.
  EXPECT_FALSE(bar->SizeGrip());
  Snapshot shot(bar->Handle());
  RECT window{};
  GetWindowRect(bar->Handle(), &window);
  // SB_GETRECT answers in client coordinates while the snapshot starts at the window's corner. The
  // client origin is converted to the screen so that the difference of the two can be added to
  // each probe point.
  POINT origin{0, 0};
  ClientToScreen(bar->Handle(), &origin);
  for (int i = 0; i < 3; ++i) {
    RECT r{};
    ASSERT_TRUE(SendMessageA(bar->Handle(), SB_GETRECT, i, reinterpret_cast<LPARAM>(&r)));
    const int x = r.left + 5 + origin.x - window.left;
    const int y = (r.top + r.bottom) / 2 + origin.y - window.top;
    EXPECT_EQ(Hex(shot.At(x, y)), Hex(kStatusEdges[i])) << "panel " << i;
  }
}

TEST_F(SkinControlsTest, APageControlsTabsAndPageFrameComeFromTheSkin) {
  TForm* form = ShowControlsForm("FormTabs");
  ASSERT_NE(skinned, nullptr);
  auto* pages = Place<TPageControl>(form, 10, 10, 240, 160);
  for (int i = 0; i < 3; ++i) {
    auto* sheet = new TTabSheet(form);
    sheet->SetPageControl(pages);
  }
  // The active page is the second, so that frame 2 on it cannot be mistaken for a special
  // treatment of the first tab.
  pages->SetActivePageIndex(1);
  ASSERT_EQ(SkinOne(form, pages), "TSkinTab");
  EXPECT_EQ(SkinOne(form, pages->Pages(0)), "TSkinTabSheet");
  // The focused tab is asked for and not assumed to be the active one, since a tab control keeps
  // the two apart. The frame follows the focus.
  const int focus = static_cast<int>(SendMessageA(pages->Handle(), TCM_GETCURFOCUS, 0, 0));
  ASSERT_GE(focus, 0);
  Snapshot shot(pages->Handle());
  // Every tab is frame 1 of the strip but the focused one, frame 2.
  for (int i = 0; i < 3; ++i) {
    RECT t{};
    ASSERT_TRUE(SendMessageA(pages->Handle(), TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&t)));
    // The probe is close to the tab's top left corner, away from the middle where a caption would
    // stand.
    EXPECT_EQ(Hex(shot.At(t.left + 3, t.top + 4)), Hex(kTabs[i == focus ? 1 : 0])) << "tab " << i;
  }
  // The page frame lies around the page area, its edges four pixels outside it.
  RECT page{0, 0, 240, 160};
  // With FALSE the message turns the rectangle of the whole control into that of the page area
  // inside it, which depends on the height of the tabs.
  SendMessageA(pages->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  const int middleY = (page.top + page.bottom) / 2, middleX = (page.left + page.right) / 2;
  // The right and bottom of a rectangle lie one past its last pixel. Column right + 3 is therefore
  // four pixels beyond the page, just as left - 4 is on the other side.
  EXPECT_EQ(Hex(shot.At(page.left - 4, middleY)), Hex(kTabFrame));
  EXPECT_EQ(Hex(shot.At(page.right + 3, middleY)), Hex(kTabFrame));
  EXPECT_EQ(Hex(shot.At(middleX, page.bottom + 3)), Hex(kTabFrame));
}

TEST_F(SkinControlsTest, ASimpleComboBoxHasItsListSkinnedAndADropDownOneItsEditChild) {
  TForm* form = ShowControlsForm("FormCombos");
  ASSERT_NE(skinned, nullptr);
  auto* dropDown = Place<TComboBox>(form, 20, 20, 120, 22);
  auto* simple = Place<TComboBox>(form, 20, 60, 120, 100);
  // The style is set before the box is offered, so the skin meets it with its list permanently
  // open. The other box keeps its default style, which has an edit child.
  simple->SetStyle(csSimple);
  ASSERT_EQ(SkinOne(form, dropDown), "TSkinComBox");
  ASSERT_EQ(SkinOne(form, simple), "TSkinComBox");
  auto* dropDownSkin = static_cast<TSkinComBox*>(SkinsOf(dropDown).front());
  auto* simpleSkin = static_cast<TSkinComBox*>(SkinsOf(simple).front());

  // The two kinds are exact opposites: a drop-down box has its edit child taken over and no list
  // skin, a simple one has a list skin and no edit window.
  EXPECT_EQ(dropDownSkin->ListSkin, nullptr);
  ASSERT_NE(dropDownSkin->EditWindow, nullptr);
  EXPECT_EQ(GetParent(dropDownSkin->EditWindow), dropDown->Handle());

  EXPECT_EQ(simpleSkin->EditWindow, nullptr);
  ASSERT_NE(simpleSkin->ListSkin, nullptr);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(simple->Handle(), &info));
  EXPECT_EQ(simpleSkin->ListSkin->Handle, info.hwndList);
  // The list's skin is held by the combo's skin and is also in the window's common list, so both
  // have to let go of it when the box is deleted.
  EXPECT_EQ(FindControlSkinByHandle(skinned, info.hwndList), simpleSkin->ListSkin);

  // The list's skin goes with its combo box.
  delete simple;
  // The window behind this handle is gone by now; the handle serves merely as a key for the
  // search.
  EXPECT_EQ(FindControlSkinByHandle(skinned, info.hwndList), nullptr);
}

TEST_F(SkinControlsTest, TheGamesCheckBoxIsSkinnedThroughTheClassMapAndKeepsItsEvents) {
  TForm* form = ShowControlsForm("FormGameCheckBox");
  ASSERT_NE(skinned, nullptr);
  // This map has one line, so the skin can come from nowhere else but the match of the class name.
  skin->ThirdPartyMap()->SetText("TLUXCHECKBOX=Checkbox\n");
  auto* box = Place<TLUXCheckBox>(form, 20, 20, 120, 20);
  ASSERT_EQ(SkinOne(form, box), "TSkinCheckBox");
  int changes = 0, clicks = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  box->OnClick = [&](TObject*) { ++clicks; };
  // Takes a new picture at each call, so it shows the box as it is at that moment. The point is
  // the middle of the 13-pixel glyph that starts at column 1.
  auto glyph = [&] {
    Snapshot shot(box->Handle());
    return Hex(shot.At(7, 10));
  };
  EXPECT_EQ(glyph(), Hex(kCheckFrames[0]));

  // The player's click: a change and a click.
  SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  Drain();
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(glyph(), Hex(kCheckFrames[1]));

  // The program's change: no click.
  box->SetChecked(false);
  // A change made by the program raises the change event again but no click, so the two counters
  // part here: 2 and 1.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(glyph(), Hex(kCheckFrames[0]));

  struct Case {
    TCheckBoxState state;
    bool enabled;
    int frame;
  };
  // The state is set first and the enabled flag second. After the grayed case the box is disabled
  // and stays so for the last two, which expect frame 4 for checked and 3 for unchecked.
  for (const Case& c : {Case{cbGrayed, true, 4}, Case{cbChecked, false, 4}, Case{cbUnchecked, false, 3}}) {
    box->SetState(c.state);
    box->SetEnabled(c.enabled);
    EXPECT_EQ(glyph(), Hex(kCheckFrames[c.frame - 1])) << "state " << c.state << " enabled " << c.enabled;
  }
}

TEST_F(SkinControlsTest, ABareButtonShownHotGoesBackToNormalOnceThePointerHasLeftIt) {
  TForm* form = ShowControlsForm("FormHover");
  ASSERT_NE(skinned, nullptr);
  HWND bare = nullptr;
  // The caption is empty so that no text can lie over the probe in the middle of the button.
  TSkinControl* object = SkinnedBareButton(form, "", bare);
  ASSERT_NE(object, nullptr);
  SendMessageA(bare, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skinned->HoverControl, object);
  // The snapshot is a temporary, released at the end of the statement. Element 3 is the hot frame.
  EXPECT_EQ(Hex(Snapshot(bare).At(40, 12)), Hex(kButtonFrames[3]));

  RECT area{};
  GetWindowRect(bare, &area);
  // The tick is given the pointer's position in screen coordinates, so the test need not move the
  // real pointer. A point inside the button has to leave it hot; otherwise it would flicker at
  // each tick.
  SkinControlServices().HoverControlTick(*skinned, POINT{area.left + 3, area.top + 3});
  EXPECT_EQ(skinned->HoverControl, object);
  SkinControlServices().HoverControlTick(*skinned, POINT{area.right + 3, area.top + 3});
  EXPECT_EQ(skinned->HoverControl, nullptr);
  // Both traces must go: the window's note of the hovered control and the hot bit in the button's
  // own state. If the bit stayed, the button would go on being painted hot.
  EXPECT_EQ(object->ButtonState & TSkinControl::kHot, 0);
  EXPECT_EQ(Hex(Snapshot(bare).At(40, 12)), Hex(kButtonFrames[0]));
  DestroyWindow(bare);
}

TEST_F(SkinControlsTest, AGroupBoxIsARoundedShadowFrameInterruptedByItsCaption) {
  TForm* form = ShowControlsForm("FormGroupBox");
  ASSERT_NE(skinned, nullptr);
  auto* group = Place<TGroupBox>(form, 20, 20, 160, 80);
  group->SetCaption("Bank");
  ASSERT_EQ(SkinOne(form, group), "TSkinGroupBox");
  int h = 0;
  {
    // Measures the height of a character in the group's own font, because the top line's position
    // depends on it. The old font is selected back before the DC is released, so the group's font
    // is not left in use there.
    HDC dc = GetDC(group->Handle());
    const HGDIOBJ old = SelectObject(dc, group->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32A(dc, "0", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(group->Handle(), dc);
    h = size.cy;
  }
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::string line = Hex(GetRValue(shadow) << 16 | GetGValue(shadow) << 8 | GetBValue(shadow));
  Snapshot shot(group->Handle());
  // The line runs through the middle of the caption: a text height of 13, for example, gives 13 /
  // 2 - 1 = 5.
  const int top = h / 2 - 1;
  EXPECT_EQ(Hex(shot.At(0, 40)), Hex(kFacePixel)) << "outside the line";
  // The frame is drawn one pixel inside the control, so in a box of 160 by 80 its lines are at
  // columns 1 and 158 and at the bottom in row 78.
  EXPECT_EQ(Hex(shot.At(1, 40)), line) << "left";
  EXPECT_EQ(Hex(shot.At(158, 40)), line) << "right";
  EXPECT_EQ(Hex(shot.At(80, 78)), line) << "bottom";
  EXPECT_EQ(Hex(shot.At(120, top)), line) << "top, beyond the caption";
  // The caption's opaque background cuts the top line; the corners are rounded off.
  EXPECT_NE(Hex(shot.At(9, top)), line) << "under the caption";
  EXPECT_NE(Hex(shot.At(1, top)), line) << "corner";
}

TEST_F(SkinControlsTest, AListViewsHeaderIsDrawnFromTheHeaderbarPastItsLastItem) {
  TForm* form = ShowControlsForm("FormListView");
  ASSERT_NE(skinned, nullptr);
  auto* list = Place<TListView>(form, 10, 10, 280, 120);
  // The header belongs to the report view, so the style has to be set before the header is asked
  // for.
  list->SetViewStyle(vsReport);
  for (int i = 0; i < 3; ++i) {
    TListColumn* column = list->Columns()->Add();
    column->SetWidth(60);
  }
  ASSERT_EQ(SkinOne(form, list), "TSkinListView");
  const auto header = reinterpret_cast<HWND>(SendMessageA(list->Handle(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  // The header was not offered by the test: the list view's skin has to bring its header along.
  EXPECT_EQ(SkinClassOf(header), "TSkinHeader");
  Snapshot shot(header);
  RECT last{};
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last)));
  // Three columns of 60 take 180 of the 280 pixels. The rest must be wide enough to hold the
  // probes past the last item, or they would test nothing.
  ASSERT_LT(last.right + 10, shot.Width());
  // Items without text show the frame whole; the rest of the bar past the last item too.
  for (int x : {2, 61, last.right - 2, last.right + 2, shot.Width() - 2})
    EXPECT_EQ(Hex(shot.At(x, shot.Height() / 2)), Hex(kHeaderbar[0])) << "at " << x;
}

// ScrollControlThumb is plain arithmetic on a length, an arrow size and the scroll information, so
// this test needs no window and no skin.
TEST(SkinScrollControlThumb, TheThumbStaysOnTheTrackWhateverTheScrollInformationSays) {
  // A bar 200 long with 16-pixel arrows: the track runs from 16 to 184.
  struct Case {
    const char* name;
    int min, max, page, position;
    int start, end;
  };
  // Without a page the thumb is as long as an arrow, which leaves 200 - 48 = 152 pixels of travel:
  // position 50 starts at 16 + 76 = 92. A page of 21 in 0 to 100 covers 168 * 20 / 100 = 33.6,
  // rounded to 34, so it ends at 50. Values out of range are drawn back onto the track.
  const std::vector<Case> cases = {
      {"no page, at the start", 0, 100, 0, 0, 16, 32},
      {"no page, half way", 0, 100, 0, 50, 16 + MulDiv(200 - 48, 50, 100), 16 + MulDiv(200 - 48, 50, 100) + 16},
      {"no page, at the end", 0, 100, 0, 100, 168, 184},
      {"no page, past the end", 0, 100, 0, 250, 168, 184},
      {"no page, before the start", 0, 100, 0, -30, 16, 32},
      {"a page of 21", 0, 100, 21, 0, 16, 16 + MulDiv(168, 20, 100)},
      {"a page larger than the range", 0, 100, 500, 0, 16, 184},
      {"an empty range", 0, 0, 0, 0, 16, 32},
      {"a range below zero", 10, 5, 0, 7, 16, 32},
      {"a range not from zero", 100, 200, 0, 200, 168, 184},
  };
  for (const Case& c : cases) {
    SCROLLINFO info{};
    // A fresh structure for each case, so that nothing from the previous one remains. The
    // remaining fields stay zero.
    info.cbSize = sizeof info;
    info.nMin = c.min;
    info.nMax = c.max;
    info.nPage = static_cast<UINT>(c.page);
    info.nPos = c.position;
    const TThumbExtent thumb = ScrollControlThumb(200, 16, info);
    EXPECT_EQ(thumb.Start, c.start) << c.name;
    EXPECT_EQ(thumb.End, c.end) << c.name;
  }
}

TEST_F(SkinControlsTest, ASpeedButtonShowsItsStateAndAFlatOneNoFaceUntilThePointerIsOverIt) {
  TForm* form = ShowControlsForm("FormSpeedButton");
  ASSERT_NE(skinned, nullptr);
  auto* speed = Place<TSpeedButton>(form, 20, 20, 60, 24);
  ASSERT_EQ(SkinOne(form, speed), "TSkinSpeedButton");
  // A speed button has no window of its own. Its skin is therefore found by the framework object,
  // and its picture is taken through the constructor for controls.
  TSkinControl* object = SkinsOf(speed).front();
  struct Case {
    const char* name;
    bool flat, enabled, down;
    int buttonState;
    int frame;  // 0: no face, the skin's face colour
  };
  const std::vector<Case> cases = {
      {"normal", false, true, false, 0, 1},
      {"hot", false, true, false, TSkinControl::kHot, 4},
      {"pressed", false, true, false, TSkinControl::kPressed, 2},
      {"disabled", false, false, false, TSkinControl::kHot, 3},
      {"flat", true, true, false, 0, 0},
      {"flat and hot", true, true, false, TSkinControl::kHot, 4},
      {"flat and disabled", true, false, false, 0, 0},
      // Last: the one button of its group that is down stays down.
      {"down", false, true, true, 0, 2},
  };
  // The group index is needed for SetDown to take effect in the last case; a button outside a
  // group does not stay down.
  speed->SetGroupIndex(1);
  for (const Case& c : cases) {
    speed->SetFlat(c.flat);
    speed->SetEnabled(c.enabled);
    speed->SetDown(c.down);
    // Written directly for the same reason as with the push button. The disabled case sets the hot
    // bit on purpose: frame 3 must win over frame 4.
    object->ButtonState = c.buttonState;
    Snapshot shot(speed);
    const std::uint32_t want = c.frame ? kButtonFrames[c.frame - 1] : kFacePixel;
    // Two opposite corners of the 60 by 24 button, so a face that covers just a part of it is
    // noticed. For frame 0 they must show the surrounding face colour and not the marker.
    EXPECT_EQ(Hex(shot.At(3, 3)), Hex(want)) << c.name;
    EXPECT_EQ(Hex(shot.At(56, 20)), Hex(want)) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Track bars, combo boxes, tab sets, glyph hand-over and nested dialogs

TEST_F(SkinControlsTest, ATrackBarsThumbIsTheSecondFrameOfItsOrientationsThumbOrAPlainRectangle) {
  // The plain thumb is expected where the skin has no thumb element: white inside with an edge in
  // the shadow colour. `centre` and `framed` together tell which of the two ways was taken.
  struct Case {
    const char* name;
    bool full;
    TTrackBarOrientation orientation;
    std::uint32_t centre;  // the thumb's middle
    bool framed;           // the thumb's edge in the shadow colour (the plain thumb)
  };
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::uint32_t shadowPixel = GetRValue(shadow) << 16 | GetGValue(shadow) << 8 | GetBValue(shadow);
  const std::vector<Case> cases = {
      {"horizontal", true, trHorizontal, kTrackThumbHorz[1], false},
      {"vertical", true, trVertical, kTrackThumbVert[1], false},
      {"horizontal without thumb elements", false, trHorizontal, 0xFFFFFF, true},
      {"vertical without thumb elements", false, trVertical, 0xFFFFFF, true},
  };
  int formNumber = 0;
  for (const Case& c : cases) {
    // Two of the cases need the reduced skin, so each case gets a form of its own. The number
    // keeps the form names distinct.
    TForm* form = ShowControlsForm("FormTrackBar" + std::to_string(++formNumber), c.full);
    ASSERT_NE(skinned, nullptr) << c.name;
    auto* bar = Place<TTrackBar>(form, 20, 20, c.orientation == trHorizontal ? 160 : 40,
                                 c.orientation == trHorizontal ? 40 : 160);
    bar->SetOrientation(c.orientation);
    bar->SetMax(10);
    // Position 4 of 10 puts the thumb away from both ends of the track.
    bar->SetPosition(4);
    ASSERT_EQ(SkinOne(form, bar), "TSkinTrackBar") << c.name;
    RECT thumb{};
    // The place of the thumb is the control's own answer, so the test holds for whatever thumb
    // size the system uses.
    SendMessageA(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // A thumb of two pixels or less would have no middle apart from its edges, and the probes
    // below would then look at the same pixel.
    ASSERT_GT(thumb.right - thumb.left, 2) << c.name;
    ASSERT_GT(thumb.bottom - thumb.top, 2) << c.name;
    Snapshot shot(bar->Handle());
    const int middleX = (thumb.left + thumb.right) / 2, middleY = (thumb.top + thumb.bottom) / 2;
    EXPECT_EQ(Hex(shot.At(middleX, middleY)), Hex(c.centre)) << c.name;
    if (c.framed) {
      EXPECT_EQ(Hex(shot.At(thumb.left, middleY)), Hex(shadowPixel)) << c.name << ": left edge";
      EXPECT_EQ(Hex(shot.At(middleX, thumb.bottom - 1)), Hex(shadowPixel)) << c.name << ": bottom edge";
    } else {
      EXPECT_EQ(Hex(shot.At(thumb.left, thumb.top)), Hex(c.centre)) << c.name << ": the frame fills the thumb";
      EXPECT_EQ(Hex(shot.At(thumb.right - 1, thumb.bottom - 1)), Hex(c.centre)) << c.name;
    }
  }
}

TEST_F(SkinControlsTest, ADropDownComboShowsItsButtonInTheFrameOfItsStateAndMirroredOnTheLeft) {
  TForm* form = ShowControlsForm("FormComboButton");
  ASSERT_NE(skinned, nullptr);
  auto* combo = Place<TComboBox>(form, 20, 20, 140, 22);
  ASSERT_EQ(SkinOne(form, combo), "TSkinComBox");
  auto* object = static_cast<TSkinComBox*>(SkinsOf(combo).front());
  ASSERT_NE(object->EditWindow, nullptr);
  // A combo box with the focus, or under the real pointer, shows its button hot: each look
  // starts from neither.
  auto quiet = [&] {
    // Takes both reasons for a hot button away: the pointer is reported as gone and no window has
    // the focus. Without this the real pointer or an earlier step could turn frame 1 into frame 4.
    combo->Perform(CM_MOUSELEAVE, 0, 0);
    SetFocus(nullptr);
  };
  // The button's width follows the system's scroll-bar arrow. With s = 17 and a box 140 wide the
  // button starts at column 121, and the three probes look at columns 122, 137 and 129.
  const int s = GetSystemMetrics(SM_CXHSCROLL);
  RECT window{};
  GetWindowRect(combo->Handle(), &window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  struct Probes {
    std::uint32_t left, right, arrow;
  };
  // The button (s + 2 wide at the right) at its two ends, and the middle of its arrow area.
  auto look = [&] {
    Snapshot shot(combo->Handle());
    return Probes{shot.At(w - s - 1, h - 3), shot.At(w - 3, h - 3), shot.At((w - s - 2 + w - 2) / 2, h / 2)};
  };
  // Button and arrow come from different pictures, yet one frame number has to hold for both. The
  // two halves are checked separately, so a swapped or wrongly stretched button is caught as well.
  auto expectFrame = [&](int frame, const char* what) {
    const Probes seen = look();
    EXPECT_EQ(Hex(seen.left), Hex(kComboLeft[frame - 1])) << what;
    EXPECT_EQ(Hex(seen.right), Hex(kComboRight[frame - 1])) << what;
    EXPECT_EQ(Hex(seen.arrow), Hex(kComboArrow[frame - 1])) << what;
  };
  quiet();
  expectFrame(1, "resting");
  combo->Perform(CM_MOUSEENTER, 0, 0);
  expectFrame(4, "under the pointer");
  combo->Perform(CM_MOUSELEAVE, 0, 0);
  expectFrame(1, "the pointer gone");
  // A press in the edit part counts as a press on the box (whatever the focus).
  SendMessageA(object->EditWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  expectFrame(2, "pressed");
  combo->Perform(CM_MOUSEENTER, 0, 0);
  // The pointer over the box asks for frame 4, but the press is the stronger and keeps frame 2.
  expectFrame(2, "pressed under the pointer");
  SendMessageA(object->EditWindow, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  // The press and the pointer have left the box hot or focused, so it is quieted before the
  // resting frame is checked.
  quiet();
  expectFrame(1, "released");
  combo->SetEnabled(false);
  expectFrame(3, "disabled");
  combo->SetEnabled(true);

  // Right to left: the button stands at the left edge, mirrored, in the frame of its state.
  SetWindowLongA(combo->Handle(), GWL_EXSTYLE, GetWindowLongA(combo->Handle(), GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
  quiet();
  Snapshot mirrored(combo->Handle());
  // The right half of the picture is now at the outer left end and the left half further in. A
  // button merely moved and not mirrored would have the two colours the other way round.
  EXPECT_EQ(Hex(mirrored.At(2, h - 3)), Hex(kComboRight[0]));
  EXPECT_EQ(Hex(mirrored.At(s, h - 3)), Hex(kComboLeft[0]));
  EXPECT_EQ(Hex(mirrored.At((2 + s + 2) / 2, h / 2)), Hex(kComboArrow[0]));
  // The old place at the right must no longer show the button, so it was moved and not drawn
  // twice.
  EXPECT_NE(Hex(mirrored.At(w - 3, h - 3)), Hex(kComboRight[0]));
}

TEST_F(SkinControlsTest, WithASunkenEdgeTheComboIsDrawnWholeFromTheComposedPictureLeavingItsEditPart) {
  // The extra section is what makes the difference to the previous test: with a SunkEdge element
  // the combo is composed as one picture, edge and button together.
  const Bytes skinFile = ControlsSkinFile(true, "[SunkEdge]\nImage=sunk.bmp\n", {{"sunk.bmp", MakeStripBmp(12, 12, 4, kSunkEdge)}});
  TForm* form = ShowControlsForm("FormComboComposed", skinFile);
  ASSERT_NE(skinned, nullptr);
  auto* combo = Place<TComboBox>(form, 20, 20, 140, 22);
  ASSERT_EQ(SkinOne(form, combo), "TSkinComBox");
  RECT window{};
  GetWindowRect(combo->Handle(), &window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  // Left to right comes first because the style bit is added for the second round and not taken
  // away again.
  for (const bool rightToLeft : {false, true}) {
    if (rightToLeft)
      SetWindowLongA(combo->Handle(), GWL_EXSTYLE, GetWindowLongA(combo->Handle(), GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
    // Resting: neither under the pointer nor focused.
    combo->Perform(CM_MOUSELEAVE, 0, 0);
    SetFocus(nullptr);
    Snapshot shot(combo->Handle());
    const char* name = rightToLeft ? "right to left" : "left to right";
    // The button's outer end and the free edge change sides together: columns w - 3 and 0 from
    // left to right, 2 and w - 1 from right to left.
    const int buttonX = rightToLeft ? 2 : w - 3, edgeX = rightToLeft ? w - 1 : 0;
    EXPECT_EQ(Hex(shot.At(buttonX, 3)), Hex(kComboRight[0])) << name << ": the button's outer end";
    EXPECT_EQ(Hex(shot.At(edgeX, h / 2)), Hex(kSunkEdge[0])) << name << ": the sunken edge";
    // The edit part of the composed picture is the key colour: the box's own painting shows.
    EXPECT_NE(Hex(shot.At(w / 2, h / 2)), "FF00FF") << name;
    // The middle of the box must be neither the key colour nor the sunken edge: the first would
    // mean that the key was copied as a picture, the second that the edge was drawn across the
    // edit part.
    EXPECT_NE(Hex(shot.At(w / 2, h / 2)), Hex(kSunkEdge[0])) << name;
  }
}

// A tab set as the skin knows one: by its class name, its published list of tabs, the selected
// tab, the first tab shown and its margins; its scroller, when it has one, is the first component
// it owns.
class TTabSet : public TCustomControl {
  DECLARE_CLASS(TTabSet, TCustomControl)
 public:
  explicit TTabSet(TComponent* owner) : TCustomControl(owner) {}
  // The class is local to this test, so the skin cannot know its type and can reach these values
  // just by their published names. The names therefore have to stay as they are. The list has no
  // setter and can be read but not replaced.
  static void DeclareProperties(TPropertyList& props) {
    props.Object("Tabs", &TTabSet::Tabs, nullptr);
    props.Integer("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex);
    props.Integer("FirstIndex", &TTabSet::FirstIndex, &TTabSet::SetFirstIndex);
    props.Integer("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin);
    props.Integer("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin);
  }
  TStringList* Tabs() const { return tabs_.get(); }
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int value) { tabIndex_ = value; }
  int FirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int value) { firstIndex_ = value; }
  int StartMargin() const { return startMargin_; }
  void SetStartMargin(int value) { startMargin_ = value; }
  int EndMargin() const { return endMargin_; }
  void SetEndMargin(int value) { endMargin_ = value; }

 private:
  std::unique_ptr<TStringList> tabs_ = std::make_unique<TStringList>();
  // The margins 5 and 7 enter the test's arithmetic as plain numbers; changing them here shifts
  // every expected tab position.
  int tabIndex_ = 0, firstIndex_ = 0, startMargin_ = 5, endMargin_ = 7;
};
class TScroller : public TCustomControl {
  DECLARE_CLASS(TScroller, TCustomControl)
 public:
  explicit TScroller(TComponent* owner) : TCustomControl(owner) {}
};

TEST_F(SkinControlsTest, ATabSetDrawsTheTabsThatFitFromTheUpsideDownTabsPicture) {
  // Each frame of the tabs picture: its upper half one colour, its lower half another. The tab
  // set shows the picture upside down (its tabs hang from the top).
  const std::vector<std::uint32_t> upper = {0xA1B201, 0xA1B202, 0xA1B203, 0xA1B204, 0xA1B205};
  // Because the picture is shown upside down, these colours are expected at the top of a tab and
  // those of `upper` at its foot.
  const std::vector<std::uint32_t> lower = {0x1C2D31, 0x1C2D32, 0x1C2D33, 0x1C2D34, 0x1C2D35};
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) pixels.push_back((y < 10 ? upper : lower)[static_cast<std::size_t>(x / 20)]);
  // Replaces the tabs picture of the common skin with this one, which is likewise five frames of
  // 20 by 20, and leaves the description as it was.
  TForm* form = ShowControlsForm("FormTabSet", ControlsSkinFile(true, std::string(), {{"tabs.bmp", MakeBmp24(100, 20, pixels)}}));
  ASSERT_NE(skinned, nullptr);

  // Two tab sets, the second with a scroller. The third tab is too wide for the room left; the
  // fourth, narrower, takes its place, except beside the scroller (which needs 12 pixels more).
  auto* plain = new TTabSet(form);
  auto* scrolled = new TTabSet(form);
  // Owned by the tab set and not by the form, since the skin looks for the scroller among the
  // components the tab set owns.
  auto* scroller = new TScroller(scrolled);
  std::vector<int> widths;
  for (TTabSet* set : {plain, scrolled}) {
    for (const char* name : {"Game", "Options", "Statistics of the rolls", "Bank"}) set->Tabs()->Add(name);
    set->SetTabIndex(1);
    set->SetParent(form);
  }
  {
    // The widths are measured with the tab set's font and not written down, because they depend on
    // the fonts of the system. Both tab sets have the same tabs and take these widths from the
    // first.
    HDC dc = GetDC(plain->Handle());
    const HGDIOBJ old = SelectObject(dc, plain->Font()->Handle());
    for (int i = 0; i < 4; ++i) {
      const std::string text = plain->Tabs()->Strings(i);
      SIZE size{};
      GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
      // A tab takes 9 pixels more than its text.
      widths.push_back(size.cx + 9);
    }
    SelectObject(dc, old);
    ReleaseDC(plain->Handle(), dc);
  }
  // The test makes sense only if the third tab is wider than the fourth by more than 12 pixels.
  // Otherwise it could fit where it is meant to be passed over.
  ASSERT_GT(widths[2], widths[3] + 12);
  const int third = 5 + widths[0] + widths[1];
  // Room for the first two tabs, the fourth and 2 pixels to spare, then the end margin of 7. The
  // third tab overruns this room; beside the scroller, 12 pixels less are free, so the spare 2 no
  // longer suffice for the fourth either.
  const int width = third + widths[3] + 2 + 7;
  plain->SetBounds(10, 10, width, 40);
  scrolled->SetBounds(10, 60, width, 40);
  scroller->SetBounds(width - 30, 5, 24, 30);
  scroller->SetParent(scrolled);
  ASSERT_EQ(SkinOne(form, plain), "TSkinTab31");
  ASSERT_EQ(SkinOne(form, scrolled), "TSkinTab31");
  EXPECT_EQ(SkinClassOf(scroller->Handle()), "TSkinUpDown") << "the scroller's arrows";

  struct Tab {
    int left;
    int frame;  // 0: no tab, the face colour
  };
  struct Case {
    const char* name;
    TTabSet* set;
    int firstIndex;
    std::vector<Tab> tabs;
  };
  // The second tab is the selected one and takes frame 2. Starting from the second tab, it moves
  // to the start margin at 5 and keeps that frame, because the frame follows the tab and not its
  // place.
  const std::vector<Case> cases = {
      {"all from the first", plain, 0, {{5, 1}, {5 + widths[0], 2}, {third, 1}, {third + widths[3] + 1, 0}}},
      {"from the second", plain, 1, {{5, 2}, {5 + widths[1], 1}, {5 + widths[1] + widths[3] + 1, 0}}},
      {"beside the scroller", scrolled, 0, {{5, 1}, {5 + widths[0], 2}, {third + 1, 0}}},
  };
  for (const Case& c : cases) {
    c.set->SetFirstIndex(c.firstIndex);
    Snapshot shot(c.set->Handle());
    for (const Tab& t : c.tabs) {
      if (t.frame == 0) {
        // Nothing may be drawn where no tab fits: halfway down, just past the last tab, the plain
        // face must show.
        EXPECT_EQ(Hex(shot.At(t.left + 1, 20)), Hex(kFacePixel)) << c.name << " at " << t.left;
        continue;
      }
      EXPECT_EQ(Hex(shot.At(t.left + 1, 2)), Hex(lower[t.frame - 1])) << c.name << " tab at " << t.left << ": its top";
      EXPECT_EQ(Hex(shot.At(t.left + 1, 37)), Hex(upper[t.frame - 1])) << c.name << " tab at " << t.left << ": its foot";
    }
  }
}

// A control that draws its own check glyphs and takes them from whoever offers them.
class TRzDBCheckBox : public TCustomControl {
  DECLARE_CLASS(TRzDBCheckBox, TCustomControl)
 public:
  explicit TRzDBCheckBox(TComponent* owner) : TCustomControl(owner) {}
  // As with the tab set, the skin reaches this class by the published names. The glyph bitmap can
  // be read but not replaced, so the skin has to draw into the one the control owns.
  static void DeclareProperties(TPropertyList& props) {
    props.Object("CustomGlyphs", &TRzDBCheckBox::CustomGlyphs, nullptr);
    props.Integer("TransparentColor", &TRzDBCheckBox::TransparentColor, &TRzDBCheckBox::SetTransparentColor);
    props.Boolean("UseCustomGlyphs", &TRzDBCheckBox::UseCustomGlyphs, &TRzDBCheckBox::SetUseCustomGlyphs);
  }
  TBitmap* CustomGlyphs() const { return glyphs_.get(); }
  int TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(int value) { transparentColor_ = value; }
  bool UseCustomGlyphs() const { return useCustomGlyphs_; }
  void SetUseCustomGlyphs(bool value) {
    useCustomGlyphs_ = value;
    // Logs each assignment, even one that repeats the current value. The flag alone could not show
    // that it was switched off and on again.
    UseLog.push_back(value);
  }
  std::vector<bool> UseLog;

 private:
  std::unique_ptr<TBitmap> glyphs_ = std::make_unique<TBitmap>();
  int transparentColor_ = 0;
  bool useCustomGlyphs_ = false;
};

TEST(SkinCheckGlyphCells, NineCellsTakeTheCheckBoxFramesAndTheFifthOnlyFromAFiveFrameStrip) {
  const std::vector<std::uint32_t> colours = {0x3A0001, 0x3A0002, 0x3A0003, 0x3A0004, 0x3A0005};
  // The key colour of the cells: a cell filled with it has no picture of its own and is
  // transparent to the control.
  constexpr std::uint32_t kEmpty = 0xFF00FF;
  struct Case {
    int frames;
    std::vector<std::uint32_t> cells;
  };
  // Nine cells in three groups of three. The first two groups take frames 1, 2 and 5, the last
  // takes 3, 4 and 5. A strip of four frames has no fifth, so cells 3, 6 and 9 stay empty.
  const std::vector<Case> cases = {
      {4, {colours[0], colours[1], kEmpty, colours[0], colours[1], kEmpty, colours[2], colours[3], kEmpty}},
      {5, {colours[0], colours[1], colours[4], colours[0], colours[1], colours[4], colours[2], colours[3], colours[4]}},
  };
  for (const Case& c : cases) {
    TDataSkinButton buttons("Buttons");
    // A strip of frames 5 pixels wide and 3 high, with x / 5 as the frame. Column 12, for example,
    // belongs to the third frame.
    std::vector<std::uint32_t> strip;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5 * c.frames; ++x) strip.push_back(colours[static_cast<std::size_t>(x / 5)]);
    buttons.CheckImage = MakeBitmap(5 * c.frames, 3, strip);
    // The number of frames is given separately from the picture and has to agree with its width.
    buttons.CheckButtonFrame = c.frames;
    const TSkinBitmap cells = BuildCheckGlyphCells(buttons);
    ASSERT_EQ(cells.Width(), 9 * 5) << c.frames;
    ASSERT_EQ(cells.Height(), 3) << c.frames;
    for (int cell = 0; cell < 9; ++cell)
      EXPECT_EQ(Hex(cells.Pixel(cell * 5 + 2, 1)), Hex(c.cells[static_cast<std::size_t>(cell)]))
          << c.frames << " frames, cell " << cell;
  }
  // The picture is left unset here. The result must be an empty bitmap, which a caller can
  // recognise.
  TDataSkinButton none("Buttons");
  EXPECT_TRUE(BuildCheckGlyphCells(none).Empty()) << "no check-box picture, no cells";
}

TEST_F(SkinControlsTest, AControlThatDrawsItsOwnCheckGlyphsIsHandedTheSkinsAndGivesThemBack) {
  TForm* form = ShowControlsForm("FormGlyphHandOver");
  ASSERT_NE(skinned, nullptr);
  auto* box = Place<TRzDBCheckBox>(form, 20, 20, 120, 20);
  ASSERT_EQ(SkinOne(form, box), "TSkinObjImage");
  TBitmap* glyphs = box->CustomGlyphs();
  // The skin's check strip has frames of 13 by 13, so the nine cells make a bitmap of 117 by 13.
  ASSERT_EQ(glyphs->Width(), 9 * 13);
  ASSERT_EQ(glyphs->Height(), 13);
  const std::vector<std::uint32_t> cells = {kCheckFrames[0], kCheckFrames[1], 0xFF00FF, kCheckFrames[0], kCheckFrames[1],
                                            0xFF00FF,        kCheckFrames[2], kCheckFrames[3], 0xFF00FF};
  for (int cell = 0; cell < 9; ++cell) {
    // Cell n starts at column 13 * n, and 6 is the middle of a cell in both directions.
    const COLORREF c = glyphs->Canvas()->Pixels(cell * 13 + 6, 6);
    EXPECT_EQ(Hex(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)), Hex(cells[static_cast<std::size_t>(cell)]))
        << "cell " << cell;
  }
  // Red and blue are equal in this colour, so it is the same number in both byte orders and needs
  // no conversion.
  EXPECT_EQ(box->TransparentColor(), 0xFF00FF);
  EXPECT_EQ(box->UseLog, (std::vector<bool>{false, true})) << "switched off and on, so that it reloads them";
  // The skin comes off: the control uses its own glyphs again.
  SkinControlServices().FreeControlSkins(*skinned);
  // The whole log is compared, so the hand-back must be exactly one further switch, to off.
  EXPECT_EQ(box->UseLog, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(box->UseCustomGlyphs());
}

TEST_F(SkinControlsTest, ADialogInsideTheWindowIsErasedInTheFaceColourAndGivesItsStaticsTheFaceBrush) {
  TForm* form = ShowControlsForm("FormNestedDialog");
  ASSERT_NE(skinned, nullptr);
  // "#32770" is the window class Windows uses for dialogs. The two windows made here differ in the
  // tab-stop style alone, so that style must account for the different results.
  auto child = [&](DWORD style) {
    return CreateWindowExA(WS_EX_CONTROLPARENT, "#32770", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 80,
                           form->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
  };
  const HWND dialog = child(0);
  const HWND tabStop = child(WS_TABSTOP);
  ASSERT_NE(dialog, nullptr);
  const HWND label = CreateWindowExA(0, "STATIC", "Bank", WS_CHILD | WS_VISIBLE, 5, 5, 60, 16, dialog, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  SkinChildWindow(*skinned, dialog);
  SkinChildWindow(*skinned, tabStop);
  EXPECT_EQ(SkinClassOf(dialog), "TSkinBoxH");
  EXPECT_EQ(SkinClassOf(tabStop), "none") << "a dialog that is a tab stop keeps its look";

  // Starts at a value the dialog should not return, so a message that was not sent cannot pass for
  // the expected 0.
  LRESULT erased = -1;
  // Uses the constructor that takes a paint function, since an erase message is wanted here and
  // not WM_PAINT. The function runs within the constructor, so `erased` is set when the next line
  // reads it.
  Snapshot shot(120, 80, [&](HDC dc) { erased = SendMessageA(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0); });
  EXPECT_EQ(erased, 0);
  for (POINT p : {POINT{0, 0}, POINT{60, 40}, POINT{119, 79}}) EXPECT_EQ(Hex(shot.At(p.x, p.y)), Hex(kFacePixel));
  HDC dc = GetDC(label);
  // The dialog is asked in the way a static control asks its parent before it paints: with its DC
  // and its handle. The answer is the brush for the background.
  const LRESULT brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
  ReleaseDC(label, dc);
  // The very handle of the skin's brush is expected and not just one of the same colour. The brush
  // stays the skin's property, so the receiver must not delete it.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), skinned->SkinData->Skin().ButtonFaceBrush.Get());
  DestroyWindow(dialog);
  DestroyWindow(tabStop);
}

}  // namespace
