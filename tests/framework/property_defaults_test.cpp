#include "gtest_win.h"

#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/stdctrls.h"

#include <functional>
#include <memory>
#include <set>
#include <sstream>

// A stored form leaves out an ordinal value equal to its declared default, so a class whose
// constructor sets another value loses exactly that value. Every registered component class and
// every stored ordinal, boolean, enumeration and set property goes through a round trip here:
// set a value, write the component, read the text into a fresh instance, compare. Texts go
// through it too: an empty text is left out in the same way.

namespace {

struct OwnedComponent {
  explicit OwnedComponent(TClass cls) : Object(cls->CreateInstance(nullptr)) {}
  ~OwnedComponent() { delete Object; }
  TComponent* Component() const { return dynamic_cast<TComponent*>(Object); }
  TObject* Object;
};

bool IsOrdinal(const TPropInfo& p) {
  return p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Int64 || p.Kind == TTypeKind::Enumeration ||
         p.Kind == TTypeKind::Set;
}

// The values worth storing: every member of an enumeration, the empty set and each single member
// of a set; for a number the declared default (or 0 when there is none) and one value beside the
// constructor's.
std::vector<int64_t> CandidateValues(const TPropInfo& p, int64_t constructed) {
  std::vector<int64_t> values;
  if (p.Kind == TTypeKind::Enumeration) {
    for (size_t i = 0; p.EnumType && i < p.EnumType->Identifiers.size(); ++i) values.push_back(static_cast<int64_t>(i));
  } else if (p.Kind == TTypeKind::Set) {
    values.push_back(0);
    for (size_t i = 0; p.EnumType && i < p.EnumType->Identifiers.size(); ++i) values.push_back(int64_t{1} << i);
  } else {
    values.push_back(p.HasDefault ? p.DefaultOrd : 0);
    values.push_back(constructed + 1 != values.front() ? constructed + 1 : constructed + 2);
  }
  return values;
}

std::vector<TClass> ComponentClasses() {
  std::vector<TClass> classes;
  for (TClass c : RegisteredClasses())
    if (c->CanCreate() && c->InheritsFrom(TComponent::StaticClass())) classes.push_back(c);
  return classes;
}

// A stored ordinal property of a component or of one of its attribute objects ("Font.Style"):
// the object properties that lead to it, then the property itself.
struct PropertyPath {
  std::vector<const TPropInfo*> Objects;
  const TPropInfo* Property = nullptr;

  TObject* Holder(TObject* root) const {
    for (const TPropInfo* o : Objects) root = root ? o->GetObj(root) : nullptr;
    return root;
  }
  std::string Name() const {
    std::string name;
    for (const TPropInfo* o : Objects) name += o->Name + ".";
    return name + Property->Name;
  }
};

void CollectPaths(TObject* object, std::vector<const TPropInfo*> objects, std::vector<PropertyPath>& out) {
  if (!object || objects.size() > 3) return;
  for (const TPropInfo* p : object->ClassType()->Properties()) {
    if (!p->Readable() || (p->IsStored && !p->IsStored(object))) continue;
    // The name is the object's header, not one of its stored values.
    bool text = p->Kind == TTypeKind::String && !(objects.empty() && SameText(p->Name, "Name"));
    if ((IsOrdinal(*p) || text) && p->Writable()) {
      out.push_back(PropertyPath{objects, p});
    } else if (p->Kind == TTypeKind::Class && p->PropClass && !p->PropClass->InheritsFrom(TComponent::StaticClass())) {
      std::vector<const TPropInfo*> deeper = objects;
      deeper.push_back(p);
      CollectPaths(p->GetObj(object), deeper, out);
    }
  }
}

// A value of either kind of property, set and read back as text for comparing.
struct Candidate {
  std::function<void(const TPropInfo&, TObject*)> Set;
};

std::string ValueText(const TPropInfo& p, TObject* holder) {
  return p.Kind == TTypeKind::String ? "'" + p.GetStr(holder) + "'" : std::to_string(p.GetOrd(holder));
}

std::vector<Candidate> CandidatesFor(const TPropInfo& p, TObject* constructedHolder) {
  std::vector<Candidate> out;
  if (p.Kind == TTypeKind::String) {
    // Stored forms leave out an empty text, so a constructor's text must be empty too.
    for (std::string v : {std::string(), std::string("Stored text")})
      out.push_back({[v](const TPropInfo& q, TObject* o) { q.SetStr(o, v); }});
    return out;
  }
  for (int64_t v : CandidateValues(p, p.GetOrd(constructedHolder)))
    out.push_back({[v](const TPropInfo& q, TObject* o) { q.SetOrd(o, v); }});
  return out;
}

// One round trip; an empty text when the value survives, else what went wrong.
std::string RoundTrip(TClass cls, const PropertyPath& path, const Candidate& value) {
  const TPropInfo& p = *path.Property;
  OwnedComponent subject(cls);
  TComponent* component = subject.Component();
  component->SetName("Subject");
  TObject* holder = path.Holder(component);
  if (!holder) return std::string();
  try {
    value.Set(p, holder);
  } catch (const std::exception&) {
    return std::string();  // a value the class refuses cannot be stored either
  }
  if (p.IsStored && !p.IsStored(holder)) return std::string();
  std::string held = ValueText(p, holder);
  std::string text = ComponentToText(component);
  OwnedComponent fresh(cls);
  try {
    ReadComponentFromText(fresh.Component(), text, "round trip");
  } catch (const std::exception& e) {
    return cls->ClassName() + "." + path.Name() + ": reading failed: " + e.what() + "\n" + text;
  }
  TObject* freshHolder = path.Holder(fresh.Component());
  std::string back = freshHolder ? ValueText(p, freshHolder) : std::string("(no object)");
  if (back == held) return std::string();
  // A control that sizes itself to its content works its size out again once loaded.
  const TPropInfo* autoSize = cls->FindProperty("AutoSize");
  bool sized = path.Objects.empty() && (SameText(p.Name, "Width") || SameText(p.Name, "Height"));
  if (sized && autoSize && autoSize->GetOrd(component) != 0) return std::string();
  std::ostringstream out;
  out << cls->ClassName() << "." << path.Name() << " = " << held << " came back as " << back
      << (p.HasDefault ? " (declared default " + std::to_string(p.DefaultOrd) + ")" : std::string(" (no default)"));
  return out.str();
}

TEST(PropertyDefaults, EveryStoredValueOfEveryComponentClassSurvivesAStoredForm) {
  std::vector<TClass> classes = ComponentClasses();
  std::set<std::string> names;
  for (TClass c : classes) names.insert(c->ClassName());
  // The walk must reach the framework's controls, or it proves nothing.
  for (const char* expected : {"TForm", "TButton", "TEdit", "TMemo", "TListBox", "TComboBox", "TLabel", "TStatusBar",
                               "TTabSheet", "TPageControl", "TTrackBar", "TScrollBar", "TTimer", "TMenuItem",
                               "TStringGrid", "TChart", "TLineSeries", "TPointSeries", "TBarSeries", "TNMHTTP",
                               "TWebBrowser", "TListView", "THeaderControl", "TSpinButton"})
    EXPECT_EQ(names.count(expected), 1u) << expected << " is not among the registered classes";

  std::vector<std::string> faults;
  std::set<std::string> reached;
  for (TClass cls : classes) {
    std::vector<PropertyPath> paths;
    std::vector<std::vector<Candidate>> candidates;
    {
      OwnedComponent probe(cls);
      CollectPaths(probe.Object, {}, paths);
      for (const PropertyPath& path : paths) candidates.push_back(CandidatesFor(*path.Property, path.Holder(probe.Object)));
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      reached.insert(cls->ClassName() + "." + paths[i].Name());
      for (const Candidate& value : candidates[i]) {
        std::string fault = RoundTrip(cls, paths[i], value);
        if (!fault.empty()) faults.push_back(fault);
      }
    }
  }
  for (const char* expected : {"TEdit.TabStop", "TForm.Visible", "TLabel.Font.Style", "TButton.Constraints.MaxWidth",
                              "TEdit.Text", "TButton.Font.Name", "TStringGrid.Options", "TChart.LeftAxis.Automatic",
                              "TChart.Title.Font.Style", "TPointSeries.Pointer.Visible", "TStatusBar.SizeGrip"})
    EXPECT_EQ(reached.count(expected), 1u) << expected << " was not walked";
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The fresh instance's constructor value must not stand in for a stored value equal to an
// ancestor's default: the cases a walk over the registry found once, named so a regression reads
// plainly.
TEST(PropertyDefaults, DescendantsDeclareTheirConstructorsValuesAsDefaults) {
  struct Case {
    const char* ClassName;
    const char* Property;
    int64_t Default;
  };
  const Case cases[] = {
      {"TLabel", "AutoSize", 1},          {"TButton", "TabStop", 1},      {"TEdit", "TabStop", 1},
      {"TEdit", "Color", clWindow},       {"TEdit", "ParentColor", 0},    {"TListBox", "Color", clWindow},
      {"TComboBox", "ParentColor", 0},    {"TForm", "Visible", 0},        {"TForm", "ParentFont", 0},
      {"TForm", "ParentColor", 0},        {"TStatusBar", "Align", alBottom},
  };
  for (const Case& c : cases) {
    TClass cls = GetClass(c.ClassName);
    ASSERT_NE(cls, nullptr) << c.ClassName;
    const TPropInfo* p = cls->FindProperty(c.Property);
    ASSERT_NE(p, nullptr) << c.ClassName << "." << c.Property;
    EXPECT_TRUE(p->HasDefault) << c.ClassName << "." << c.Property;
    EXPECT_EQ(p->DefaultOrd, c.Default) << c.ClassName << "." << c.Property;
    OwnedComponent fresh(cls);
    EXPECT_EQ(p->GetOrd(fresh.Object), c.Default) << c.ClassName << "." << c.Property;
  }
}

TEST(PropertyDefaults, SizesAreAlwaysStored) {
  std::unique_ptr<TButton> button(new TButton(nullptr));
  button->SetName("Small");
  button->SetBounds(0, 0, 0, 0);
  std::string text = ComponentToText(button.get());
  EXPECT_NE(text.find("Width = 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Height = 0\n"), std::string::npos) << text;
  TButton back(nullptr);
  ReadComponentFromText(&back, text, "sizes");
  EXPECT_EQ(back.Width(), 0);
  EXPECT_EQ(back.Height(), 0);
}

// A property declared again keeps its ancestor's place, so stored forms keep their order.
TEST(PropertyDefaults, ARedeclaredPropertyKeepsItsAncestorsPlace) {
  const std::vector<const TPropInfo*>& ancestor = TWinControl::StaticClass()->Properties();
  const std::vector<const TPropInfo*>& edit = TEdit::StaticClass()->Properties();
  ASSERT_GE(edit.size(), ancestor.size());
  for (size_t i = 0; i < ancestor.size(); ++i) EXPECT_EQ(edit[i]->Name, ancestor[i]->Name) << i;
  size_t tabStops = 0;
  for (const TPropInfo* p : edit) tabStops += p->Name == "TabStop";
  EXPECT_EQ(tabStops, 1u);
}

}  // namespace
