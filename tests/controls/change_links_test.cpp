/*
 * Checks how a change is passed on: a controller calls its own handler and then the links
 * registered with it, unless it is updating or loading. A listener records a name for each handler
 * that runs, so the tests can compare whole sequences. Controller and links refer to each other,
 * so the later tests free either side first, or a link in the middle of a notification, and check
 * that no stale reference remains.
 */
#include "gtest_win.h"

#include <string>
#include <vector>

#include "controls/change_links.h"
#include "controls/lux_roots.h"

namespace {

// Who was told of a change, in order.
struct Listener {
  std::vector<std::string> Heard;
  // The handler keeps a pointer to this listener, which must stay alive and in place as long as
  // the handler can be called. The name is copied.
  TNotifyEvent As(const std::string& name) {
    return [this, name](TObject*) { Heard.push_back(name); };
  }
};

TEST(LUXRoots, ChangeNotifiesUnlessUpdating) {
  TLUXObject object;
  Listener listener;
  TObject* sender = nullptr;
  object.OnChange = [&](TObject* s) {
    sender = s;
    listener.Heard.push_back("change");
  };
  object.Change();
  EXPECT_EQ(sender, &object);
  object.DoChange(nullptr);
  EXPECT_EQ(listener.Heard.size(), 2u);

  // No nesting count: one EndUpdate ends any number of BeginUpdate calls.
  object.BeginUpdate();
  object.BeginUpdate();
  object.Change();
  // With false the change made in between is dropped, not reported late.
  object.EndUpdate(false);
  EXPECT_FALSE(object.Updating());
  EXPECT_EQ(listener.Heard.size(), 2u);
  object.BeginUpdate();
  // With true the handler runs even though Change was not called since BeginUpdate.
  object.EndUpdate(true);
  EXPECT_EQ(listener.Heard.size(), 3u);
}

TEST(LUXRoots, AttributeObjectsAreMadeThroughTheirClassRecord) {
  TObject* made = TLUXObject::StaticClass()->CreateInstance(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->InheritsFrom(TPersistent::StaticClass()));
  delete made;
}

TEST(ChangeLinks, ControllerTellsItselfThenEveryLinkInOrder) {
  TLUXBaseController controller(nullptr);
  Listener listener;
  controller.OnChange = listener.As("controller");
  TLUXChangeLink first, second;
  first.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &controller);
    listener.Heard.push_back("first");
  };
  second.OnChange = listener.As("second");
  controller.RegisterChanges(&first);
  controller.RegisterChanges(&second);
  controller.RegisterChanges(&first);  // twice: told twice
  controller.RegisterChanges(nullptr);
  EXPECT_EQ(first.Sender(), &controller);
  controller.Change();
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"controller", "first", "second", "first"}));

  // The list held first, second, first; the null link added no entry. Taking out one leaves 2, and
  // Sender is cleared only when the last entry of the link goes.
  controller.UnregisterChanges(&first);  // the first entry only
  EXPECT_EQ(controller.LinkCount(), 2);
  EXPECT_EQ(first.Sender(), &controller) << "still registered once";
  listener.Heard.clear();
  controller.Change();
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"controller", "second", "first"}));
  controller.UnregisterChanges(&first);
  EXPECT_EQ(first.Sender(), nullptr);
  controller.UnregisterChanges(&first);  // not registered: nothing
  EXPECT_EQ(controller.LinkCount(), 1);
}

TEST(ChangeLinks, ALinkRegisteredTwiceAndUnregisteredOnceStillLeavesWhenFreed) {
  TLUXBaseController controller(nullptr);
  {
    TLUXChangeLink link;
    controller.RegisterChanges(&link);
    controller.RegisterChanges(&link);
    controller.UnregisterChanges(&link);
  }
  EXPECT_EQ(controller.LinkCount(), 0) << "no stale entry of the freed link";
  // Would call into the freed link if an entry of it were left.
  controller.Change();
}

TEST(ChangeLinks, UpdatingOrLoadingControllerWaitsForOneEndUpdate) {
  TLUXBaseController controller(nullptr);
  Listener listener;
  TLUXChangeLink link;
  link.OnChange = listener.As("link");
  controller.RegisterChanges(&link);

  controller.BeginUpdate();
  controller.Change();
  controller.Change();
  EXPECT_TRUE(listener.Heard.empty());
  // The two changes made while updating come out as one notification.
  controller.EndUpdate(true);
  EXPECT_EQ(listener.Heard.size(), 1u);

  controller.SetComponentStateFlag(csLoading, true);
  // A change while loading is lost: clearing the flag does not make up for it, so the count stays
  // at 1.
  controller.Change();
  controller.SetComponentStateFlag(csLoading, false);
  EXPECT_EQ(listener.Heard.size(), 1u);
}

TEST(ChangeLinks, EitherSideMayGoFirst) {
  auto* controller = new TLUXBaseController(nullptr);
  // Declared outside the block so that it outlives both the other link and the controller.
  TLUXChangeLink survivor;
  {
    TLUXChangeLink shortLived;
    controller->RegisterChanges(&shortLived);
    controller->RegisterChanges(&survivor);
  }
  EXPECT_EQ(controller->LinkCount(), 1) << "a freed link unregisters itself";
  delete controller;
  EXPECT_EQ(survivor.Sender(), nullptr) << "a freed controller lets go of its links";
}

TEST(ChangeLinks, ALinkThatLeavesWhileTheControllerTellsIsNotToldAfterwards) {
  TLUXBaseController controller(nullptr);
  Listener listener;
  TLUXChangeLink first;
  // On the heap, so that the first link's handler can free it. Change is called once only, as a
  // second run of that handler would delete it again.
  auto* second = new TLUXChangeLink;
  first.OnChange = [&](TObject*) {
    listener.Heard.push_back("first");
    delete second;  // the dependent behind the second link goes away meanwhile
  };
  second->OnChange = listener.As("second");
  controller.RegisterChanges(&first);
  controller.RegisterChanges(second);
  controller.Change();
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"first"}));
  EXPECT_EQ(controller.LinkCount(), 1);
}

}  // namespace
