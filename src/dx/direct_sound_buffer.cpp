/*
 * Wraps one DirectSound buffer interface: filling it from a wave or duplicating another, locking
 * it, playing it and reading or setting its controls. Every change of interface goes through
 * SetIDSBuffer, which ends a held lock, releases the old interface and reads the new one's
 * capabilities and format. The playback and control methods reach the interface through IBuffer,
 * which throws when none is attached, whereas Lock and Unlock just return. The owning DirectSound
 * object must outlive the buffer, as it is used up to the destructor.
 */
#include "dx/direct_sound_buffer.h"

#include <algorithm>
#include <cstring>

#include "dx/dx_messages.h"
#include "dx/wave.h"
#include "framework/scope_guards.h"

namespace {
[[noreturn]] void BufferError(const char* format) {
  throw EDirectSoundBufferError(DXMessage(format, dxmsg::SDirectSoundBuffer));
}
}  // namespace

TDirectSoundBuffer::TDirectSoundBuffer(TDirectSound* dsound) : dsound_(dsound) { dsound_->buffers_.Add(this); }

TDirectSoundBuffer::~TDirectSoundBuffer() {
  SetIDSBuffer(nullptr);
  dsound_->buffers_.Remove(this);
}

IDirectSoundBuffer* TDirectSoundBuffer::IBuffer() const {
  if (!buffer_) throw EDirectSoundBufferError(DXMessage(dxmsg::SNotMade, "IDirectSoundBuffer"));
  return buffer_;
}

void TDirectSoundBuffer::Check() { dsound_->BufferFailed(ResultCode()); }

// Takes over the caller's reference without adding one, which is why the callers here pass a
// detached pointer.
void TDirectSoundBuffer::SetIDSBuffer(IDirectSoundBuffer* value) {
  if (buffer_) {
    // The lock is ended with the parts saved by Lock, as they belong to the old interface and mean
    // nothing to the next.
    if (lockCount_ > 0) buffer_->Unlock(lockAudio1_, lockBytes1_, lockAudio2_, lockBytes2_);
    buffer_->Release();
  }
  buffer_ = nullptr;
  caps_ = DSBCAPS{};
  format_.clear();
  lockCount_ = 0;
  if (!value) return;
  buffer_ = value;
  caps_.dwSize = sizeof caps_;
  if (buffer_->GetCaps(&caps_) != DS_OK) {
    caps_ = DSBCAPS{};
    caps_.dwSize = sizeof caps_;
  }
  DWORD formatSize = 0;
  // The first call, without a destination, only asks for the size. A size of 0 or of 65536 and
  // above leaves the format empty.
  if (buffer_->GetFormat(nullptr, 0, &formatSize) == DS_OK && formatSize > 0 && formatSize < 65536) {
    format_.assign(formatSize, 0);
    DWORD written = 0;
    if (buffer_->GetFormat(reinterpret_cast<WAVEFORMATEX*>(format_.data()), formatSize, &written) != DS_OK)
      format_.clear();
  }
}

const WAVEFORMATEX* TDirectSoundBuffer::Format() const {
  // Only the PCMWAVEFORMAT part is sure to be there, and it ends before cbSize; check FormatSize
  // before reading that field or anything after it.
  return format_.size() >= sizeof(PCMWAVEFORMAT) ? reinterpret_cast<const WAVEFORMATEX*>(format_.data()) : nullptr;
}

bool TDirectSoundBuffer::CreateBuffer(const DSBUFFERDESC& desc) {
  SetIDSBuffer(nullptr);
  TRelease<IDirectSoundBuffer> buffer;
  const HRESULT result = dsound_->ISound()->CreateSoundBuffer(&desc, buffer.Receive(), nullptr);
  dsound_->SetResultCode(result);
  SetResultCode(result);
  if (result != DS_OK || !buffer) return false;
  SetIDSBuffer(buffer.Detach());
  return true;
}

void TDirectSoundBuffer::LoadFromWave(const TWave& wave) {
  DSBUFFERDESC desc{};
  // The structure's own size: the 64-bit layout is larger than the 32-bit one.
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  // Sticky focus wins when both options are on, so the two flags are not combined.
  if (dsound_->StickyFocus())
    desc.dwFlags |= DSBCAPS_STICKYFOCUS;
  else if (dsound_->GlobalFocus())
    desc.dwFlags |= DSBCAPS_GLOBALFOCUS;
  desc.dwBufferBytes = static_cast<DWORD>(wave.Size());
  desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(reinterpret_cast<const WAVEFORMATEX*>(wave.Format()));
  if (!CreateBuffer(desc)) BufferError(dxmsg::SCannotMade);

  if (wave.Size() <= 0) return;
  void* audio1 = nullptr;
  void* audio2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  if (!Lock(0, static_cast<DWORD>(wave.Size()), audio1, bytes1, audio2, bytes2)) {
    // Detached before the throw, so that a buffer never filled with the wave does not stay
    // attached and playable.
    SetIDSBuffer(nullptr);
    BufferError(dxmsg::SCannotLocked);
  }
  // DirectSound may hand back less than asked; copy only what both sides hold.
  const DWORD size = static_cast<DWORD>(wave.Size());
  // With 1000 bytes locked as 600 and 400, the first copy takes 600 and the second takes 400 from
  // offset 600 of the wave. If the first part holds everything, the second copy is skipped.
  const DWORD first = std::min(bytes1, size);
  if (audio1 && first > 0) std::memcpy(audio1, wave.Data(), first);
  if (audio2 && first < size) std::memcpy(audio2, wave.Data() + first, std::min(bytes2, size - first));
  Unlock();
}

void TDirectSoundBuffer::Assign(TPersistent* source) {
  if (!source) {
    SetIDSBuffer(nullptr);
    return;
  }
  if (TWave* wave = dynamic_cast<TWave*>(source)) {
    LoadFromWave(*wave);
    return;
  }
  if (TDirectSoundBuffer* other = dynamic_cast<TDirectSoundBuffer*>(source)) {
    if (other == this) return;
    if (!other->buffer_) {
      SetIDSBuffer(nullptr);
      return;
    }
    TRelease<IDirectSoundBuffer> duplicate;
    // A duplicate shares the sample memory of the original but plays on its own. If duplicating
    // fails, the interface attached before stays in place.
    const HRESULT result = dsound_->ISound()->DuplicateSoundBuffer(other->buffer_, duplicate.Receive());
    dsound_->SetResultCode(result);
    if (result == DS_OK && duplicate) SetIDSBuffer(duplicate.Detach());
    return;
  }
  TDirectX::Assign(source);
}

bool TDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void*& audio1, DWORD& bytes1, void*& audio2,
                              DWORD& bytes2) {
  audio1 = audio2 = nullptr;
  bytes1 = bytes2 = 0;
  // One lock at a time, because there is room to remember only one pair of parts; lockCount_ is
  // thus 0 or 1.
  if (!buffer_ || lockCount_ > 0) return false;
  SetResultCode(buffer_->Lock(offset, bytes, &audio1, &bytes1, &audio2, &bytes2, 0));
  if (ResultCode() != DS_OK) return false;
  lockAudio1_ = audio1;
  lockAudio2_ = audio2;
  lockBytes1_ = bytes1;
  lockBytes2_ = bytes2;
  lockCount_ = 1;
  return true;
}

void TDirectSoundBuffer::Unlock() {
  if (!buffer_ || lockCount_ == 0) return;
  --lockCount_;
  SetResultCode(buffer_->Unlock(lockAudio1_, lockBytes1_, lockAudio2_, lockBytes2_));
}

bool TDirectSoundBuffer::Play(bool loop) {
  SetResultCode(IBuffer()->Play(0, 0, loop ? DSBPLAY_LOOPING : 0));
  return ResultCode() == DS_OK;
}

void TDirectSoundBuffer::Stop() { SetResultCode(IBuffer()->Stop()); }

DWORD TDirectSoundBuffer::Status() {
  DWORD status = 0;
  SetResultCode(IBuffer()->GetStatus(&status));
  // A failed query counts as no flags, so IsPlaying answers false for it.
  return ResultCode() == DS_OK ? status : 0;
}

bool TDirectSoundBuffer::IsPlaying() { return (Status() & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING)) != 0; }

int32_t TDirectSoundBuffer::Frequency() {
  DWORD value = 0;
  SetResultCode(IBuffer()->GetFrequency(&value));
  return static_cast<int32_t>(value);
}

void TDirectSoundBuffer::SetFrequency(int32_t value) {
  SetResultCode(IBuffer()->SetFrequency(static_cast<DWORD>(value)));
}

// In hundredths of a decibel: negative values favour the left channel, positive ones the right,
// and 0 is the centre.
int32_t TDirectSoundBuffer::Pan() {
  LONG value = 0;
  SetResultCode(IBuffer()->GetPan(&value));
  return value;
}

void TDirectSoundBuffer::SetPan(int32_t value) { SetResultCode(IBuffer()->SetPan(value)); }

// In hundredths of a decibel of attenuation, so 0 is full volume and lower values are quieter.
int32_t TDirectSoundBuffer::Volume() {
  LONG value = 0;
  SetResultCode(IBuffer()->GetVolume(&value));
  return value;
}

void TDirectSoundBuffer::SetVolume(int32_t value) { SetResultCode(IBuffer()->SetVolume(value)); }

// A byte offset into the buffer, not a sample number or a time; the write cursor is fetched and
// dropped.
int32_t TDirectSoundBuffer::Position() {
  DWORD play = 0;
  DWORD write = 0;
  SetResultCode(IBuffer()->GetCurrentPosition(&play, &write));
  return static_cast<int32_t>(play);
}

void TDirectSoundBuffer::SetPosition(int32_t value) {
  SetResultCode(IBuffer()->SetCurrentPosition(static_cast<DWORD>(value)));
}
