// The game's small audio library: Ogg Vorbis files streamed into DirectSound buffers, with the
// few operations the audio player needs (streams created from files, play, stop, rewind,
// volume, looping, freeing one-shots when they end). Streams are numbered handles; handle 0 is
// no stream, and every call on it does nothing. A looping stream whose file gives no sound ends
// silently as a one-shot does, and a short loop is played from memory (see stream_sound.h), so
// that no fill of a buffer, under the library's lock, opens a file afresh more than once.
//
// Without a sound device (DirectSound cannot be created) the library stays silent: files are
// not opened, handles are 0 and every call does nothing, so the game runs on.
//
// A worker thread of the library refills the playing buffers; the calls below come from the
// user-interface thread and take the library's lock.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/scope_guards.h"

using HSTREAM = std::uint32_t;

// Stream flags.
constexpr std::uint32_t kStreamLoop = 4;             // start again at the end
constexpr std::uint32_t kStreamAutoFree = 0x40000;   // free the stream when it ends

// Attribute values that leave the attribute as it is.
constexpr std::int32_t kKeepAttribute = -1;

class TAudioLibrary {
 public:
  TAudioLibrary();
  ~TAudioLibrary();
  TAudioLibrary(const TAudioLibrary&) = delete;
  TAudioLibrary& operator=(const TAudioLibrary&) = delete;

  // Creates DirectSound on `device` (nullptr: the default device) at 44,100 Hz for `window`
  // (nullptr: the desktop). False, and silent from then on, when there is no such device.
  bool Init(HWND window, const GUID* device = nullptr);
  // Frees every stream and DirectSound.
  void Free();
  bool Ready() const { return static_cast<bool>(sound_); }

  // A stream on an Ogg Vorbis file (a Windows path, relative to the current folder); 0 when the
  // library is silent or the file is missing, too large or not Ogg Vorbis.
  HSTREAM StreamCreateFile(const std::string& fileName, std::uint32_t flags);
  bool StreamFree(HSTREAM stream);

  // Adds kStreamLoop / kStreamAutoFree to the stream's flags (others are ignored).
  bool ChannelSetFlags(HSTREAM stream, std::uint32_t flags);
  // Plays from where the stream stands; `restart` starts it from the beginning.
  bool ChannelPlay(HSTREAM stream, bool restart);
  // Stops (pauses) the stream where it stands.
  bool ChannelStop(HSTREAM stream);
  // Moves the stream to a byte position of its decoded sound (0: the beginning).
  bool ChannelSetPosition(HSTREAM stream, std::uint64_t position);
  // Frequency in Hz (100..100,000), volume 0..100, pan -100..100; kKeepAttribute leaves one.
  bool ChannelSetAttributes(HSTREAM stream, std::int32_t frequency, std::int32_t volume,
                            std::int32_t pan);

  bool ChannelIsPlaying(HSTREAM stream);
  // The stream's volume 0..100 (-1 for no stream) and its flags.
  std::int32_t ChannelVolume(HSTREAM stream);
  std::uint32_t ChannelFlags(HSTREAM stream);
  // The decoded position in bytes (what has been handed to the buffer so far when playing).
  std::uint64_t ChannelPosition(HSTREAM stream);
  std::size_t StreamCount();

  // Refills the playing buffers and frees ended one-shots; the worker thread calls it.
  void Service();

  // The largest Ogg file accepted (music files are a few megabytes).
  static constexpr std::uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

 private:
  struct Stream;
  Stream* Find(HSTREAM stream);
  void Prime(Stream& stream);
  std::uint32_t Fill(Stream& stream, std::uint32_t offset, std::uint32_t bytes);
  void ServiceStream(Stream& stream);
  static DWORD WINAPI WorkerMain(void* self);

  TRelease<IDirectSound> sound_;
  CRITICAL_SECTION lock_;
  TCloseHandle worker_;
  TCloseHandle stopWorker_;
  HSTREAM nextHandle_ = 1;
  std::map<HSTREAM, std::unique_ptr<Stream>> streams_;
};
