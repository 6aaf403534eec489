#include "native/ogg_decoder.h"

#include <cstring>
#include <vector>

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("_WIN64")
#undef _WIN32
#undef WIN32
#undef _WIN64
#include <vorbis/vorbisfile.h>
#pragma pop_macro("_WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")

namespace native {

struct OggDecoder::State {
  OggVorbis_File file;
  bool open = false;
  int section = 0;
  std::vector<std::uint8_t> memory;  // for OpenMemory
  std::size_t position = 0;
};

namespace {

std::size_t MemoryRead(void* destination, std::size_t size, std::size_t count, void* source) {
  auto* state = static_cast<OggDecoder::State*>(source);
  std::size_t wanted = size * count;
  std::size_t left = state->memory.size() - state->position;
  if (wanted > left) wanted = left;
  std::memcpy(destination, state->memory.data() + state->position, wanted);
  state->position += wanted;
  return size == 0 ? 0 : wanted / size;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* state = static_cast<OggDecoder::State*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(state->position)
                                          : static_cast<ogg_int64_t>(state->memory.size());
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(state->memory.size())) return -1;
  state->position = static_cast<std::size_t>(target);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<OggDecoder::State*>(source)->position); }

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
  int code = ov_fopen(path.c_str(), &state_->file);
  if (code != 0) {
    error_ = OpenError(code);
    return false;
  }
  state_->open = true;
  error_.clear();
  return true;
}

bool OggDecoder::OpenMemory(const std::uint8_t* data, std::size_t size) {
  Close();
  state_->memory.assign(data, data + size);
  state_->position = 0;
  ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  int code = ov_open_callbacks(state_.get(), &state_->file, nullptr, 0, callbacks);
  if (code != 0) {
    error_ = OpenError(code);
    state_->memory.clear();
    return false;
  }
  state_->open = true;
  error_.clear();
  return true;
}

void OggDecoder::Close() {
  if (state_ && state_->open) {
    ov_clear(&state_->file);
    state_->open = false;
  }
  if (state_) {
    state_->memory.clear();
    state_->position = 0;
  }
}

bool OggDecoder::IsOpen() const { return state_->open; }

int OggDecoder::Channels() const {
  if (!state_->open) return 0;
  vorbis_info* info = ov_info(&state_->file, -1);
  return info ? info->channels : 0;
}

int OggDecoder::SampleRate() const {
  if (!state_->open) return 0;
  vorbis_info* info = ov_info(&state_->file, -1);
  return info ? static_cast<int>(info->rate) : 0;
}

std::int64_t OggDecoder::LengthFrames() const {
  if (!state_->open) return -1;
  ogg_int64_t total = ov_pcm_total(&state_->file, -1);
  return total < 0 ? -1 : total;
}

long OggDecoder::Read(void* buffer, long bytes) {
  if (!state_->open || bytes <= 0) return 0;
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
  if (!state_->open) return false;
  return ov_pcm_seek(&state_->file, frame) == 0;
}

}  // namespace native
