/*
 * Creates the DirectSound interface through an entry point looked up at run time, lists the
 * buffers made on it and turns a lost-buffer result into one restore pass. Buffers enter and leave
 * the list in their own constructor and destructor, so the destructor here empties it before
 * releasing the interface.
 */
#include "dx/direct_sound.h"

#include <cstdio>

#include "dx/direct_sound_buffer.h"
#include "dx/dx_messages.h"
#include "framework/scope_guards.h"

namespace {
using DirectSoundCreateFunction = HRESULT(WINAPI*)(const GUID*, IDirectSound**, IUnknown*);
}

std::string DXMessage(const char* Format, const char* Name) {
  char text[256];
  std::snprintf(text, sizeof text, Format, Name);
  return text;
}

TDirectSound::TDirectSound(const GUID* Guid) {
  auto create = reinterpret_cast<DirectSoundCreateFunction>(LoadDllFunction("DSound.dll", "DirectSoundCreate"));
  TRelease<IDirectSound> sound;
  const HRESULT result = create(Guid, sound.Receive(), nullptr);
  SetResultCode(result);
  if (result != DS_OK || !sound) throw EDirectSoundError(DXMessage(dxmsg::SCannotInitialized, dxmsg::SDirectSound));
  sound_ = sound.Detach();
}

TDirectSound::~TDirectSound() {
  while (buffers_.Count() > 0) delete buffers_.Last();  // each buffer leaves the list itself
  if (sound_) sound_->Release();
  sound_ = nullptr;
}

IDirectSound* TDirectSound::ISound() const {
  if (!sound_) throw EDirectSoundError(DXMessage(dxmsg::SNotMade, "IDirectSound"));
  return sound_;
}

void TDirectSound::BufferFailed(HRESULT Result) {
  if (Result != DSERR_BUFFERLOST || inRestore_) return;
  inRestore_ = true;
  try {
    DoRestoreBuffer();
  } catch (...) {
    // Cleared on a throw too, since a flag left set would make every later lost buffer be ignored.
    inRestore_ = false;
    throw;
  }
  inRestore_ = false;
}
