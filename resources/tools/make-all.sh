#!/bin/sh
# Regenerates every picture, effect, music and voice file, the skin and the
# game-definition file under resources/ from the scripts in this folder.
# Needs: ImageMagick 6 (convert, montage, identify) with the DejaVu and
# Liberation fonts, sox, oggenc (vorbis-tools), espeak-ng and python3.
# The output is the same on every run. The last step checks every name, size
# and pattern count against what the game reads (check_resources.py).
set -eu
cd "$(dirname "$0")"
RES=$(cd .. && pwd)
export PYTHONDONTWRITEBYTECODE=1

for tool in convert montage identify sox oggenc espeak-ng python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "make-all.sh: $tool is missing" >&2; exit 1; }
done

python3 make_pictures.py "$RES"
python3 make_sounds.py "$RES"
python3 make_music.py "$RES"
sh make_voice.sh "$RES"
python3 make_skin.py "$RES"
python3 make_menu_glyphs.py "$RES"
python3 make_gamedef.py "$RES"
python3 make_form.py "$RES"
python3 make_jackpot_bar.py "$RES"
python3 make_glyph_cells.py "$RES"
python3 check_resources.py "$RES"
