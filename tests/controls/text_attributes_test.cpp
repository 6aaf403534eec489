/*
 * Tests the text attribute objects that controls own: their defaults, limits, change
 * notifications, copying, text form and the drawing of a caption. For the text form a small
 * component owns one object of each kind, so that a whole round trip through the property system
 * can be compared as text. For drawing, the global table of effect-text procedures is swapped for
 * a recorder, and the tests look at the arguments a caption passes on instead of at pixels. Since
 * that table is shared by the whole process, each test that changes it does so through an object
 * that restores it on leaving scope.
 */
#include "gtest_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/caption.h"
#include "controls/caption_effects.h"
#include "controls/font_type.h"
#include "controls/glyph_text_layout.h"
#include "framework/filer.h"
#include "framework/graphics.h"
#include "raster_font.h"

using controls_test::RasterFont;

namespace {

// A component that owns one attribute object of each kind, as a control does, and writes down
// which of them told it of a change.
class TAttributeHolder : public TComponent {
  DECLARE_CLASS(TAttributeHolder, TComponent)
 public:
  explicit TAttributeHolder(TComponent* owner) : TComponent(owner) {
    // The objects exist by now, although they are declared at the end of the class, because member
    // initialisers run before the constructor body.
    Listen(*buttonLayout_, "ButtonLayout");
    Listen(*caption_, "Caption");
    Listen(*font3D_, "Font3D");
    Listen(*fontFX_, "FontFX");
    Listen(*layout_, "Layout");
  }
  // Publishes each object under the name that becomes the first part of the dotted names in the
  // text form, such as Font3D.LightColor. The expected texts below list the objects in this same
  // order.
  static void DeclareProperties(TPropertyList& props) {
    props.Object("ButtonLayout", &TAttributeHolder::ButtonLayout, &TAttributeHolder::SetButtonLayout);
    props.Object("Caption", &TAttributeHolder::Caption, &TAttributeHolder::SetCaption);
    props.Object("Font3D", &TAttributeHolder::Font3D, &TAttributeHolder::SetFont3D);
    props.Object("FontFX", &TAttributeHolder::FontFX, &TAttributeHolder::SetFontFX);
    props.Object("Layout", &TAttributeHolder::Layout, &TAttributeHolder::SetLayout);
  }
  TLUXButtonLayout* ButtonLayout() const { return buttonLayout_.get(); }
  void SetButtonLayout(TLUXButtonLayout* value) { buttonLayout_->Assign(value); }
  TLUXCaption* Caption() const { return caption_.get(); }
  void SetCaption(TLUXCaption* value) { caption_->Assign(value); }
  TLUX3DCaption* Font3D() const { return font3D_.get(); }
  void SetFont3D(TLUX3DCaption* value) { font3D_->Assign(value); }
  TLUXFxCaption* FontFX() const { return fontFX_.get(); }
  void SetFontFX(TLUXFxCaption* value) { fontFX_->Assign(value); }
  TLUXGlyphTextLayout* Layout() const { return layout_.get(); }
  void SetLayout(TLUXGlyphTextLayout* value) { layout_->Assign(value); }

  // One entry for each notification, in order of arrival, so that tests can count them by name as
  // well as compare the whole sequence.
  std::vector<std::string> Changes;

 private:
  void Listen(TLUXObject& object, const std::string& name) {
    // The name is captured by value since the parameter is gone when the handler runs. The handler
    // also holds this, so the holder must not be copied or moved to another address.
    object.OnChange = [this, name](TObject*) { Changes.push_back(name); };
  }
  std::unique_ptr<TLUXButtonLayout> buttonLayout_ = std::make_unique<TLUXButtonLayout>();
  std::unique_ptr<TLUXCaption> caption_ = std::make_unique<TLUXCaption>();
  std::unique_ptr<TLUX3DCaption> font3D_ = std::make_unique<TLUX3DCaption>();
  std::unique_ptr<TLUXFxCaption> fontFX_ = std::make_unique<TLUXFxCaption>();
  std::unique_ptr<TLUXGlyphTextLayout> layout_ = std::make_unique<TLUXGlyphTextLayout>();
};

// Called by each test that reads a holder from text. More than one does so in the same run, so
// registering the class again must be harmless.
void Register() { RegisterClass(TAttributeHolder::StaticClass()); }

// The text form leaves out most values that equal their default, so a changed default would alter
// the meaning of forms already stored. These figures are thus part of the format and not just
// starting values.
TEST(TextAttributes, StartWithTheirDefaults) {
  TLUX3DCaption font3D;
  EXPECT_EQ(font3D.DisabledStyle(), dsAuto);
  EXPECT_EQ(font3D.LightDepth(), 1);
  EXPECT_EQ(font3D.ShadowDepth(), 1);
  EXPECT_EQ(font3D.LightColor(), clBtnHighlight);
  EXPECT_EQ(font3D.ShadowColor(), clBtnShadow);
  EXPECT_EQ(font3D.Style(), tdNone);
  EXPECT_EQ(font3D.Orientation(), toTopLeft);
  EXPECT_EQ(font3D.Tracing(), 0);
  TLUXGlyphTextLayout layout;
  EXPECT_EQ(layout.AlignText2Glyph(), taRight);
  EXPECT_EQ(layout.Spacing(), 2);
  EXPECT_EQ(layout.Alignment(), agTopLeft);
  TLUXButtonLayout button;
  EXPECT_EQ(button.Alignment(), agCenter);
  EXPECT_EQ(button.ArrowIndent(), 3);
  EXPECT_EQ(button.ArrowSize(), 3);
  EXPECT_EQ(button.ArrowColor(), clBlack);
  TLUXCaption caption;
  EXPECT_EQ(caption.Alignment(), agCenter);
  EXPECT_FALSE(caption.MultiLine());
  EXPECT_EQ(caption.Font()->Name(), "MS Sans Serif");
}

TEST(TextAttributes, StoredFormsWriteOnlyWhatDiffersAsDottedNames) {
  Register();
  TAttributeHolder holder(nullptr);
  holder.SetName("Holder");
  // Untouched: only the layout's alignment (which has no default) and the caption's font.
  const std::string untouched = ComponentToText(&holder);
  // A fresh holder still writes the height and name of the font, so these lines stay in the second
  // text too, where the height was not touched.
  EXPECT_EQ(untouched,
            "object Holder: TAttributeHolder\n"
            "  Caption.Font.Height = -11\n"
            "  Caption.Font.Name = 'MS Sans Serif'\n"
            "  Layout.Alignment = agTopLeft\n"
            "end\n");

  holder.ButtonLayout()->SetAlignment(agBottomLeft);
  holder.ButtonLayout()->SetArrow(true);
  holder.ButtonLayout()->SetArrowColor(clRed);
  holder.ButtonLayout()->SetArrowSize(7);
  // The quotes inside the text are there for the writer, which must double them: 'Linked
  // ''jackpot'''. The reader has to turn them back into single ones.
  holder.Caption()->SetCaption("Linked 'jackpot'");
  holder.Caption()->SetAlignment(agCenterRight);
  holder.Caption()->Font()->SetName("Verdana");
  holder.Caption()->Font()->SetStyle({fsBold});
  // An object inside an object: the name gets three parts, Caption.FontFX.ShadowDepth, and must
  // not be mixed up with the FontFX object that the holder owns directly.
  holder.Caption()->FontFX()->SetShadowDepth(4);
  holder.Caption()->SetMultiLine(true);
  holder.Font3D()->SetLightColor(clYellow);
  holder.FontFX()->SetStyle(tdRaisedShadow);
  holder.FontFX()->SetTracing(2);
  holder.FontFX()->SetOrientation(toBottomRight);
  holder.FontFX()->SetAngle(90);
  holder.FontFX()->SetPosY(42);
  holder.Layout()->SetSpacing(-3);
  holder.Layout()->SetAlignText2Glyph(taBottomLeft);
  holder.Layout()->SetAlignment(agCenter);
  const std::string text = ComponentToText(&holder);
  EXPECT_EQ(text,
            "object Holder: TAttributeHolder\n"
            "  ButtonLayout.Alignment = agBottomLeft\n"
            "  ButtonLayout.Arrow = True\n"
            "  ButtonLayout.ArrowColor = clRed\n"
            "  ButtonLayout.ArrowSize = 7\n"
            "  Caption.Alignment = agCenterRight\n"
            "  Caption.Caption = 'Linked ''jackpot'''\n"
            "  Caption.Font.Height = -11\n"
            "  Caption.Font.Name = 'Verdana'\n"
            "  Caption.Font.Style = [fsBold]\n"
            "  Caption.FontFX.ShadowDepth = 4\n"
            "  Caption.MultiLine = True\n"
            "  Font3D.LightColor = clYellow\n"
            "  FontFX.Style = tdRaisedShadow\n"
            "  FontFX.Orientation = toBottomRight\n"
            "  FontFX.Tracing = 2\n"
            "  FontFX.Angle = 90\n"
            "  FontFX.PosY = 42\n"
            "  Layout.AlignText2Glyph = taBottomLeft\n"
            "  Layout.Spacing = -3\n"
            "  Layout.Alignment = agCenter\n"
            "end\n");

  TAttributeHolder copy(nullptr);
  // Leaves just the notifications that the reading causes, whatever happened during construction.
  copy.Changes.clear();
  ReadComponentFromText(&copy, text, "attributes");
  EXPECT_EQ(ComponentToText(&copy), text) << "read back byte for byte";
  EXPECT_EQ(copy.FontFX()->Orientation(), toBottomRight);
  EXPECT_EQ(copy.Caption()->Caption(), "Linked 'jackpot'");
  // Every value read goes through its setter: the owner hears of each one.
  EXPECT_EQ(std::count(copy.Changes.begin(), copy.Changes.end(), "FontFX"), 5);
  EXPECT_EQ(std::count(copy.Changes.begin(), copy.Changes.end(), "ButtonLayout"), 4);
}

TEST(TextAttributes, AFormNamingOneValueLeavesTheOthersAtTheirDefaults) {
  Register();
  TAttributeHolder holder(nullptr);
  ReadComponentFromText(&holder,
                        "object Holder: TAttributeHolder\n"
                        "  Font3D.LightColor = clYellow\n"
                        "end\n",
                        "one value");
  EXPECT_EQ(holder.Font3D()->LightColor(), clYellow);
  EXPECT_EQ(holder.Font3D()->ShadowColor(), clBtnShadow);
  EXPECT_EQ(holder.Font3D()->LightDepth(), 1);
  EXPECT_EQ(holder.Font3D()->Style(), tdNone);
  // Comparing the whole list shows that the objects the text does not name stayed silent as well.
  EXPECT_EQ(holder.Changes, (std::vector<std::string>{"Font3D"}));
}

TEST(TextAttributes, SettersNotifyOnlyOnAChange) {
  TLUXFxCaption effect;
  int changes = 0;
  effect.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &effect);
    ++changes;
  };
  // These four calls set the values the object already has by default, so none of them may count
  // as a change.
  effect.SetLightColor(clBtnHighlight);
  effect.SetDepth(1, 1);
  effect.SetStyle(tdNone);
  effect.SetAngle(0);
  EXPECT_EQ(changes, 0);
  effect.SetLightColor(clAqua);
  // Index 1 selects the shadow colour, as the check of ShadowColor below confirms.
  effect.SetEffectColor(1, clNavy);
  effect.SetShadowDepth(3);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(effect.ShadowColor(), clNavy);
  effect.SetPosition(12, 34);
  EXPECT_EQ(changes, 3) << "SetPosition sends no notification";
  EXPECT_EQ(effect.PosX(), 12);
  EXPECT_EQ(effect.PosY(), 34);
}

TEST(TextAttributes, AnglesAndRangesStayValid) {
  TLUXFxCaption effect;
  struct Case {
    int Given, Kept;
  };
  // Angles are brought into 0 to 359 by whole turns: 450 - 360 = 90 and -90 + 360 = 270. A full
  // turn of 360 becomes 0, while 359 stays as it is.
  for (const Case& c : {Case{90, 90}, Case{360, 0}, Case{359, 359}, Case{450, 90}, Case{-90, 270}}) {
    effect.SetAngle(c.Given);
    EXPECT_EQ(effect.Angle(), c.Kept) << c.Given;
  }
  // Depths, positions and arrow sizes are clamped where angles wrap: 300 becomes 255, -5 becomes
  // 0, and arrow sizes stay within 2 to 10.
  effect.SetLightDepth(300);
  EXPECT_EQ(effect.LightDepth(), 255);
  effect.SetPosX(-5);
  EXPECT_EQ(effect.PosX(), 0);
  TLUXButtonLayout layout;
  layout.SetArrowSize(1);
  EXPECT_EQ(layout.ArrowSize(), 2);
  layout.SetArrowSize(40);
  EXPECT_EQ(layout.ArrowSize(), 10);
}

TEST(TextAttributes, AssignCopiesAllButOrientationAndNotifiesOnce) {
  TLUXFxCaption source;
  source.SetStyle(tdExtrudeEnh);
  source.SetDisabledStyle(ds3d);
  source.SetLightDepth(5);
  source.SetShadowDepth(6);
  source.SetLightColor(clLime);
  source.SetShadowColor(clMaroon);
  source.SetTracing(-1);
  source.SetOrientation(toBottomLeft);
  source.SetAngle(45);
  source.SetPosition(7, 8);

  TLUXFxCaption target;
  // Set before the handler is attached, so that it does not count as a change, and different from
  // the orientation of the source, so that a copied value would show.
  target.SetOrientation(toTopRight);
  int changes = 0;
  target.OnChange = [&](TObject*) { ++changes; };
  target.Assign(&source);
  // Nine values differ from the defaults, yet the owner hears once: the copying must not go
  // through one notification for each value.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Style(), tdExtrudeEnh);
  EXPECT_EQ(target.DisabledStyle(), ds3d);
  EXPECT_EQ(target.LightDepth(), 5);
  EXPECT_EQ(target.ShadowDepth(), 6);
  EXPECT_EQ(target.LightColor(), clLime);
  EXPECT_EQ(target.ShadowColor(), clMaroon);
  EXPECT_EQ(target.Tracing(), -1);
  EXPECT_EQ(target.Angle(), 45);
  EXPECT_EQ(target.PosX(), 7);
  EXPECT_EQ(target.PosY(), 8);
  EXPECT_EQ(target.Orientation(), toTopRight) << "Orientation is never copied";

  TLUXButtonLayout buttonSource, buttonTarget;
  buttonSource.SetAlignment(agTopRight);
  buttonSource.SetOffsetX(9);
  buttonSource.SetArrow(true);
  buttonSource.SetArrowPosition(apLeftGlyph);
  buttonSource.SetArrowIndent(11);
  buttonTarget.Assign(&buttonSource);
  EXPECT_EQ(buttonTarget.Alignment(), agTopRight);
  EXPECT_EQ(buttonTarget.OffsetX(), 9);
  EXPECT_TRUE(buttonTarget.Arrow());
  EXPECT_EQ(buttonTarget.ArrowPosition(), apLeftGlyph);
  EXPECT_EQ(buttonTarget.ArrowIndent(), 11);

  TLUXCaption captionSource, captionTarget;
  captionSource.SetCaption("Bonus");
  captionSource.Font()->SetName("Verdana");
  captionSource.FontFX()->SetTracing(3);
  captionSource.SetMultiLine(true);
  int captionChanges = 0;
  captionTarget.OnChange = [&](TObject*) { ++captionChanges; };
  captionTarget.Assign(&captionSource);
  // The font and the effect are objects inside the caption with changes of their own. Copying them
  // too must still add up to a single notification.
  EXPECT_EQ(captionChanges, 1);
  EXPECT_EQ(captionTarget.Caption(), "Bonus");
  EXPECT_EQ(captionTarget.Font()->Name(), "Verdana");
  EXPECT_EQ(captionTarget.FontFX()->Tracing(), 3);
  EXPECT_TRUE(captionTarget.MultiLine());

  // The target is an effect and the source a button layout; a class that Assign does not know must
  // raise the error and not be ignored.
  EXPECT_THROW(target.Assign(&buttonSource), EConvertError) << "another class cannot be copied";
}

TEST(TextAttributes, RotatedCaptionsNeedATrueTypeFace) {
  RasterFont raster;
  // The rest of the test needs a face that is not TrueType. Stopping here, and at the check of the
  // face below, keeps a missing font from looking like a wrong rule.
  ASSERT_TRUE(raster.Loaded());
  TLUXCaption caption;
  std::vector<TObject*> senders;
  caption.OnChange = [&](TObject* sender) { senders.push_back(sender); };

  caption.Font()->SetName("LuxRaster");
  ASSERT_FALSE(FontIsTrueType(caption.Font()));
  TFont arial;
  arial.SetName("Arial");
  EXPECT_TRUE(FontIsTrueType(&arial));
  // Turning the text switches a raster face to Arial.
  caption.FontFX()->SetAngle(90);
  EXPECT_EQ(caption.Font()->Name(), "Arial");
  EXPECT_TRUE(FontIsTrueType(caption.Font()));
  EXPECT_EQ(caption.FontFX()->Angle(), 90);
  // Choosing a raster face for a turned text puts the angle back.
  senders.clear();
  caption.Font()->SetName("LuxRaster");
  EXPECT_EQ(caption.FontFX()->Angle(), 0);
  EXPECT_EQ(caption.Font()->Name(), "LuxRaster");
  EXPECT_FALSE(senders.empty());
  // Unturned text keeps any face.
  caption.Font()->SetName("Arial");
  caption.Font()->SetName("LuxRaster");
  EXPECT_EQ(caption.Font()->Name(), "LuxRaster");
}

// Puts the effect-text procedures back as they were when it goes.
struct EffectTextProcsSaver {
  EffectTextProcsSaver() : Saved(LUXEffectTextProcs()) {}
  ~EffectTextProcsSaver() { LUXEffectTextProcs() = Saved; }
  TLUXEffectTextProcs Saved;
};

// The effect-text procedures as a recorder, in place of the effect-text drawing code.
struct DrawingRecorder {
  DrawingRecorder() {
    TLUXEffectTextProcs& procs = LUXEffectTextProcs();
    procs.AlignTextRect = [this](TCanvas*, TFont*, const std::string&, TLUXFxCaption*, TLUXAlignment alignment,
                                 UINT flags, bool, bool, const RECT& rect) {
      Aligned.push_back(alignment);
      AlignFlags = flags;
      // A result that cannot be mistaken for the input: moved by 1 and 2 and always 20 by 10. For
      // an area starting at 10, 20 it is 11, 22, 31, 32.
      return RECT{rect.left + 1, rect.top + 2, rect.left + 21, rect.top + 12};
    };
    procs.DrawFxText = [this](TCanvas* canvas, const std::string& text, TLUX3DCaption* effect, const RECT* clip,
                              uint8_t effectFlags, UINT flags, const RECT& rect) {
      Text = text;
      Effect = effect;
      HasClip = clip != nullptr;
      // The rectangle is copied because the pointer need not be valid after the call. Without a
      // clip the old copy stays, so HasClip has to be looked at first.
      if (clip) Clip = *clip;
      EffectFlags = effectFlags;
      DrawFlags = flags;
      Rect = rect;
      // The state of the canvas is read during the call, since that is what the real drawing code
      // would find; the caption may change it afterwards.
      BrushStyle = canvas->Brush()->Style();
      BrushColor = canvas->Brush()->Color();
      FontName = canvas->Font()->Name();
    };
  }
  // Being a member, it is constructed before the constructor body runs and so saves the table
  // before the recorder overwrites it.
  EffectTextProcsSaver Saver;
  std::vector<TLUXAlignment> Aligned;
  UINT AlignFlags = 0;
  std::string Text;
  TLUX3DCaption* Effect = nullptr;
  bool HasClip = false;
  RECT Clip{};
  uint8_t EffectFlags = 0;
  UINT DrawFlags = 0;
  RECT Rect{};
  TBrushStyle BrushStyle = bsSolid;
  TColor BrushColor = 0;
  std::string FontName;
};

// Follows one caption through several settings and checks both the flags and whether the text is
// first placed through AlignTextRect. For an unturned caption that step is expected in multi-line
// text below the top row. A single line leaves the placing to the flags and gets the area
// unchanged.
TEST(TextAttributes, DrawCaptionChoosesFlagsAndPlace) {
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  TLUXCaption caption;
  // Has to be a TrueType face: with a raster face the turned cases would switch the caption to
  // Arial and the check of the font name would fail.
  caption.Font()->SetName("Verdana");
  const RECT area{10, 20, 190, 80};
  struct Case {
    const char* Name;
    TLUXAlignment Alignment;
    bool MultiLine;
    int Angle;
    // The flags given to DrawCaption; the next field holds the flags expected at the drawing
    // procedure. The case with 0x12 contains 0x10 and so loses 0x800: 0xA | 0x50 is 0x5A.
    uint16_t Flags;
    UINT DrawFlags;
    bool Placed;
  };
  const Case cases[] = {
      // One line unless MultiLine; "&" shown literally unless flag 0x10.
      {"single line", agTopLeft, false, 0, 0x02, 0x0 | 0x50 | 0x800 | 0x20, false},
      {"multi-line, top row", agTopCenter, true, 0, 0x02, 0x1 | 0x50 | 0x800, false},
      {"multi-line, centre row", agCenterLeft, true, 0, 0x02, 0x4 | 0x50 | 0x800, true},
      {"multi-line, bottom right", agBottomRight, true, 0, 0x12, 0xA | 0x50, true},
      {"single line, centred", agCenter, false, 0, 0x00, 0x5 | 0x50 | 0x800 | 0x20, false},
      // A turned caption is always one line, and placed unless at the top left.
      {"turned, top left", agTopLeft, true, 90, 0x02, 0x0 | 0x50 | 0x800 | 0x20, false},
      {"turned, bottom centre", agBottomCenter, true, 90, 0x02, 0x9 | 0x50 | 0x800 | 0x20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new recorder for each case, so that Aligned starts empty. The caption is shared, which is
    // why all three of its settings are made again each time.
    DrawingRecorder recorder;
    caption.SetAlignment(c.Alignment);
    caption.SetMultiLine(c.MultiLine);
    caption.FontFX()->SetAngle(c.Angle);
    caption.DrawCaption(bitmap.Canvas(), "Line one\r\nLine &two", area, c.Flags, clTeal, 0);
    EXPECT_EQ(recorder.DrawFlags, c.DrawFlags);
    EXPECT_EQ(recorder.Aligned.size(), c.Placed ? 1u : 0u);
    // The placed rectangle is the one the recorder makes up from the area; seeing it here proves
    // that the result of AlignTextRect is what gets drawn into.
    const RECT placed = c.Placed ? RECT{11, 22, 31, 32} : area;
    EXPECT_EQ(recorder.Rect.left, placed.left);
    EXPECT_EQ(recorder.Rect.bottom, placed.bottom);
    if (c.Placed) {
      // Measuring and drawing must use the same flags, or the text would be placed for a different
      // layout than the one drawn.
      EXPECT_EQ(recorder.AlignFlags, c.DrawFlags);
    }
    EXPECT_EQ(recorder.Text, "Line one\r\nLine &two");
    // The same object and not a copy, so the drawing procedure sees the current effect settings of
    // the caption.
    EXPECT_EQ(recorder.Effect, caption.FontFX());
    EXPECT_EQ(recorder.EffectFlags, c.Flags);
    EXPECT_FALSE(recorder.HasClip);
    EXPECT_EQ(recorder.BrushStyle, bsClear);
    EXPECT_EQ(recorder.BrushColor, clTeal);
    EXPECT_EQ(recorder.FontName, "Verdana");
  }
}

TEST(TextAttributes, DrawCaptionClipsToTheMovedRectangle) {
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  TLUXCaption caption;
  caption.SetAlignment(agTopLeft);
  DrawingRecorder recorder;
  const RECT area{10, 20, 110, 60};
  // x = 5 in the low half, y = -3 in the high half.
  caption.DrawCaption(bitmap.Canvas(), "Win", area, 0x08, clBlack, 0xFFFD0005u);
  ASSERT_TRUE(recorder.HasClip);
  EXPECT_EQ(recorder.Clip.left, 15);
  EXPECT_EQ(recorder.Clip.top, 17);
  EXPECT_EQ(recorder.Clip.right, 115);
  EXPECT_EQ(recorder.Clip.bottom, 57);
  caption.DrawCaption(bitmap.Canvas(), "Win", area, 0x08, clBlack, 0);
  EXPECT_EQ(recorder.Clip.left, 10) << "offset 0: the text rectangle itself";
  EXPECT_EQ(recorder.Clip.bottom, 60);
}

TEST(TextAttributes, WithoutTheEffectTextProceduresACaptionDrawsNothing) {
  EffectTextProcsSaver saver;
  // An empty table stands for a program without the effect-text code: DrawCaption must notice the
  // empty procedures and return without calling them.
  LUXEffectTextProcs() = TLUXEffectTextProcs();
  TBitmap bitmap;
  bitmap.SetSize(40, 20);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(RECT{0, 0, 40, 20});
  TLUXCaption caption;
  caption.SetCaption("X");
  caption.DrawCaption(bitmap.Canvas(), "XXXX", RECT{0, 0, 40, 20}, 0x02, clRed, 0);
  // ASSERT ends the test at the first pixel that is not white, where EXPECT could report up to 800
  // of them.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(ColorToRGB(bitmap.Canvas()->Pixels(x, y)), 0xFFFFFFu);
}

TEST(TextAttributes, FocusStylesAndAlignmentsTurnIntoFlags) {
  EXPECT_EQ(FocusStyleFlags(fcText), 64u);
  EXPECT_EQ(FocusStyleFlags(fcGlyph), 128u);
  EXPECT_EQ(FocusStyleFlags(fcGlyphText), 256u);
  EXPECT_EQ(FocusStyleFlags(fcControl), 0u);
  EXPECT_EQ(FocusStyleFlags(fcNone), 0u);
  // Each entry is row * 4 + column: agCenterRight is number 5, row 1 and column 2, giving 6. The
  // loop relies on the alignments being numbered 0 to 8 without gaps.
  const unsigned expected[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  for (int a = agTopLeft; a <= agBottomRight; ++a)
    EXPECT_EQ(AlignmentDrawTextFlags(static_cast<TLUXAlignment>(a)), expected[a]) << LUXAlignmentInfo.NameOf(a);
}

}  // namespace
