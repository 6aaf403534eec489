#include "gtest_win.h"
#include "manual_refresh_clock.h"

#include <memory>
#include <string>
#include <vector>

#include "dx/dxdraw.h"
#include "framework/filer.h"
#include "framework/forms.h"

namespace {

const char* NotifyName(TDXDrawNotifyType Type) {
  static const char* Names[] = {"dnDestroying", "dnInitializing", "dnInitialize", "dnInitializeSurface",
                                "dnFinalize", "dnFinalizeSurface", "dnRestore", "dnSetSurfaceSize"};
  return Names[Type];
}

std::string Joined(const std::vector<std::string>& Items) {
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : " ") + Item;
  return Text;
}

// A borderless form with one drawing component on it, and a log of its events and
// notifications.
class DXDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 840, 700);
    DXDraw = new TDXDraw(Form);
    DXDraw->SetParent(Form);
    DXDraw->SetAutoSize(false);
    DXDraw->SetBounds(10, 10, 400, 300);
    DXDraw->SetOptions(TDXDrawOptions{doAllowReboot, doStretch, doCenter, doDirectX7Mode, doHardware, doSelectDriver});
    DXDraw->SetSize(800, 600);
    DXDraw->OnInitializing = [this](TObject*) { Log.push_back("OnInitializing"); };
    DXDraw->OnInitialize = [this](TObject*) { Log.push_back("OnInitialize"); };
    DXDraw->OnInitializeSurface = [this](TObject*) { Log.push_back("OnInitializeSurface"); };
    DXDraw->OnRestoreSurface = [this](TObject*) { Log.push_back("OnRestoreSurface"); };
    DXDraw->OnFinalizeSurface = [this](TObject*) { Log.push_back("OnFinalizeSurface"); };
    DXDraw->OnFinalize = [this](TObject*) { Log.push_back("OnFinalize"); };
  }
  void TearDown() override { delete Form; }

  void Listen(const char* Name) {
    DXDraw->AddNotifyHandler(Name, [this, Name](TCustomDXDraw*, TDXDrawNotifyType Type) {
      Log.push_back(std::string(Name) + ":" + NotifyName(Type));
    });
  }
  std::string TakeLog() {
    std::string Text = Joined(Log);
    Log.clear();
    return Text;
  }

  TForm* Form = nullptr;
  TDXDraw* DXDraw = nullptr;
  std::vector<std::string> Log;
};

TEST_F(DXDrawTest, NotifiesInOrderOnInitialiseRestoreAndFinalise) {
  Listen("A");
  EXPECT_EQ(TakeLog(), "A:dnSetSurfaceSize");  // registered before initialisation: only the size

  Form->Show();  // the first show initialises
  ASSERT_TRUE(DXDraw->Initialized());
  EXPECT_EQ(TakeLog(),
            "OnInitializing A:dnInitializing A:dnSetSurfaceSize A:dnInitialize OnInitialize "
            "A:dnInitializeSurface OnInitializeSurface A:dnRestore OnRestoreSurface");
  EXPECT_EQ(DXDraw->SurfaceWidth(), 800);
  EXPECT_EQ(DXDraw->SurfaceHeight(), 600);

  // A late client catches up; notifications go to the last registered first.
  Listen("B");
  EXPECT_EQ(TakeLog(), "B:dnSetSurfaceSize B:dnInitialize B:dnInitializeSurface B:dnRestore");
  DXDraw->Restore();
  EXPECT_EQ(TakeLog(), "B:dnRestore A:dnRestore OnRestoreSurface");

  // A new size rebuilds only the back surface; the same size does nothing.
  DXDraw->SetSize(800, 600);
  EXPECT_EQ(TakeLog(), "");
  DXDraw->SetSize(640, 480);
  EXPECT_EQ(TakeLog(),
            "B:dnFinalizeSurface A:dnFinalizeSurface OnFinalizeSurface B:dnInitializeSurface "
            "A:dnInitializeSurface OnInitializeSurface B:dnSetSurfaceSize A:dnSetSurfaceSize");
  EXPECT_EQ(DXDraw->SurfaceWidth(), 640);

  DXDraw->RemoveNotifyHandler("B");
  EXPECT_EQ(TakeLog(), "B:dnFinalizeSurface B:dnFinalize");
  DXDraw->RemoveNotifyHandler("unknown");
  EXPECT_EQ(TakeLog(), "");

  DXDraw->Finalize();
  EXPECT_FALSE(DXDraw->Initialized());
  EXPECT_EQ(DXDraw->DDraw(), nullptr);
  EXPECT_EQ(TakeLog(), "OnFinalizeSurface A:dnFinalizeSurface OnFinalize A:dnFinalize");
  DXDraw->Finalize();  // harmless the second time
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(DXDraw->SurfaceWidth(), 640);  // the size is kept for the next initialisation
}

TEST_F(DXDrawTest, AWindowDragTearsDownAndRebuilds) {
  Form->Show();
  ASSERT_TRUE(DXDraw->Initialized());
  TakeLog();
  SendMessageA(Form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_FALSE(DXDraw->Initialized());
  EXPECT_EQ(TakeLog(), "OnFinalizeSurface OnFinalize");
  SendMessageA(Form->Handle(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_TRUE(DXDraw->Initialized());
  EXPECT_EQ(TakeLog(), "OnInitializing OnInitialize OnInitializeSurface OnRestoreSurface");
  // A second show does not initialise again.
  Form->Hide();
  Form->Show();
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(DXDrawTest, FlipWhileNotInitialisedDoesNothing) {
  EXPECT_FALSE(DXDraw->CanDraw());
  DXDraw->Flip();
  DXDraw->Restore();
  EXPECT_EQ(TakeLog(), "");
}

TEST_F(DXDrawTest, WithoutAFormInitialiseRaises) {
  TDXDraw Loose(nullptr);
  try {
    Loose.Initialize();
    FAIL() << "no exception";
  } catch (const EDXDrawError& E) {
    EXPECT_EQ(E.Message(), "Form not found");
  }
  EXPECT_FALSE(Loose.Initialized());
}

TEST_F(DXDrawTest, OptionRules) {
  TDXDraw Fresh(nullptr);
  EXPECT_EQ(Fresh.EffectiveOptions(), (TDXDrawOptions{doWaitVBlank, doCenter, do3D, doDirectX7Mode, doSelectDriver}));
  Fresh.SetOptions(TDXDrawOptions{doFullScreen, do3D, doHardware});
  EXPECT_EQ(Fresh.EffectiveOptions(), (TDXDrawOptions{doFullScreen, do3D}));
  Fresh.SetOptions(TDXDrawOptions{doFullScreen, doFlip, doSystemMemory, do3D, doDirectX7Mode, doRetainedMode});
  EXPECT_EQ(Fresh.EffectiveOptions(), (TDXDrawOptions{doFullScreen, doSystemMemory, do3D, doDirectX7Mode}));

  // The game's two components.
  EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doStretch, doCenter}));
  Fresh.SetOptions(TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver});
  EXPECT_EQ(Fresh.EffectiveOptions(), (TDXDrawOptions{doWaitVBlank, doCenter}));

  // While initialised only the presentation options change at once.
  Form->Show();
  ASSERT_TRUE(DXDraw->Initialized());
  DXDraw->SetOptions(TDXDrawOptions{doFullScreen, doWaitVBlank, doCenter});
  const TDXDrawOptions Live = DXDraw->EffectiveOptions() - TDXDrawOptions{doSystemMemory};
  EXPECT_EQ(Live, (TDXDrawOptions{doWaitVBlank, doCenter}));
  DXDraw->Finalize();
  EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doFullScreen, doWaitVBlank, doCenter}));
}

// A pixel of the control as the primary surface (DirectDraw's view of the screen) holds it, in
// the 32-bit RGB layout of the test display. (Wine presents the primary to the window through
// its renderer, which a window device context does not read back.)
DWORD ScreenPixel(TCustomDXDraw* DXDraw, int X, int Y) {
  POINT P{X, Y};
  ClientToScreen(DXDraw->Handle(), &P);
  return DXDraw->Primary()->Pixels(P.x, P.y) & 0xFFFFFF;
}
constexpr DWORD Red = 0xFF0000, Blue = 0x0000FF, Black = 0;

// An 800 x 600 frame: the top-left quarter red, the rest blue.
void DrawQuarters(TCustomDXDraw* DXDraw) {
  TDirectDrawSurface* Surface = DXDraw->Surface();
  Surface->Fill(Surface->DeviceColor(clBlue));
  Surface->FillRect(RECT{0, 0, 400, 300}, Surface->DeviceColor(clRed));
}

// The design screen as the main window stores it: read from form text, it waits for the
// form's first show and then makes its 800 x 600 back surface.
TEST(DXDrawStoredForm, ReadsTheStoredPropertiesAndInitialisesAtTheFirstShow) {
  RegisterClass(TDXDraw::StaticClass());
  TForm Form(nullptr);
  ReadComponentFromText(&Form,
                        "object FormMain: TForm\n"
                        "  BorderStyle = bsNone\n"
                        "  Width = 500\n"
                        "  Height = 400\n"
                        "  object DXDraw: TDXDraw\n"
                        "    Left = 266\n"
                        "    Top = 218\n"
                        "    Width = 95\n"
                        "    Height = 47\n"
                        "    AutoInitialize = True\n"
                        "    AutoSize = False\n"
                        "    Display.FixedBitCount = False\n"
                        "    Display.FixedRatio = False\n"
                        "    Display.FixedSize = True\n"
                        "    Options = [doAllowReboot, doStretch, doCenter, doDirectX7Mode, doHardware, doSelectDriver]\n"
                        "    SurfaceHeight = 600\n"
                        "    SurfaceWidth = 800\n"
                        "  end\n"
                        "end\n",
                        "dxdraw");
  auto* DXDraw = dynamic_cast<TDXDraw*>(Form.FindComponent("DXDraw"));
  ASSERT_NE(DXDraw, nullptr);
  EXPECT_FALSE(DXDraw->AutoSize());
  EXPECT_FALSE(DXDraw->Display()->FixedRatio());
  EXPECT_TRUE(DXDraw->Display()->FixedSize());
  EXPECT_EQ(DXDraw->Display()->Width(), 640);
  EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doStretch, doCenter}));
  EXPECT_EQ(DXDraw->SurfaceWidth(), 800);
  EXPECT_EQ(DXDraw->SurfaceHeight(), 600);
  EXPECT_FALSE(DXDraw->Initialized());
  Form.Show();
  ASSERT_TRUE(DXDraw->Initialized());
  EXPECT_EQ(DXDraw->Surface()->Width(), 800);
  EXPECT_EQ(DXDraw->Surface()->Height(), 600);
}

// Mode switches go through the component's DirectDraw object. The test display offers its
// current mode; a mode the X server cannot switch to fails without raising.
TEST_F(DXDrawTest, DisplayModesAreSetThroughTheComponentsDirectDraw) {
  TDXDrawDisplay* Display = DXDraw->Display();
  EXPECT_FALSE(Display->SetDisplayMode(1024, 768, 32));  // no DirectDraw object yet
  Form->Show();
  ASSERT_TRUE(DXDraw->Initialized());
  const int Width = GetSystemMetrics(SM_CXSCREEN), Height = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GE(Display->IndexOf(Width, Height, 32), 0);
  EXPECT_TRUE(Display->ChangeDisplayMode(Width, Height, 32));
  EXPECT_EQ(Display->Width(), Width);
  EXPECT_EQ(Display->Height(), Height);
  EXPECT_EQ(Display->BitCount(), 32);
  EXPECT_FALSE(Display->ChangeDisplayMode(Width, 0, 32));
  EXPECT_FALSE(Display->ChangeDisplayMode(Width, Height, 15));
  // Finalising empties the mode list; it is built again when asked for.
  DXDraw->Finalize();
  EXPECT_GE(Display->IndexOf(Width, Height, 32), 0);
}

TEST(DXDrawDriverChoice, KeepsSpecialValuesAndCopiesGuids) {
  TDXDraw DXDraw(nullptr);
  DXDraw.SetDriver(reinterpret_cast<GUID*>(2));
  EXPECT_EQ(DXDraw.Driver(), reinterpret_cast<GUID*>(2));
  GUID Chosen = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  DXDraw.SetDriver(&Chosen);
  ASSERT_NE(DXDraw.Driver(), nullptr);
  EXPECT_NE(DXDraw.Driver(), &Chosen);
  EXPECT_TRUE(IsEqualGUID(*DXDraw.Driver(), Chosen));
}

// DirectDraw's own vertical-blank wait returns at once under Wine; the component still holds
// the reel display to the refresh rate.
TEST_F(DXDrawTest, FlipsWaitingForTheVerticalBlankArePaced) {
  DXDraw->SetOptions(TDXDrawOptions{doWaitVBlank, doCenter});
  Form->Show();
  ASSERT_TRUE(DXDraw->CanDraw());
  {
    // The display reports no refresh rate under Wine: the flips keep to 60 Hz.
    TManualRefreshClock Clock;
    for (int I = 0; I < 10; ++I) DXDraw->Flip();
    EXPECT_EQ(Clock.Now(), 10 * (TManualRefreshClock::kFrequency / 60)) << "one refresh period per flip";
  }

  // A window repaint presents without the wait, and leaves the option as it was.
  DrawQuarters(DXDraw);
  DXDraw->Repaint();
  EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doWaitVBlank));
  EXPECT_EQ(ScreenPixel(DXDraw, 2, 2), Red);
}

// The colour table goes into the 256-entry palette; without doAllowPalette256 the system's
// static colours (0-9, 246-255) stay in place.
TEST_F(DXDrawTest, TheColourTableReachesThePalette) {
  Form->Show();
  ASSERT_TRUE(DXDraw->Initialized());
  ASSERT_NE(DXDraw->Palette()->UncheckedIDDPalette(), nullptr);
  for (int I = 0; I < 256; ++I) DXDraw->ColorTable[I] = RGBQUAD{static_cast<BYTE>(I), 1, 2, 0};
  DXDraw->UpdatePalette();
  PALETTEENTRY Read[256] = {};
  ASSERT_EQ(DXDraw->Palette()->IDDPalette()->GetEntries(0, 0, 256, Read), DD_OK);
  EXPECT_EQ(Read[100].peRed, 2);
  EXPECT_EQ(Read[100].peGreen, 1);
  EXPECT_EQ(Read[100].peBlue, 100);
  PALETTEENTRY System[256] = {};
  HDC Screen = GetDC(nullptr);
  GetSystemPaletteEntries(Screen, 0, 256, System);
  ReleaseDC(nullptr, Screen);
  EXPECT_EQ(Read[5].peBlue, System[5].peBlue);
  EXPECT_EQ(Read[250].peRed, System[250].peRed);
}

TEST(DXDrawFlipDestination, StretchesOrCentres) {
  const POINT Corner{100, 50};
  struct Case {
    int ControlWidth, ControlHeight;
    TDXDrawOptions Options;
    RECT Expected;
  } Cases[] = {
      {400, 300, TDXDrawOptions{doStretch, doCenter}, {100, 50, 500, 350}},
      {805, 655, TDXDrawOptions{doCenter}, {102, 77, 902, 677}},
      {795, 600, TDXDrawOptions{doCenter}, {98, 50, 898, 650}},
      {795, 600, TDXDrawOptions{}, {100, 50, 900, 650}},
  };
  for (const Case& C : Cases) {
    const RECT R = TDXDrawDriverBlt::FlipDestination(Corner, C.ControlWidth, C.ControlHeight, 800, 600, C.Options);
    EXPECT_TRUE(EqualRect(&R, &C.Expected)) << R.left << "," << R.top << "," << R.right << "," << R.bottom;
  }
}

TEST_F(DXDrawTest, FlipStretchesTheBackSurfaceOverTheControl) {
  Form->Show();
  ASSERT_TRUE(DXDraw->CanDraw());
  DrawQuarters(DXDraw);
  DXDraw->Flip();
  EXPECT_EQ(DXDraw->Primary()->ResultCode(), DD_OK);
  ASSERT_EQ(DXDraw->Primary()->BitCount(), 32);
  EXPECT_EQ(ScreenPixel(DXDraw, 2, 2), Red);
  EXPECT_EQ(ScreenPixel(DXDraw, 198, 148), Red);
  EXPECT_EQ(ScreenPixel(DXDraw, 202, 152), Blue);
  EXPECT_EQ(ScreenPixel(DXDraw, 397, 2), Blue);
  EXPECT_EQ(ScreenPixel(DXDraw, 2, 297), Blue);
}

TEST_F(DXDrawTest, FlipCentresTheBackSurfaceInALargerControl) {
  DXDraw->SetBounds(10, 10, 805, 655);
  DXDraw->SetOptions(TDXDrawOptions{doCenter});
  Form->Show();
  ASSERT_TRUE(DXDraw->CanDraw());
  DrawQuarters(DXDraw);
  DXDraw->Flip();
  ASSERT_EQ(DXDraw->Primary()->BitCount(), 32);
  // The frame starts at ((805 - 800) div 2, (655 - 600) div 2) = (2, 27); around it the control
  // stays as the restore left it (black).
  EXPECT_EQ(ScreenPixel(DXDraw, 2, 27), Red);
  EXPECT_EQ(ScreenPixel(DXDraw, 1, 27), Black);
  EXPECT_EQ(ScreenPixel(DXDraw, 2, 26), Black);
  EXPECT_EQ(ScreenPixel(DXDraw, 401, 326), Red);
  EXPECT_EQ(ScreenPixel(DXDraw, 402, 327), Blue);
  EXPECT_EQ(ScreenPixel(DXDraw, 801, 626), Blue);
  EXPECT_EQ(ScreenPixel(DXDraw, 802, 626), Black);
}

}  // namespace
