// The DirectSound object: created on a device, it owns the buffers made on it and restores
// lost buffers through DoRestoreBuffer.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "dx/directx_base.h"
#include "framework/classes.h"

FRAMEWORK_EXCEPTION(EDirectSoundBufferError, EDirectSoundError);

class TDirectSoundBuffer;

class TDirectSound : public TDirectX {
  DECLARE_CLASS(TDirectSound, TDirectX)
 public:
  // Binds DirectSoundCreate in "DSound.dll" (a missing library or entry point raises
  // "%s is not loaded") and creates the object on the device Guid (nullptr: the default
  // device); a failure raises EDirectSoundError "DirectSound cannot be initialized".
  explicit TDirectSound(const GUID* Guid);
  // Frees every buffer made on it, the last first, then releases the interface.
  ~TDirectSound() override;

  int BufferCount() const { return buffers_.Count(); }
  TDirectSoundBuffer* Buffers(int Index) const { return buffers_.Items(Index); }

  // The interface; EDirectSoundError "IDirectSound not made" when there is none.
  IDirectSound* ISound() const;
  IDirectSound* IDSound() const { return sound_; }

  bool GlobalFocus() const { return globalFocus_; }
  void SetGlobalFocus(bool Value) { globalFocus_ = Value; }
  bool StickyFocus() const { return stickyFocus_; }
  void SetStickyFocus(bool Value) { stickyFocus_ = Value; }

  // Called for a failed buffer call: a lost buffer makes the object restore its buffers, unless
  // a restore is already running (the restore's own calls must not start another).
  void BufferFailed(HRESULT Result);

 protected:
  // Reloads lost buffers; the plain object has nothing to reload them from.
  virtual void DoRestoreBuffer() {}

 private:
  friend class TDirectSoundBuffer;
  TListOf<TDirectSoundBuffer> buffers_;
  bool globalFocus_ = false;
  IDirectSound* sound_ = nullptr;
  bool inRestore_ = false;
  bool stickyFocus_ = false;
};

// Formats "%s ..." messages of the component set with one object name.
std::string DXMessage(const char* Format, const char* Name);
