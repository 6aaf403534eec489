/*
 * Plays short sound files through the game's player and through the audio library beneath it,
 * checking handles, flags, positions and stream counts. The player addresses its streams by number
 * from 1 and looks for their files in the current folder, so each test that opens sounds first
 * moves into a scratch folder holding just the files it wants. A handle of 0 means that there is
 * no stream. Playback goes on in the library's own worker, so the tests poll for whatever ends by
 * itself.
 */
#include "game/audio/sound_player.h"

#include <string>

#include "game/win_count_up.h"
#include "spin_test_support.h"

namespace {

const std::string kTone = std::string(GAME_AUDIO_FIXTURES) + "/tone.ogg";

// A scratch folder made the current folder, holding the tone under some of the player's names.
class AudioFolder {
 public:
  // The same tone is copied under every name, so the streams differ only in what their name or
  // number implies. The old folder is noted before the switch so that it can be restored.
  explicit AudioFolder(std::initializer_list<const char*> names) {
    GetCurrentDirectoryA(MAX_PATH, previous_);
    const std::vector<std::uint8_t> tone = ReadBytes(kTone);
    for (const char* name : names) WriteBytes(folder_.Path() + "\\" + name, tone);
    SetCurrentDirectoryA(folder_.Path().c_str());
  }
  // This body runs before folder_ is destroyed, so the process has left the scratch folder by
  // then. Tests declare the folder before the player or library, which is therefore destroyed
  // first, while the folder still exists.
  ~AudioFolder() { SetCurrentDirectoryA(previous_); }
  const std::string& Path() const { return folder_.Path(); }

 private:
  ScratchFolder folder_;
  char previous_[MAX_PATH] = {};
};

TEST(SoundPlayerTest, StreamTableNamesAndLooping) {
  EXPECT_STREQ(TSound::StreamFile(1), "song1.ogg");
  EXPECT_STREQ(TSound::StreamFile(10), "Bugle.ogg");
  EXPECT_STREQ(TSound::StreamFile(15), "feature1.ogg");
  EXPECT_STREQ(TSound::StreamFile(19), "nudgedown.ogg");
  // A number past the named streams gives an empty name, not a null pointer.
  EXPECT_STREQ(TSound::StreamFile(20), "");
  int looping = 0;
  // Each true counts as 1, so the sum is the number of looping streams.
  for (int stream = 1; stream <= TSound::kStreamCount; ++stream) looping += TSound::StreamLoops(stream);
  EXPECT_EQ(looping, 8);  // songs 1..4, jloop, crowd, raceloop and the feature music
  EXPECT_TRUE(TSound::StreamLoops(15));
  EXPECT_FALSE(TSound::StreamLoops(7));
}

TEST(SoundPlayerTest, WithoutASoundDeviceEverythingStaysSilent) {
  AudioFolder folder({"song1.ogg", "sting2.ogg", "feature1.ogg"});
  // The files are present, so the silence can only come from the device that fails to open.
  const GUID noSuchDevice = {0x1badb002, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  TSound sound(nullptr, &noSuchDevice);
  EXPECT_FALSE(sound.Library().Ready());
  for (int stream = 1; stream <= TSound::kStreamCount; ++stream) EXPECT_EQ(sound.Stream(stream), 0u);
  sound.Restart(7);
  sound.PlayFile("sting2.ogg");
  sound.StartFeatureMusic();
  sound.RewindFeatureMusic();
  sound.StopAll();
  sound.StopFeatureMusic();
  // Even PlayFile, given a file that exists, opened nothing.
  EXPECT_EQ(sound.Library().StreamCount(), 0u);
}

TEST(SoundPlayerTest, PlaysStopsAndRewindsTheStreamsThatHaveFiles) {
  AudioFolder folder({"song1.ogg", "sting2.ogg", "feature1.ogg", "jloop.ogg"});
  // A damaged file stays silent like a missing one.
  WriteBytes(folder.Path() + "\\song2.ogg", std::vector<std::uint8_t>(5000, 0x4f));
  TSound sound(nullptr);
  ASSERT_TRUE(sound.Library().Ready()) << "the test prefix has a (null) sound device";
  TAudioLibrary& library = sound.Library();

  // The files map to stream 1 (song1), 5 (jloop), 7 (sting2) and 15 (feature1). Stream 2 is the
  // damaged file, and the others listed below have none.
  for (int stream : {1, 5, 7, 15}) EXPECT_NE(sound.Stream(stream), 0u) << stream;
  for (int stream : {2, 3, 6, 8, 19}) EXPECT_EQ(sound.Stream(stream), 0u) << stream;
  EXPECT_EQ(library.ChannelFlags(sound.Stream(1)), kStreamLoop);
  EXPECT_EQ(library.ChannelFlags(sound.Stream(5)), kStreamLoop);
  EXPECT_EQ(library.ChannelFlags(sound.Stream(15)), kStreamLoop);
  EXPECT_EQ(library.ChannelFlags(sound.Stream(7)), 0u);

  sound.Restart(7);
  EXPECT_TRUE(library.ChannelIsPlaying(sound.Stream(7)));
  // Read straight after the start without a pause: the position counts sound already placed in the
  // buffer, not sound heard so far.
  EXPECT_GT(library.ChannelPosition(sound.Stream(7)), 0u) << "sound handed to the buffer";

  sound.StartFeatureMusic();
  EXPECT_TRUE(library.ChannelIsPlaying(sound.Stream(15)));
  EXPECT_EQ(library.ChannelVolume(sound.Stream(15)), 70);
  EXPECT_EQ(library.ChannelVolume(sound.Stream(1)), 70);
  EXPECT_FALSE(library.ChannelIsPlaying(sound.Stream(1))) << "song 1 only gets the volume";

  sound.StopAll();
  EXPECT_FALSE(library.ChannelIsPlaying(sound.Stream(7)));
  // Stopping also goes back to the start, so the next start does not resume in the middle.
  EXPECT_EQ(library.ChannelPosition(sound.Stream(7)), 0u) << "rewound";
  EXPECT_TRUE(library.ChannelIsPlaying(sound.Stream(15))) << "StopAll leaves the feature music";

  sound.StopFeatureMusic();
  EXPECT_FALSE(library.ChannelIsPlaying(sound.Stream(15)));

  // The count is taken first because sting2 is already open as stream 7; PlayFile must add a
  // second stream for it. The check follows at once, well before the half-second tone can end and
  // free that stream.
  const std::size_t opened = library.StreamCount();
  sound.PlayFile("sting2.ogg");
  EXPECT_EQ(library.StreamCount(), opened + 1) << "a one-shot stream of its own";
  sound.PlayFile("voice\\missing.ogg");
  EXPECT_EQ(library.StreamCount(), opened + 1);
}

// Lets the library's worker run until `done` or a generous limit (the tone lasts half a second).
template <typename Done>
bool WaitForPlayback(Done done) {
  // At least ten seconds in all, about twenty times the length of the tone. Sleeping is enough,
  // with no messages to pump, and the condition is asked once more after the last round.
  for (int round = 0; round < 1000 && !done(); ++round) Sleep(10);
  return done();
}

TEST(AudioLibraryTest, AOneShotIsFreedWhenItEndsAndALoopPlaysOn) {
  AudioFolder folder({"tone.ogg"});
  TAudioLibrary library;
  ASSERT_TRUE(library.Init(nullptr));
  const HSTREAM looping = library.StreamCreateFile("tone.ogg", 0);
  // The loop flag is set after opening here, where other tests pass it on creation; both must
  // work.
  library.ChannelSetFlags(looping, kStreamLoop);
  // The three streams open one file under different spellings: another letter case here, a leading
  // ".\" below.
  const HSTREAM once = library.StreamCreateFile("TONE.OGG", kStreamAutoFree);
  const HSTREAM kept = library.StreamCreateFile(".\\tone.ogg", 0);
  ASSERT_NE(looping, 0u);
  ASSERT_NE(once, 0u);
  ASSERT_NE(kept, 0u);
  library.ChannelPlay(looping, false);
  library.ChannelPlay(once, false);
  library.ChannelPlay(kept, true);

  // Three streams become two. The kept stream also reaches its end but stays counted, because it
  // was not opened with the auto-free flag.
  EXPECT_TRUE(WaitForPlayback([&] { return library.StreamCount() == 2; }))
      << "the one-shot frees itself at its end";
  EXPECT_TRUE(WaitForPlayback([&] { return !library.ChannelIsPlaying(kept); }))
      << "a stream without loop stops at its end";
  EXPECT_TRUE(library.ChannelIsPlaying(looping)) << "the loop outlives the tone";
  library.ChannelPlay(kept, true);
  EXPECT_TRUE(library.ChannelIsPlaying(kept)) << "played again from the start";
  // The old handle is refused with false, so a caller may keep one past the end of its stream.
  EXPECT_FALSE(library.ChannelPlay(once, false)) << "a freed stream is gone";
}

// A looping file of one sample plays on, its buffer filled from the sample held in memory (the
// fill opened the file afresh at every sample: half a minute on the window thread); a looping
// file of no sound ends silently at once, and the game goes on with the other streams.
TEST(AudioLibraryTest, ALoopOfOneSamplePlaysOnAndALoopOfNoSoundEnds) {
  AudioFolder folder({"song1.ogg"});
  WriteBytes(folder.Path() + "\\jloop.ogg", ReadBytes(std::string(GAME_AUDIO_FIXTURES) + "/one_sample.ogg"));
  WriteBytes(folder.Path() + "\\crowd.ogg", ReadBytes(std::string(GAME_AUDIO_FIXTURES) + "/no_sound.ogg"));
  TAudioLibrary library;
  ASSERT_TRUE(library.Init(nullptr));
  const HSTREAM oneSample = library.StreamCreateFile("jloop.ogg", kStreamLoop);
  // A file without sound still opens and gets a handle; the lack of sound shows only once it
  // plays.
  const HSTREAM noSound = library.StreamCreateFile("crowd.ogg", kStreamLoop);
  const HSTREAM song = library.StreamCreateFile("song1.ogg", kStreamLoop);
  ASSERT_NE(oneSample, 0u);
  ASSERT_NE(noSound, 0u);
  ASSERT_NE(song, 0u);
  for (const HSTREAM stream : {oneSample, noSound, song}) EXPECT_TRUE(library.ChannelPlay(stream, true));
  // The position is a place within the file, not a running total: however often the sample was
  // repeated to fill the buffer, it stays at 2 or below.
  EXPECT_LE(library.ChannelPosition(oneSample), 2u) << "within its one sample";

  EXPECT_TRUE(WaitForPlayback([&] { return !library.ChannelIsPlaying(noSound); })) << "no sound: no loop";
  EXPECT_TRUE(library.ChannelIsPlaying(oneSample));
  EXPECT_TRUE(library.ChannelIsPlaying(song));
  // Started again, the loop of no sound ends again, and the sample goes on from its start.
  EXPECT_TRUE(library.ChannelPlay(noSound, true));
  EXPECT_TRUE(WaitForPlayback([&] { return !library.ChannelIsPlaying(noSound); }));
  EXPECT_TRUE(library.ChannelSetPosition(oneSample, 0));
  // An offset beyond the end is refused, and the stream plays on undisturbed.
  EXPECT_FALSE(library.ChannelSetPosition(oneSample, 4)) << "past its end";
  EXPECT_TRUE(library.ChannelIsPlaying(oneSample));
}

TEST(SoundPlayerTest, WinMusicGoesThroughThePlayer) {
  AudioFolder folder({"sting1.ogg", "sting2.ogg"});
  // Clears game state left by earlier tests, so that the win set below is what picks the music.
  ResetGameGlobals();
  TSound sound(nullptr);
  ASSERT_TRUE(sound.Library().Ready());
  // The music functions find the player through this global. It points at a local object, so it is
  // set back to null before the test ends.
  AudioPlayer = &sound;
  // A win of 300 selects stream 7, which is sting2; stopping the music must then silence that same
  // stream.
  Game.SpinWin = 300;
  PlayMusicNew();
  EXPECT_TRUE(sound.Library().ChannelIsPlaying(sound.Stream(7)));
  StopMusicNew();
  EXPECT_FALSE(sound.Library().ChannelIsPlaying(sound.Stream(7)));
  AudioPlayer = nullptr;
}

}  // namespace
