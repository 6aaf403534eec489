// The DirectSound object: created on a device, it owns the buffers made on it and restores
// lost buffers through DoRestoreBuffer.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "dx/directx.h"
#include "framework/classes.h"

FRAMEWORK_EXCEPTION(EDirectSoundError, EDirectXError);
FRAMEWORK_EXCEPTION(EDirectSoundBufferError, EDirectSoundError);

class TDirectSoundBuffer;

class TDirectSound : public TDirectX {
  DECLARE_CLASS(TDirectSound, TDirectX)
 public:
  // Binds DirectSoundCreate in "DSound.dll" (a missing library or entry point raises
  // "%s is not loaded") and creates the object on the device Guid (nullptr: the default
  // device); a failure raises EDirectSoundError "DirectSound cannot be initialized".
  explicit TDirectSound(const GUID* guid);
  // Frees every buffer made on it, the last first.
  ~TDirectSound() override;

  int BufferCount() const { return buffers_.Count(); }
  TDirectSoundBuffer* Buffers(int index) const { return buffers_.Items(index); }

  // The interface; EDirectSoundError "IDirectSound not made" when there is none.
  IDirectSound* ISound() const;
  IDirectSound* IDSound() const { return sound_; }

  bool GlobalFocus() const { return globalFocus_; }
  void SetGlobalFocus(bool value) { globalFocus_ = value; }
  bool StickyFocus() const { return stickyFocus_; }
  void SetStickyFocus(bool value) { stickyFocus_ = value; }

  // Called by a buffer whose call failed: a lost buffer makes the object restore, unless a
  // restore is already running.
  void BufferFailed(HRESULT result);

 protected:
  // Reloads lost buffers; the base does nothing.
  virtual void DoRestoreBuffer() {}

 private:
  friend class TDirectSoundBuffer;
  TListOf<TDirectSoundBuffer> buffers_;
  bool globalFocus_ = false;
  IDirectSound* sound_ = nullptr;
  bool inRestore_ = false;
  bool stickyFocus_ = false;
};
