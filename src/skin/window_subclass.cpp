#include "skin/window_subclass.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kSlotCount = 2048;

struct Slot {
  bool InUse = false;
  // Removed, but still in the window's chain: every message goes to Previous untouched.
  bool Retired = false;
  // Nothing refers to the entry point any more; it is freed once no call of it is running.
  bool Dead = false;
  int Depth = 0;
  HWND Window = nullptr;
  WNDPROC PreviousProc = nullptr;
  bool Unicode = false;
  TWindowSubclass::Handler Handler;
};

std::array<Slot, kSlotCount> slots;

LRESULT CallProc(WNDPROC proc, bool unicode, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) {
    return unicode ? DefWindowProcW(window, msg, wParam, lParam) : DefWindowProcA(window, msg, wParam, lParam);
  }
  return unicode ? CallWindowProcW(proc, window, msg, wParam, lParam)
                 : CallWindowProcA(proc, window, msg, wParam, lParam);
}

void FreeSlot(Slot& slot) { slot = Slot(); }

LRESULT Dispatch(std::size_t index, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Slot& slot = slots[index];
  if (!slot.InUse) return DefWindowProcA(window, msg, wParam, lParam);
  ++slot.Depth;
  LRESULT result;
  if (!slot.Retired && slot.Handler) {
    // A copy: the handler may remove its own subclass while it runs.
    const TWindowSubclass::Handler handler = slot.Handler;
    result = handler(msg, wParam, lParam);
  } else {
    result = CallProc(slot.PreviousProc, slot.Unicode, window, msg, wParam, lParam);
  }
  --slot.Depth;
  // After WM_NCDESTROY the window gets no further message: an entry point left in its chain is
  // no longer needed.
  if (msg == WM_NCDESTROY && slot.Retired) slot.Dead = true;
  if (slot.Dead && slot.Depth == 0) FreeSlot(slot);
  return result;
}

template <std::size_t Index>
LRESULT CALLBACK SlotProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(Index, window, msg, wParam, lParam);
}

// The entry points as the values GWLP_WNDPROC holds.
template <std::size_t... Index>
std::array<LONG_PTR, sizeof...(Index)> MakeProcs(std::index_sequence<Index...>) {
  return {{reinterpret_cast<LONG_PTR>(&SlotProc<Index>)...}};
}

const std::array<LONG_PTR, kSlotCount> procs = MakeProcs(std::make_index_sequence<kSlotCount>());

LONG_PTR CurrentProc(HWND window, bool unicode) {
  return unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC) : GetWindowLongPtrA(window, GWLP_WNDPROC);
}

}  // namespace

bool TWindowSubclass::Install(HWND window, bool unicode, Handler handler) {
  if (slot_ >= 0 || !window || !IsWindow(window)) return false;
  std::size_t index = 0;
  while (index < kSlotCount && slots[index].InUse) ++index;
  if (index == kSlotCount) return false;
  Slot& slot = slots[index];
  slot.InUse = true;
  slot.Window = window;
  slot.Unicode = unicode;
  slot.Handler = std::move(handler);
  // The previous procedure is known before the first message can reach ours.
  slot.PreviousProc = reinterpret_cast<WNDPROC>(CurrentProc(window, unicode));
  SetLastError(0);
  const LONG_PTR previous =
      unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, procs[index]) : SetWindowLongPtrA(window, GWLP_WNDPROC, procs[index]);
  if (!previous && GetLastError() != 0) {
    FreeSlot(slot);
    return false;
  }
  slot.PreviousProc = reinterpret_cast<WNDPROC>(previous);
  slot_ = static_cast<int>(index);
  window_ = window;
  previous_ = slot.PreviousProc;
  unicode_ = unicode;
  return true;
}

bool TWindowSubclass::Remove() {
  if (slot_ < 0) return false;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot_ = -1;
  slot.Handler = nullptr;
  bool restored = false;
  if (IsWindow(slot.Window) && CurrentProc(slot.Window, slot.Unicode) == procs[&slot - slots.data()]) {
    if (slot.Unicode)
      SetWindowLongPtrW(slot.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slot.PreviousProc));
    else
      SetWindowLongPtrA(slot.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slot.PreviousProc));
    restored = true;
  }
  slot.Retired = true;
  // Out of the chain (or the window is gone): the entry point is free once no call of it runs.
  if (restored || !IsWindow(slot.Window)) slot.Dead = true;
  if (slot.Dead && slot.Depth == 0) FreeSlot(slot);
  return restored;
}

LRESULT TWindowSubclass::CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!window_) return 0;
  return CallProc(previous_, unicode_, window_, msg, wParam, lParam);
}

int TWindowSubclass::SlotsInUse() {
  int count = 0;
  for (const Slot& slot : slots) count += slot.InUse ? 1 : 0;
  return count;
}
