/*
 * Reads whole Ogg files into memory, decodes them piece by piece and plays each through its own
 * looping DirectSound buffer of about half a second. StreamCreateFile builds a Stream and gives
 * out its handle, and ChannelPlay fills the buffer through Prime and starts it. From then on the
 * worker thread calls Service about every 20 ms, where ServiceStream overwrites what has been
 * played and detects the end. Callers and the worker share the stream map, so a stream in it is
 * touched only under lock_. Streams can be created only after Init has succeeded.
 */
#include "game/audio/audio_library.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/audio/stream_sound.h"

namespace {

// RAII for the library's lock.
class Locked {
 public:
  explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
  ~Locked() { LeaveCriticalSection(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  CRITICAL_SECTION& lock_;
};

// The whole file through the Win32 file calls (so that Windows paths and the current folder
// apply); false for a missing file or one above the size limit.
bool ReadWholeFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
  const TCloseHandle file(CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 &&
            static_cast<std::uint64_t>(size.QuadPart) <= TAudioLibrary::kMaxFileBytes;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
      // A read that succeeds with no bytes also counts as failure, so the loop cannot spin on a
      // file that ends early, and true means that bytes holds the full size.
      ok = ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr) && got > 0;
      done += got;
    }
  }
  return ok;
}

// Volume 0..100 as DirectSound's attenuation in hundredths of a decibel.
LONG DirectSoundVolume(std::int32_t volume) {
  // Zero is handled apart because log10(0) is not finite. Volume 50 gives 2000 * log10(0.5) =
  // -602, about 6 dB down, and volume 1 gives -4000.
  if (volume <= 0) return DSBVOLUME_MIN;
  if (volume >= 100) return DSBVOLUME_MAX;
  const double attenuation = 2000.0 * std::log10(volume / 100.0);
  return std::max<LONG>(DSBVOLUME_MIN, static_cast<LONG>(std::lround(attenuation)));
}

}  // namespace

// The offsets writePos and lastPlay wrap at size, while dataWritten and played keep growing from
// the last Prime, so comparing the two totals tells when the last sound has been played.
struct TAudioLibrary::Stream {
  TStreamSound sound;
  TRelease<IDirectSoundBuffer> buffer;
  std::uint32_t flags = 0;
  std::uint32_t size = 0;        // bytes of the buffer, a whole number of frames
  std::uint32_t frameBytes = 4;  // bytes of one sample frame
  std::int32_t volume = 100;
  bool playing = false;
  bool primed = false;    // the buffer holds sound from the sound's position
  bool finished = false;  // played to its end
  std::uint32_t writePos = 0;
  std::uint32_t lastPlay = 0;
  std::uint64_t dataWritten = 0;  // sound bytes (not silence) written since priming
  std::uint64_t played = 0;       // bytes played since priming

  ~Stream() {
    if (buffer) buffer->Stop();
  }
};

// The lock is made here and not in Init, because the calls take it even when the library is
// silent.
TAudioLibrary::TAudioLibrary() { InitializeCriticalSection(&lock_); }

TAudioLibrary::~TAudioLibrary() {
  Free();
  DeleteCriticalSection(&lock_);
}

bool TAudioLibrary::Init(HWND window, const GUID* device) {
  Free();
  TRelease<IDirectSound> sound;
  if (FAILED(DirectSoundCreate(device, sound.Receive(), nullptr)) || !sound) return false;
  HWND owner = window ? window : GetDesktopWindow();
  // Setting the primary buffer's format needs at least the priority level; with the normal level
  // below, sounds still play but the device format stays as it is.
  if (SUCCEEDED(sound->SetCooperativeLevel(owner, DSSCL_PRIORITY))) {
    // The device plays at 44,100 Hz, 16-bit stereo; a refusal leaves its own format.
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    TRelease<IDirectSoundBuffer> primary;
    if (SUCCEEDED(sound->CreateSoundBuffer(&description, primary.Receive(), nullptr)) && primary) {
      WAVEFORMATEX format{};
      format.wFormatTag = WAVE_FORMAT_PCM;
      format.nChannels = 2;
      format.nSamplesPerSec = 44100;
      format.wBitsPerSample = 16;
      format.nBlockAlign = 4;
      format.nAvgBytesPerSec = 44100 * 4;
      primary->SetFormat(&format);
    }
  } else {
    sound->SetCooperativeLevel(owner, DSSCL_NORMAL);
  }
  sound_ = std::move(sound);
  stopWorker_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  // The worker waits on stopWorker_ at once, so the thread starts only after the event and sound_
  // are in place.
  worker_.Reset(CreateThread(nullptr, 0, WorkerMain, this, 0, nullptr));
  return true;
}

void TAudioLibrary::Free() {
  if (worker_) {
    SetEvent(stopWorker_.Get());
    // This wait must come before the lock is taken: the worker takes the same lock in Service, so
    // waiting while holding it could deadlock.
    WaitForSingleObject(worker_.Get(), INFINITE);
    worker_.Reset();
  }
  stopWorker_.Reset();
  {
    Locked locked(lock_);
    // The buffers are stopped and released here, ahead of the DirectSound object that made them.
    streams_.clear();
  }
  sound_.Reset();
}

// The wait doubles as the timer: each 20 ms timeout runs one pass, and setting the event ends the
// loop without waiting out the interval.
DWORD WINAPI TAudioLibrary::WorkerMain(void* self) {
  auto* library = static_cast<TAudioLibrary*>(self);
  while (WaitForSingleObject(library->stopWorker_.Get(), 20) == WAIT_TIMEOUT) library->Service();
  return 0;
}

// The caller must hold lock_ and stop using the pointer before releasing it, since the worker may
// erase a finished stream in its next pass.
TAudioLibrary::Stream* TAudioLibrary::Find(HSTREAM stream) {
  auto found = streams_.find(stream);
  return found == streams_.end() ? nullptr : found->second.get();
}

HSTREAM TAudioLibrary::StreamCreateFile(const std::string& fileName, std::uint32_t flags) {
  if (!sound_) return 0;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return 0;
  auto stream = std::make_unique<Stream>();
  if (!stream->sound.Open(bytes.data(), bytes.size())) return 0;
  const int channels = stream->sound.Channels();
  const int rate = stream->sound.SampleRate();
  if (channels < 1 || channels > 2 || rate < DSBFREQUENCY_MIN || rate > DSBFREQUENCY_MAX) return 0;

  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = static_cast<WORD>(channels * 2);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  // Half a second of sound, refilled as it plays.
  stream->frameBytes = format.nBlockAlign;
  // Dividing and multiplying by the frame size rounds down to whole frames: 11,025 Hz mono gives
  // 22,050 / 2 = 11,025 bytes, then 11,024. The lower bound keeps very low rates from getting a
  // tiny buffer.
  stream->size = std::max<std::uint32_t>(format.nAvgBytesPerSec / 2 / stream->frameBytes *
                                             stream->frameBytes,
                                         DSBSIZE_MIN * 64);
  stream->size -= stream->size % stream->frameBytes;
  // A sound no longer than the buffer is played from memory once it has played through, so
  // that no fill opens the file afresh more than once.
  stream->sound.SetHeldBytes(stream->size);
  DSBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                        DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
  description.dwBufferBytes = stream->size;
  description.lpwfxFormat = &format;

  // Reading and opening the file are done before the lock is taken, so the worker can go on
  // refilling other streams meanwhile.
  Locked locked(lock_);
  if (FAILED(sound_->CreateSoundBuffer(&description, stream->buffer.Receive(), nullptr)) ||
      !stream->buffer) {
    stream->buffer.Reset();
    return 0;
  }
  stream->flags = flags & (kStreamLoop | kStreamAutoFree);
  const HSTREAM handle = nextHandle_++;
  // Handle 0 means no stream, so the counter steps over it when it wraps.
  if (nextHandle_ == 0) nextHandle_ = 1;
  streams_[handle] = std::move(stream);
  return handle;
}

bool TAudioLibrary::StreamFree(HSTREAM stream) {
  Locked locked(lock_);
  // Erasing runs the Stream's destructor, which stops the buffer. A handle already freed, for
  // example by Service, gives false.
  return streams_.erase(stream) > 0;
}

bool TAudioLibrary::ChannelSetFlags(HSTREAM handle, std::uint32_t flags) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  if (!stream) return false;
  stream->flags |= flags & (kStreamLoop | kStreamAutoFree);
  return true;
}

// Writes decoded sound into a range of the ring and returns how many bytes of it were sound, or 0
// if the buffer cannot be locked. A range running past the end comes back as two parts: 13,200
// bytes at offset 80,000 of 88,200 are 8,200 there and 5,000 at the start.
std::uint32_t TAudioLibrary::Fill(Stream& stream, std::uint32_t offset, std::uint32_t bytes) {
  void* parts[2] = {};
  DWORD partBytes[2] = {};
  HRESULT result = stream.buffer->Lock(offset, bytes, &parts[0], &partBytes[0], &parts[1],
                                       &partBytes[1], 0);
  if (result == DSERR_BUFFERLOST) {
    stream.buffer->Restore();
    result = stream.buffer->Lock(offset, bytes, &parts[0], &partBytes[0], &parts[1],
                                 &partBytes[1], 0);
  }
  if (FAILED(result)) return 0;
  std::uint32_t sound = 0;
  const bool loop = (stream.flags & kStreamLoop) != 0;
  for (int part = 0; part < 2; ++part) {
    if (!parts[part]) continue;
    sound += static_cast<std::uint32_t>(
        stream.sound.Fill(static_cast<std::uint8_t*>(parts[part]), partBytes[part], loop));
  }
  stream.buffer->Unlock(parts[0], partBytes[0], parts[1], partBytes[1]);
  return sound;
}

// The play cursor, offsets and totals are reset together, because ServiceStream works out progress
// from their differences.
void TAudioLibrary::Prime(Stream& stream) {
  stream.buffer->SetCurrentPosition(0);
  stream.writePos = 0;
  stream.lastPlay = 0;
  stream.played = 0;
  stream.dataWritten = Fill(stream, 0, stream.size);
  stream.primed = true;
}

bool TAudioLibrary::ChannelPlay(HSTREAM handle, bool restart) {
  if (restart && !ChannelSetPosition(handle, 0)) return false;
  Locked locked(lock_);
  Stream* stream = Find(handle);
  if (!stream) return false;
  if (stream->playing) return true;
  if (!stream->primed) Prime(*stream);
  stream->finished = false;
  // DirectSound loops the buffer even for a one-shot, since the buffer is a ring; kStreamLoop only
  // affects what Fill puts into it.
  stream->playing = SUCCEEDED(stream->buffer->Play(0, 0, DSBPLAY_LOOPING));
  return stream->playing;
}

bool TAudioLibrary::ChannelStop(HSTREAM handle) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  if (!stream) return false;
  stream->buffer->Stop();
  // primed stays set, so the next ChannelPlay goes on with the sound still in the buffer.
  stream->playing = false;
  return true;
}

bool TAudioLibrary::ChannelSetPosition(HSTREAM handle, std::uint64_t position) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  if (!stream) return false;
  // The byte position is rounded down to a whole frame: 4,002 with 4-byte frames is frame 1,000.
  if (!stream->sound.SetPosition(position / stream->frameBytes)) return false;
  stream->finished = false;
  stream->primed = false;
  // A playing stream is refilled and restarted at once; for a stopped one the cleared primed flag
  // leaves the refill to ChannelPlay.
  if (stream->playing) {
    stream->buffer->Stop();
    Prime(*stream);
    stream->playing = SUCCEEDED(stream->buffer->Play(0, 0, DSBPLAY_LOOPING));
  }
  return true;
}

bool TAudioLibrary::ChannelSetAttributes(HSTREAM handle, std::int32_t frequency,
                                         std::int32_t volume, std::int32_t pan) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  if (!stream) return false;
  if (frequency != kKeepAttribute && frequency > 0) {
    stream->buffer->SetFrequency(
        static_cast<DWORD>(std::clamp<std::int32_t>(frequency, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX)));
  }
  if (volume != kKeepAttribute) {
    stream->volume = std::clamp<std::int32_t>(volume, 0, 100);
    stream->buffer->SetVolume(DirectSoundVolume(stream->volume));
  }
  if (pan != kKeepAttribute) {
    // Pan 50 becomes 5,000, in hundredths of a decibel, which quietens the left side by 50 dB.
    stream->buffer->SetPan(std::clamp<std::int32_t>(pan, -100, 100) * 100);
  }
  return true;
}

bool TAudioLibrary::ChannelIsPlaying(HSTREAM handle) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  return stream && stream->playing;
}

std::int32_t TAudioLibrary::ChannelVolume(HSTREAM handle) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  return stream ? stream->volume : -1;
}

std::uint32_t TAudioLibrary::ChannelFlags(HSTREAM handle) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  return stream ? stream->flags : 0;
}

std::uint64_t TAudioLibrary::ChannelPosition(HSTREAM handle) {
  Locked locked(lock_);
  Stream* stream = Find(handle);
  return stream ? stream->sound.Position() : 0;
}

std::size_t TAudioLibrary::StreamCount() {
  Locked locked(lock_);
  return streams_.size();
}

void TAudioLibrary::ServiceStream(Stream& stream) {
  DWORD play = 0;
  if (FAILED(stream.buffer->GetCurrentPosition(&play, nullptr)) || play >= stream.size) return;
  // Adding size before the remainder handles the cursor wrapping: from 80,000 to 5,000 in 88,200
  // bytes is 13,200 played.
  stream.played += (play + stream.size - stream.lastPlay) % stream.size;
  stream.lastPlay = play;
  // Ended alone is not enough, since decoding runs ahead of playing; the stream stops only when
  // all written sound has been played.
  if (stream.sound.Ended() && stream.played >= stream.dataWritten) {
    stream.buffer->Stop();
    stream.playing = false;
    stream.primed = false;
    stream.finished = true;
    return;
  }
  // The stretch from writePos up to the play cursor has been heard and may be overwritten.
  const std::uint32_t free = (play + stream.size - stream.writePos) % stream.size;
  if (free == 0) return;
  stream.dataWritten += Fill(stream, stream.writePos, free);
  stream.writePos = (stream.writePos + free) % stream.size;
}

void TAudioLibrary::Service() {
  Locked locked(lock_);
  for (auto entry = streams_.begin(); entry != streams_.end();) {
    Stream& stream = *entry->second;
    if (stream.playing) ServiceStream(stream);
    if (stream.finished && (stream.flags & kStreamAutoFree)) {
      // erase returns the following entry, so the loop goes on without touching the freed one.
      entry = streams_.erase(entry);
    } else {
      ++entry;
    }
  }
}
