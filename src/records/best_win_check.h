// The best-win check `CHS`, run after the paylines of a spin are paid, when a bonus feature ends
// and after a won gamble: the spin win is rounded to whole credits, offered to the top ten, and
// raises the best normal or best feature win when it beats it. A win that beats both records
// announces itself: the "H" menu item, the upload flag of the settings record, and, for a big
// win outside free games, the voice "voice\newhighscore.ogg".
//
// A record that is raised is sealed with the win's checksum and tagged with the score server's
// current token. With the option "Automatically set at level of best highscore" on, a new record
// also moves the autoplay shut-off level and switches autoplay off.
#pragma once

constexpr char kNewHighScoreVoice[] = "voice\\newhighscore.ogg";

void CHS();
