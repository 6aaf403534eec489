/*
 * Builds component trees from the test widgets, writes them as stored form text, reads that text
 * into a fresh root and compares values, text or error messages. BuildForm supplies the richest
 * tree for the round trip and the file test, with AllBytes as its expected binary value. A class
 * named in a text for a nested component has to be registered before the read, so the tests that
 * load widgets by name register them first. The call log is shared by the whole process, so the
 * test that checks order clears it just before reading.
 */
#include "gtest_win.h"

#include "framework/form_text.h"
#include "framework/timers.h"
#include "test_components.h"

namespace {

// Yields 258 bytes: 0x00 to 0xFF in order, then a carriage return and a line feed. Zeros, line
// breaks and bytes above 0x7F are all present, so a binary value handled as text on the way would
// come back changed.
std::vector<uint8_t> AllBytes() {
  std::vector<uint8_t> bytes;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  bytes.push_back(0x0D);
  bytes.push_back(0x0A);
  return bytes;
}

// A form with nested components, attribute objects, a collection with binary items, a string
// list, a component reference, a handler and a binary property.
void BuildForm(TTestForm& form) {
  form.SetName("FormMain");
  form.SetCaption("Main 'window'\r\nline two");
  form.SetWidth(640);
  // The constructor argument sets the owner, and SetParentWidget sets the nesting. Both widgets
  // are owned by the form, but Button1 sits inside Panel1, so its stored object is nested one
  // level deeper.
  auto* panel = new TTestWidget(&form);
  panel->SetName("Panel1");
  panel->SetParentWidget(&form);
  panel->Bevel()->SetMode(bmCustom);
  panel->Bevel()->SetAngle(-12.5);
  panel->Font()->SetName("Verdana");
  panel->Font()->SetStyle({tsBold, tsItalic});
  panel->SetState(cbGrayed);
  panel->SetMultiLine(false);
  auto* button = new TTestWidget(&form);
  button->SetName("Button1");
  button->SetParentWidget(panel);
  button->SetCaption("&Spin");
  button->SetChecked(true);
  button->Skin = AllBytes();
  // MethodAddress finds the handler by the name that the form's constructor declared. The result
  // is dereferenced at once, so the name must be one declared there.
  button->OnClick.Bind(*form.MethodAddress("ButtonClick"));
  button->SetBuddy(panel);
  button->Lines()->Add("first line");
  // A blank entry between two others shows that empty lines keep their place in the list.
  button->Lines()->Add("");
  button->Lines()->Add("third, with 'quotes'");
  for (int i = 0; i < 3; ++i) {
    auto* item = static_cast<TTestItem*>(button->Items()->Add());
    item->SetCaption("Wave" + std::to_string(i));
    // The three values are -50, 50 and 150, so a negative number is stored as well.
    item->SetValue(i * 100 - 50);
    // The sizes are 0, 40 and 80 bytes, filled with 0xA0, 0xA1 and 0xA2. The first item has no
    // data, which covers a binary property that reports nothing to store.
    item->Data.assign(static_cast<size_t>(i * 40), static_cast<uint8_t>(0xA0 + i));
  }
  auto* timer = new TTimer(&form);  // no parent: stored at the root's level
  timer->SetName("Timer1");
  timer->SetInterval(250);
  timer->SetEnabled(false);
  timer->OnTimer.Bind(*form.MethodAddress("ButtonClick"));
}

TEST(StoredForms, RoundTripKeepsEveryValueAndIsStable) {
  RegisterTestClasses();
  TTestForm original(nullptr);
  BuildForm(original);
  std::string text = ComponentToText(&original);

  TTestForm copy(nullptr);
  ReadComponentFromText(&copy, text, "round trip");
  // Writing the copy again must give the identical text. This also catches changes in order or
  // format, and in values that the checks below don't name.
  EXPECT_EQ(ComponentToText(&copy), text);

  EXPECT_EQ(copy.Name(), "FormMain");
  EXPECT_EQ(copy.Caption(), "Main 'window'\r\nline two");
  EXPECT_EQ(copy.Width(), 640);
  auto* panel = dynamic_cast<TTestWidget*>(copy.FindComponent("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ParentWidget(), &copy);
  EXPECT_EQ(panel->Bevel()->Mode(), bmCustom);
  EXPECT_DOUBLE_EQ(panel->Bevel()->Angle(), -12.5);
  EXPECT_NE(text.find("Bevel.Angle = -12.5\n"), std::string::npos);
  EXPECT_EQ(panel->Font()->Name(), "Verdana");
  EXPECT_EQ(panel->Font()->Style(), (TTestStyles{tsBold, tsItalic}));
  EXPECT_EQ(panel->State(), cbGrayed);
  EXPECT_FALSE(panel->MultiLine());

  ASSERT_NE(copy.Button1, nullptr);  // the declared field follows the name
  TTestWidget* button = copy.Button1;
  EXPECT_EQ(button->ParentWidget(), panel);
  EXPECT_EQ(button->Caption(), "&Spin");
  EXPECT_TRUE(button->Checked());
  EXPECT_EQ(button->Skin, AllBytes());
  EXPECT_EQ(button->Buddy(), panel);
  EXPECT_EQ(button->Lines()->Text(), "first line\r\n\r\nthird, with 'quotes'\r\n");
  ASSERT_EQ(button->Items()->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* item = static_cast<TTestItem*>(button->Items()->Items(i));
    EXPECT_EQ(item->Caption(), "Wave" + std::to_string(i));
    EXPECT_EQ(item->Value(), i * 100 - 50);
    EXPECT_EQ(item->Data, std::vector<uint8_t>(static_cast<size_t>(i * 40), static_cast<uint8_t>(0xA0 + i)));
  }
  auto* timer = dynamic_cast<TTimer*>(copy.FindComponent("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 250u);
  EXPECT_FALSE(timer->Enabled());
  // The timer has an interval and a handler, but the stored Enabled value is false, so loading
  // must not start it.
  EXPECT_FALSE(timer->Running());
  EXPECT_EQ(timer->OnTimer.HandlerName(), "ButtonClick");

  // Firing the event shows that the handler was bound to the copy: ButtonClick adds the sender to
  // the Clicks of the form it belongs to.
  button->OnClick(button);
  ASSERT_EQ(copy.Clicks.size(), 1u);
  EXPECT_EQ(copy.Clicks[0], button);
  EXPECT_EQ(button->OnClick.HandlerName(), "ButtonClick");
}

TEST(StoredForms, FloatsAreWrittenShortAndReadBackExactly) {
  // One third has no finite decimal form and -1e-300 needs an exponent. The comparison is exact,
  // with no tolerance, so the text must carry enough digits to restore the same double.
  for (double v : {0.6, 1.0 / 3.0, -1e-300, 123456789.125, 2.5e10}) {
    TTestForm form(nullptr);
    form.SetName("F");
    form.Bevel()->SetAngle(v);
    std::string text = ComponentToText(&form);
    TTestForm copy(nullptr);
    ReadComponentFromText(&copy, text, "floats");
    EXPECT_EQ(copy.Bevel()->Angle(), v) << text;
  }
  TTestForm form(nullptr);
  form.SetName("F");
  form.Bevel()->SetAngle(0.6);
  // The line break in the searched text matters: without it, a longer expansion that merely starts
  // with 0.6 would pass too.
  EXPECT_NE(ComponentToText(&form).find("Bevel.Angle = 0.6\n"), std::string::npos);
}

TEST(StoredForms, OnlyValuesOtherThanTheDefaultAreWritten) {
  TTestForm form(nullptr);
  form.SetName("Plain");
  auto* w = new TTestWidget(&form);
  w->SetName("W");
  w->SetParentWidget(&form);
  std::string text = ComponentToText(&form);
  // The whole text is compared, so a property written at its default would show up here. Name
  // appears only in the object line.
  EXPECT_EQ(text, "object Plain: TTestForm\n  object W: TTestWidget\n  end\nend\n");
  w->SetWidth(101);      // default 100
  w->SetMultiLine(false);  // default True
  text = ComponentToText(&form);
  EXPECT_NE(text.find("Width = 101"), std::string::npos);
  EXPECT_NE(text.find("MultiLine = False"), std::string::npos);
  // Checked has no declared default, yet its false value is left out as well.
  EXPECT_EQ(text.find("Checked"), std::string::npos);
}

TEST(StoredForms, PropertiesGoThroughTheirSettersInStoredOrderAndLoadedComesLast) {
  RegisterTestClasses();
  // The Font and Bevel lines are deliberately interleaved with the widget's own, so a reader that
  // grouped them by object would give another order in the log.
  const char* text =
      "object F: TTestForm\n"
      "  object Button1: TTestWidget\n"
      "    Width = 20\n"
      "    Font.Size = 12\n"
      "    Caption = 'x'\n"
      "    Bevel.Mode = bmRaised\n"
      "    Checked = True\n"
      "    Font.Name = 'Arial'\n"
      "  end\n"
      "  object Second: TTestWidget\n"
      "  end\n"
      "end\n";
  TTestForm form(nullptr);
  // Entries left by earlier tests would otherwise stand in front of the expected ones.
  TestLog().clear();
  ReadComponentFromText(&form, text, "order");
  // Setters appear in text order, and the Loaded calls follow only after all of them, root first.
  // Second stores no properties, so it adds nothing but its Loaded entry.
  EXPECT_EQ(TestLog(), (std::vector<std::string>{"Width", "Font.Size", "Caption", "Bevel.Mode", "Checked", "Font.Name",
                                                 "Loaded:F", "Loaded:Button1", "Loaded:Second"}));
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_FALSE(form.Button1->ComponentState().Contains(csReading));
}

TEST(StoredForms, ComponentsAreInTheLoadingStateWhileTheirPropertiesAreRead) {
  // Records from inside a property read whether the component is in the loading state. The stored
  // text refers to it as TWatchWidget, the name given in its class info, and not by the C++ name.
  struct TWatch : TTestWidget {
    explicit TWatch(TComponent* owner) : TTestWidget(owner) {}
    static TClass StaticClass() {
      // The function-local static gives one lasting object, so each call returns the same class
      // pointer.
      static const TClassInfo info("TWatchWidget", TTestWidget::StaticClass(), &ConstructObject<TWatch>, nullptr);
      return &info;
    }
    TClass ClassType() const override { return StaticClass(); }
    // The inherited definitions are not called, so Probe is the one property this class defines
    // here. It has no write callback and its last argument is false, so it takes part in reading
    // only.
    void DefineProperties(TFiler* filer) override {
      // The stored Boolean is read only if csLoading is set, so loadingSeen turns true only when
      // both the flag and a stored True are there.
      filer->DefineProperty(
          "Probe", [this](TReader& r) { loadingSeen = ComponentState().Contains(csLoading) && r.ReadBoolean(); },
          nullptr, false);
    }
    bool loadingSeen = false;
  };
  RegisterClass(TWatch::StaticClass());
  TTestForm form(nullptr);
  ReadComponentFromText(&form, "object F: TTestForm\n object W: TWatchWidget\n Probe = True\n end\nend", "state");
  auto* w = dynamic_cast<TWatch*>(form.FindComponent("W"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->loadingSeen);
  EXPECT_FALSE(w->ComponentState().Contains(csLoading));
}

TEST(StoredForms, AStoredTimerStartsOnceTheFormIsLoaded) {
  RegisterTestClasses();
  struct TProbeTimer : TTimer {
    explicit TProbeTimer(TComponent* owner) : TTimer(owner) {}
    static TClass StaticClass() {
      static const TClassInfo info("TProbeTimer", TTimer::StaticClass(), &ConstructObject<TProbeTimer>, nullptr);
      return &info;
    }
    TClass ClassType() const override { return StaticClass(); }
    // Samples the state before the base class runs, so a timer that had started while its
    // properties were being read would be caught.
    void Loaded() override {
      runningBeforeLoaded = Running();
      TTimer::Loaded();
    }
    // Starts as true so that the test also fails if Loaded is not called at all.
    bool runningBeforeLoaded = true;
  };
  RegisterClass(TProbeTimer::StaticClass());
  TTestForm form(nullptr);
  ReadComponentFromText(&form, "object F: TTestForm\n object T: TProbeTimer\n Interval = 5\n OnTimer = ButtonClick\n end\nend",
                        "timer");
  auto* timer = dynamic_cast<TProbeTimer*>(form.FindComponent("T"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->runningBeforeLoaded);
  EXPECT_TRUE(timer->Running());
  // Keeps dispatching this thread's messages until the first click is recorded. With 2000 rounds
  // of at most 10 ms of waiting each, a timer that doesn't fire ends the wait after about 20
  // seconds instead of hanging the test.
  for (int i = 0; i < 2000 && form.Clicks.empty(); ++i) {
    // With no handles to wait for, this returns on new input or after 10 ms.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  ASSERT_FALSE(form.Clicks.empty());
  EXPECT_EQ(form.Clicks[0], timer);
}

TEST(StoredForms, TheFormEmbeddedInTheProgramLoadsWithItsFilePieces) {
  RegisterTestClasses();
  TTestForm form(nullptr);
  ReadComponentResource(&form, "TESTFORM");
  EXPECT_EQ(form.Name(), "FormTest");
  EXPECT_EQ(form.Caption(), "Stored\r\nform");
  EXPECT_EQ(form.Width(), 300);
  ASSERT_NE(form.Button1, nullptr);
  EXPECT_EQ(form.Button1->Caption(), "It's &here");
  EXPECT_EQ(form.Button1->Buddy(), form.FindComponent("Panel1"));
  EXPECT_EQ(form.Button1->Skin, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 5, 4, 3, 2, 1, 0, 0x7E}));
  // A null sender is fine here because ButtonClick only stores the pointer.
  form.Button1->OnClick(nullptr);
  EXPECT_EQ(form.Clicks.size(), 1u);

  TTestForm missing(nullptr);
  EXPECT_THROW(ReadComponentResource(&missing, "NOSUCHFORM"), EResNotFound);

  // The same text read as text without a folder takes its file pieces from the resources too.
  TResourceStream stream(GetModuleHandleA(nullptr), "TESTFORM", RT_RCDATA);
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  TTestForm again(nullptr);
  ReadComponentFromText(&again, std::string(bytes.begin(), bytes.end()), "TESTFORM");
  ASSERT_NE(again.Button1, nullptr);
  EXPECT_EQ(again.Button1->Skin, form.Button1->Skin);
}

TEST(StoredForms, FilePiecesBesideATextFormAreCheckedAgainstTheFileSize) {
  RegisterTestClasses();
  // Each piece is placed as the value of SkinStream, and ok tells whether the read must succeed.
  // The file has 261 bytes: offset 255 with 6 bytes ends exactly at 261 and is accepted, while 256
  // with 6 would end at 262 and is refused.
  struct Case {
    const char* piece;
    bool ok;
  } cases[] = {
      {"@file('blob.bin', 255, 6)", true},
      {"@file('blob.bin')", true},
      {"@file('blob.bin', 262)", false},          // offset past the end (261 bytes)
      {"@file('blob.bin', 256, 6)", false},       // runs past the end
      {"@file('blob.bin', 0, 99999999999)", false},
      {"@file('missing.bin')", false},
      {"@file('../fixtures/blob.bin')", false},   // only files beside the form
  };
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    // The property is set on the root itself, which is a widget too and so has a SkinStream.
    std::string text = std::string("object F: TTestForm\n SkinStream = ") + c.piece + "\nend\n";
    if (c.ok) {
      ReadComponentFromText(&form, text, "pieces", FRAMEWORK_FIXTURES);
      EXPECT_FALSE(form.Skin.empty()) << c.piece;
    } else {
      EXPECT_THROW(ReadComponentFromText(&form, text, "pieces", FRAMEWORK_FIXTURES), EReadError) << c.piece;
    }
  }
  TTestForm form(nullptr);
  ReadComponentFromText(&form, "object F: TTestForm\n SkinStream = @file('blob.bin', 255, 6)\nend", "pieces",
                        FRAMEWORK_FIXTURES);
  // Offset 255 with a length of 6 gives the last six bytes of the 261-byte file.
  EXPECT_EQ(form.Skin, (std::vector<uint8_t>{0, 0, 0x0D, 0x0A, 0x1A, 0xFF}));
}

TEST(StoredForms, LargeBinaryValuesAreWrittenToFilesBesideTheForm) {
  RegisterTestClasses();
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps runs that overlap in time out of each other's folder.
  std::string folder = std::string(temp) + "fwcore-forms-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string formFile = folder + "\\main.form";

  TTestForm original(nullptr);
  BuildForm(original);
  // With a limit of 100, the 258 bytes of Skin go to a file of their own, while the items' 40 and
  // 80 bytes stay in the text.
  WriteComponentToFile(&original, formFile, 100);

  TMemoryStream text;
  text.LoadFromFile(formFile);
  std::vector<uint8_t> bytes = text.Bytes();
  std::string written(bytes.begin(), bytes.end());
  // The file name joins the form file's base name, the component name and the property name, which
  // keeps pieces of different components apart.
  EXPECT_NE(written.find("SkinStream = @file('main.Button1.SkinStream.bin')"), std::string::npos) << written;
  EXPECT_NE(written.find("A2A2A2A2"), std::string::npos);  // the small item data stays inline
  // Both searches must hit the same place, so the first mention of Items is the collection itself
  // and not, for instance, a file name for an item's data.
  EXPECT_EQ(written.find("Items"), written.find("Items = <"));

  TTestForm copy(nullptr);
  // The folder must be passed along, since the text now holds only a reference to the Skin bytes.
  ReadComponentFromText(&copy, written, formFile, folder);
  ASSERT_NE(copy.Button1, nullptr);
  EXPECT_EQ(copy.Button1->Skin, AllBytes());
  // Both sides are written again in memory, where Skin is inline. The file's own text has a file
  // reference there and could not be compared with them.
  EXPECT_EQ(ComponentToText(&copy), ComponentToText(&original));

  // RemoveDirectoryA only removes an empty folder, so both files have to go first.
  DeleteFileA((folder + "\\main.Button1.SkinStream.bin").c_str());
  DeleteFileA(formFile.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(StoredForms, IntegerNamesAreReadAndWrittenWhereThePropertyHasThem) {
  RegisterTestClasses();
  TTestForm form(nullptr);
  // The first colour is a known name, the second a hexadecimal number for which the property has
  // no name.
  ReadComponentFromText(&form, "object F: TTestForm\n object Button1: TTestWidget\n Color = clRed\n end\n object B: TTestWidget\n Color = $00123456\n end\nend",
                        "colours");
  EXPECT_EQ(form.Button1->Color(), 0x0000FF);
  std::string text = ComponentToText(&form);
  EXPECT_NE(text.find("Color = clRed"), std::string::npos) << text;
  // $00123456 is 1193046 in decimal, the form in which an unnamed value is written back.
  EXPECT_NE(text.find("Color = 1193046"), std::string::npos) << text;  // no name: a number
  // Setting a property by its name takes the same identifiers as the stored text.
  SetPropValue(form.Button1, "Color", "clWhite");
  EXPECT_EQ(form.Button1->Color(), 0xFFFFFF);
  TTestForm bad(nullptr);
  EXPECT_THROW(ReadComponentFromText(&bad, "object F: TTestForm\n Color = clMauve\nend", "colours"), EReadError);
}

TEST(StoredForms, ASecondRootOfTheSameNameUnderOneOwnerIsRenamed) {
  RegisterTestClasses();
  // Both forms get this component as owner, which is what makes their equal names collide.
  TComponent application(nullptr);
  auto* first = new TTestForm(&application);
  auto* second = new TTestForm(&application);
  ReadComponentFromText(first, "object FormMain: TTestForm\nend", "first");
  ReadComponentFromText(second, "object FormMain: TTestForm\nend", "second");
  EXPECT_EQ(first->Name(), "FormMain");
  EXPECT_EQ(second->Name(), "FormMain_1");
}

TEST(StoredForms, UnknownNamesFailNamingFormComponentAndProperty) {
  RegisterTestClasses();
  // The class name and the body are spliced into a fixed form text, and each string in named must
  // occur in the error message. The last case closes Button1 in its body and opens a second object
  // with that name, so the surrounding text still ends correctly.
  struct Case {
    const char* body;     // inside "object Button1: <class>"
    const char* cls;
    std::vector<std::string> named;
  } cases[] = {
      {"", "TNoSuchWidget", {"Broken", "Button1", "TNoSuchWidget"}},
      {"Colour = 5", "TTestWidget", {"Broken", "Button1", "Colour"}},
      {"Bevel.Shape = bmRaised", "TTestWidget", {"Broken", "Button1", "Bevel.Shape", "Shape"}},
      {"Bevel.Mode = bmSunken", "TTestWidget", {"Broken", "Button1", "Bevel.Mode", "bmSunken"}},
      {"Checked = Maybe", "TTestWidget", {"Broken", "Button1", "Checked", "Maybe"}},
      {"OnClick = NoSuchHandler", "TTestWidget", {"Broken", "Button1", "OnClick", "NoSuchHandler"}},
      {"OnClick = WrongSignature", "TTestWidget", {"Broken", "Button1", "OnClick", "WrongSignature"}},
      {"Buddy = Nobody", "TTestWidget", {"Broken", "Button1", "Buddy", "Nobody"}},
      {"Width = 'wide'", "TTestWidget", {"Broken", "Button1", "Width"}},
      {"Items = <\n item\n Colour = 1\n end>", "TTestWidget", {"Broken", "Button1", "Items[0].Colour"}},
      {"end\n object Button1: TTestWidget", "TTestWidget", {"Broken", "Button1", "twice"}},
  };
  // Each case reads into a new form, so nothing left by one failure affects the next.
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    std::string text = std::string("object Form1: TTestForm\n  object Button1: ") + c.cls + "\n    " + c.body +
                       "\n  end\nend\n";
    try {
      ReadComponentFromText(&form, text, "Broken");
      // ADD_FAILURE records the problem and goes on, so the remaining cases still run. FAIL would
      // leave the test here.
      ADD_FAILURE() << "no error for " << c.body;
    } catch (const EFilerError& e) {
      for (const std::string& n : c.named)
        EXPECT_NE(e.Message().find(n), std::string::npos) << e.Message() << " should name " << n;
    }
    // Nothing is left half-loaded.
    for (int i = 0; i < form.ComponentCount(); ++i)
      EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
  }
}

TEST(StoredForms, TextThatIsNotAFormFailsWithTheLine) {
  // The empty text must fail as well, and the last entry opens 5000 brackets, which must end in a
  // read error like the others and not in exhausted stack space.
  const std::string texts[] = {
      "",
      "object F: TTestForm\n",                                  // no end
      "object F: TTestForm\n Caption = 'open\nend\n",           // unterminated text
      "object F: TTestForm\n Skin = {0A1}\nend\n",              // odd hex digits
      "object F: TTestForm\n Width = 99999999999999999999\nend",  // out of range
      "object F: TTestForm\nend\nextra",
      "object F: TTestForm\n Caption = #300\nend",
      "object F: TTestForm\n Lines.Strings = " + std::string(5000, '(') + "\nend",  // nesting
  };
  for (const std::string& t : texts) {
    TTestForm form(nullptr);
    EXPECT_THROW(ReadComponentFromText(&form, t, "bad"), EReadError) << t;
  }
  try {
    ParseFormText("object F: TTestForm\n\n  Width = 1\n  Caption = 'x\nend", "bad.txt", nullptr);
    FAIL();
  } catch (const EParserError& e) {
    EXPECT_NE(e.Message().find("bad.txt, line 4"), std::string::npos) << e.Message();
  }
}

TEST(StoredForms, AFormOfAnotherClassIsRefused) {
  RegisterTestClasses();
  // The root passed in is a plain widget, while the text describes a TTestForm, which is a class
  // derived from it.
  TTestWidget notAForm(nullptr);
  EXPECT_THROW(ReadComponentFromText(&notAForm, "object F: TTestForm\nend", "other"), EClassNotFound);
}

}  // namespace
