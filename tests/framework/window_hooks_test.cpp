#include "framework/window_hooks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/forms.h"
#include "gtest_win.h"

namespace {

constexpr UINT kProbe = WM_APP + 0x51;

// A form that notes the probe reaching its own procedure.
class TProbedForm : public TForm {
 public:
  explicit TProbedForm(std::vector<std::string>& seen) : TForm(nullptr), seen_(seen) {}
  void WndProc(TMessage& message) override {
    if (message.Msg == kProbe) seen_.push_back("form");
    TForm::WndProc(message);
  }

 private:
  std::vector<std::string>& seen_;
};

// A hook that notes the probe and passes every message on.
std::unique_ptr<TWindowHook> NotingHook(TControl* control, const std::string& name, std::vector<std::string>& seen) {
  return std::make_unique<TWindowHook>(control, [name, &seen](TMessage& message, const TWndMethod& next) {
    if (message.Msg == kProbe) seen.push_back(name);
    next(message);
  });
}

// Three hooks taken off in every order: after each removal the others still see every message,
// newest first, and the form's own procedure comes last.
TEST(WindowHooks, HooksComeOffInAnyOrderWithoutCuttingOffTheOthers) {
  std::vector<int> order = {0, 1, 2};
  const std::string names[] = {"A", "B", "C"};
  do {
    std::vector<std::string> seen;
    TProbedForm form(seen);
    std::unique_ptr<TWindowHook> hooks[3];
    for (int i = 0; i < 3; ++i) hooks[i] = NotingHook(&form, names[i], seen);
    std::vector<bool> on = {true, true, true};
    for (int removed : order) {
      hooks[removed].reset();
      on[static_cast<std::size_t>(removed)] = false;
      seen.clear();
      form.Perform(kProbe, 0, 0);
      std::vector<std::string> expected;
      for (int i = 2; i >= 0; --i)
        if (on[static_cast<std::size_t>(i)]) expected.push_back(names[i]);
      expected.push_back("form");
      EXPECT_EQ(seen, expected) << "order " << order[0] << order[1] << order[2] << ", after taking off "
                                << names[removed];
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(WindowHooks, AHookTakenOffWhileAMessageRunsIsNeverCalledAgain) {
  std::vector<std::string> seen;
  TProbedForm form(seen);
  auto oldest = NotingHook(&form, "oldest", seen);
  auto middle = NotingHook(&form, "middle", seen);
  // The newest takes the middle hook off before passing the message on, and itself off after.
  std::unique_ptr<TWindowHook> newest;
  newest = std::make_unique<TWindowHook>(&form, [&](TMessage& message, const TWndMethod& next) {
    if (message.Msg == kProbe) {
      seen.push_back("newest");
      middle.reset();
      next(message);
      newest.reset();
      return;
    }
    next(message);
  });
  form.Perform(kProbe, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"newest", "oldest", "form"}));
  seen.clear();
  form.Perform(kProbe, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"oldest", "form"}));
  // A hook put on while others came and went joins the front of what is left.
  auto late = NotingHook(&form, "late", seen);
  seen.clear();
  form.Perform(kProbe, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"late", "oldest", "form"}));
}

TEST(WindowHooks, AHookMayOutliveItsControlAndSetTheResult) {
  std::vector<std::string> seen;
  std::unique_ptr<TWindowHook> hook;
  {
    TProbedForm form(seen);
    hook = std::make_unique<TWindowHook>(&form, [](TMessage& message, const TWndMethod& next) {
      if (message.Msg == kProbe) {
        message.Result = 77;  // answered here, not passed on
        return;
      }
      next(message);
    });
    EXPECT_EQ(form.Perform(kProbe, 0, 0), 77);
    EXPECT_TRUE(seen.empty());
  }
  hook.reset();  // the form has gone: nothing to take the hook off from
}

}  // namespace
