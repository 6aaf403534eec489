// The cost of one frame of the design screen: fifteen 138 x 140 picture cells copied onto the
// 800 x 600 back surface, then the back surface stretched over a 1000 x 700 control. Each flip
// is followed by a round of messages, as the game's frame loop lets them run: that is when Wine
// hands the window's new picture to the X server, so the flip's figure includes the upload.
// Needs an X display; run by hand (WINELOADER=/usr/lib/wine/wine64 ./flip_bench.exe).
#include <windows.h>

#include <cstdio>

#include "../bench_timing.h"
#include "dx/dxdraw.h"
#include "framework/forms.h"

namespace {

template <class F>
double MillisecondsPerRun(F&& run) {
  return SecondsPerRun(run, 2.0) * 1000.0;
}

}  // namespace

int main() {
  TForm* Form = new TForm(nullptr);
  Form->SetBorderStyle(bsNone);
  Form->SetBounds(0, 0, 1010, 710);
  TDXDraw* DXDraw = new TDXDraw(Form);
  DXDraw->SetParent(Form);
  DXDraw->SetAutoSize(false);
  DXDraw->SetBounds(5, 5, 1000, 700);
  DXDraw->SetOptions(TDXDrawOptions{doStretch, doCenter});
  DXDraw->SetSize(800, 600);
  Form->Show();
  if (!DXDraw->CanDraw()) {
    std::printf("the drawing component could not be initialised\n");
    return 1;
  }
  // Made on the component's DirectDraw object, which frees it with itself.
  TDirectDrawSurface& Cell = *new TDirectDrawSurface(DXDraw->DDraw());
  Cell.SetSize(138, 140);
  Cell.Fill(Cell.DeviceColor(0x00336699));
  TDirectDrawSurface* Back = DXDraw->Surface();
  const RECT Whole = Cell.ClientRect();

  const double Cells = MillisecondsPerRun([&] {
    for (int Reel = 0; Reel < 5; ++Reel)
      for (int Row = 0; Row < 3; ++Row) Back->Draw(Reel * 143, Row * 140, Whole, &Cell, Reel % 2 == 1);
  });
  const double Flip = MillisecondsPerRun([&] {
    DXDraw->Flip();
    Application->ProcessMessages();
  });
  const double Alpha = MillisecondsPerRun([&] { Back->DrawAlpha(RECT{0, 0, 138, 140}, Whole, &Cell, false, 128); });
  std::printf("15 cell copies: %.3f ms\nstretched flip 800x600 -> 1000x700, with its round of messages: %.3f ms\n"
              "one alpha cell: %.3f ms\n", Cells,
              Flip, Alpha);
  std::printf("frame (cells + flip): %.3f ms, budget at 75 Hz: 13.3 ms\n", Cells + Flip);
  delete Form;
  return 0;
}
