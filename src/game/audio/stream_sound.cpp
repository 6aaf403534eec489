#include "game/audio/stream_sound.h"

#include <algorithm>
#include <cstring>
#include <limits>

bool TStreamSound::Open(const std::uint8_t* data, std::size_t size) {
  held_.clear();
  position_ = 0;
  positionKnown_ = true;
  ended_ = false;
  return decoder_.OpenMemory(data, size);
}

std::size_t TStreamSound::Fill(std::uint8_t* out, std::size_t bytes, bool loop) {
  std::size_t done = 0;
  // Back at the start and nothing decoded since: a second end there means the loop has no sound.
  bool rewoundEmpty = false;
  const std::size_t frameBytes = FrameBytes();
  // A piece that holds no whole frame would read as the sound's end.
  const std::size_t wanted = frameBytes > 0 ? bytes - bytes % frameBytes : 0;
  while (done < wanted && !ended_) {
    std::size_t got = 0;
    if (!held_.empty()) {
      if (position_ >= held_.size()) {
        if (!loop) {
          ended_ = true;
          break;
        }
        position_ = 0;
      }
      got = static_cast<std::size_t>(std::min<std::uint64_t>(wanted - done, held_.size() - position_));
      std::memcpy(out + done, held_.data() + position_, got);
    } else {
      const long read = decoder_.Read(out + done, static_cast<long>(std::min<std::size_t>(wanted - done, 1 << 20)));
      if (read < 0 || (read == 0 && (!loop || rewoundEmpty))) {
        ended_ = true;  // the end, a damaged stream, or a loop without sound
        break;
      }
      if (read == 0) {
        Rewind();
        rewoundEmpty = true;
        continue;
      }
      got = static_cast<std::size_t>(read);
    }
    position_ += got;
    done += got;
    rewoundEmpty = false;
  }
  std::memset(out + done, 0, bytes - done);
  return done;
}

void TStreamSound::Rewind() {
  // Read from the start to here, the position is the sound's length.
  const std::uint64_t length = position_;
  const bool hold = positionKnown_ && length > 0 && length <= heldBytes_;
  if (!decoder_.Seek(0)) {
    ended_ = true;
    return;
  }
  position_ = 0;
  positionKnown_ = true;
  if (!hold) return;
  std::vector<std::uint8_t> sound(static_cast<std::size_t>(length));
  std::size_t got = 0;
  while (got < sound.size()) {
    const long read = decoder_.Read(sound.data() + got, static_cast<long>(sound.size() - got));
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  // Nothing this time round: the decoder stands at its end, and the fill ends the loop there.
  if (got == 0) return;
  sound.resize(got);
  held_ = std::move(sound);
}

bool TStreamSound::SetPosition(std::uint64_t frame) {
  const std::size_t frameBytes = FrameBytes();
  if (!held_.empty()) {
    if (frame > held_.size() / frameBytes) return false;
    position_ = frame * frameBytes;
    ended_ = false;
    return true;
  }
  if (frame > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  if (!decoder_.Seek(static_cast<std::int64_t>(frame))) {
    positionKnown_ = false;
    return false;
  }
  position_ = frame * frameBytes;
  positionKnown_ = true;
  ended_ = false;
  return true;
}
