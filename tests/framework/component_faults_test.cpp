// Components and property access under the cases that once gave wrong values or could reach
// freed components.
#include "gtest_win.h"

#include "test_components.h"

namespace {

TEST(PropertyFaults, IntegerTextsOutsideA32BitPropertyAreRefusedNotCut) {
  struct Case {
    const char* text;
    bool accepted;
    int expected;
  } cases[] = {
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"$FFFFFFFF", true, -1},  // colours with the top bit (system colours) are written this way
      {"4294967296", false, 0},
      {"-2147483649", false, 0},
      {"$100000000", false, 0},
      {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    TTestWidget w(nullptr);
    w.SetWidth(7);
    if (c.accepted) {
      SetPropValue(&w, "Width", c.text);
      EXPECT_EQ(w.Width(), c.expected) << c.text;
    } else {
      EXPECT_THROW(SetPropValue(&w, "Width", c.text), EPropertyError) << c.text;
      EXPECT_EQ(w.Width(), 7) << c.text;
    }
  }
}

// Frees another component when it hears that a given one went.
class TTestReactor : public TComponent {
  DECLARE_CLASS(TTestReactor, TComponent)
 public:
  explicit TTestReactor(TComponent* owner) : TComponent(owner) {}
  TComponent* WatchFor = nullptr;
  TComponent* FreeThen = nullptr;
  int Told = 0;
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    ++Told;
    if (component == WatchFor && FreeThen) {
      TComponent* victim = FreeThen;
      FreeThen = nullptr;
      WatchFor = nullptr;
      delete victim;
    }
  }
};

TEST(ComponentFaults, AComponentMayFreeAnotherWhileItIsToldOfARemoval) {
  // Whichever sibling is freed from inside the notification (before or after the listener in
  // the owner's list), the rest are still told and nothing freed is touched.
  for (int victimIndex : {0, 2, 3}) {
    auto* owner = new TComponent(nullptr);
    std::vector<TComponent*> siblings;
    for (int i = 0; i < 4; ++i) siblings.push_back(new TTestReactor(owner));
    auto* listener = static_cast<TTestReactor*>(siblings[1]);
    auto* gone = new TComponent(owner);
    listener->WatchFor = gone;
    listener->FreeThen = siblings[static_cast<size_t>(victimIndex)];
    delete gone;
    EXPECT_EQ(owner->ComponentCount(), 3) << victimIndex;
    for (int i = 0; i < owner->ComponentCount(); ++i)
      EXPECT_GE(static_cast<TTestReactor*>(owner->Components(i))->Told, 1) << victimIndex;
    delete owner;
  }
}

TEST(ComponentFaults, AComponentToldOfAFreedOneMayFreeItselfAndItsOwnComponents) {
  // Listeners under other owners: the first one told frees itself and with it the second
  // listener, which asked to be told too and has not been told yet.
  auto* watched = new TComponent(nullptr);
  auto* first = new TTestReactor(nullptr);
  auto* second = new TTestReactor(first);  // owned by the first: freed with it
  watched->FreeNotification(second);
  watched->FreeNotification(first);  // told first
  first->WatchFor = watched;
  first->FreeThen = first;
  delete watched;  // must not reach the freed listeners
  SUCCEED();
}

}  // namespace
