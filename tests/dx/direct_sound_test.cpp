// DirectSound objects and buffers against the test prefix's null sound device.
#include "gtest_win.h"

#include <windows.h>
#include <mmreg.h>

#include <cstring>
#include <memory>

#include "dx/direct_sound.h"
#include "dx/direct_sound_buffer.h"
#include "dx/wave.h"
#include "wave_test_support.h"

namespace {

using dxtest::MakeWave;

TEST(DirectSound, AnUnknownDeviceCannotBeInitialized) {
  const GUID nowhere = {0x5f0e7c1d, 0x2b3a, 0x4c5d, {0x8e, 0x9f, 0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}};
  // The constructor has to throw for this to pass. ADD_FAILURE is reached only when it returns
  // normally, and an exception of another type escapes the handler and fails the test too.
  try {
    TDirectSound sound(&nowhere);
    ADD_FAILURE() << "made a DirectSound object on a device that does not exist";
  } catch (const EDirectSoundError& error) {
    EXPECT_STREQ(error.what(), "DirectSound cannot be initialized");
  }
}

TEST(DirectSound, BuffersLoadDuplicatePlayTogetherAndAreFreedWithTheirOwner) {
  TDirectSound sound(nullptr);
  TWave wave;
  MakeWave(wave, 22050, 22050 * 8);

  // Made with new and never deleted here, because the sound object frees the buffers it still
  // holds when it goes out of scope.
  auto* main = new TDirectSoundBuffer(&sound);
  main->LoadFromWave(wave);
  ASSERT_NE(main->IDSBuffer(), nullptr);
  EXPECT_EQ(main->Caps().dwBufferBytes, static_cast<DWORD>(wave.Size()));
  ASSERT_NE(main->Format(), nullptr);
  EXPECT_EQ(main->Format()->nSamplesPerSec, 22050u);
  // The samples went into the buffer.
  void *audio1, *audio2;
  DWORD bytes1, bytes2;
  // A DirectSound lock returns two regions, the second for a range that wraps past the buffer's
  // end. 64 bytes from offset 0 do not wrap, so the first region alone is compared with the wave.
  ASSERT_TRUE(main->Lock(0, 64, audio1, bytes1, audio2, bytes2));
  ASSERT_NE(audio1, nullptr);
  EXPECT_EQ(std::memcmp(audio1, wave.Data(), 64), 0);
  void *again1, *again2;
  DWORD againBytes1, againBytes2;
  EXPECT_FALSE(main->Lock(0, 64, again1, againBytes1, again2, againBytes2)) << "a second lock while one is held";
  main->Unlock();

  auto* duplicate = new TDirectSoundBuffer(&sound);
  duplicate->Assign(main);
  ASSERT_NE(duplicate->IDSBuffer(), nullptr);
  // The duplicate has an interface of its own, which is why its playing state and frequency below
  // can differ from those of main.
  EXPECT_NE(duplicate->IDSBuffer(), main->IDSBuffer());
  EXPECT_EQ(sound.BufferCount(), 2);

  EXPECT_TRUE(main->Play(false));
  EXPECT_TRUE(duplicate->Play(false));
  EXPECT_TRUE(main->IsPlaying());
  EXPECT_TRUE(duplicate->IsPlaying());

  duplicate->SetFrequency(11025);
  EXPECT_EQ(duplicate->ResultCode(), DS_OK);
  EXPECT_EQ(duplicate->Frequency(), 11025);
  EXPECT_EQ(main->Frequency(), 22050);
  duplicate->SetFrequency(0);  // back to the wave's own rate
  EXPECT_EQ(duplicate->Frequency(), 22050);

  main->Stop();
  EXPECT_FALSE(main->IsPlaying());
  EXPECT_TRUE(duplicate->IsPlaying());

  duplicate->Assign(nullptr);
  EXPECT_EQ(duplicate->IDSBuffer(), nullptr);
  // With its interface dropped by Assign(nullptr), the buffer throws from Play instead of
  // returning false.
  EXPECT_THROW(duplicate->Play(false), EDirectSoundBufferError);
  delete duplicate;
  // Deleting a buffer by hand takes it off the owner's count, from 2 to 1.
  EXPECT_EQ(sound.BufferCount(), 1);
  // main is freed by its owner.
}

TEST(DirectSound, AWaveDirectSoundRefusesRaisesCannotBeMade) {
  TDirectSound sound(nullptr);
  TWave wave;
  MakeWave(wave, 22050, 100);
  // Spoiled only after MakeWave has filled in the format, so the sample size is the one field
  // changed.
  reinterpret_cast<WAVEFORMATEX*>(wave.Format())->wBitsPerSample = 7;  // no such sample size
  TDirectSoundBuffer buffer(&sound);
  try {
    buffer.LoadFromWave(wave);
    ADD_FAILURE() << "made a buffer for a format DirectSound cannot play";
  } catch (const EDirectSoundBufferError& error) {
    EXPECT_STREQ(error.what(), "Sound Buffer cannot be made");
  }
  // The failing code is still readable after the exception.
  EXPECT_NE(buffer.ResultCode(), DS_OK);
}

// A buffer reporting a lost buffer asks its DirectSound object to restore, once, and a restore
// that itself loses buffers does not start another.
class CountingDirectSound : public TDirectSound {
 public:
  CountingDirectSound() : TDirectSound(nullptr) {}
  int Restores = 0;
  // Must be set before a lost buffer is reported, since DoRestoreBuffer uses it without a check.
  TDirectSoundBuffer* Buffer = nullptr;

 protected:
  void DoRestoreBuffer() override {
    ++Restores;
    // Reports the loss again from inside the restore. If that started another restore, the two
    // calls would recurse without end.
    Buffer->SetResultCode(DSERR_BUFFERLOST);
  }
};

TEST(DirectSound, ALostBufferRestoresOnceWithoutRecursion) {
  CountingDirectSound sound;
  auto* buffer = new TDirectSoundBuffer(&sound);
  sound.Buffer = buffer;
  buffer->SetResultCode(DSERR_INVALIDPARAM);
  EXPECT_EQ(sound.Restores, 0);
  buffer->SetResultCode(DSERR_BUFFERLOST);
  EXPECT_EQ(sound.Restores, 1);
  EXPECT_EQ(buffer->ResultCode(), DSERR_BUFFERLOST);
}

}  // namespace
