"""Writes the stored-form parts of the main window that list the resource files:

  forms/TFormMainGame_pictures.form  the image lists DXMenu and DXReel1, one item per line of
                                     pictures/pictures.txt, each picture taken from its file
  forms/TFormMainGame_sounds.form    the wave list Wavesounds, one item per file of sounds/
  forms/main_form.rc                 the resource script that embeds the forms (the main
                                     window's with its option panel, menus and jackpot
                                     controls, the image viewer's, the browser window's and the
                                     statistics window's) and every file they name

Usage: python3 make_form.py RESOURCES_FOLDER
"""

import os
import re
import struct
import sys


def resource_name(path):
    return re.sub(r"[^A-Z0-9]", "_", path.upper())


def quote(text):
    return "'" + text.replace("'", "''") + "'"


def hexbytes(data):
    return "{" + data.hex().upper() + "}"


# The windows that wear the game's skin: (form name, form class, skin form type). Each gets a
# stored-form part forms/<class>_skin.form holding its skin component SkinData1, read into the
# window before its creation handler runs. A window with a skin of type "sfOnlyThisForm" is
# dressed by that skin alone.
SKINNED_WINDOWS = [
    ("FormMainGame", "TFormMainGame", "sfMainform"),
    ("FormGStats", "TFormGStats", "sfOnlyThisForm"),
    ("FormHelp", "TFormHelp", "sfOnlyThisForm"),
]

# The skin component's class map as the game's windows store it (the same on every window).
THIRD_PARTY_MAP = [
    "TTBDock=Panel",
    "TTBToolbar=Panel",
    "TImageEnMView=scrollbar",
    "TImageEnView=scrollbar",
    "TRzButton=button",
    "TRzCheckGroup=CheckGroup",
    "TRzRadioGroup=Radiogroup",
    "TRzRadioButton=Radiobutton",
    "TRzCheckBox=Checkbox",
    "TRzButtonEdit=Edit",
    "TRzDBRadioGroup=Radiogroup",
    "TRzDBRadioButton=Radiobutton",
    "TRzDBCheckBox=Checkbox",
    "TLUXGroupBox=Groupbox",
    "TDBCheckboxEh=Checkbox",
    "TDBCheckboxEh=Checkbox",
    "TLUXCHECKBOX=Checkbox",
    "TLUXDBCHECKBOX=Checkbox",
    "TLUXRadiobutton=Radiobutton",
    "TLUXCalculator=panel",
    "TLUXGROUPBOX=Panel",
    "TLUXSIMPLEPANEL=Panel",
    "TLUXDBCalendar=Panel",
    "TLUXButtonPanel=Panel",
    "TLUXLUXCalculator=Panel",
    "TLUXHeaderPanel=Panel",
    "TLUXTechnicalLine=Panel",
    "TLUXLUXClock=Panel",
    "TLUXTrackbar=panel",
    "TLUXListCombobox=combobox",
    "TLUXCheckListCombobox=combobox",
    "TLUXHeaderListCombobox=combobox",
    "TLUXImageCombobox=combobox",
    "TLUXColorCombobox=combobox",
    "TLUXFontCombobox=combobox",
    "TLUXFontSizeCombobox=combobox",
    "TLUXFontSizeCombobox=combobox",
    "TLUXPrinterCombobox=combobox",
    "TLUXDriveCombobox=combobox",
    "TLUXCalculatorComboBox=combobox",
    "TLUXTrackBarComboBox=combobox",
    "TLUXCalendarComboBox=combobox",
    "TLUXTreeComboBox=combobox",
    "TLUXRADIOGROUP=radiogroup",
    "TLUXCheckGroup=CheckGroup",
    "TLUXDBRADIOGROUP=radiogroup",
    "TLUXDBCheckGroup=CheckGroup",
    "TLUXCalculatorEdit=edit",
    "TLUXEDIT=Edit",
    "TLUXMASKEDIT=Edit",
    "TLUXBROWSEEDIT=Edit",
    "TLUXEXTSPINEDIT=Edit",
    "TLUXCALENDAREDIT=Edit",
    "TLUXFILEOPENEDIT=Edit",
    "TLUXFILESAVEEDIT=Edit",
    "TLUXCOLOREDIT=Edit",
    "TLUXDBEDIT=Edit",
    "TLUXDBMASKEDIT=Edit",
    "TLUXDBEXTSPINEDIT=Edit",
    "TLUXDBSPINEDIT=Edit",
    "TLUXDBEDITDBLookup=Edit",
    "TLUXEDITDBLookup=Edit",
    "TDBLookupCombobox=Combobox",
    "TWWDBCombobox=Combobox",
    "TWWDBLookupCombo=Combobox",
    "TWWDBCombobox=Combobox",
    "TWWKeyCombo=Combobox",
    "TWWTempKeyCombo=combobox",
    "TWWDBDateTimePicker=Combobox",
    "TWWRADIOGROUP=radiogroup",
    "TWWDBEDIT=Edit",
    "TcxDBCheckBox=checkbox",
    "TcxDBRadioGroup=radiogroup",
    "TcxRadioGroup=radiogroup",
    "TcxCheckBox=checkbox",
    "TOVCPICTUREFIELD=Edit",
    "TOVCDBPICTUREFIELD=Edit",
    "TOVCSLIDEREDIT=Edit",
    "TOVCDBSLIDEREDIT=Edit",
    "TOVCSIMPLEFIELD=Edit",
    "TOVCDBSIMPLEFIELD=Edit",
    "TO32DBFLEXEDIT=Edit",
    "TOVCNUMERICFIELD=Edit",
    "TOVCDBNUMERICFIELD=Edit",
]

# Every kind of window part but the report designer's; the skin takes xcMenuItem off again when
# the window's main menu is skinned.
SKIN_CONTROLS = ("xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo, xcCheckBox, "
                 "xcRadioButton, xcProgress, xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, "
                 "xcPanel, xcGroupBox, xcStatusBar, xcTab, xcSystemMenu")
SKIN_STREAM = "../skins/zelmora.skinstream"


def skin_form(form_name, class_name, form_type, files):
    files.append((SKIN_STREAM, SKIN_STREAM[3:]))
    out = ["// Made by resources/tools/make_form.py: the skin component of " + class_name + ": do not edit.",
           "object %s: %s" % (form_name, class_name),
           "  object SkinData1: TSkinData",
           "    Active = True",
           "    DisableTag = 99",
           "    SkinControls = [" + SKIN_CONTROLS + "]",
           "    Options = [xoPreview]",
           "    ThirdPartyMap.Strings = ("]
    out += ["      " + quote(line) for line in THIRD_PARTY_MAP]
    out[-1] += ")"
    out += ["    SkinStore = '(Good)'",
            "    SkinFormtype = " + form_type,
            "    Version = '4.33.10.11'",
            "    MenuUpdate = True",
            "    MenuMerge = False",
            "    SkinStream = @file(%s)" % quote(SKIN_STREAM),
            "  end",
            "end"]
    return out


def picture_item(res, name, file, pw, ph, sw, sh, transparent, colour, files):
    lines = ["    item", "      Name = " + quote(name),
             "      PatternHeight = %d" % ph, "      PatternWidth = %d" % pw]
    if file != "-":
        rel = "../" + file
        files.append((rel, file))
        if file.lower().endswith(".bmp"):
            # a packed device-independent bitmap: the file without its 14-byte file header
            lines.append("      Picture.Data = %s + @file(%s, 14)" % (hexbytes(b"\x04TDIB"), quote(rel)))
        else:
            size = os.path.getsize(os.path.join(res, file))
            head = b"\x0aTJPEGImage" + struct.pack("<I", size)
            lines.append("      Picture.Data = %s + @file(%s)" % (hexbytes(head), quote(rel)))
    if sh:
        lines.append("      SkipHeight = %d" % sh)
    if sw:
        lines.append("      SkipWidth = %d" % sw)
    lines.append("      SystemMemory = True")
    lines.append("      Transparent = %s" % ("True" if transparent else "False"))
    lines.append("      TransparentColor = %d" % colour)
    lines.append("    end")
    return lines


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    lists = {"screen": [], "reel": []}
    with open(os.path.join(res, "pictures", "pictures.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            lists[cols[0]].append(cols[1:])
    files = []
    out = ["// Made by resources/tools/make_form.py from pictures/pictures.txt: do not edit.",
           "object FormMainGame: TFormMainGame"]
    for list_name, key, draw in (("DXMenu", "screen", "DXDraw"), ("DXReel1", "reel", "DXDraw1")):
        out += ["  object %s: TDXImageList" % list_name, "    DXDraw = " + draw, "    Items = <"]
        items = []
        for name, file, pw, ph, sw, sh, transparent, colour, _patterns in lists[key]:
            items += picture_item(res, name, file, int(pw), int(ph), int(sw), int(sh), transparent == "1",
                                  int(colour, 16), files)
        items[-1] = items[-1] + ">"
        out += items
        out.append("  end")
    out.append("end")
    with open(os.path.join(res, "forms", "TFormMainGame_pictures.form"), "w") as f:
        f.write("\n".join(out) + "\n")

    sounds = sorted(n for n in os.listdir(os.path.join(res, "sounds")) if n.lower().endswith(".wav"))
    out = ["// Made by resources/tools/make_form.py from the files of sounds/: do not edit.",
           "object FormMainGame: TFormMainGame",
           "  object Wavesounds: TDXWaveList", "    DXSound = DXSound1", "    Items = <"]
    items = []
    for n in sounds:
        rel = "../sounds/" + n
        files.append((rel, "sounds/" + n))
        items += ["    item", "      Name = " + quote(os.path.splitext(n)[0]), "      Looped = False",
                  "      MaxPlayingCount = 0", "      Wave.WAVE = @file(%s)" % quote(rel), "    end"]
    items[-1] = items[-1] + ">"
    out += items + ["  end", "end"]
    with open(os.path.join(res, "forms", "TFormMainGame_sounds.form"), "w") as f:
        f.write("\n".join(out) + "\n")

    rc = ["// Made by resources/tools/make_form.py: the main window's stored forms and the files",
          "// they take their pictures, waves and skin from.",
          'TFORMMAINGAME RCDATA "forms/TFormMainGame.form"',
          'TFORMMAINGAME_PICTURES RCDATA "forms/TFormMainGame_pictures.form"',
          'TFORMMAINGAME_SOUNDS RCDATA "forms/TFormMainGame_sounds.form"',
          'TFORMMAINGAME_OPTIONS RCDATA "forms/TFormMainGame_options.form"',
          'TFORMMAINGAME_JACKPOT RCDATA "forms/TFormMainGame_jackpot.form"',
          'TFORMVIEW RCDATA "forms/TFormView.form"',
          'TFORMHELP RCDATA "forms/TFormHelp.form"',
          'TFORMGSTATS RCDATA "forms/TFormGStats.form"']
    for form_name, class_name, form_type in SKINNED_WINDOWS:
        with open(os.path.join(res, "forms", class_name + "_skin.form"), "w") as f:
            f.write("\n".join(skin_form(form_name, class_name, form_type, files)) + "\n")
        rc.append('%s_SKIN RCDATA "forms/%s_skin.form"' % (class_name.upper(), class_name))
    # The skinned system menu's glyphs (made by make_menu_glyphs.py).
    rc.append('PALTEXMENU BITMAP "skins/paltexmenu.bmp"')
    # The program's icon (the skin's caption heart, 32 and 16 pixels), which the about box shows.
    rc.append('MAINICON ICON "icons/zelmora.ico"')
    # The option panel's picture of the wheel (made by make_pictures.py).
    files.append(("../pictures/panel/RouletteWheel.bmp", "pictures/panel/RouletteWheel.bmp"))
    seen = set()
    for rel, path in files:
        if rel in seen:
            continue
        seen.add(rel)
        rc.append('%s RCDATA "%s"' % (resource_name(rel), path))
    with open(os.path.join(res, "forms", "main_form.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")


if __name__ == "__main__":
    main()
