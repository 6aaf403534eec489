// libFuzzer target for the music reader: the Ogg Vorbis adapter of native/ as a looping music
// stream drives it. The whole input is a file from the music folder. It is opened from memory;
// a refused file must say why and play nothing. An opened one is played the way a looping stream
// plays it: read in buffer-sized pieces to its end (or to a bound, to keep the search fast), moved
// back to its start, and played again. Every piece is a whole number of sample frames, and the
// second time round must give exactly the sound of the first; a move to a later frame must give
// the sound from that frame on.
//
// Then the audio library's own loop (game/audio/stream_sound) fills a buffer of a size the input
// chooses, again and again, past the sound's end a few times: each fill must open the file afresh
// at most once, a sound no longer than the buffer must come to be held in memory, and what the
// fills give must be the sound round and round, or the sound once and then silence for a stream
// damaged on its way, or silence at once for a sound of nothing.
//
// libogg drops every page whose checksum is wrong, so a plain byte mutation would almost never
// reach the decoder with changed pages; the target's own mutator mends the checksum of every
// whole page after each mutation, so that changed headers, granule positions, serial numbers,
// flags and packets are all read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/audio/stream_sound.h"
#include "native/ogg_decoder.h"

namespace {

// The Ogg page checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, starting at 0,
// over the page with its checksum field taken as zeros.
std::uint32_t PageChecksum(const std::uint8_t* page, std::size_t size) {
  static std::uint32_t table[256];
  if (table[1] == 0) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
  }
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

// Writes the right checksum into every whole page ("OggS", a 27-byte header, its segment table
// and the body the table gives) that lies inside the data.
void MendPageChecksums(std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + 27 <= size;) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const std::size_t segments = data[at + 26];
    std::size_t length = 27 + segments;
    if (at + length > size) break;
    for (std::size_t i = 0; i < segments; ++i) length += data[at + 27 + i];
    if (at + length > size) break;
    const std::uint32_t crc = PageChecksum(data + at, length);
    for (int i = 0; i < 4; ++i) data[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += length;
  }
}

// Half a MiB of sound (about 3 s of 44.1 kHz stereo): longer sounds are cut there, to keep each
// input quick.
constexpr std::size_t kMaxBytes = 1 << 19;

// The sound from where the decoder stands, in pieces of `piece` bytes, up to its end or to a
// damaged part (a read of -1, which the audio library turns into silence), which sets `damaged`.
std::vector<std::uint8_t> Play(native::OggDecoder& decoder, long piece, int frameBytes, bool* damaged = nullptr) {
  std::vector<std::uint8_t> sound;
  sound.reserve(kMaxBytes + static_cast<std::size_t>(piece));
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(piece));
  while (sound.size() < kMaxBytes) {
    const long got = decoder.Read(buffer.data(), piece);
    if (got < 0 && damaged) *damaged = true;
    if (got <= 0) break;
    if (got > piece || got % frameBytes != 0) std::abort();
    sound.insert(sound.end(), buffer.begin(), buffer.begin() + got);
  }
  return sound;
}

// The audio library's loop over the file: fills of the held size, until the sound has gone round
// twice and a buffer more. The sound it must give is read straight through first, in pieces of
// the same size (so that the first time round reads exactly as the loop does).
void PlayLooped(const std::uint8_t* data, std::size_t size, int frameBytes) {
  const std::size_t held = static_cast<std::size_t>(frameBytes) * (1 + size % 8192);
  native::OggDecoder decoder;
  if (!decoder.OpenMemory(data, size)) std::abort();
  bool damaged = false;
  const std::vector<std::uint8_t> once = Play(decoder, static_cast<long>(held), frameBytes, &damaged);
  if (once.size() >= kMaxBytes) return;

  TStreamSound sound;
  sound.SetHeldBytes(held);
  if (!sound.Open(data, size)) std::abort();
  const std::size_t total = 2 * once.size() + held;
  std::vector<std::uint8_t> piece(held);
  for (std::size_t at = 0; at < total; at += held) {
    const std::uint64_t openings = sound.Openings();
    const std::size_t got = sound.Fill(piece.data(), piece.size(), true);
    if (sound.Openings() > openings + 1) std::abort();
    // Round and round; or once, then silence from the damaged part on; or silence at once.
    const std::size_t left = once.size() - std::min(at, once.size());
    const std::size_t expected = once.empty() ? 0 : damaged ? std::min(held, left) : held;
    if (got != expected) std::abort();
    for (std::size_t i = 0; i < got; ++i)
      if (piece[i] != once[(at + i) % once.size()]) std::abort();
    for (std::size_t i = got; i < piece.size(); ++i)
      if (piece[i] != 0) std::abort();
    // (A fill that ends right at the damaged part has not read it yet.)
    if (sound.Ended() != (once.empty() || (damaged && at + held > once.size()))) std::abort();
  }
  if (!once.empty() && !damaged && (once.size() <= held) != sound.Held()) std::abort();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int /*seed*/) {
  const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
  MendPageChecksums(data, mutated);
  return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  native::OggDecoder decoder;
  if (!decoder.OpenMemory(data, size)) {
    char buffer[16];
    if (decoder.IsOpen() || decoder.Error().empty() || decoder.Read(buffer, sizeof buffer) != 0) std::abort();
    return 0;
  }
  const int channels = decoder.Channels();
  if (channels < 1 || channels > 255 || decoder.SampleRate() < 1) std::abort();
  const int frameBytes = channels * 2;
  // The audio library reads what its buffer has room for: odd sizes reach the decoder too.
  const long piece = frameBytes * (1 + (size % 4096));
  const std::vector<std::uint8_t> first = Play(decoder, piece, frameBytes);
  if (!decoder.Seek(0)) std::abort();
  const std::vector<std::uint8_t> second = Play(decoder, piece, frameBytes);
  if (first != second) std::abort();
  // A move into the sound plays it from there.
  const std::size_t frames = first.size() / static_cast<std::size_t>(frameBytes);
  if (frames > 1 && first.size() < kMaxBytes) {
    const std::size_t middle = frames / 2;
    if (!decoder.Seek(static_cast<std::int64_t>(middle))) std::abort();
    const std::vector<std::uint8_t> rest = Play(decoder, piece, frameBytes);
    if (rest.size() != first.size() - middle * frameBytes ||
        std::memcmp(rest.data(), first.data() + middle * frameBytes, rest.size()) != 0)
      std::abort();
  }
  // The library plays one or two channels only.
  if (channels <= 2) PlayLooped(data, size, frameBytes);
  return 0;
}
