// The sound component and its wave list on a form, against the test prefix's null sound device.
#include "gtest_win.h"

#include <windows.h>
#include <mmreg.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dx/dx_sound.h"
#include "dx/wave_collection.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "form_test_support.h"
#include "wave_test_support.h"

namespace {

using dxtest::TStoringTestForm;

using dxtest::MakeWave;

// A form with a sound component and a wave list of three effects, loaded as a stored form
// would be (properties, then Loaded). "Long" lasts seconds even on the null device, which plays
// faster than real time; "Short" ends almost at once.
struct SoundForm {
  // Sets everything up but starts no sound: that waits for Load, so a test can still add or alter
  // waves first. Both components get the form as their owner, and the struct itself never deletes
  // the raw pointers it keeps.
  explicit SoundForm(const GUID* driver = nullptr) {
    form = std::make_unique<TStoringTestForm>(nullptr);
    sound = new TDXSound(form.get());
    sound->SetName("DXSound1");
    sound->SetOptions({soGlobalFocus});
    sound->SetDriver(driver);
    waves = new TDXWaveList(form.get());
    waves->SetName("Wavesounds");
    waves->SetDXSound(sound);
    Add("Long", 22050, 22050 * 20, 0);
    Add("Capped", 22050, 22050 * 20, 2);
    Add("Short", 22050, 600, 0);
  }
  // A maxPlaying of 0 sets no limit, so the pool of duplicates grows as plays overlap. Add must
  // come before Load for the wave to get its buffer while sound starts.
  TWaveCollectionItem* Add(const char* name, uint32_t rate, int32_t bytes, int32_t maxPlaying) {
    auto* item = static_cast<TWaveCollectionItem*>(waves->Items()->Add());
    item->SetName(name);
    item->SetMaxPlayingCount(maxPlaying);
    MakeWave(*item->Wave(), rate, bytes);
    return item;
  }
  void Load() { sound->Loaded(); }
  // Raises EWaveCollectionError for an unknown name, so callers use the result without a null
  // check.
  TWaveCollectionItem* Find(const char* name) { return waves->Items()->Find(name); }
  // Most tests start from the loaded form and one of its effects.
  TWaveCollectionItem* LoadAndFind(const char* name) {
    Load();
    return Find(name);
  }

  std::unique_ptr<TStoringTestForm> form;
  TDXSound* sound;
  TDXWaveList* waves;
};

// Counts the playing duplicates in the item's pool. The loaded buffer is not among them, so a
// looped wave, which plays on that buffer, is not counted.
int Playing(TWaveCollectionItem* item) {
  int count = 0;
  for (int i = 0; i < item->BufferCount(); ++i) count += item->Buffers(i)->IsPlaying() ? 1 : 0;
  return count;
}

TEST(DXSound, LoadingStartsSoundAndLoadsEveryWave) {
  SoundForm f;
  EXPECT_FALSE(f.sound->Initialized());
  f.Load();
  ASSERT_TRUE(f.sound->Initialized());
  ASSERT_NE(f.sound->Primary(), nullptr);
  EXPECT_NE(f.sound->Primary()->IDSBuffer(), nullptr);
  EXPECT_TRUE(f.waves->Items()->Initialized());
  for (const char* name : {"Long", "Capped", "Short"}) {
    TWaveCollectionItem* item = f.Find(name);
    EXPECT_TRUE(item->Initialized()) << name;
    ASSERT_NE(item->Buffer(), nullptr) << name;
    EXPECT_EQ(item->Buffer()->Caps().dwBufferBytes, static_cast<DWORD>(item->Wave()->Size())) << name;
    // The soGlobalFocus option set on the component must reach each wave's buffer as a DirectSound
    // flag.
    EXPECT_TRUE(item->Buffer()->Caps().dwFlags & DSBCAPS_GLOBALFOCUS) << name;
  }
}

TEST(DXSound, WavesAreFoundByNameWithoutRegardToCase) {
  SoundForm f;
  // No Load is needed here: the lookup goes by the stored names, whether or not sound has started.
  EXPECT_EQ(f.Find("LONG"), f.waves->Items()->Items(0));
  EXPECT_EQ(f.Find("capped"), f.waves->Items()->Items(1));
  try {
    // "Longer" begins with the name of an existing wave, so a lookup that compared only the
    // shorter length would wrongly succeed.
    f.Find("Longer");
    ADD_FAILURE() << "found a wave that is not there";
  } catch (const EWaveCollectionError& error) {
    EXPECT_STREQ(error.what(), "Wave 'Longer' not found");
  }
}

TEST(DXSound, PlaysOverlapOnDuplicateBuffers) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Long");
  // The first play makes one duplicate. It is still sounding at the second play, which therefore
  // needs another.
  item->Play(false);
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 2);
  EXPECT_EQ(Playing(item), 2);
  EXPECT_NE(item->Buffers(0)->IDSBuffer(), item->Buffers(1)->IDSBuffer());
  item->Play(false);
  EXPECT_EQ(item->BufferCount(), 3);
  EXPECT_EQ(Playing(item), 3);
  // The loaded buffer itself stays silent: it is only the source of the duplicates.
  EXPECT_FALSE(item->Buffer()->IsPlaying());

  // Stop silences the duplicates but keeps them in the pool, which is why the count stays at 3
  // after the next play.
  item->Stop();
  EXPECT_EQ(Playing(item), 0);
  item->Play(false);  // a free duplicate is used again
  EXPECT_EQ(item->BufferCount(), 3);
  EXPECT_EQ(Playing(item), 1);
}

TEST(DXSound, APlayBeyondTheLimitRestartsTheOldest) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Capped");
  item->Play(false);
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 2);
  TDirectSoundBuffer* oldest = item->Buffers(0);
  TDirectSoundBuffer* newer = item->Buffers(1);
  // The oldest sound has played a while (put there by hand: the machine's speed does not count).
  oldest->SetPosition(static_cast<int32_t>(oldest->Caps().dwBufferBytes / 2));
  // Read back instead of reusing the value set, because the buffer is playing and may have moved
  // on. It must be above zero, or the comparison after the restart would prove nothing.
  const int32_t oldPosition = oldest->Position();
  ASSERT_GT(oldPosition, 0);
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 2);
  // The pool is kept in order of starting. The restarted buffer moves to the end, so the two swap
  // places and index 0 is again the sound that has played longest.
  EXPECT_EQ(item->Buffers(0), newer);
  EXPECT_EQ(item->Buffers(1), oldest);
  EXPECT_TRUE(oldest->IsPlaying());
  EXPECT_LT(oldest->Position(), oldPosition) << "the oldest sound starts again from the beginning";

  // A new limit frees the pool, and with it the sounds.
  item->SetMaxPlayingCount(1);
  EXPECT_EQ(item->BufferCount(), 0);
  // A negative limit is stored as 0, that is, no limit.
  item->SetMaxPlayingCount(-5);
  EXPECT_EQ(item->MaxPlayingCount(), 0);
}

TEST(DXSound, FrequencyGoesToTheLoadedBufferAtOnceAndToDuplicatesAtTheirNextPlay) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Long");
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 1);
  EXPECT_EQ(item->Buffers(0)->Frequency(), 22050);

  item->SetFrequency(33075);
  EXPECT_EQ(item->Buffer()->Frequency(), 33075);
  // The duplicate already sounding keeps 22050; only the one started by the next play takes 33075.
  EXPECT_EQ(item->Buffers(0)->Frequency(), 22050);
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 2);
  EXPECT_EQ(item->Buffers(1)->Frequency(), 33075);

  item->SetFrequency(0);  // the wave's own rate again
  EXPECT_EQ(item->Buffer()->Frequency(), 22050);
  item->Stop();
  item->Play(false);
  EXPECT_EQ(item->Buffers(0)->Frequency(), 22050);
}

TEST(DXSound, WaitingPlayReturnsWhenTheSoundHasEnded) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Short");
  // Blocks until the sound ends, which is why the test uses the short wave. The finished duplicate
  // stays in the pool, so its state can still be read.
  item->Play(true);
  ASSERT_EQ(item->BufferCount(), 1);
  EXPECT_FALSE(item->Buffers(0)->IsPlaying());
}

TEST(DXSound, ALoopedWavePlaysOnItsLoadedBufferUntilStopped) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Short");
  item->SetLooped(true);
  item->Play(false);
  EXPECT_EQ(item->BufferCount(), 0);
  // At 22050 samples a second, 600 bytes last 27 ms at most, so a sound still playing after 100 ms
  // must have been repeated.
  Sleep(100);
  EXPECT_TRUE(item->Buffer()->IsPlaying());
  EXPECT_TRUE(item->Buffer()->Status() & DSBSTATUS_LOOPING);
  item->SetLooped(false);  // a change stops every sound of the item
  EXPECT_FALSE(item->Buffer()->IsPlaying());
}

TEST(DXSound, WithoutADeviceEverythingStaysSilentAndNothingIsRaised) {
  // Matches no sound device, so starting fails. It is declared before the form because the form is
  // given its address.
  const GUID nowhere = {0x5f0e7c1d, 0x2b3a, 0x4c5d, {0x8e, 0x9f, 0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}};
  SoundForm f(&nowhere);
  ASSERT_NO_THROW(f.Load());
  EXPECT_FALSE(f.sound->Initialized());
  EXPECT_EQ(f.sound->DSound(), nullptr);
  EXPECT_FALSE(f.waves->Items()->Initialized());
  TWaveCollectionItem* item = f.Find("Long");
  EXPECT_FALSE(item->Initialized());
  // With no buffer behind the item, these calls must simply return. That matters most for the
  // waiting play, which has no end of sound to wait for.
  EXPECT_NO_THROW({
    item->SetFrequency(11025);
    item->Play(false);
    item->Play(true);
    item->Stop();
    item->SetMaxPlayingCount(3);
    f.sound->Restore();
  });
  EXPECT_EQ(item->Buffer(), nullptr);
  EXPECT_EQ(item->BufferCount(), 0);
}

TEST(DXSound, AFailureWhileStartingLeavesEverythingSilentAndConsistent) {
  SoundForm f;
  // A wave DirectSound refuses: the first load fails half way through starting.
  TWaveCollectionItem* odd = f.Add("Odd", 22050, 100, 0);
  // Altered in place after MakeWave has filled in the format, and before Load, which is when the
  // buffers are created.
  reinterpret_cast<WAVEFORMATEX*>(odd->Wave()->Format())->wBitsPerSample = 7;
  ASSERT_NO_THROW(f.Load());
  EXPECT_FALSE(f.sound->Initialized());
  EXPECT_EQ(f.sound->DSound(), nullptr);
  EXPECT_EQ(f.sound->Primary(), nullptr);
  // The loop includes the three sound waves that come before "Odd" in the list: whatever had been
  // loaded for them must be undone as well.
  for (int i = 0; i < f.waves->Items()->Count(); ++i) {
    TWaveCollectionItem* item = f.waves->Items()->Items(i);
    EXPECT_FALSE(item->Initialized()) << item->Name();
    EXPECT_EQ(item->Buffer(), nullptr) << item->Name();
    EXPECT_NO_THROW(item->Play(false)) << item->Name();
  }
}

TEST(DXSound, AComponentOutsideAFormIsReported) {
  // Without an owner there is no form to find.
  TDXSound sound(nullptr);
  try {
    sound.Initialize();
    ADD_FAILURE() << "initialised without a form";
  } catch (const EDXSoundError& error) {
    EXPECT_STREQ(error.what(), "Form not found");
  }
  // Unlike a missing device, which Loaded passes over in silence, a missing form is raised to the
  // caller.
  EXPECT_THROW(sound.Loaded(), EDXSoundError);
  EXPECT_FALSE(sound.Initialized());
}

TEST(DXSound, ClientsAreToldInOrderAndCatchUpWhenTheyRegisterLate) {
  SoundForm f;
  std::vector<std::string> log;
  int first = 0;
  int second = 0;
  // The address of a local variable serves as the client's key; the same address takes the handler
  // off again below.
  f.sound->AddNotifyHandler(&first, [&](TCustomDXSound*, TDXSoundNotifyCode code) {
    log.push_back("first:" + std::to_string(code));
  });
  f.sound->AddNotifyHandler(&second, [&](TCustomDXSound*, TDXSoundNotifyCode code) {
    log.push_back("second:" + std::to_string(code));
  });
  f.Load();
  // Last registered first; the wave list registered before both.
  EXPECT_EQ(log, (std::vector<std::string>{"second:1", "first:1", "second:2", "first:2", "second:4", "first:4"}));

  log.clear();
  int late = 0;
  f.sound->AddNotifyHandler(&late, [&](TCustomDXSound*, TDXSoundNotifyCode code) {
    log.push_back("late:" + std::to_string(code));
  });
  f.sound->RemoveNotifyHandler(&first);
  // Sound is already running, so the late client is at once sent the codes 2 and 4 that it missed,
  // but not 1. A client that leaves while sound runs is sent 3, as if sound were ending for it.
  EXPECT_EQ(log, (std::vector<std::string>{"late:2", "late:4", "first:3"}));

  log.clear();
  f.sound->Finalize();
  // Again the last registered comes first, and the removed client hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"late:3", "second:3"}));
  // The wave list is a client too, so the same notice makes it give up its buffers.
  EXPECT_FALSE(f.waves->Items()->Initialized());
  EXPECT_EQ(f.Find("Long")->Buffer(), nullptr);
}

TEST(DXSound, ALostBufferReloadsEveryWaveAndDropsTheDuplicates) {
  SoundForm f;
  TWaveCollectionItem* item = f.LoadAndFind("Long");
  item->Play(false);
  item->Play(false);
  ASSERT_EQ(item->BufferCount(), 2);
  int restores = 0;
  f.sound->OnRestore = [&](TObject*) { ++restores; };
  // A duplicate reports its buffer lost while it is being used.
  TDirectSoundBuffer* lost = item->Buffers(1);
  // Setting the code by hand takes the place of a real loss. The whole recovery runs inside this
  // call, so its effects can be checked straight away: one OnRestore, an empty pool and a fresh
  // loaded buffer.
  lost->SetResultCode(DSERR_BUFFERLOST);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(item->BufferCount(), 0);
  ASSERT_NE(item->Buffer(), nullptr);
  EXPECT_NE(item->Buffer()->IDSBuffer(), nullptr);
  EXPECT_EQ(lost->ResultCode(), DSERR_BUFFERLOST) << "the buffer is still there for the call that lost it";
  item->Play(false);
  EXPECT_EQ(item->BufferCount(), 1);
  EXPECT_EQ(Playing(item), 1);
}

TEST(DXSound, FreeingTheSoundComponentUnbindsItsWaveLists) {
  SoundForm f;
  f.Load();
  f.Find("Long")->Play(false);
  // Deleted while a sound is playing and before its form. From here on f.sound dangles, so the
  // checks go through the wave list only.
  delete f.sound;
  EXPECT_EQ(f.waves->DXSound(), nullptr);
  EXPECT_FALSE(f.Find("Long")->Initialized());
  EXPECT_NO_THROW(f.Find("Long")->Play(false));
}

TEST(DXSound, StoredFormsKeepTheWavesAsWholeRiffFiles) {
  RegisterClass(TStoringTestForm::StaticClass());
  SoundForm f;
  f.form->SetName("FormSound");
  // A wave with no data at all becomes the fourth item, to show that it survives storing as well.
  f.Add("Empty", 11025, 0, 0)->Wave()->Clear();
  // Gives "Capped" a second setting to carry over, besides its limit of 2.
  f.Find("Capped")->SetLooped(true);
  const std::string text = ComponentToText(f.form.get());
  // The first stored wave, hexadecimal digits only: "RIFF", a size, "WAVE".
  const size_t wave = text.find("Wave.WAVE = {");
  ASSERT_NE(wave, std::string::npos);
  std::string digits;
  // The search text is 13 characters long, so reading starts just after the brace. Anything that
  // is not a hexadecimal digit, such as a line break, is skipped. The 24 digits are 12 bytes: four
  // for "RIFF", four for the size and four for "WAVE".
  for (size_t i = wave + 13; i < text.size() && digits.size() < 24; ++i)
    if (std::isxdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
  EXPECT_EQ(digits.substr(0, 8), "52494646");
  EXPECT_EQ(digits.substr(16, 8), "57415645");

  TStoringTestForm copy(nullptr);
  ReadComponentFromText(&copy, text, "sound form");
  auto* sound = dynamic_cast<TDXSound*>(copy.FindComponent("DXSound1"));
  auto* waves = dynamic_cast<TDXWaveList*>(copy.FindComponent("Wavesounds"));
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(waves, nullptr);
  // The list's link to its sound component must be restored to the copy's own component, not to
  // the one on the original form.
  EXPECT_EQ(waves->DXSound(), sound);
  EXPECT_EQ(sound->Options(), TDXSoundOptions({soGlobalFocus}));
  EXPECT_TRUE(sound->Initialized()) << "Loaded starts sound";
  ASSERT_EQ(waves->Items()->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    TWaveCollectionItem* original = f.waves->Items()->Items(i);
    TWaveCollectionItem* read = waves->Items()->Items(i);
    EXPECT_EQ(read->Name(), original->Name());
    EXPECT_EQ(read->Looped(), original->Looped());
    EXPECT_EQ(read->MaxPlayingCount(), original->MaxPlayingCount());
    ASSERT_EQ(read->Wave()->Size(), original->Wave()->Size()) << read->Name();
    EXPECT_EQ(read->Wave()->FormatSize(), original->Wave()->FormatSize()) << read->Name();
    // The emptied wave has no bytes to compare, so its data pointer is left alone.
    if (read->Wave()->Size() > 0) {
      EXPECT_EQ(std::memcmp(read->Wave()->Data(), original->Wave()->Data(), read->Wave()->Size()), 0);
    }
  }
  // Storing the copy must give the same text again, which also covers properties not compared one
  // by one above.
  EXPECT_EQ(ComponentToText(&copy), text);
}

}  // namespace
