// Stored forms under values and texts that once lost data or reached freed memory.
#include <cmath>
#include <limits>
#include <set>

#include "gtest_win.h"

#include "framework/form_text.h"
#include "test_components.h"

namespace {

// Items alive now: a reference set on an item that was already freed is recorded.
std::set<const void*>& LiveLinks() {
  static std::set<const void*> live;
  return live;
}
// Returned by reference so that a test can reset the count before reading and check it afterwards.
int& ReferencesIntoFreedLinks() {
  static int count = 0;
  return count;
}

// A collection item that refers to a component, as a wave item names its owner's sound.
class TTestLink : public TCollectionItem {
  DECLARE_CLASS(TTestLink, TCollectionItem)
 public:
  // The constructor adds the address and the destructor removes it. A new item may be placed at a
  // freed item's address and then counts as alive, so the tests also look at Target() and not at
  // the counter alone.
  explicit TTestLink(TCollection* collection) : TCollectionItem(collection) { LiveLinks().insert(this); }
  ~TTestLink() override { LiveLinks().erase(this); }
  static void DeclareProperties(TPropertyList& props) {
    props.Object("Target", &TTestLink::Target, &TTestLink::SetTarget);
  }
  TTestWidget* Target() const { return target_; }
  void SetTarget(TTestWidget* target) {
    // Only the address is looked up before any member is touched, so a call for a freed item is
    // counted and writes nothing through it.
    if (!LiveLinks().count(this)) {
      ++ReferencesIntoFreedLinks();
      return;
    }
    target_ = target;
  }

 private:
  // Not owned, and nothing here clears it when the widget goes away.
  TTestWidget* target_ = nullptr;
};

class TTestLinkHolder : public TTestWidget {
  DECLARE_CLASS(TTestLinkHolder, TTestWidget)
 public:
  explicit TTestLinkHolder(TComponent* owner) : TTestWidget(owner), links_(this, TTestLink::StaticClass()) {}
  static void DeclareProperties(TPropertyList& props) {
    // There is no setter because the collection is a member of the holder: reading fills it in
    // place and never replaces the object.
    props.Object("Links", &TTestLinkHolder::Links, nullptr);
  }
  TOwnedCollection* Links() const { return const_cast<TOwnedCollection*>(&links_); }

 private:
  TOwnedCollection links_;
};

void RegisterFaultClasses() {
  RegisterTestClasses();
  // The flag covers only the two classes of this test; RegisterTestClasses is called each time,
  // whatever its value.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TTestLinkHolder::StaticClass(), TTestLink::StaticClass()});
}

TEST(StoredFormFaults, ACollectionStoredTwiceDropsTheReferencesOfItsFreedItems) {
  RegisterFaultClasses();
  // The counter is static and shared by the whole process, so it must start from zero here.
  ReferencesIntoFreedLinks() = 0;
  // The second "Links" frees the items the first one made while their references still wait
  // for every component to exist.
  const char* text =
      "object Form1: TTestForm\n"
      "  object Holder: TTestLinkHolder\n"
      "    Links = <\n"
      "      item\n"
      "        Target = First\n"
      "      end>\n"
      "    Links = <\n"
      "      item\n"
      "      end\n"
      "      item\n"
      "        Target = Second\n"
      "      end>\n"
      "  end\n"
      "  object First: TTestWidget\n"
      "  end\n"
      "  object Second: TTestWidget\n"
      "  end\n"
      "end\n";
  // Holder stands before First and Second in the text, so neither name can be resolved yet when
  // its item is read.
  TTestForm form(nullptr);
  ReadComponentFromText(&form, text, "twice");
  auto* holder = static_cast<TTestLinkHolder*>(form.FindComponent("Holder"));
  ASSERT_NE(holder, nullptr);
  // The second list replaces the first; appending would give 1 + 2 = 3 items.
  ASSERT_EQ(holder->Links()->Count(), 2);
  EXPECT_EQ(ReferencesIntoFreedLinks(), 0);
  // A new item made where a freed one was must not take the freed one's reference either.
  EXPECT_EQ(static_cast<TTestLink*>(holder->Links()->Items(0))->Target(), nullptr);
  // Dropping the references of freed items must not drop those still waiting for live ones.
  EXPECT_EQ(static_cast<TTestLink*>(holder->Links()->Items(1))->Target(), form.FindComponent("Second"));
}

TEST(StoredFormFaults, ReferencesOfACollectionReadOnceAreResolved) {
  RegisterFaultClasses();
  TTestForm form(nullptr);
  form.SetName("Form1");
  // The form is passed as the owner, so the test does not delete this or the target itself.
  auto* holder = new TTestLinkHolder(&form);
  holder->SetName("Holder");
  holder->SetParentWidget(&form);
  auto* target = new TTestWidget(&form);
  target->SetName("Target1");
  target->SetParentWidget(&form);
  static_cast<TTestLink*>(holder->Links()->Add())->SetTarget(target);
  std::string text = ComponentToText(&form);

  TTestForm copy(nullptr);
  ReadComponentFromText(&copy, text, "once");
  auto* read = static_cast<TTestLinkHolder*>(copy.FindComponent("Holder"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Links()->Count(), 1);
  // The name must lead to the copy's own Target1, not to the widget in the first form. This also
  // guards against a reader that passes the previous test by resolving nothing.
  EXPECT_EQ(static_cast<TTestLink*>(read->Links()->Items(0))->Target(), copy.FindComponent("Target1")) << text;
}

TEST(StoredFormFaults, NumbersThatTheTextCannotHoldAreRefusedWhenWritten) {
  // Neither NaN nor the infinities have a numeric literal that the reader could turn back into the
  // same value.
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    TTestForm form(nullptr);
    form.SetName("F");
    form.Bevel()->SetAngle(v);
    // A try block instead of EXPECT_THROW, because the message is examined too: it must give the
    // full path of the nested property. Getting past the write without an exception is the
    // failure.
    try {
      std::string text = ComponentToText(&form);
      ADD_FAILURE() << "written as " << text;
    } catch (const EWriteError& e) {
      EXPECT_NE(e.Message().find("Bevel.Angle"), std::string::npos) << e.Message();
    }
  }
}

TEST(StoredFormFaults, AReferenceToAComponentOfAnotherFormIsRefusedWhenWritten) {
  RegisterTestClasses();
  // Read back by name, the reference would land on this form's own "Panel1".
  TTestForm other(nullptr);
  other.SetName("Other");
  auto* outside = new TTestWidget(&other);
  // The same name as the panel below, on purpose: a check by name alone would accept the
  // reference, so the writer has to look at the component itself.
  outside->SetName("Panel1");
  TTestForm form(nullptr);
  form.SetName("FormMain");
  auto* own = new TTestWidget(&form);
  own->SetName("Panel1");
  own->SetParentWidget(&form);
  auto* button = new TTestWidget(&form);
  button->SetName("Button1");
  button->SetParentWidget(&form);
  button->SetBuddy(outside);
  try {
    std::string text = ComponentToText(&form);
    ADD_FAILURE() << "written as " << text;
  } catch (const EWriteError& e) {
    EXPECT_NE(e.Message().find("Buddy"), std::string::npos) << e.Message();
  }
  // References inside the form, the form itself included, are written.
  button->SetBuddy(own);
  EXPECT_NE(ComponentToText(&form).find("Buddy = Panel1"), std::string::npos);
  // The form is the root being written and not one of the components it owns, so it has to be
  // accepted as a target separately.
  button->SetBuddy(&form);
  EXPECT_NE(ComponentToText(&form).find("Buddy = FormMain"), std::string::npos);
  // Cleared so that the button does not refer to the form while the form is being destroyed.
  button->SetBuddy(nullptr);
}

TEST(StoredFormFaults, TextsComeBackByteForByte) {
  RegisterTestClasses();
  // Texts with a zero inside need an explicit length, since the plain constructor would stop at
  // the zero: "nul", the zero and "inside" make 10 bytes.
  const std::string texts[] = {
      "'",
      "''",
      "it's",
      "'quoted'",
      std::string("\x80\x85\x96\x9F\xA0\xE9\xFF", 7),  // Windows-1252 characters above ASCII
      std::string("nul\0inside", 10),
      "\r\n",
      "tab\there",
      "#13 and + and // not a comment",
      " leading and trailing ",
      std::string(300, 'x') + "\x7F",
  };
  for (const std::string& caption : texts) {
    TTestForm form(nullptr);
    form.SetName("F");
    form.SetCaption(caption);
    // The same text goes through a single string property and through a string list. The empty
    // line added next must survive as an item of its own, which is why the count is checked before
    // the lines.
    form.Lines()->Add(caption);
    form.Lines()->Add("");
    std::string text = ComponentToText(&form);
    TTestForm copy(nullptr);
    ReadComponentFromText(&copy, text, "texts");
    EXPECT_EQ(copy.Caption(), caption) << text;
    ASSERT_EQ(copy.Lines()->Count(), 2) << text;
    EXPECT_EQ(copy.Lines()->Strings(0), caption) << text;
    EXPECT_EQ(copy.Lines()->Strings(1), "") << text;
  }
}

// A component that keeps one value of any kind under its defined property "Carried", as a
// component stores a value of its own making.
class TTestCarrier : public TComponent {
  DECLARE_CLASS(TTestCarrier, TComponent)
 public:
  explicit TTestCarrier(TComponent* owner) : TComponent(owner) {}
  TFormValue Carried;
  // Set when a value has been read, so the test can tell it from a default one, and so that the
  // copy can be written out again.
  bool HasCarried = false;
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    // The last argument says whether there is anything to write; it is false for a new component,
    // which then stores no "Carried". The inherited call comes first so that the properties
    // defined by the base class are kept.
    filer->DefineProperty(
        "Carried",
        [this](TReader& reader) {
          Carried = reader.ReadValue();
          HasCarried = true;
        },
        [this](TWriter& writer) { writer.WriteValue(Carried); }, HasCarried);
  }
};

// The kind and the member that carries the data must be set together. The other members keep their
// defaults, which the comparisons further down rely on.
TFormValue SetOf(std::vector<std::string> items) {
  TFormValue v;
  v.ValueKind = TFormValue::Kind::Set;
  v.SetItems = std::move(items);
  return v;
}

TFormValue ListOf(std::vector<TFormValue> items) {
  TFormValue v;
  v.ValueKind = TFormValue::Kind::List;
  v.Items = std::move(items);
  return v;
}

TFormValue CollectionOf(std::vector<std::vector<TFormProperty>> items) {
  TFormValue v;
  v.ValueKind = TFormValue::Kind::Collection;
  // The parameter is the function's own copy, so each inner vector can be moved out of it; the
  // loop variable has to be a non-const reference for that.
  for (auto& properties : items) v.CollectionItems.push_back(TFormCollectionItem{std::move(properties), 0});
  return v;
}

TEST(StoredFormFaults, ADefinedPropertyCarriesAValueOfEveryKind) {
  // The integer lies below the 32-bit minimum of -2147483648, so it shows any narrowing. 0.15625
  // is 5/32 and exact in binary, so no rounding blurs the comparison.
  const std::vector<std::pair<const char*, TFormValue>> cases = {
      {"an integer", TFormValue::MakeInteger(-70000000001)},
      {"a number", TFormValue::MakeFloat(0.15625)},
      {"a text", TFormValue::MakeString(std::string("it's\r\n\x01\xFE", 8))},
      {"an identifier", TFormValue::MakeIdent("clBtnFace")},
      {"a set", SetOf({"fsBold", "fsUnderline"})},
      {"an empty set", SetOf({})},
      {"binary data", TFormValue::MakeBinary({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE})},
      {"a collection",
       CollectionOf({{TFormProperty{"Caption", TFormValue::MakeString("Ace"), 0},
                      TFormProperty{"Font.Style", SetOf({"fsItalic"}), 0}},
                     {TFormProperty{"Data", TFormValue::MakeBinary({0x5A, 0xC3}), 0}}})},
      {"a list of every kind",
       ListOf({TFormValue::MakeInteger(3), SetOf({"akLeft"}), TFormValue::MakeBinary({0x9D, 0x2E, 0x71}),
               ListOf({TFormValue::MakeString("nested"), ListOf({})}),
               CollectionOf({{TFormProperty{"Value", TFormValue::MakeInteger(-4), 0}}})})},
  };
  for (const auto& [what, value] : cases) {
    TTestCarrier original(nullptr);
    original.SetName("Carrier");
    original.Carried = value;
    original.HasCarried = true;
    const std::string text = ComponentToText(&original);
    TTestCarrier copy(nullptr);
    ReadComponentFromText(&copy, text, what);
    ASSERT_TRUE(copy.HasCarried) << what << "\n" << text;
    // Written again, the value read back gives the same text; so does the value as it was made.
    EXPECT_EQ(ComponentToText(&copy), text) << what;
    EXPECT_EQ(copy.Carried.ValueKind, value.ValueKind) << what;
    EXPECT_EQ(copy.Carried.Bytes, value.Bytes) << what;
    EXPECT_EQ(copy.Carried.SetItems, value.SetItems) << what;
    // Only the sizes of nested values are compared here; their contents are covered by the
    // comparison of the two texts above.
    EXPECT_EQ(copy.Carried.Items.size(), value.Items.size()) << what;
    EXPECT_EQ(copy.Carried.CollectionItems.size(), value.CollectionItems.size()) << what;
  }

  // A value the text cannot hold is refused when written, wherever it stands.
  TTestCarrier refused(nullptr);
  refused.SetName("Carrier");
  // The infinity sits two lists deep, so the check for unwritable numbers has to follow nested
  // values and not just the outermost one.
  refused.Carried = ListOf({TFormValue::MakeInteger(1), ListOf({TFormValue::MakeFloat(HUGE_VAL)})});
  refused.HasCarried = true;
  EXPECT_THROW(ComponentToText(&refused), EWriteError);
}

// A form that uses every kind of value; damaged copies of it are read below.
const char kEveryKindOfValue[] =
    "object FormMain: TTestForm\n"
    "  Caption = 'Main ''window'''#13#10'line two'\n"
    "  Width = 640\n"
    "  Color = clRed\n"
    "  SkinStream = {00FF10} + {20}\n"
    "  object Panel1: TTestWidget\n"
    "    Bevel.Mode = bmCustom\n"
    "    Bevel.Angle = -12.5e0\n"
    "    Font.Style = [tsBold, tsItalic]\n"
    "    Lines.Strings = (\n"
    "      'one'\n"
    "      '')\n"
    "    Items = <\n"
    "      item\n"
    "        Caption = 'Wave0'\n"
    "        Value = -50\n"
    "        Data = {A0A1}\n"
    "      end>\n"
    "    object Button1: TTestWidget\n"
    "      Buddy = Panel1\n"
    "      OnClick = ButtonClick  // bound by name\n"
    "      Tag = $10\n"
    "    end\n"
    "  end\n"
    "end\n";

// Reads a damaged form: it loads or fails with the framework's error, nothing else.
void ReadDamaged(const std::string& text) {
  TTestForm form(nullptr);
  // Handlers are tried in order, so the expected EFilerError must come before the general one,
  // which reports a failure together with the text that caused it.
  try {
    ReadComponentFromText(&form, text, "damaged", FRAMEWORK_FIXTURES);
  } catch (const EFilerError&) {
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << " reading\n" << text;
  }
}

TEST(StoredFormFaults, DamagedCopiesOfAFormLoadOrFailWithAReadError) {
  RegisterTestClasses();
  const std::string original = kEveryKindOfValue;
  {
    TTestForm form(nullptr);
    ReadComponentFromText(&form, original, "intact", FRAMEWORK_FIXTURES);
    // $10 is hexadecimal for 16. Tag is the last property in the text, so this shows that the
    // intact form is read to its end; otherwise the damaged copies might all fail early for the
    // same reason.
    ASSERT_EQ(form.FindComponent("Button1")->Tag(), 16);
  }
  // Every truncation.
  for (size_t n = 0; n < original.size(); ++n) ReadDamaged(original.substr(0, n));
  // Bytes replaced, dropped or repeated, with a fixed seed so that a failure can be replayed.
  const std::string alphabet = std::string("'#{}()<>[]=+.,:$-09eE\n /_aZ\xFF") + '\0';
  uint32_t seed = 12345;
  // Gives a number from 0 to bound - 1, so bound must not be 0. The seed wraps modulo 2^32, and
  // the shift drops the lowest bits, which repeat after short cycles in such a generator.
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text = original;
    // Makes one to three edits, each on the result of the one before, so the position is drawn
    // from the current size every time.
    for (int edits = 1 + static_cast<int>(next(3)); edits > 0; --edits) {
      size_t at = next(static_cast<uint32_t>(text.size()));
      switch (next(3)) {
        case 0: text[at] = alphabet[next(static_cast<uint32_t>(alphabet.size()))]; break;
        // Removes 1 to 8 bytes; near the end, erase stops at the end of the string.
        case 1: text.erase(at, 1 + next(8)); break;
        // Repeats the 1 to 40 bytes that start at this position. substr returns a copy, so the
        // string can be inserted into itself.
        case 2: text.insert(at, text.substr(at, 1 + next(40))); break;
      }
      // The next edit draws a position below the size, which would be a division by zero for an
      // empty text.
      if (text.empty()) text = "x";
    }
    ReadDamaged(text);
  }
}

TEST(StoredFormFaults, HostileTextFailsWithAReadErrorAndNeverCrashes) {
  RegisterTestClasses();
  std::string deepObjects;
  // No object gets an "end", so each one opens inside the one before and the nesting reaches 3000
  // levels.
  for (int i = 0; i < 3000; ++i) deepObjects += "object W" + std::to_string(i) + ": TTestWidget\n";
  std::string deepItems = "object F: TTestForm\n Items = <";
  // The same depth through collections, where each item opens another list inside itself.
  for (int i = 0; i < 3000; ++i) deepItems += " item Items = <";
  // Several entries sit just past a limit: 65536 is one more than 16 bits hold, the hexadecimal
  // number has 17 digits where 64 bits hold 16, and 1e999 exceeds the largest double. Others break
  // off inside a value or leave it empty. The explicit length of 21 keeps the zero byte after the
  // line break.
  const std::string texts[] = {
      deepObjects,
      deepItems,
      "object F: TTestForm\n Skin = {0A",
      "object F: TTestForm\n Skin = {0G}\nend",
      "object F: TTestForm\n Skin = {00} +",
      "object F: TTestForm\n Caption = 'a' +",
      "object F: TTestForm\n Caption = #",
      "object F: TTestForm\n Caption = #65536\nend",
      "object F: TTestForm\n Width = $\nend",
      "object F: TTestForm\n Width = $1FFFFFFFFFFFFFFFF\nend",
      "object F: TTestForm\n Width = -\nend",
      "object F: TTestForm\n Width = 1e999\nend",
      "object F: TTestForm\n Font.Style = [tsBold,\nend",
      "object F: TTestForm\n Items = < item Caption = 'x'",
      "object F: TTestForm\n Skin = @file('blob.bin', 99999999999999999999)\nend",
      "object F: TTestForm\n Skin = @file('../outside.bin')\nend",
      std::string("object F: TTestForm\n\0", 21),
      "object F: TTestForm\n Lines.Strings = ((((('x')))))\nend",
  };
  for (const std::string& t : texts) {
    TTestForm form(nullptr);
    // Stricter than ReadDamaged: these texts may not load at all, and the error must be
    // EReadError. The message shows only the first 80 characters because the nested texts are very
    // long.
    EXPECT_THROW(ReadComponentFromText(&form, t, "hostile", FRAMEWORK_FIXTURES), EReadError) << t.substr(0, 80);
  }
}

}  // namespace
