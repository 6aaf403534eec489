/*
 * Tests a component that hooks the window of the form owning it and sees that window's messages
 * before the form does. TWatcher and TProbeForm write to one shared log when the probe message
 * reaches them, so the order of the entries is the order of the chain. Hooking starts with Loaded
 * or HookOwnerWindow and ends when the component is disabled or deleted or the window is
 * destroyed. The last tests cover the check that an owner is suitable and holds no second
 * component of a class, and the texts of its errors.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "controls/wndproc_component.h"
#include "framework/forms.h"

namespace {

// Windows leaves the range from WM_APP to applications, so the probe cannot be mistaken for a
// system message.
const UINT WM_PROBE = WM_APP + 17;

// Writes down the messages it sees and keeps WM_PROBE from the form when asked to.
class TWatcher : public TLUXWndProcComponent {
 public:
  TWatcher(TComponent* owner, std::vector<std::string>* log, std::string name)
      : TLUXWndProcComponent(owner), log_(log), name_(std::move(name)) {}
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_PROBE) {
      log_->push_back(name_);
      // Returning without the inherited call ends the message here: neither the watchers hooked
      // earlier nor the form see it, and 77 becomes the result of SendMessage.
      if (Keep) {
        message.Result = 77;
        return;
      }
    }
    // Logged before the inherited call, because the base class lets go of the window while it
    // handles WM_DESTROY. A "ncdestroy" entry would show that the hook had outlived that message.
    if (message.Msg == WM_DESTROY) log_->push_back(name_ + " destroy");
    if (message.Msg == WM_NCDESTROY) log_->push_back(name_ + " ncdestroy");
    TLUXWndProcComponent::WndProc(message);
  }
  bool Keep = false;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// A form that answers WM_PROBE itself.
class TProbeForm : public TForm {
 public:
  explicit TProbeForm(std::vector<std::string>* log) : TForm(nullptr), log_(log) {}
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_PROBE) {
      log_->push_back("form");
      message.Result = 5;
      return;
    }
    TForm::WndProc(message);
  }

 private:
  std::vector<std::string>* log_;
};

// A class named as the framework names data modules.
class TDataModule : public TComponent {
  // The type is local to these tests, so CheckOneInstance can recognise it just by the class
  // information declared here.
  DECLARE_CLASS(TDataModule, TComponent)
 public:
  explicit TDataModule(TComponent* owner) : TComponent(owner) {}
};

TEST(WndProcComponent, SeesTheFormsMessagesFirstAndPassesThemOn) {
  // Declared before the form, so that the log outlives it and the watchers that hold a pointer to
  // it.
  std::vector<std::string> log;
  TProbeForm form(&log);
  auto* first = new TWatcher(&form, &log, "first");
  auto* second = new TWatcher(&form, &log, "second");
  EXPECT_FALSE(first->Hooked()) << "nothing before the form is read";
  first->Loaded();
  second->Loaded();
  ASSERT_TRUE(first->Hooked());
  EXPECT_EQ(first->HookedWindow(), form.Handle());
  EXPECT_FALSE(first->HookOwnerWindow()) << "already hooked";

  EXPECT_EQ(SendMessageA(form.Handle(), WM_PROBE, 0, 0), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "form"})) << "the last hooked sees it first";

  log.clear();
  second->Keep = true;
  EXPECT_EQ(SendMessageA(form.Handle(), WM_PROBE, 0, 0), 77);
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));

  // Switching one off takes it out of the chain; the other goes on watching.
  log.clear();
  second->SetEnabled(false);
  EXPECT_FALSE(second->Hooked());
  EXPECT_EQ(SendMessageA(form.Handle(), WM_PROBE, 0, 0), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "form"}));
  // Enabling hooks again without another call to Loaded. The component is then deleted while
  // hooked, and the probe after that shows whether the chain was closed behind it.
  second->SetEnabled(true);
  EXPECT_TRUE(second->Hooked());
  delete second;
  log.clear();
  EXPECT_EQ(SendMessageA(form.Handle(), WM_PROBE, 0, 0), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "form"}));
}

TEST(WndProcComponent, LetsGoOfAWindowThatIsDestroyed) {
  std::vector<std::string> log;
  TProbeForm form(&log);
  auto* watcher = new TWatcher(&form, &log, "watcher");
  watcher->Loaded();
  HWND window = form.Handle();
  // Destroyed through Windows and not through the form, so watcher and form learn of it from the
  // messages alone.
  DestroyWindow(window);
  EXPECT_EQ(log, (std::vector<std::string>{"watcher destroy"})) << "after WM_DESTROY it stops watching";
  EXPECT_FALSE(watcher->Hooked());
  EXPECT_FALSE(form.HandleAllocated()) << "the form still saw its last message and let go of the window";
  // A new window of the form is not watched until the component hooks again.
  log.clear();
  // Handle makes a new window here, since the form let go of the old one; the hook went with the
  // old window.
  SendMessageA(form.Handle(), WM_PROBE, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"form"}));
  EXPECT_TRUE(watcher->HookOwnerWindow());
  log.clear();
  SendMessageA(form.Handle(), WM_PROBE, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"watcher", "form"}));
}

TEST(WndProcComponent, HooksNothingWithoutAWindowedOwner) {
  std::vector<std::string> log;
  TWatcher orphan(nullptr, &log, "orphan");
  orphan.Loaded();
  EXPECT_FALSE(orphan.Hooked());
  EXPECT_EQ(orphan.GetHookedWindow(), nullptr);
  EXPECT_FALSE(orphan.IsOwnerReady());
  TProbeForm form(&log);
  TWatcher watcher(&form, &log, "watcher");
  EXPECT_FALSE(watcher.IsOwnerReady()) << "no window yet";
  // The owner stays the same between the two checks; making its window is what turns the answer to
  // true.
  form.HandleNeeded();
  EXPECT_TRUE(watcher.IsOwnerReady());
}

TEST(OneInstance, AFormHoldsOneOfEachKind) {
  std::vector<std::string> log;
  TProbeForm form(&log);
  new TWatcher(&form, &log, "a");
  // True means refusal. The component being checked already belongs to the form, so one instance
  // is accepted and the second is the first to be refused.
  EXPECT_FALSE(CheckOneInstance(&form, TWatcher::StaticClass(), false));
  new TWatcher(&form, &log, "b");
  EXPECT_TRUE(CheckOneInstance(&form, TWatcher::StaticClass(), false)) << "a second one on the form";
  EXPECT_FALSE(CheckOneInstance(&form, nullptr, false)) << "no class to look for";

  TDataModule module(nullptr);
  EXPECT_TRUE(CheckOneInstance(&module, nullptr, false)) << "a data module only when allowed";
  EXPECT_FALSE(CheckOneInstance(&module, nullptr, true));
  // An owner that is neither a form nor a data module is refused even when data modules are
  // allowed, and so is a missing owner.
  TComponent plain(nullptr);
  EXPECT_TRUE(CheckOneInstance(&plain, nullptr, true));
  EXPECT_TRUE(CheckOneInstance(nullptr, nullptr, true));
}

TEST(OneInstance, ErrorTexts) {
  try {
    RaiseOneInstanceError("LUXFormStyler1", oiSecondOnForm);
  } catch (const LUXEOneInstError& e) {
    EXPECT_STREQ(e.what(), "LUXFormStyler1:\rInvalid owner (<>TForm) or second instance on a form");
  }
  try {
    RaiseOneInstanceError("Styler", oiOnePerProject);
  } catch (const LUXEOneInstError& e) {
    EXPECT_STREQ(e.what(), "Styler:\rAlready one Styler control in this project!");
  }
}

}  // namespace
