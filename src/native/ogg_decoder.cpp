#include "native/ogg_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("_WIN64")
#undef _WIN32
#undef WIN32
#undef _WIN64
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>
#pragma pop_macro("_WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")

namespace native {

struct OggDecoder::State {
  OggVorbis_File file;
  bool open = false;
  int section = 0;
  int channels = 0;  // the first link's format
  int rate = 0;
  std::vector<std::uint8_t> memory;
  std::size_t position = 0;
};

namespace {

std::size_t MemoryRead(void* destination, std::size_t size, std::size_t count, void* source) {
  auto* state = static_cast<OggDecoder::State*>(source);
  if (size == 0) return 0;
  std::size_t wanted = size * count;
  const std::size_t left = state->memory.size() - state->position;
  if (wanted > left) wanted = left;
  if (wanted == 0) return 0;  // nothing left (or no data at all): no copy from a null source
  std::memcpy(destination, state->memory.data() + state->position, wanted);
  state->position += wanted;
  return wanted / size;
}

// The bytes of the data's first link: everything before the first page that begins a stream
// after some stream's data has begun (a chained file's next link), or the whole data.
std::size_t FirstLinkSize(const std::uint8_t* data, std::size_t size) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::size_t at = 0;  // where the page (or the skipped bytes) that the sync gives next begins
  std::size_t fed = 0;
  std::size_t end = size;
  bool dataBegun = false;
  for (;;) {
    ogg_page page;
    const long step = ogg_sync_pageseek(&sync, &page);
    if (step == 0) {
      if (fed == size) break;
      const std::size_t piece = std::min<std::size_t>(size - fed, 65536);
      char* buffer = ogg_sync_buffer(&sync, static_cast<long>(piece));
      if (!buffer) break;
      std::memcpy(buffer, data + fed, piece);
      ogg_sync_wrote(&sync, static_cast<long>(piece));
      fed += piece;
      continue;
    }
    if (step < 0) {  // bytes skipped on the way to the next page
      at += static_cast<std::size_t>(-step);
      continue;
    }
    if (ogg_page_bos(&page)) {
      if (dataBegun) {
        end = at;
        break;
      }
    } else {
      dataBegun = true;
    }
    at += static_cast<std::size_t>(step);
  }
  ogg_sync_clear(&sync);
  return end;
}

const char* OpenError(int code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not Ogg Vorbis data";
    case OV_EVERSION: return "Vorbis version mismatch";
    case OV_EBADHEADER: return "invalid Vorbis header";
    default: return "cannot open Ogg Vorbis data";
  }
}

}  // namespace

OggDecoder::OggDecoder() : state_(new State) {}
OggDecoder::~OggDecoder() { Close(); }

bool OggDecoder::Open(const std::string& path) {
  Close();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "cannot read the file";
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return OpenMemory(bytes.data(), bytes.size());
}

bool OggDecoder::OpenMemory(const std::uint8_t* data, std::size_t size) {
  Close();
  if (size == 0) {
    error_ = "no data";
    return false;
  }
  state_->memory.assign(data, data + FirstLinkSize(data, size));
  if (!OpenStream()) {
    state_->memory.clear();
    return false;
  }
  vorbis_info* info = ov_info(&state_->file, -1);
  // The stream's header may name any rate up to 2^32 - 1 a second; none above what a sound
  // device plays is sound, and a larger one would not fit the rate the player is given.
  if (!info || info->rate < 1 || info->rate > kHighestSampleRate) {
    Close();
    error_ = "a sample rate no sound device plays";
    return false;
  }
  state_->channels = info->channels;
  state_->rate = static_cast<int>(info->rate);
  error_.clear();
  return true;
}

// Opens the held data from its start as a stream that cannot seek (no seek or tell callback),
// so that libvorbisfile reads it straight through and never searches it.
bool OggDecoder::OpenStream() {
  if (state_->open) {
    ov_clear(&state_->file);
    state_->open = false;
  }
  state_->position = 0;
  state_->section = 0;
  const ov_callbacks callbacks{MemoryRead, nullptr, nullptr, nullptr};
  ++openings_;
  const int code = ov_open_callbacks(state_.get(), &state_->file, nullptr, 0, callbacks);
  if (code != 0) {
    // libvorbisfile has released what it took; the state must not be cleared again.
    error_ = OpenError(code);
    return false;
  }
  state_->open = true;
  return true;
}

void OggDecoder::Close() {
  if (state_->open) {
    ov_clear(&state_->file);
    state_->open = false;
  }
  state_->channels = 0;
  state_->rate = 0;
  state_->memory.clear();
  state_->position = 0;
}

bool OggDecoder::IsOpen() const { return state_->open; }

int OggDecoder::Channels() const { return state_->open ? state_->channels : 0; }

int OggDecoder::SampleRate() const { return state_->open ? state_->rate : 0; }

long OggDecoder::Read(void* buffer, long bytes) {
  if (!state_->open || state_->channels < 1) return 0;
  bytes -= bytes % (state_->channels * 2);  // whole frames only
  if (bytes <= 0) return 0;
  long done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < bytes) {
    long got = ov_read(&state_->file, out + done, static_cast<int>(bytes - done), 0, 2, 1, &state_->section);
    if (got == OV_HOLE) continue;  // a gap in the data: skip it and go on
    if (got < 0) return done > 0 ? done : -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool OggDecoder::Seek(std::int64_t frame) {
  if (!state_->open || frame < 0) return false;
  const int channels = state_->channels;
  if (channels < 1 || frame > std::numeric_limits<std::int64_t>::max() / (channels * 2)) return false;
  if (!OpenStream()) {
    Close();
    return false;
  }
  // Decoded and dropped up to the frame.
  std::int64_t left = frame * channels * 2;
  std::vector<char> scratch(4096 * 2 * static_cast<std::size_t>(channels));
  while (left > 0) {
    const long want = static_cast<long>(std::min<std::int64_t>(left, static_cast<std::int64_t>(scratch.size())));
    const long got = Read(scratch.data(), want);
    if (got <= 0) return false;
    left -= got;
  }
  return true;
}

}  // namespace native
