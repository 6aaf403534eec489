/*
 * Turns a skin file into a filled TSkinModel. LoadSkinModel opens the file with a reader, finds
 * the .ini description in it and hands both to ParseSkin, whose SkinParse object reads the
 * description key by key and fetches pictures by name through LoadSkinImage. Elements are read
 * first and mostly get their frame counts afterwards; the combo-box and tool-bar pictures are then
 * composed from them, so the order of steps in Run matters. A damaged picture ends the parse with
 * ESkinFileError, and SkinPending turns false only when a parse has reached its end.
 */
#include "skin/skin_parser.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "skin/skin_render.h"

namespace {

// System colours as the skin model writes them: 0x80000000 + the Windows colour index.
constexpr TSkinColour SystemColour(int index) {
  // The sum is made in unsigned arithmetic, where setting the top bit cannot overflow:
  // COLOR_BTNFACE, index 15, becomes 0x8000000F. SkinColourToRGB undoes this.
  return static_cast<TSkinColour>(0x80000000u + static_cast<unsigned>(index));
}

// Changes only the letters a to z, whatever the locale; other bytes, such as accented letters,
// stay as they are.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A text shorter than the prefix simply compares unequal, so it needs no length check.
bool BeginsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The state of one parse: the model being filled and where its data comes from.
class SkinParse {
 public:
  // Only references are kept, so the model, the description and the reader must outlive the
  // object. One object serves one parse, because the pixel budget is never refilled.
  SkinParse(TSkinModel& model, const TQuickIni& ini, const TSkinReader& reader)
      : model_(model), ini_(ini), reader_(reader) {}

  // The order matters. The section names come first because the colours and caption buttons are
  // found by scanning them. ReadColours comes before every reader that falls back on ButtonText.
  // The steps after the last element need all elements in place.
  void Run() {
    sections_ = ini_.IniReadSectionNames();
    model_.SkinName = Text("TitlebarSkin", "SkinName");
    ReadBorders();
    ReadColours();
    ReadCaptionButtons();
    ReadButtons();
    ReadTitle();

    ReadProgress();
    ReadMenuBar();
    model_.GroupBoxEdge = ReadSkinElement<TDataSkinObject>("GroupBoxEdge", true);
    ReadBoxLabel();
    model_.Tabs = ReadBorderElement("Tabs", "Border");
    model_.StatusBarEdges = ReadSkinElement<TDataSkinObject>("StatusBarEdges", true);
    model_.ToolBarBackground = ReadSkinElement<TDataSkinObject>("ToolBarBackground", true);
    model_.ToolBars = ReadSkinElement<TDataSkinObject>("ToolBars", true);
    // The combo button's second image is named by a key no skin holds: it becomes the mirrored
    // copy once the frame counts are known, unless the image is empty.
    model_.ComboButton = ReadBorderElement("ComboButton", "****");
    model_.SunkEdge = ReadSkinElement<TDataSkinObject>("SunkEdge", true);
    model_.ExtraImages = ReadSkinElement<TDataSkinObject>("ExtraImages", true);
    model_.Headerbar = ReadSkinElement<TDataSkinObject>("Headerbar", true);
    model_.MenuItem = ReadSkinElement<TDataSkinObject>("MenuItem", true);
    model_.MenuBackground = ReadSkinElement<TDataSkinObject>("MenuBackground", true);
    model_.ScrollbarElement = ReadSkinElement<TDataSkinObject>("Scrollbar", true);
    model_.HorzScroll = ReadSkinElement<TDataSkinObject>("HorzScroll", true);
    model_.VertScroll = ReadSkinElement<TDataSkinObject>("VertScroll", true);
    model_.HorzScrollThumb = ReadSkinElement<TDataSkinObject>("HorzScrollThumb", true);
    model_.VertScrollThumb = ReadSkinElement<TDataSkinObject>("VertScrollThumb", true);
    model_.TrackbarThumbHorz = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbHorz", true);
    model_.TrackbarThumbVert = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbVert", true);
    model_.TrackbarThumbLeft = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbLeft", true);
    model_.TrackbarThumbRight = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbRight", true);
    model_.TrackbarThumbUp = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbUp", true);
    model_.TrackbarThumbDown = ReadSkinElement<TDataSkinObject>("Trackbar.ThumbDown", true);
    model_.UpDownHorz = ReadBorderElement("UpDown.Horz", "GlyphImage");
    model_.UpDownVert = ReadBorderElement("UpDown.Vert", "GlyphImage");

    // Frame counts must be known before the pictures are composed: mirroring and drawing both
    // split a strip by its FrameCount. MirrorComboButton must run before BuildComboImage, which
    // replaces the plain button picture with the whole combo frame.
    SetFrameCounts();
    MirrorComboButton();
    BuildComboImage();
    BuildToolbarFromStatusBar();

    model_.ButtonFaceBrush.Reset(CreateSolidBrush(SkinColourToRGB(model_.ButtonFace)));
    // Set last, so that an exception on the way leaves the flag as LoadSkinModel set it, and a
    // half-filled model still counts as pending.
    model_.SkinPending = false;
  }

 private:
  // A missing key reads as empty text, which the callers take to mean "not given".
  std::string Text(const std::string& section, const std::string& key) const {
    return ini_.IniReadString(section, key, std::string());
  }
  std::int32_t Integer(const std::string& section, const std::string& key,
                       std::int32_t defaultValue) const {
    return ini_.IniReadInteger(section, key, defaultValue);
  }
  TSkinColour Colour(const std::string& section, const std::string& key,
                     TSkinColour defaultColour) const {
    return ParseColourDefault(Text(section, key), defaultColour);
  }
  // A missing key gives an empty name, for which LoadSkinImage clears the bitmap, so an optional
  // picture needs no test by the caller.
  void Image(TSkinBitmap& bitmap, const std::string& section, const std::string& key) {
    Load(bitmap, Text(section, key));
  }

  // Every picture of a parse is charged to one budget: a hostile description that names a large
  // member from very many sections is refused instead of exhausting memory.
  void Load(TSkinBitmap& bitmap, const std::string& value) {
    LoadSkinImage(bitmap, value, reader_);
    // The cast widens the width before the multiplication, so the product is formed in 64 bits and
    // cannot overflow an int.
    pixelBudget_ -= static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height();
    // Using the budget up exactly is still allowed: two pictures of 4096 x 4096 pixels leave 0,
    // and one more pixel is refused.
    if (pixelBudget_ < 0) {
      throw ESkinFileError("The skin's pictures are too large: together they pass " +
                           std::to_string(kPixelBudget) + " pixels.");
    }
  }

  // Key + "R", "G", "B" as integers; the colour changes only when all three are given.
  void ReadRGBKeys(const std::string& section, const std::string& key, TSkinColour& colour) const {
    // The default is -1 and not 0, because 0 is a valid channel value: a key set to 0 counts as
    // given, a missing one does not.
    const std::int32_t red = Integer(section, key + "R", -1);
    const std::int32_t green = Integer(section, key + "G", -1);
    const std::int32_t blue = Integer(section, key + "B", -1);
    if (red >= 0 && green >= 0 && blue >= 0) {
      colour = SkinRGB(static_cast<std::uint32_t>(red), static_cast<std::uint32_t>(green),
                       static_cast<std::uint32_t>(blue));
    }
  }

  // The keys every element reads: margins, flags, the integer and the parsed colours.
  void ReadCommonKeys(TDataSkinObject& element, const std::string& section, bool withStyle) {
    // Without withStyle the key is not read at all, and Style keeps the value the element was
    // constructed with.
    if (withStyle) element.Style = Integer(section, "Style", 0);
    element.LeftWidth = Integer(section, "LeftWidth", 0);
    element.RightWidth = Integer(section, "RightWidth", 0);
    element.TopHeight = Integer(section, "TopHeight", 0);
    element.BottomHeight = Integer(section, "BottomHeight", 0);
    element.Trans = Integer(section, "Trans", 0);
    element.Tile = Integer(section, "Tile", 0);
    // A value above 1 falls back to 0 here and for the push buttons, but to 1 for the window
    // borders, the progress bar and the menu bar. Keep the difference when merging these readers.
    if (element.Tile > 1) element.Tile = 0;
    element.NormalColour = Integer(section, "NormalColour", -1);
    element.MouseOverColour = Integer(section, "MouseOverColour", -1);
    element.PressedColour = Integer(section, "PressedColour", -1);
    // The second set of colours falls back on the skin's own button text colour, so ReadColours
    // must have run by now.
    element.NormalColour2 = Colour(section, "NormalColour2", model_.ButtonText);
    element.MouseOverColour2 = Colour(section, "MouseOverColour2", model_.ButtonText);
    element.PressedColour2 = Colour(section, "PressedColour2", model_.ButtonText);
  }

  // Whether an element exists depends on its "Image" key alone. Without the key the result is
  // null, which also drops the element of an earlier parse once assigned. With a key whose picture
  // cannot be found the element still exists, holding an empty image, so users must check both.
  template <typename Element>
  std::unique_ptr<Element> ReadSkinElement(const std::string& section, bool withStyle) {
    const std::string image = Text(section, "Image");
    if (image.empty()) return nullptr;
    auto element = std::make_unique<Element>(section);
    Load(element->Image, image);
    ReadCommonKeys(*element, section, withStyle);
    return element;
  }

  std::unique_ptr<TDataSkinBorder> ReadBorderElement(const std::string& section,
                                                     const std::string& secondKey) {
    auto element = ReadSkinElement<TDataSkinBorder>(section, false);
    // A section without a main image gives no element, and its second picture is then not looked
    // up either.
    if (element) Image(element->Image2, section, secondKey);
    return element;
  }

  void ReadBoxLabel() {
    model_.GroupBox = ReadSkinElement<TDataSkinBoxLabel>("GroupBox", true);
    if (!model_.GroupBox) return;
    model_.GroupBox->BackgroundAlignment = Integer("GroupBox", "BackgroundAlignment", 0);
    model_.GroupBox->BackgroundLeftShift = Integer("GroupBox", "BackgroundLeftShift", 0);
    model_.GroupBox->BackgroundRightShift = Integer("GroupBox", "BackgroundRightShift", 0);
  }

  // All four borders are described in the one section "Personality", with the side's name as key
  // prefix. For example, TopTopHeight=30 and TopBotHeight=40 give the top border a LeftWidth of 30
  // and a RightWidth of 40, while LeftTopHeight=30 stays a TopHeight.
  void ReadBorders() {
    const char* const names[] = {"Left", "Right", "Top", "Bottom"};
    // This list must keep the order of the names above it. The test side < 2 below also relies on
    // the two vertical borders coming first.
    std::unique_ptr<TDataSkinBorder>* const borders[] = {&model_.Left, &model_.Right, &model_.Top,
                                                         &model_.Bottom};
    for (int side = 0; side < 4; ++side) {
      const std::string n = names[side];
      auto border = std::make_unique<TDataSkinBorder>(n);
      const std::int32_t first = Integer("Personality", n + "TopHeight", 0);
      const std::int32_t second = Integer("Personality", n + "BotHeight", 0);
      if (side < 2) {
        border->TopHeight = first;
        border->BottomHeight = second;
      } else {
        // The horizontal strips keep their unstretched parts at their ends.
        border->LeftWidth = first;
        border->RightWidth = second;
      }
      // At least one frame, since a missing key, zero or a negative number must not reach code
      // that divides a strip by its frame count.
      border->FrameCount = std::max(1, Integer("Personality", n + "Frame", 1));
      border->Tile = Integer("Personality", n + "Stretch", 1);
      if (border->Tile > 1) border->Tile = 1;
      border->Trans = Integer("Personality", n + "Trans", 1);
      Image(border->Image, "Personality", n);
      *borders[side] = std::move(border);
    }
  }

  void ReadColours() {
    TSkinModel& m = model_;
    m.WindowText = Colour("Colours", "WindowText", SystemColour(COLOR_WINDOWTEXT));
    m.ButtonFace = Colour("Colours", "ButtonFace", SystemColour(COLOR_BTNFACE));
    m.Scrollbar = Colour("Colours", "Scrollbar", SystemColour(COLOR_SCROLLBAR));
    m.HilightText = Colour("Colours", "HilightText", SystemColour(COLOR_HIGHLIGHTTEXT));
    m.Hilight = Colour("Colours", "Hilight", SystemColour(COLOR_HIGHLIGHT));
    // Falls back on the skin's own ButtonFace and not on a system colour, so it has to follow the
    // line that reads ButtonFace.
    m.Menubar = Colour("Colours", "Menubar", m.ButtonFace);
    m.Menu = Colour("Colours", "Menu", SystemColour(COLOR_MENU));
    m.MenuText = Colour("Colours", "MenuText", SystemColour(COLOR_MENUTEXT));
    m.ButtonText = Colour("Colours", "ButtonText", SystemColour(COLOR_BTNTEXT));
    m.ButtonHilight = Colour("Colours", "ButtonHilight", SystemColour(COLOR_BTNHIGHLIGHT));
    m.Buttonlight = Colour("Colours", "Buttonlight", SystemColour(COLOR_BTNHIGHLIGHT));
    m.ButtonShadow = Colour("Colours", "ButtonShadow", SystemColour(COLOR_BTNSHADOW));
    m.ButtonDkShadow = Colour("Colours", "ButtonDkShadow", SystemColour(COLOR_3DDKSHADOW));
    m.MenuBarText = Colour("Colours", "MenuBarText", SystemColour(COLOR_MENUTEXT));
    m.TitleTextActive = Colour("Colours", "TitleTextActive", SystemColour(COLOR_CAPTIONTEXT));
    m.TitleTextNoActive =
        Colour("Colours", "TitleTextNoActive", SystemColour(COLOR_INACTIVECAPTIONTEXT));

    // The table grows by push_back, so a model that is parsed again must start from an empty one.
    m.CustomColourTable.clear();
    for (const std::string& section : sections_) {
      const std::string upper = UpperCase(section);
      // "Colour1" and "ColourBack" each add an entry. "Colours" is the main table read above and
      // is left out. A section without a "color" key still adds the window text colour, so the
      // positions keep matching the file.
      if (BeginsWith(upper, "COLOUR") && upper != "COLOURS") {
        m.CustomColourTable.push_back(Colour(section, "color", SystemColour(COLOR_WINDOWTEXT)));
      }
    }
    for (int i = 0; i < 10; ++i) {
      m.Customcolors[static_cast<std::size_t>(i)] =
          Colour("Customcolors", "Color" + std::to_string(i), 0xFFFFFF);
    }
  }

  // Works in two passes: the first collects the sections that describe a caption button, the
  // second builds one button from each, in file order. Three buttons for maximised child windows
  // are then added at the end, even when the skin has no pictures for them, so the list always
  // closes with actions 7, 8 and 9.
  void ReadCaptionButtons() {
    model_.CaptionButtons.clear();
    std::vector<std::string> kept;
    for (const std::string& section : sections_) {
      const std::string upper = UpperCase(section);
      // Sections for push buttons, radio buttons and check boxes share the prefix but describe
      // controls, so they are passed over.
      if (upper == "BUTTONS" || upper == "BUTTON.RADIO" || upper == "BUTTON.CHECKBOX" ||
          upper == "BUTTON" || !BeginsWith(upper, "BUTTON")) {
        continue;
      }
      // A section with action -1 is kept only if it states Visibility as 0. When the key is
      // missing the default -1 counts as not 0, and the section is dropped.
      if (Integer(section, "Action", 0) == -1 && Integer(section, "Visibility", -1) != 0) continue;
      kept.push_back(upper);
    }
    model_.CaptionButtons.reserve(kept.size() + 3);
    for (const std::string& section : kept) {
      auto button = std::make_unique<TDataSkinSysButton>(section);
      button->Action = Integer(section, "Action", 0);
      button->Align = Integer(section, "Align", 0);
      button->Xcoord = Integer(section, "Xcoord", 0);
      button->Ycoord = Integer(section, "Ycoord", 0);
      button->Visibility = Integer(section, "Visibility", 0);
      // The default depends on the action just read, so Action must be set before this line.
      button->Visibility1 = Integer(section, "Visibility1", button->Action == -1 ? -1 : 0);
      button->CombineOp = Integer(section, "CombineOp", -1);
      button->FrameCount = Integer(section, "frame", 0);
      Image(button->Image, section, "ButtonImage");
      // Without a "frame" key the count is guessed from the picture's shape. A 60 x 20 strip has
      // ratio 3.0 and gets 3 frames; a 120 x 20 strip has ratio 6.0 and gets 6. A count the skin
      // gives is not second-guessed.
      if (button->FrameCount == 0) {
        button->FrameCount = 6;
        if (!button->Image.Empty()) {
          const double ratio =
              static_cast<double>(button->Image.Width()) / button->Image.Height();
          button->FrameCount = ratio <= 3.8 ? 3 : 6;
        }
        // Overrides the guess: a negative action means 6 frames even for a 60 x 20 strip.
        if (button->Action < 0) button->FrameCount = 6;
        // These buttons show the window's icon instead of an image.
        if (button->Action == 3 || button->Action == 11) button->Image.Clear();
      }
      // Only a negative "frame" value is still below 1 here; it becomes a single frame.
      button->FrameCount = std::max(1, button->FrameCount);
      model_.CaptionButtons.push_back(std::move(button));
    }
    // The three buttons of a maximised child window.
    for (int action = 7; action <= 9; ++action) {
      auto button = std::make_unique<TDataSkinSysButton>("MDIBUTTON" + std::to_string(action));
      button->Action = action;
      button->Align = 100;
      button->Visibility = 100;
      button->Visibility1 = 100;
      button->FrameCount = 4;
      model_.CaptionButtons.push_back(std::move(button));
    }
    // The number of kept sections is also the index of the first child button, because the second
    // pass added exactly one button for each of them.
    ReadMdiControls(kept.size());
  }

  // MDICONTROLS holds 12 equally wide cells: four frames for each of the three child buttons.
  void ReadMdiControls(std::size_t first) {
    TSkinBitmap strip;
    Image(strip, "MDICONTROLS", "Image");
    if (strip.Empty()) return;
    // The division rounds down: a strip 245 pixels wide has 20-pixel cells, and its last 5 columns
    // are not used.
    const int w = strip.Width() / 12;
    const int h = strip.Height();
    for (int k = 0; k < 3; ++k) {
      TDataSkinSysButton& button = *model_.CaptionButtons[first + static_cast<std::size_t>(k)];
      // A strip narrower than 12 pixels has cells 0 wide: the buttons get no image, but their
      // places are still set.
      button.Image.SetSize(4 * w, h);
      for (int y = 0; y < h && w > 0; ++y) {
        // The 4 counts frames, not bytes. With 20-pixel cells, button k = 1 takes columns 80 to
        // 159, the second group of four cells.
        std::copy(strip.ScanLine(y) + 4 * k * w, strip.ScanLine(y) + 4 * (k + 1) * w,
                  button.Image.ScanLine(y));
      }
      // Each place is one cell plus a gap of 4 pixels further than the next button's: cells of 20
      // pixels give 72, 48 and 24 for k = 0, 1 and 2.
      button.Xcoord = (w + 4) * (3 - k);
    }
  }

  void ReadButtons() {
    // The object is filled in place, not replaced, so pointers to it stay valid over a new parse.
    // ReadTitle and ReadBorders, by contrast, install new objects.
    if (!model_.Buttons) model_.Buttons = std::make_unique<TDataSkinButton>("Buttons");
    TDataSkinButton& b = *model_.Buttons;
    const std::string s = "Buttons";
    b.LeftWidth = Integer(s, "LeftWidth", 0);
    b.RightWidth = Integer(s, "RightWidth", 0);
    b.TopHeight = Integer(s, "TopHeight", 0);
    b.BottomHeight = Integer(s, "BottomHeight", 0);
    b.Trans = Integer(s, "Trans", 0);
    Image(b.Image, s, "Bitmap");
    b.Tile = Integer(s, "Tile", 0);
    if (b.Tile > 1) b.Tile = 0;
    Image(b.CheckImage, s, "CheckButton");
    Image(b.RadioImage, s, "RadioButton");
    b.NormalColour = Integer(s, "NormalColour", -1);
    b.MouseOverColour = Integer(s, "MouseOverColour", -1);
    b.PressedColour = Integer(s, "PressedColour", -1);
    // Zero means "not given" here; SetFrameCounts then derives the number from the picture.
    b.RadioButtonFrame = Integer(s, "RadioButtonFrame", 0);
    b.CheckButtonFrame = Integer(s, "CheckButtonFrame", 0);
    // Once the default is filled in below, a missing colour looks just like one set to the button
    // text colour. These flags keep the two cases apart.
    b.NormalColour2Given = !Text(s, "NormalColour2").empty();
    b.MouseOverColour2Given = !Text(s, "MouseOverColour2").empty();
    b.PressedColour2Given = !Text(s, "PressedColour2").empty();
    b.NormalColour2 = Colour(s, "NormalColour2", model_.ButtonText);
    b.MouseOverColour2 = Colour(s, "MouseOverColour2", model_.ButtonText);
    b.PressedColour2 = Colour(s, "PressedColour2", model_.ButtonText);
  }

  void ReadTitle() {
    auto title = std::make_unique<TDataSkinTitle>("Title");
    const std::string s = "Personality";
    Image(title->Image, s, "TextBack");
    title->LeftWidth = Integer(s, "TextShift", 0);
    title->TopHeight = Integer(s, "TextShiftVert", 0);
    title->RightWidth = Integer(s, "TextRightClip", 0);
    title->BottomHeight = 0;
    title->TextAlignment = Integer(s, "TextAlignment", 0);
    title->Textbackground = Integer(s, "Textbackground", 0);
    title->FontHeight = Integer("Fonts", "FontHeight", 14);
    title->TXTBackleft = Integer(s, "TXTBackleft", 0);
    title->TXTBackRight = Integer(s, "TXTBackRight", 0);
    // The marker stays unless the red, green and blue keys are all given, so users can tell that
    // the skin sets no caption colour.
    title->ActiveTextColour = TDataSkinTitle::NoTextColour;
    ReadRGBKeys(s, "ActiveText", title->ActiveTextColour);
    title->InactiveTextColour = TDataSkinTitle::NoTextColour;
    ReadRGBKeys(s, "InActiveText", title->InactiveTextColour);
    model_.Title = std::move(title);
  }

  void ReadProgress() {
    // Cleared before the early return, so that parsing a skin without a progress bar does not
    // leave the bar of the previous one.
    model_.Progress.reset();
    const std::string s = "Progress";
    const std::string image = Text(s, "Bitmap");
    if (image.empty()) return;
    auto progress = std::make_unique<TDataSkinBorder>(s);
    Load(progress->Image, image);
    Image(progress->Image2, s, "Chunk");
    progress->Style = Integer(s, "Style", 0);
    progress->LeftWidth = Integer(s, "LeftWidth", 0);
    progress->RightWidth = Integer(s, "RightWidth", 0);
    progress->TopHeight = Integer(s, "TopHeight", 0);
    progress->BottomHeight = Integer(s, "BottomHeight", 0);
    progress->Trans = Integer(s, "Trans", 0);
    progress->Tile = Integer(s, "Tile", 0);
    if (progress->Tile > 1) progress->Tile = 1;
    model_.Progress = std::move(progress);
  }

  void ReadMenuBar() {
    // As with the progress bar, the old element goes first, because the function may return
    // without making a new one.
    model_.MenuBar.reset();
    const std::string s = "Personality";
    const std::string image = Text(s, "menuBar");
    if (image.empty()) return;
    auto bar = std::make_unique<TDataSkinObject>(s);
    Load(bar->Image, image);
    bar->TopHeight = 0;
    bar->BottomHeight = 0;
    bar->Tile = Integer(s, "TileMenu", 1);
    if (bar->Tile > 1) bar->Tile = 1;
    // Flags of the menu bar's painting, carried in the margin fields.
    bar->LeftWidth = Integer(s, "TileLeftMenu", 1);
    bar->RightWidth = Integer(s, "TileRightMenu", 1);
    model_.MenuBar = std::move(bar);
  }

  // Gives each element the number of frames its picture strip holds. Most counts are fixed by the
  // kind of element; only the check and radio marks and the two scroll thumbs can set their own in
  // the skin.
  void SetFrameCounts() {
    TSkinModel& m = model_;
    if (m.Buttons) {
      m.Buttons->FrameCount = 5;
      auto derive = [](std::int32_t& frames, const TSkinBitmap& image) {
        if (frames != 0) return;
        // Marks are taken as 13 pixels wide in a strip lower than 16 pixels, otherwise as 16. A 78
        // x 13 strip gives 6 frames and a 64 x 16 strip 4; a 39 x 13 strip would give 3 and is
        // raised to 4.
        frames = std::max(4, image.Width() / (image.Height() < 16 ? 13 : 16));
      };
      derive(m.Buttons->RadioButtonFrame, m.Buttons->RadioImage);
      derive(m.Buttons->CheckButtonFrame, m.Buttons->CheckImage);
      // A negative count from the skin passes through derive unchanged and is raised to 1 here.
      m.Buttons->RadioButtonFrame = std::max(1, m.Buttons->RadioButtonFrame);
      m.Buttons->CheckButtonFrame = std::max(1, m.Buttons->CheckButtonFrame);
    }
    // Elements the skin does not describe are null and are passed over. The parameter is auto
    // because the elements are held in unique_ptrs of different types.
    auto set = [](auto& element, std::int32_t frames) {
      if (element) element->FrameCount = frames;
    };
    set(m.Title, 2);
    set(m.Progress, 2);
    set(m.MenuBar, 2);
    set(m.GroupBoxEdge, 2);
    set(m.ToolBarBackground, 1);
    set(m.GroupBox, 1);
    set(m.MenuBackground, 1);
    set(m.StatusBarEdges, 3);
    set(m.ComboButton, 4);
    set(m.SunkEdge, 4);
    set(m.HorzScroll, 4);
    set(m.VertScroll, 4);
    set(m.ToolBars, 5);
    set(m.Tabs, 5);
    set(m.ExtraImages, 5);
    set(m.Headerbar, 5);
    set(m.MenuItem, 5);
    set(m.TrackbarThumbHorz, 5);
    set(m.TrackbarThumbVert, 5);
    set(m.TrackbarThumbLeft, 5);
    set(m.TrackbarThumbRight, 5);
    set(m.TrackbarThumbUp, 5);
    set(m.TrackbarThumbDown, 5);
    set(m.UpDownHorz, 8);
    set(m.UpDownVert, 8);
    set(m.ScrollbarElement, 23);
    set(m.HorzScrollThumb, std::max(1, Integer("HorzScrollThumb", "FrameCount", 3)));
    set(m.VertScrollThumb, std::max(1, Integer("VertScrollThumb", "FrameCount", 3)));
  }

  // The combo button's picture for a right-to-left box (its button at the left): each frame
  // mirrored in its own place, so that the frames keep their order.
  void MirrorComboButton() {
    TDataSkinBorder* button = model_.ComboButton.get();
    if (!button || button->Image.Empty()) return;
    button->Image2.Assign(button->Image);
    BitmapMirrorFrames(button->Image2, button->FrameCount);
  }

  // The complete combo-box frame: the sunk edge with the button at its right end, one 50 x 21
  // cell per sunk-edge frame, its inner area transparent.
  void BuildComboImage() {
    TSkinModel& m = model_;
    // Both parts are needed; if one is missing, the other keeps its own picture and margins.
    if (!m.SunkEdge || !m.ComboButton) return;
    constexpr int kCellWidth = 50;
    constexpr int kCellHeight = 21;
    constexpr std::uint32_t kMagenta = 0xFF00FF;
    const int frames = m.SunkEdge->FrameCount;
    // The width of the button part, taken from the system's scroll-bar arrow when the skin is
    // parsed. With an arrow 17 pixels wide s is 19, and the button covers columns 31 to 49 of the
    // cell.
    const int s = GetSystemMetrics(SM_CXHSCROLL) + 2;

    TSkinBitmap strip;
    strip.SetSize(kCellWidth * frames, kCellHeight, kMagenta);
    TSkinBitmap cell;
    cell.SetSize(kCellWidth, kCellHeight, kMagenta);
    {
      TSkinBitmapDC cellDC(cell);
      TSkinBitmapDC stripDC(strip);
      const RECT whole = {0, 0, kCellWidth, kCellHeight};
      const RECT button = {kCellWidth - s, 0, kCellWidth, kCellHeight};
      // Frames are numbered from 1 for the drawing functions, while places in the strip count from
      // 0, hence i - 1 in the copy. The edge is drawn first, so that the button and its glyph lie
      // on top of it.
      for (int i = 1; i <= frames; ++i) {
        DrawSkinElement(cellDC.Handle(), whole, m.SunkEdge->Image, m.SunkEdge->Margins(), i,
                        frames, m.SunkEdge->Trans != 0, false, false);
        DrawSkinElement(cellDC.Handle(), button, m.ComboButton->Image, m.ComboButton->Margins(), i,
                        m.ComboButton->FrameCount, true, false, false);
        if (m.ExtraImages) {
          DrawFrameCentered(cellDC.Handle(), button, m.ExtraImages->Image, i,
                            m.ExtraImages->FrameCount, true);
        }
        // GDI may still hold drawing calls back. They must be finished before the bitmap is filled
        // directly, or they could land on top of the fill.
        GdiFlush();
        // Resets the inner area to magenta, which marks transparent pixels. With s = 19 that is
        // columns 2 to 29 and rows 2 to 17, leaving the edge and the button as drawn.
        cell.FillRect(RECT{2, 2, kCellWidth - 1 - s, 18}, kMagenta);
        BitBlt(stripDC.Handle(), kCellWidth * (i - 1), 0, kCellWidth, kCellHeight, cellDC.Handle(),
               0, 0, SRCCOPY);
      }
      // Finishes the last copies before the strip's pixels are read and mirrored below.
      GdiFlush();
    }

    m.ComboButton->Style = 2;
    // The margins now describe the composed cell: the right one covers the button and the edge, 21
    // pixels for s = 19. The heights come from the sunk edge, whose outline the cell carries.
    m.ComboButton->TopHeight = m.SunkEdge->TopHeight;
    m.ComboButton->BottomHeight = m.SunkEdge->BottomHeight;
    m.ComboButton->LeftWidth = 2;
    m.ComboButton->RightWidth = s + 2;
    m.ComboButton->Image.Assign(strip);

    // Each frame mirrored in its place: a right-to-left box shows the same state as any other.
    BitmapMirrorFrames(strip, frames);
    // From here on SunkEdge no longer holds the skin's plain edge but the combo frame with its
    // button at the left, so its side margins are the reverse of the combo button's. Code that
    // needs the original edge must run before this.
    m.SunkEdge->Image = std::move(strip);
    m.SunkEdge->LeftWidth = s + 2;
    m.SunkEdge->RightWidth = 2;
  }

  // Skins without a tool-bar background take the inside of the status bar's first frame.
  void BuildToolbarFromStatusBar() {
    TSkinModel& m = model_;
    if (m.ToolBarBackground || !m.StatusBarEdges) return;
    const TDataSkinObject& status = *m.StatusBarEdges;
    auto toolbar = std::make_unique<TDataSkinObject>("Toolbar");
    toolbar->BottomHeight = status.BottomHeight;
    // Set here because SetFrameCounts has already run and found no tool-bar background.
    toolbar->FrameCount = 1;
    // For a status strip of 300 x 22 pixels with 3 frames and margins of 2, a frame is 100 wide.
    // The tool bar becomes 96 x 20, stretched from a source of 96 x 18 that starts at (2, 2).
    const int frameWidth = status.FrameCount > 0 ? status.Image.Width() / status.FrameCount : 0;
    const int width = frameWidth - status.LeftWidth - status.RightWidth;
    const int height = status.Image.Height() - status.TopHeight;
    const int sourceWidth = frameWidth - status.RightWidth - status.LeftWidth;
    const int sourceHeight = status.Image.Height() - 2 * status.TopHeight;
    // Margins come from the skin and may be negative or larger than the picture. In those cases
    // nothing is copied, but the tool bar is still installed, with an empty image.
    if (!status.Image.Empty() && width > 0 && height > 0 && sourceWidth > 0 && sourceHeight > 0 &&
        status.LeftWidth >= 0 && status.TopHeight >= 0) {
      toolbar->Image.SetSize(width, height);
      TSkinBitmapDC dest(toolbar->Image);
      TSkinBitmapDC source(status.Image);
      // This mode repeats or drops whole rows instead of blending them, so no colours arise that
      // the skin does not contain.
      SetStretchBltMode(dest.Handle(), COLORONCOLOR);
      StretchBlt(dest.Handle(), 0, 0, width, height, source.Handle(), status.LeftWidth,
                 status.TopHeight, sourceWidth, sourceHeight, SRCCOPY);
      GdiFlush();
    }
    m.ToolBarBackground = std::move(toolbar);
  }

  // 33,554,432 pixels for all pictures of one parse together.
  static constexpr std::int64_t kPixelBudget = 32 * 1024 * 1024;

  TSkinModel& model_;
  const TQuickIni& ini_;
  const TSkinReader& reader_;
  std::vector<std::string> sections_;
  std::int64_t pixelBudget_ = kPixelBudget;
};

}  // namespace

// Cuts the value after its last backslash or colon, so "Skins\Blue\left.bmp" asks the reader for
// "left.bmp". A name that does not end in ".bmp", in lower case, clears the bitmap, and so does a
// member that comes back empty; neither is an error. Only picture data that cannot be decoded
// throws.
void LoadSkinImage(TSkinBitmap& bitmap, const std::string& value, const TSkinReader& reader) {
  const std::size_t cut = value.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? value : value.substr(cut + 1);
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0) {
    bitmap.Clear();
    return;
  }
  std::vector<std::uint8_t> member;
  reader.SkinReaderExtract(name, member);
  if (member.empty()) {
    bitmap.Clear();
    return;
  }
  try {
    bitmap.LoadFromBitmapFile(member.data(), member.size());
  } catch (const ESkinFileError& error) {
    // The decoder does not know which picture it was given, so the name is added here for the
    // message.
    throw ESkinFileError("The skin's picture \"" + name + "\" is damaged: " + error.Message());
  }
}

void ParseSkin(TSkinModel& model, const TQuickIni& ini, const TSkinReader& reader) {
  SkinParse(model, ini, reader).Run();
}

// Returns false when the reader does not accept the file; damaged or too large pictures come out
// as ESkinFileError instead, so callers must handle both. In either case SkinPending stays true,
// and the model may hold parts of an earlier or unfinished parse.
bool LoadSkinModel(const std::uint8_t* skinFile, std::size_t length, TSkinModel& model) {
  model.SkinPending = true;
  TSkinReader reader;
  if (!reader.SkinReaderLoad(skinFile, length)) return false;
  TQuickIni ini;
  std::vector<std::uint8_t> description;
  std::string name;
  reader.SkinReaderFind(".ini", description, name);
  ini.IniLoadFromBytes(description.data(), description.size());
  ParseSkin(model, ini, reader);
  return true;
}

// Creates the objects that other code may use without a null test, even before any skin is parsed.
TSkinModel::TSkinModel()
    : Title(std::make_unique<TDataSkinTitle>("Title")),
      Buttons(std::make_unique<TDataSkinButton>("Buttons")),
      Left(std::make_unique<TDataSkinBorder>("Left")),
      Right(std::make_unique<TDataSkinBorder>("Right")),
      Top(std::make_unique<TDataSkinBorder>("Top")),
      Bottom(std::make_unique<TDataSkinBorder>("Bottom")) {
  // The array has no initialiser in the class, so it is filled here with white, the same default
  // ReadColours uses for missing keys.
  Customcolors.fill(0xFFFFFF);
}

// A system colour is looked up at each call, so it follows a change of the Windows colours:
// 0x8000000F gives the current colour of index 15. For other values only the low 24 bits count.
COLORREF SkinColourToRGB(TSkinColour colour) {
  const auto value = static_cast<std::uint32_t>(colour);
  if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFF));
  return value & 0xFFFFFF;
}
