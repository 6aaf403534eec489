/*
 * Makes a coded skin, wraps it in the text of a stored form and reads that text back into a live
 * form, so window tests go through the same component reading as a stored form does. The skin file
 * travels from MakeTestSkinFile through SkinnedFormText, as hexadecimal, to MakeSkinnedForm. The
 * remaining helpers pump messages, look up a running skin and measure a window's frame from its
 * real rectangles.
 */
#include "skin_window_support.h"

#include <cstdio>

#include "framework/filer.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skinned_form.h"

std::string TestSkinIni() {
  return "[TitlebarSkin]\n"
         "SkinName=Coded\n"
         "[Personality]\n"
         "Left=left.bmp\nLeftFrame=2\nLeftStretch=1\n"
         "Right=right.bmp\nRightFrame=2\nRightStretch=1\n"
         "Top=top.bmp\nTopFrame=2\nTopStretch=1\n"
         "Bottom=bottom.bmp\nBottomFrame=2\nBottomStretch=1\n"
         "TextShift=20\nTextRightClip=40\n"
         "[Colours]\n"
         "ButtonFace=10 20 30\n"
         "[Button0]\nButtonImage=close.bmp\nAction=0\nAlign=1\nXcoord=24\nYcoord=4\nVisibility=0\nframe=4\n"
         "[Button1]\nButtonImage=custom.bmp\nAction=5\nAlign=1\nXcoord=48\nYcoord=4\nVisibility=0\nframe=4\n";
}

// The image sizes follow the frame counts in the ini: with Top = 30 and TopFrame=2, top.bmp is 60
// pixels high. The extra ini text lands after the [Button1] section, so it should open with a
// section header of its own, or its keys join that button.
Bytes MakeTestSkinFile(const TestSkinFrame& frame, const std::string& extraIni,
                       const std::vector<SkinMember>& extraMembers) {
  // Left and right borders are strips of two frames side by side, top and bottom two frames
  // stacked; each image a colour of its own.
  std::vector<SkinMember> members{
      {"coded.ini", ToBytes(TestSkinIni() + extraIni)},
      {"left.bmp", MakeStripBmp(frame.Left, 40, 2, {0x00FF01, 0x00FE01})},
      {"right.bmp", MakeStripBmp(frame.Right, 40, 2, {0x0000FF, 0x0101FE})},
      {"top.bmp", MakeSolidBmp(60, frame.Top * 2, 0xFF0000)},
      {"bottom.bmp", MakeSolidBmp(60, frame.Bottom * 2, 0xFFFF00)},
      {"close.bmp", MakeStripBmp(16, 14, 4, {0x101010, 0x202020, 0x303030, 0x404040})},
      {"custom.bmp", MakeStripBmp(16, 14, 4, {0x505050, 0x606060, 0x707070, 0x808080})},
  };
  members.insert(members.end(), extraMembers.begin(), extraMembers.end());
  return MakeSkinFile(members);
}

std::string HexBytes(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Room for two digits and the terminating zero that snprintf writes.
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    out += digits;
  }
  return out;
}

// Both formProperties and extra are pasted in as they are, so each must be made of whole lines
// ending in a newline, or the line after it is run together with the next property.
std::string SkinnedFormText(const std::string& formName, const std::string& formType, const Bytes& skinFile,
                            bool active, const std::string& formProperties, const std::string& extra) {
  Bytes stream;
  const auto size = static_cast<std::uint32_t>(skinFile.size());
  // The stream value starts with the skin file's length in four bytes, low byte first: 300 bytes
  // give 2C 01 00 00.
  for (int i = 0; i < 4; ++i) stream.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  stream.insert(stream.end(), skinFile.begin(), skinFile.end());
  return "object " + formName + ": TForm\n"
         "  Left = 30\n  Top = 30\n  Width = 320\n  Height = 240\n"
         "  Caption = 'Skin test'\n" +
         formProperties +
         "  object SkinData1: TSkinData\n"
         "    Active = " +
         (active ? "True" : "False") + "\n    SkinFormtype = " + formType + "\n" + extra + "    SkinStream = {" +
         HexBytes(stream) + "}\n  end\nend\n";
}

TForm* MakeSkinnedForm(const std::string& text, TSkinData** skin) {
  // Registration comes before the reading because the text names the TSkinData class.
  RegisterSkinClasses();
  auto* form = new TForm(Application);
  ReadComponentFromText(form, text, "skin test form");
  // The caller gets nullptr when the form has no component of that name or it is not a TSkinData.
  if (skin) *skin = dynamic_cast<TSkinData*>(form->FindComponent("SkinData1"));
  return form;
}

void Drain() { Application->ProcessMessages(); }

TSkinnedForm* RunningSkin(HWND window) {
  // A window that is listed but not yet started also answers nullptr, which lets PumpUntil wait on
  // this function.
  if (!SkinManager) return nullptr;
  TSkinnedForm* form = SkinManager->ManagerFindForm(window);
  return form && form->Started ? form : nullptr;
}

SIZE NonClientSize(HWND window) {
  RECT w{}, c{};
  GetWindowRect(window, &w);
  GetClientRect(window, &c);
  // A client rectangle starts at 0,0, so its right and bottom are already the client's width and
  // height.
  return SIZE{(w.right - w.left) - c.right, (w.bottom - w.top) - c.bottom};
}

POINT ClientOffset(HWND window) {
  RECT w{};
  GetWindowRect(window, &w);
  POINT origin{0, 0};
  // Mapping the client's own origin to the screen allows subtracting the window's corner, which is
  // in screen coordinates too.
  ClientToScreen(window, &origin);
  return POINT{origin.x - w.left, origin.y - w.top};
}

SIZE ClientSize(HWND window) {
  RECT c{};
  GetClientRect(window, &c);
  return SIZE{c.right, c.bottom};
}
