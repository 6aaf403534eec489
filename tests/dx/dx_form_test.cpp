/*
 * Tests the form class that has its own taskbar button, and the hook that watches a control's
 * messages. Live forms are counted, and the application window is a tool window while that count
 * is above zero. Hooks receive each message with the previous handler and choose whether to call
 * it; destroying a hook object takes it off.
 */
#include "gtest_win.h"

#include <memory>

#include "dx/control_subclass.h"
#include "dx/dx_form.h"

namespace {

bool ApplicationIsToolWindow() {
  return (GetWindowLongA(Application->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

TEST(DXForm, ApplicationWindowIsAToolWindowWhileFormsLive) {
  Application->Initialize();
  ASSERT_NE(Application->Handle(), nullptr);
  // Counted from a baseline because forms made elsewhere may be alive; the final style check
  // applies only if there were none.
  const int before = TDXForm::LiveCount();
  auto first = std::make_unique<TDXForm>(nullptr);
  auto second = std::make_unique<TDXForm>(nullptr);
  EXPECT_EQ(TDXForm::LiveCount(), before + 2);
  EXPECT_TRUE(ApplicationIsToolWindow());
  second.reset();
  EXPECT_TRUE(ApplicationIsToolWindow()) << "one form is still alive";
  first.reset();
  EXPECT_EQ(TDXForm::LiveCount(), before);
  if (before == 0) {
    EXPECT_FALSE(ApplicationIsToolWindow());
  }
}

TEST(DXForm, OwnTaskbarButtonAndMinimisingItself) {
  Application->Initialize();
  TDXForm form(nullptr);
  form.Show();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_NE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(form.WindowState(), wsMinimized);
  EXPECT_TRUE(IsIconic(form.Handle()));
  // The form must minimise by itself and leave the application window alone.
  EXPECT_FALSE(IsIconic(Application->Handle()));
  form.Hide();
}

TEST(ControlSubClass, HookSeesMessagesAndDecidesToPassThemOn) {
  Application->Initialize();
  TForm form(nullptr);
  int seen = 0;
  int passed = 0;
  {
    TControlSubClass sub(&form, [&](TMessage& message, const TWndMethod& previous) {
      if (message.Msg == WM_USER + 7) {
        ++seen;
        message.Result = 42;  // handled here, not passed on
        return;
      }
      if (message.Msg == WM_USER + 8) ++passed;
      previous(message);
    });
    EXPECT_EQ(form.Perform(WM_USER + 7, 0, 0), 42);
    form.Perform(WM_USER + 8, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(passed, 1);
  }
  // Removed: the hook no longer runs.
  form.Perform(WM_USER + 7, 0, 0);
  EXPECT_EQ(seen, 1);
}

TEST(ControlSubClass, TakingOffTheFirstOfTwoLeavesTheSecondWatching) {
  Application->Initialize();
  TForm form(nullptr);
  int first = 0, second = 0;
  auto counting = [](int& count) {
    // The hook keeps a reference to the counter, so the counter must outlive it.
    return [&count](TMessage& message, const TWndMethod& previous) {
      if (message.Msg == WM_USER + 9) ++count;
      previous(message);
    };
  };
  // Made on the heap so that it can go before the hook put on after it.
  auto* firstHook = new TControlSubClass(&form, counting(first));
  TControlSubClass secondHook(&form, counting(second));
  delete firstHook;
  form.Perform(WM_USER + 9, 0, 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
