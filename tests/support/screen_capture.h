// What the screen shows of a window's client area, as a 24-bit bitmap whose pixels the tests
// probe (and may save for a look). The window must be shown and on top.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/graphics.h"

inline std::unique_ptr<TBitmap> CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf24bit);
  picture->SetSize(client.right, client.bottom);
  HDC screen = GetDC(window);
  BitBlt(picture->Canvas()->Handle(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  return picture;
}
