/*
 * Exercises component ownership, naming, removal notices, property access by name, class lookup
 * and collections on small test classes. The notification tests share one pattern: TLogged
 * components append to a vector held by the test, the vector is cleared once the set-up is done,
 * one operation runs, and the whole log is compared. A comparison therefore checks the order of
 * the lines, and that nothing else was told, as much as the lines themselves. The log is declared
 * before the components that write to it, because their destructors still use it.
 */
#include "gtest_win.h"

#include "test_components.h"

namespace {

// Logs every notification it hears (by the other's name: a component being freed is no longer
// its derived class when the notification comes from its base destructor), and its own
// destruction.
class TLogged : public TComponent {
  DECLARE_CLASS(TLogged, TComponent)
 public:
  TLogged(TComponent* owner, const std::string& name, std::vector<std::string>* log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  // Leaves log_ null, which makes the component silent; the destructor and Notification both test
  // for that.
  explicit TLogged(TComponent* owner) : TComponent(owner) {}
  ~TLogged() override {
    // Runs before the TComponent destructor, so the name is still readable and the owned
    // components are still alive. That is why an owner's "free" line comes before those of its
    // components.
    if (log_) log_->push_back("free " + Name());
  }
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (log_) log_->push_back(Name() + (operation == opInsert ? " heard insert " : " heard remove ") + component->Name());
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST(Components, OwnerFreesWhatItOwnsLastFirstAndFreedComponentsTellThoseWhoAsked) {
  std::vector<std::string> log;
  auto* watcher = new TLogged(nullptr, "watcher", &log);
  auto* owner = new TLogged(nullptr, "owner", &log);
  auto* a = new TLogged(owner, "a", &log);
  new TLogged(owner, "b", &log);
  // The watcher is neither owner nor sibling of "a", so this request is its only reason to be
  // told. Nobody asked about "b", and its removal leaves no "heard" line, not even from "a", which
  // is still alive then.
  a->FreeNotification(watcher);
  EXPECT_EQ(owner->ComponentCount(), 2);
  log.clear();

  delete owner;
  // The owner's own part goes first (C++ destroys derived parts first), then its components
  // last to first; "a" asked for notification, so the watcher hears of it as it goes.
  EXPECT_EQ(log, (std::vector<std::string>{"free owner", "free b", "free a", "watcher heard remove a"}));
  log.clear();
  delete watcher;
  EXPECT_EQ(log, (std::vector<std::string>{"free watcher"}));
}

TEST(Components, InsertAndRemoveAreToldToTheComponentsAndThenTheOwner) {
  std::vector<std::string> log;
  TLogged owner(nullptr, "owner", &log);
  new TLogged(&owner, "first", &log);
  log.clear();
  auto* second = new TLogged(&owner, "", &log);
  second->SetName("second");
  log.clear();
  auto* third = new TLogged(&owner, "third", &log);
  // Named after the insertion: the notification names nothing yet.
  EXPECT_EQ(log, (std::vector<std::string>{"second heard insert ", "first heard insert ", "owner heard insert "}));
  log.clear();
  // Removal only detaches: the component lives on without an owner, so the test has to delete it
  // itself, and by then nobody is left to be told.
  owner.RemoveComponent(third);
  EXPECT_EQ(log, (std::vector<std::string>{"second heard remove third", "first heard remove third",
                                           "owner heard remove third"}));
  EXPECT_EQ(third->Owner(), nullptr);
  log.clear();
  delete third;
  EXPECT_EQ(log, (std::vector<std::string>{"free third"}));
}

TEST(Components, FreeNotificationWorksBothWaysAndEndsWithEitherSide) {
  std::vector<std::string> log;
  auto* a = new TLogged(nullptr, "a", &log);
  auto* b = new TLogged(nullptr, "b", &log);
  // One call links both sides. Here "b" is the one registered with "a", yet when "b" goes it is
  // "a" that hears of it, and the link is dropped so that "a" can go later without reaching back.
  a->FreeNotification(b);
  log.clear();
  delete b;
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "a heard remove b"}));
  log.clear();
  delete a;  // must not tell the freed "b"
  EXPECT_EQ(log, (std::vector<std::string>{"free a"}));
}

TEST(Components, NamesAreIdentifiersUniqueAmongSiblingsAndFoundWithoutCase) {
  TComponent owner(nullptr);
  auto* one = new TComponent(&owner);
  one->SetName("ButtonOne");
  // Two unnamed siblings may coexist; uniqueness applies once a name is given. Each refused name
  // below leaves the component usable, so the valid one is still accepted afterwards.
  auto* two = new TComponent(&owner);
  EXPECT_THROW(two->SetName("buttonone"), EComponentError);
  EXPECT_THROW(two->SetName("2nd"), EComponentError);
  EXPECT_THROW(two->SetName("has space"), EComponentError);
  two->SetName("ButtonTwo");
  EXPECT_EQ(owner.FindComponent("BUTTONONE"), one);
  EXPECT_EQ(owner.FindComponent("buttontwo"), two);
  EXPECT_EQ(owner.FindComponent("Missing"), nullptr);
  one->SetTag(42);
  EXPECT_EQ(GetOrdProp(one, "Tag"), 42);
}

TEST(Components, DeclaredFieldFollowsTheComponentOfThatName) {
  TTestForm form(nullptr);
  auto* button = new TTestWidget(&form);
  EXPECT_EQ(form.Button1, nullptr);
  // The form's field is filled by the naming, not by the creation: it stays null while the owned
  // button has no name, and deleting the button clears it again.
  button->SetName("Button1");
  EXPECT_EQ(form.Button1, button);
  delete button;
  EXPECT_EQ(form.Button1, nullptr);
}

TEST(Components, StateFlagsMarkDestruction) {
  struct TProbe : TComponent {
    explicit TProbe(TComponent* owner, bool* sawDestroying) : TComponent(owner), saw(sawDestroying) {}
    // This body runs before the TComponent destructor, so a flag set only there would come too
    // late. The owner has to mark its components before it starts freeing them.
    ~TProbe() override { *saw = ComponentState().Contains(csDestroying); }
    bool* saw;
  };
  bool saw = false;
  auto* owner = new TComponent(nullptr);
  new TProbe(owner, &saw);
  delete owner;
  EXPECT_TRUE(saw);
}

TEST(Properties, PublishedPropertiesAreReadAndWrittenByName) {
  TTestWidget w(nullptr);
  SetPropValue(&w, "Caption", "Spin");
  // Property names match without regard to case, and a dotted name such as "Font.Name" steps into
  // the object held by the first property.
  SetPropValue(&w, "checked", "True");
  SetPropValue(&w, "State", "cbGrayed");
  SetPropValue(&w, "MultiLine", "False");
  SetPropValue(&w, "Font.Name", "Arial");
  SetPropValue(&w, "Font.Style", "[tsBold,tsUnderline]");
  SetPropValue(&w, "Bevel.Mode", "bmCustom");
  EXPECT_EQ(w.Caption(), "Spin");
  EXPECT_TRUE(w.Checked());
  EXPECT_EQ(w.State(), cbGrayed);
  EXPECT_FALSE(w.MultiLine());
  EXPECT_EQ(w.Font()->Name(), "Arial");
  EXPECT_EQ(w.Font()->Style(), (TTestStyles{tsBold, tsUnderline}));
  EXPECT_EQ(w.Bevel()->Mode(), bmCustom);

  EXPECT_EQ(GetPropValue(&w, "State"), "cbGrayed");
  EXPECT_EQ(GetOrdProp(&w, "State"), 2);
  EXPECT_EQ(GetPropValue(&w, "Checked"), "True");
  EXPECT_EQ(GetStrProp(&w, "Caption"), "Spin");
  EXPECT_EQ(GetPropValue(&w, "Font.Style"), "[tsBold,tsUnderline]");
  EXPECT_EQ(GetObjectProp(&w, "Font"), w.Font());
  EXPECT_TRUE(IsPublishedProp(&w, "MultiLine"));
  // A name has to match in full; the beginning of "MultiLine" is not enough.
  EXPECT_FALSE(IsPublishedProp(&w, "Multi"));

  TTestFont other;
  other.SetName("Tahoma");
  SetObjectProp(&w, "Font", &other);  // the setter copies
  EXPECT_EQ(w.Font()->Name(), "Tahoma");
  EXPECT_NE(w.Font(), &other);
}

TEST(Properties, BadNamesAndValuesRaiseNamingTheProperty) {
  TTestWidget w(nullptr);
  try {
    SetPropValue(&w, "Colour", "1");
    FAIL();
  } catch (const EPropertyError& e) {
    EXPECT_NE(e.Message().find("Colour"), std::string::npos);
    EXPECT_NE(e.Message().find("TTestWidget"), std::string::npos);
  }
  EXPECT_THROW(SetPropValue(&w, "State", "cbMaybe"), EPropertyError);
  EXPECT_THROW(SetPropValue(&w, "Width", "wide"), EPropertyError);
  EXPECT_THROW(GetPropValue(&w, "Font.Weight"), EPropertyError);
  // The refused text "cbMaybe" has left the state at its initial value.
  EXPECT_EQ(w.State(), cbUnchecked);
}

TEST(Classes, RegisteredClassesAreFoundByNameAndTestedAlongTheChain) {
  // Has to come before the lookups, which find classes by their registered names. GetClass answers
  // null for an unknown name, where FindClass throws.
  RegisterTestClasses();
  EXPECT_EQ(GetClass("ttestform"), TTestForm::StaticClass());
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);

  TTestForm form(nullptr);
  EXPECT_TRUE(form.InheritsFrom("TTestWidget"));
  EXPECT_TRUE(form.InheritsFrom("tcomponent"));
  EXPECT_TRUE(form.InheritsFrom(TPersistent::StaticClass()));
  EXPECT_FALSE(form.InheritsFrom("TTestFont"));
  EXPECT_EQ(form.ClassName(), "TTestForm");
  EXPECT_EQ(form.ClassParent(), TTestWidget::StaticClass());

  // A virtual constructor: the class record makes an instance owned by the owner given.
  TObject* made = GetClass("TTestWidget")->CreateInstance(&form);
  // The form owns the new widget and frees it, so the test must not delete it.
  auto* widget = dynamic_cast<TTestWidget*>(made);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Owner(), &form);
  EXPECT_THROW(TStrings::StaticClass()->CreateInstance(nullptr), EInvalidOperation);  // abstract
}

TEST(Collections, ItemsAreOwnedIndexedAndCopied) {
  TTestWidget w(nullptr);
  auto* first = static_cast<TTestItem*>(w.Items()->Add());
  first->SetCaption("one");
  auto* second = static_cast<TTestItem*>(w.Items()->Add());
  second->SetCaption("two");
  EXPECT_EQ(second->Index(), 1);
  // Moves "two" in front of "one". Both items remain, so the valid indexes are 0 and 1 and asking
  // for 2 throws; deleting "one" then leaves "two" alone.
  second->SetIndex(0);
  EXPECT_EQ(static_cast<TTestItem*>(w.Items()->Items(0))->Caption(), "two");
  EXPECT_THROW(w.Items()->Items(2), EListError);
  delete first;  // an item leaves its collection when freed
  EXPECT_EQ(w.Items()->Count(), 1);

  TOwnedCollection copy(nullptr, TTestItem::StaticClass());
  copy.Assign(w.Items());
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(static_cast<TTestItem*>(copy.Items(0))->Caption(), "two");
}

}  // namespace
