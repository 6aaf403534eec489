/*
 * Checks that scope guards give back what they hold exactly once, and that moving, resetting or
 * detaching changes who gives it back. For Windows handles, a raw copy outlives the guard and is
 * then queried to see whether the object is gone. For TRelease, a small counting type stands in,
 * so a missing or doubled release shows up in the count.
 */
#include "framework/scope_guards.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "gtest_win.h"

namespace {

// Runs `body`, which throws on its way out, as the drawing code between taking and giving back
// would.
template <class Body>
void ThrowingThrough(Body body) {
  try {
    body();
    throw std::runtime_error("fails halfway");
  } catch (const std::runtime_error&) {
  }
}

TEST(ScopeGuards, WhatTheyHoldIsGivenBackWhenAnExceptionPasses) {
  HBRUSH brush = nullptr;
  ThrowingThrough([&] {
    const TGdiObject<HBRUSH> owned(CreateSolidBrush(RGB(1, 2, 3)));
    // The raw handle is copied out because the guard is gone when it is queried; GetObjectType
    // gives 0 for a handle that names no object.
    brush = owned.Get();
    ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  });
  EXPECT_EQ(GetObjectType(brush), 0u) << "the brush was deleted";

  HDC memory = nullptr;
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  ThrowingThrough([&] {
    const TDeleteDC dc(CreateCompatibleDC(nullptr));
    memory = dc.Get();
    // Declared after dc, so it is destroyed first and can put the old bitmap back while the device
    // context still exists.
    const TSelectObject selected(dc.Get(), bitmap);
    ASSERT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap);
  });
  EXPECT_EQ(GetObjectType(memory), 0u) << "the device context was deleted";
  EXPECT_TRUE(DeleteObject(bitmap)) << "the bitmap was selected out first";

  HANDLE event = nullptr;
  ThrowingThrough([&] {
    const TCloseHandle owned(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    event = owned.Get();
  });
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(event, &flags)) << "the handle was closed";

  HKEY key = nullptr;
  ThrowingThrough([&] {
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &opened), ERROR_SUCCESS);
    const TRegCloseKey owned(opened);
    key = opened;
  });
  // No output is requested; only the status matters.
  EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_INVALID_HANDLE)
      << "the key was closed";
}

TEST(ScopeGuards, ASelectionPutsBackWhatItDisplaced) {
  const TDeleteDC dc(CreateCompatibleDC(nullptr));
  const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BRUSH);
  // The selection below has its own inner scope, so this brush is no longer selected when its
  // guard deletes it.
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(9, 8, 7)));
  {
    const TSelectObject selected(dc.Get(), brush.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), before);
}

// Something given back with its own Release(), counting the calls.
struct TCounted {
  // Starts with one reference held, so 0 means given back once and -1 would mean twice.
  int References = 1;
  ULONG Release() { return static_cast<ULONG>(--References); }
};

TEST(ScopeGuards, OwnersMoveAndDetachWithoutGivingBackTwice) {
  TCounted first, second;
  {
    TRelease<TCounted> owner(&first);
    TRelease<TCounted> moved(std::move(owner));
    // The move must empty its source, or both owners would release the same object at the end of
    // the scope.
    EXPECT_EQ(owner.Get(), nullptr);
    moved.Reset(&second);
    EXPECT_EQ(first.References, 0) << "the first was given back when the owner took the second";
    EXPECT_EQ(moved.Detach(), &second);
  }
  EXPECT_EQ(second.References, 1) << "detached: the caller gives it back";

  // A call that hands out a reference through a pointer gets the owner's slot, emptied first.
  TCounted handedOut;
  // The slot takes over the reference detached above. Receive() releases it, 1 to 0, before the
  // new pointer is stored. handedOut is declared earlier, so it still exists when the slot
  // releases it.
  TRelease<TCounted> slot(&second);
  *slot.Receive() = &handedOut;
  EXPECT_EQ(second.References, 0);
  EXPECT_EQ(slot.Get(), &handedOut);

  // This value is -1 and not null, so a test for null alone would take it for a handle.
  TCloseHandle none(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(none.Valid()) << "CreateFile's failure holds nothing";
}

}  // namespace
