// TSkinModel: a decoded skin, as ParseSkin fills it: the colours, the custom colours, the caption
// button descriptions and the element objects. Title, Buttons and the four window borders always
// exist (possibly with empty images); every other element exists only when the skin describes it.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "skin/skin_colour.h"
#include "skin/skin_elements.h"

struct TSkinModel {
  TSkinModel();

  // True until a skin has been parsed.
  bool SkinPending = true;
  std::string SkinName;

  // Colours; a value 0x80000000 + n names system colour n.
  TSkinColour WindowText = 0;
  TSkinColour TitleTextActive = 0;
  TSkinColour TitleTextNoActive = 0;
  TSkinColour ButtonFace = 0;
  TSkinColour ButtonText = 0;
  TSkinColour ButtonHilight = 0;
  TSkinColour Buttonlight = 0;
  TSkinColour ButtonShadow = 0;
  TSkinColour ButtonDkShadow = 0;
  TSkinColour HilightText = 0;
  TSkinColour Hilight = 0;
  TSkinColour Menubar = 0;
  TSkinColour MenuBarText = 0;
  TSkinColour MenuText = 0;
  TSkinColour Menu = 0;
  TSkinColour Scrollbar = 0;
  // One colour per section whose name begins with COLOUR (other than COLOURS), in file order.
  std::vector<TSkinColour> CustomColourTable;
  std::array<TSkinColour, 10> Customcolors;

  std::unique_ptr<TDataSkinTitle> Title;
  std::vector<std::unique_ptr<TDataSkinSysButton>> CaptionButtons;
  std::unique_ptr<TDataSkinButton> Buttons;
  std::unique_ptr<TDataSkinBorder> Tabs;
  std::unique_ptr<TDataSkinBorder> Progress;
  std::unique_ptr<TDataSkinBorder> UpDownHorz;
  std::unique_ptr<TDataSkinBorder> UpDownVert;
  std::unique_ptr<TDataSkinObject> SunkEdge;
  std::unique_ptr<TDataSkinObject> ExtraImages;
  std::unique_ptr<TDataSkinBorder> ComboButton;
  std::unique_ptr<TDataSkinObject> GroupBoxEdge;
  std::unique_ptr<TDataSkinObject> ToolBarBackground;
  std::unique_ptr<TDataSkinObject> ToolBars;
  std::unique_ptr<TDataSkinBoxLabel> GroupBox;
  std::unique_ptr<TDataSkinObject> StatusBarEdges;
  std::unique_ptr<TDataSkinObject> Headerbar;
  std::unique_ptr<TDataSkinObject> MenuBar;
  std::unique_ptr<TDataSkinObject> MenuItem;
  std::unique_ptr<TDataSkinObject> MenuBackground;
  std::unique_ptr<TDataSkinObject> ScrollbarElement;  // the [Scrollbar] section
  std::unique_ptr<TDataSkinObject> HorzScroll;
  std::unique_ptr<TDataSkinObject> VertScroll;
  std::unique_ptr<TDataSkinObject> HorzScrollThumb;
  std::unique_ptr<TDataSkinObject> VertScrollThumb;
  std::unique_ptr<TDataSkinObject> TrackbarThumbHorz;
  std::unique_ptr<TDataSkinObject> TrackbarThumbVert;
  std::unique_ptr<TDataSkinObject> TrackbarThumbLeft;
  std::unique_ptr<TDataSkinObject> TrackbarThumbRight;
  std::unique_ptr<TDataSkinObject> TrackbarThumbUp;
  std::unique_ptr<TDataSkinObject> TrackbarThumbDown;
  std::unique_ptr<TDataSkinBorder> Left;
  std::unique_ptr<TDataSkinBorder> Right;
  std::unique_ptr<TDataSkinBorder> Top;
  std::unique_ptr<TDataSkinBorder> Bottom;

  // A solid brush of the ButtonFace colour, made by every parse.
  TGdiObject<HBRUSH> ButtonFaceBrush;
};

// The RGB value of a skin colour: system colours (top bit set) are looked up.
COLORREF SkinColourToRGB(TSkinColour colour);
