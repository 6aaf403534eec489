// Small component classes for the framework's object-model and stored-form tests: a widget with
// attribute objects, a collection, a string list, a binary property, a component reference and
// an event, nested by parent like controls; and a form-like root with fields and handlers.
#pragma once

#include <string>
#include <vector>

#include "framework/classes.h"
#include "framework/filer.h"
#include "framework/streams.h"

// Every setter and Loaded call writes here, so that tests can see the order.
inline std::vector<std::string>& TestLog() {
  // One log serves the whole process and is not cleared on its own, so a test that compares it
  // must clear it first. SetStyle, SetAngle, SetState, SetMultiLine and SetColor add no entry.
  static std::vector<std::string> log;
  return log;
}

enum TTestStyleFlag { tsBold, tsItalic, tsUnderline };
using TTestStyles = TSet<TTestStyleFlag>;
// The names stand in the order of the enumerators, so tsBold with value 0 comes first. A new
// enumerator has to be added at the same place in both lists.
inline const TEnumInfo TestStyleInfo{"TTestStyleFlag", {"tsBold", "tsItalic", "tsUnderline"}};

enum TTestBevelMode { bmNone, bmRaised, bmCustom };
inline const TEnumInfo TestBevelModeInfo{"TTestBevelMode", {"bmNone", "bmRaised", "bmCustom"}};

enum TTestCheckState { cbUnchecked, cbChecked, cbGrayed };
inline const TEnumInfo TestCheckStateInfo{"TTestCheckState", {"cbUnchecked", "cbChecked", "cbGrayed"}};

class TTestFont : public TPersistent {
  DECLARE_CLASS(TTestFont, TPersistent)
 public:
  TTestFont() = default;
  static void DeclareProperties(TPropertyList& props) {
    props.String("Name", &TTestFont::Name, &TTestFont::SetName);
    // This default must equal the initial value of size_. A value equal to the default is not
    // stored, so a new object must already start with it for the copy to match.
    props.Integer("Size", &TTestFont::Size, &TTestFont::SetSize).Default(8);
    props.Set("Style", &TTestFont::Style, &TTestFont::SetStyle, TestStyleInfo);
  }
  std::string Name() const { return name_; }
  void SetName(const std::string& v) {
    name_ = v;
    TestLog().push_back("Font.Name");
  }
  int Size() const { return size_; }
  void SetSize(int v) {
    size_ = v;
    TestLog().push_back("Font.Size");
  }
  TTestStyles Style() const { return style_; }
  void SetStyle(TTestStyles v) { style_ = v; }
  // Copies the fields directly and not through the setters, so assigning a font leaves no log
  // entries. A source that is null or no TTestFont goes to the base class.
  void Assign(TPersistent* source) override {
    if (auto f = dynamic_cast<TTestFont*>(source)) {
      name_ = f->name_;
      size_ = f->size_;
      style_ = f->style_;
      return;
    }
    TPersistent::Assign(source);
  }

 private:
  std::string name_;
  int size_ = 8;
  TTestStyles style_;
};

// Keeps no Assign of its own. The widget publishes it without a setter, so its values are changed
// in place through dotted names such as Bevel.Mode.
class TTestBevel : public TPersistent {
  DECLARE_CLASS(TTestBevel, TPersistent)
 public:
  TTestBevel() = default;
  static void DeclareProperties(TPropertyList& props) {
    props.Enum("Mode", &TTestBevel::Mode, &TTestBevel::SetMode, TestBevelModeInfo);
    props.Float("Angle", &TTestBevel::Angle, &TTestBevel::SetAngle);
  }
  TTestBevelMode Mode() const { return mode_; }
  void SetMode(TTestBevelMode v) {
    mode_ = v;
    TestLog().push_back("Bevel.Mode");
  }
  double Angle() const { return angle_; }
  void SetAngle(double v) { angle_ = v; }

 private:
  TTestBevelMode mode_ = bmNone;
  double angle_ = 0;
};

// A collection item with a binary property of its own (a wave, a picture).
class TTestItem : public TCollectionItem {
  DECLARE_CLASS(TTestItem, TCollectionItem)
 public:
  explicit TTestItem(TCollection* collection) : TCollectionItem(collection) {}
  static void DeclareProperties(TPropertyList& props) {
    props.String("Caption", &TTestItem::Caption, &TTestItem::SetCaption);
    props.Integer("Value", &TTestItem::Value, &TTestItem::SetValue);
  }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  int Value() const { return value_; }
  void SetValue(int v) { value_ = v; }
  // Public and not among the declared properties: it reaches the stored form through
  // DefineProperties instead.
  std::vector<uint8_t> Data;
  void Assign(TPersistent* source) override {
    if (auto item = dynamic_cast<TTestItem*>(source)) {
      caption_ = item->caption_;
      value_ = item->value_;
      Data = item->Data;
      return;
    }
    TCollectionItem::Assign(source);
  }
  // Reading takes everything that is left in the stream, so the length needs no field of its own.
  // The last argument tells whether there is anything to write, and an empty Data is left out.
  void DefineProperties(TFiler* filer) override {
    filer->DefineBinaryProperty(
        "Data", [this](TStream& s) { Data = s.ReadRemaining(); },
        [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size())); }, !Data.empty());
  }

 private:
  std::string caption_;
  int value_ = 0;
};

// Takes part in two separate relations. The owner comes from the constructor, while the parent,
// kept in parent_ and children_, decides where the widget is nested in the stored form. A widget
// can be owned by the form and nested in a panel.
class TTestWidget : public TComponent {
  DECLARE_CLASS(TTestWidget, TComponent)
 public:
  // The collection is given TTestItem as its item class, which is what allows the tests to cast
  // the result of Add to that type.
  explicit TTestWidget(TComponent* owner) : TComponent(owner), items_(this, TTestItem::StaticClass()) {}
  // Leaves the parent's list first, then clears the parent pointer of the remaining children
  // without deleting them. Without the second step, a child destroyed later would try to remove
  // itself from a list that no longer exists.
  ~TTestWidget() override {
    SetParentWidget(nullptr);
    for (TTestWidget* c : children_) c->parent_ = nullptr;
  }
  static void DeclareProperties(TPropertyList& props) {
    props.String("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption);
    props.Boolean("Checked", &TTestWidget::Checked, &TTestWidget::SetChecked);
    props.Enum("State", &TTestWidget::State, &TTestWidget::SetState, TestCheckStateInfo);
    // The defaults here must match the initial values of multiLine_, width_ and color_, since a
    // value equal to its default is not written and the reading side relies on the constructor for
    // it.
    props.Boolean("MultiLine", &TTestWidget::MultiLine, &TTestWidget::SetMultiLine).Default(1);
    props.Integer("Width", &TTestWidget::Width, &TTestWidget::SetWidth).Default(100);
    props.Integer("Color", &TTestWidget::Color, &TTestWidget::SetColor).Default(0xFFFFFF).Idents(&IdentToTestColor, &TestColorToIdent);
    props.Object("Font", &TTestWidget::Font, &TTestWidget::SetFont);
    // Without a setter, the object can't be replaced, only changed in place. The same holds for
    // Items and Lines.
    props.Object("Bevel", &TTestWidget::Bevel, nullptr);
    props.Object("Items", &TTestWidget::Items, nullptr);
    props.Object("Lines", &TTestWidget::Lines, nullptr);
    props.Object("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy);
    props.Event("OnClick", &TTestWidget::OnClick);
  }

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& v) {
    caption_ = v;
    TestLog().push_back("Caption");
  }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) {
    checked_ = v;
    TestLog().push_back("Checked");
  }
  TTestCheckState State() const { return state_; }
  void SetState(TTestCheckState v) { state_ = v; }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { multiLine_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) {
    width_ = v;
    TestLog().push_back("Width");
  }
  int Color() const { return color_; }
  void SetColor(int v) { color_ = v; }
  // Returns false for an unknown name and leaves value untouched, which is how a text with clMauve
  // ends in a read error. Upper and lower case are treated alike.
  static bool IdentToTestColor(const std::string& ident, int& value) {
    if (SameText(ident, "clRed")) value = 0x0000FF;
    else if (SameText(ident, "clWhite")) value = 0xFFFFFF;
    else return false;
    return true;
  }
  // The counterpart for writing. On false, ident stays as it was and the colour is written as a
  // plain number.
  static bool TestColorToIdent(int value, std::string& ident) {
    if (value == 0x0000FF) ident = "clRed";
    else if (value == 0xFFFFFF) ident = "clWhite";
    else return false;
    return true;
  }
  // The getter is const but returns a pointer to the member that can be changed, so callers edit
  // the widget's own font and must not delete it.
  TTestFont* Font() const { return const_cast<TTestFont*>(&font_); }
  // Copies the values into the member and doesn't take over the pointer.
  void SetFont(TTestFont* v) { font_.Assign(v); }
  TTestBevel* Bevel() const { return const_cast<TTestBevel*>(&bevel_); }
  TOwnedCollection* Items() const { return const_cast<TOwnedCollection*>(&items_); }
  TStringList* Lines() const { return const_cast<TStringList*>(&lines_); }
  TTestWidget* Buddy() const { return buddy_; }
  // Withdraws the request from the old buddy before the pointer is overwritten, then asks the new
  // one to report its removal. This pairs with Notification, which resets buddy_. Null simply
  // detaches.
  void SetBuddy(TTestWidget* v) {
    if (buddy_) buddy_->RemoveFreeNotification(this);
    buddy_ = v;
    if (buddy_) buddy_->FreeNotification(this);
  }
  TNotifyEvent OnClick;

  // A binary property that is not published ("SkinStream").
  std::vector<uint8_t> Skin;
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "SkinStream", [this](TStream& s) { Skin = s.ReadRemaining(); },
        [this](TStream& s) { s.WriteBuffer(Skin.data(), static_cast<int32_t>(Skin.size())); }, !Skin.empty());
  }

  // Parent nesting, as controls have it.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return parent_; }
  // A parent that is not a TTestWidget becomes null in the cast, so the widget ends up without a
  // parent.
  void SetParentComponent(TComponent* parent) override { SetParentWidget(dynamic_cast<TTestWidget*>(parent)); }
  // Keeps parent_ and the parent's children_ in step: a widget with a parent is in that list
  // exactly once. The erase depends on this, since it doesn't check whether the search found
  // anything. Setting the same parent again moves the widget to the end of the list, which changes
  // the stored order.
  void SetParentWidget(TTestWidget* parent) {
    if (parent_) parent_->children_.erase(std::find(parent_->children_.begin(), parent_->children_.end(), this));
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
  }
  TTestWidget* ParentWidget() const { return parent_; }
  // Reports only children owned by the given root, in the order they were attached. That order is
  // also the order in the stored text.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
    for (TTestWidget* c : children_)
      if (c->Owner() == root) proc(c);
  }

  void Loaded() override {
    TComponent::Loaded();
    TestLog().push_back("Loaded:" + Name());
  }
  // Without this reset, buddy_ would point to a destroyed widget, and the next SetBuddy would call
  // into it.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == buddy_) buddy_ = nullptr;
  }

 private:
  std::string caption_;
  bool checked_ = false;
  TTestCheckState state_ = cbUnchecked;
  bool multiLine_ = true;
  int width_ = 100;
  int color_ = 0xFFFFFF;
  TTestFont font_;
  TTestBevel bevel_;
  TOwnedCollection items_;
  TStringList lines_;
  // These pointers own nothing: buddy_ is kept valid by Notification, while parent_ and children_
  // are kept valid by SetParentWidget and the destructor.
  TTestWidget* buddy_ = nullptr;
  TTestWidget* parent_ = nullptr;
  std::vector<TTestWidget*> children_;
};

// A root like a form: the widgets placed directly on it are its children, its handlers and
// fields are declared by name.
class TTestForm : public TTestWidget {
  DECLARE_CLASS(TTestForm, TTestWidget)
 public:
  // The names given here are what stored text can refer to: OnClick = ButtonClick finds the
  // method, and an object named Button1 fills the field.
  explicit TTestForm(TComponent* owner) : TTestWidget(owner) {
    DeclareHandler("ButtonClick", &TTestForm::ButtonClick);
    DeclareHandler("WrongSignature", &TTestForm::WrongSignature);
    DeclareField("Button1", Button1);
  }
  bool HasParent() const override { return false; }
  // Widgets placed on the form come first, then owned components that have no parent, such as a
  // timer. Widgets report HasParent as true, so the loop skips them and none is passed on twice.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
    TTestWidget::GetChildren(proc, root);
    // Components without a parent sit at the root's level.
    for (int i = 0; i < ComponentCount(); ++i) {
      TComponent* c = Components(i);
      if (!c->HasParent()) proc(c);
    }
  }
  void ButtonClick(TObject* sender) { Clicks.push_back(sender); }
  // Exists to be refused: its int parameter doesn't fit a notify event, so naming it for OnClick
  // must fail.
  void WrongSignature(int) {}

  // Stays null until a component with this name is there, so tests check it before use.
  TTestWidget* Button1 = nullptr;
  // Records senders in call order without owning them, and a null sender is kept as an entry too.
  std::vector<TObject*> Clicks;
};

// Registers the test classes once.
inline void RegisterTestClasses() {
  // Lets each test call this on its own, in whatever order or selection the tests run.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterClasses({TTestWidget::StaticClass(), TTestForm::StaticClass(), TTestItem::StaticClass()});
}
