// A DirectSound buffer: made for a wave, duplicated for overlapping plays, played, stopped and
// tuned. Calls report failure through ResultCode; a lost buffer asks its DirectSound object to
// restore.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>
#include <vector>

#include "dx/direct_sound.h"

class TWave;

class TDirectSoundBuffer : public TDirectX {
  DECLARE_CLASS(TDirectSoundBuffer, TDirectX)
 public:
  // Adds itself to the owner's buffers.
  explicit TDirectSoundBuffer(TDirectSound* dsound);
  ~TDirectSoundBuffer() override;

  TDirectSound* DSound() const { return dsound_; }

  // nullptr detaches; a TWave is loaded (LoadFromWave); another buffer with an interface is
  // duplicated and the duplicate attached.
  void Assign(TPersistent* source) override;

  // Creates a buffer and attaches it; true on success (the owner's result is copied into
  // ResultCode). The previous interface is released either way.
  bool CreateBuffer(const DSBUFFERDESC& desc);
  // A buffer of the wave's size and format with frequency, pan and volume control, filled with
  // the samples. Raises EDirectSoundBufferError "Sound Buffer cannot be made" or
  // "Sound Buffer cannot be locked".
  void LoadFromWave(const TWave& wave);

  // The interface; EDirectSoundBufferError "IDirectSoundBuffer not made" when there is none.
  IDirectSoundBuffer* IBuffer() const;
  IDirectSoundBuffer* IDSBuffer() const { return buffer_; }
  // Attaches an interface (nullptr detaches) and reads its capabilities and format.
  void SetIDSBuffer(IDirectSoundBuffer* value);

  // False when there is no buffer or a lock is already held; the locked parts are kept for
  // Unlock.
  bool Lock(DWORD offset, DWORD bytes, void*& audio1, DWORD& bytes1, void*& audio2, DWORD& bytes2);
  // Releases a lock that is held; nothing otherwise.
  void Unlock();
  bool Play(bool loop);
  void Stop();
  bool IsPlaying();
  DWORD Status();

  int32_t Frequency();
  void SetFrequency(int32_t value);
  int32_t Pan();
  void SetPan(int32_t value);
  int32_t Volume();
  void SetVolume(int32_t value);
  int32_t Position();
  void SetPosition(int32_t value);

  const DSBCAPS& Caps() const { return caps_; }
  const WAVEFORMATEX* Format() const;
  int32_t FormatSize() const { return static_cast<int32_t>(format_.size()); }

 protected:
  // A lost buffer makes the owning DirectSound object restore.
  void Check() override;

 private:
  TDirectSound* dsound_;
  IDirectSoundBuffer* buffer_ = nullptr;
  DSBCAPS caps_{};
  std::vector<uint8_t> format_;
  void* lockAudio1_ = nullptr;
  void* lockAudio2_ = nullptr;
  DWORD lockBytes1_ = 0;
  DWORD lockBytes2_ = 0;
  int32_t lockCount_ = 0;
};
