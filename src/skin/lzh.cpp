#include "skin/lzh.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The position code: the upper 6 bits of a match position (0..63) take a prefix code of 3 to 8
// bits, assigned in increasing order of value, followed by the lower 6 bits as they are. The
// decoder looks the prefix up by the first 8 bits it reads: PositionUpper gives the upper 6 bits,
// PositionCodeLength the prefix length (so 8 + 6 - (8 - length) bits belong to the position).
struct PositionTables {
  std::array<std::uint8_t, 256> upper{};
  std::array<std::uint8_t, 256> length{};
};

constexpr PositionTables MakePositionTables() {
  PositionTables tables;
  // Values 0, 1-3, 4-11, 12-23, 24-47 and 48-63 take codes of 3, 4, 5, 6, 7 and 8 bits.
  constexpr int lastValueOfLength[] = {0, 3, 11, 23, 47, 63};
  int entry = 0;
  int value = 0;
  for (int length = 3; length <= 8; ++length) {
    const int entriesPerValue = 1 << (8 - length);
    for (; value <= lastValueOfLength[length - 3]; ++value) {
      for (int k = 0; k < entriesPerValue; ++k, ++entry) {
        tables.upper[entry] = static_cast<std::uint8_t>(value);
        tables.length[entry] = static_cast<std::uint8_t>(length);
      }
    }
  }
  return tables;
}

constexpr PositionTables kPosition = MakePositionTables();
static_assert(kPosition.upper[31] == 0 && kPosition.upper[32] == 1 && kPosition.upper[255] == 63,
              "position code tables");
static_assert(kPosition.length[32] == 4 && kPosition.length[80] == 5 && kPosition.length[240] == 8,
              "position code lengths");

// The least number of packed bits any symbol of the stream costs: a literal takes at least one
// bit, a match at least one for its length, eight for the first byte of its position and one
// more, and yields at most LookAhead bytes. So `length` packed bytes never yield more than this.
std::uint64_t MostBytesFrom(std::size_t length) {
  const std::uint64_t bits = static_cast<std::uint64_t>(length) * 8;
  return bits / 10 * TLZH::LookAhead + TLZH::LookAhead;
}

}  // namespace

std::vector<std::uint8_t> TLZH::LzhDecode(std::uint32_t size, const std::uint8_t* data,
                                          std::size_t length) {
  if (size > MaxUnpackedSize) {
    throw ElzhException("The skin file states an unpacked size of " + std::to_string(size) +
                        " bytes, more than the " + std::to_string(MaxUnpackedSize) +
                        " bytes a skin may have.");
  }
  if (size > MostBytesFrom(length)) {
    throw ElzhException("The skin file states an unpacked size of " + std::to_string(size) +
                        " bytes, more than its " + std::to_string(length) +
                        " packed bytes can hold.");
  }

  source_ = data;
  sourceLength_ = data ? length : 0;
  sourcePosition_ = 0;
  missingBytes_ = 0;
  bitBuffer_ = 0;
  bitCount_ = 0;
  ring_.assign(RingSize + LookAhead - 1, 0);
  frequency_.assign(NodeCount + 1, 0);
  parent_.assign(NodeCount + SymbolCount, 0);
  child_.assign(NodeCount, 0);

  std::vector<std::uint8_t> output;
  output.reserve(size);
  LzhStartHuff();
  std::fill(ring_.begin(), ring_.begin() + FirstPosition, static_cast<std::uint8_t>(' '));
  int r = FirstPosition;
  while (output.size() < size) {
    const int symbol = LzhDecodeChar();
    if (symbol < 256) {
      const auto byte = static_cast<std::uint8_t>(symbol);
      output.push_back(byte);
      ring_[r] = byte;
      r = (r + 1) & (RingSize - 1);
    } else {
      const int start = (r - LzhDecodePosition() - 1) & (RingSize - 1);
      const int count = symbol - 255 + Threshold;
      for (int k = 0; k < count && output.size() < size; ++k) {
        const std::uint8_t byte = ring_[(start + k) & (RingSize - 1)];
        output.push_back(byte);
        ring_[r] = byte;
        r = (r + 1) & (RingSize - 1);
      }
    }
  }

  ring_ = {};
  frequency_ = {};
  parent_ = {};
  child_ = {};
  source_ = nullptr;
  return output;
}

void TLZH::LzhStartHuff() {
  for (int s = 0; s < SymbolCount; ++s) {
    frequency_[s] = 1;
    child_[s] = static_cast<std::uint16_t>(s + NodeCount);
    parent_[s + NodeCount] = static_cast<std::uint16_t>(s);
  }
  for (int i = 0, j = SymbolCount; j <= Root; i += 2, ++j) {
    frequency_[j] = static_cast<std::uint16_t>(frequency_[i] + frequency_[i + 1]);
    child_[j] = static_cast<std::uint16_t>(i);
    parent_[i] = parent_[i + 1] = static_cast<std::uint16_t>(j);
  }
  frequency_[NodeCount] = 0xFFFF;
  parent_[Root] = 0;
}

int TLZH::LzhDecodeChar() {
  int node = child_[Root];
  while (node < NodeCount) {
    node = child_[node + LzhGetBit()];
  }
  const int symbol = node - NodeCount;
  LzhUpdate(symbol);
  return symbol;
}

int TLZH::LzhDecodePosition() {
  int bits = LzhGetByte();
  const int upper = kPosition.upper[bits] << 6;
  for (int n = kPosition.length[bits] - 2; n > 0; --n) {
    bits = (bits << 1) + LzhGetBit();
  }
  return upper | (bits & 63);
}

void TLZH::LzhFillBits() {
  while (bitCount_ <= 8) {
    std::uint8_t byte = 0;
    if (sourcePosition_ < sourceLength_) {
      byte = source_[sourcePosition_++];
    } else {
      ++missingBytes_;
    }
    bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ | (byte << (8 - bitCount_)));
    bitCount_ = static_cast<std::uint8_t>(bitCount_ + 8);
  }
}

// The missing bytes sit at the low end of the bit buffer; once fewer bits are left than they
// fill, a bit that was never in the stream has been used.
void TLZH::LzhCheckInput() const {
  if (missingBytes_ > 0 && bitCount_ < missingBytes_ * 8) {
    throw ElzhException("The skin file's packed data ends before its stated unpacked size.");
  }
}

int TLZH::LzhGetBit() {
  LzhFillBits();
  const int bit = bitBuffer_ >> 15;
  bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ << 1);
  --bitCount_;
  LzhCheckInput();
  return bit;
}

int TLZH::LzhGetByte() {
  LzhFillBits();
  const int byte = bitBuffer_ >> 8;
  bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ << 8);
  bitCount_ = static_cast<std::uint8_t>(bitCount_ - 8);
  LzhCheckInput();
  return byte;
}

void TLZH::LzhUpdate(int symbol) {
  if (frequency_[Root] == MaxFrequency) LzhReconst();
  int c = parent_[symbol + NodeCount];
  do {
    const unsigned k = ++frequency_[c];
    if (k > frequency_[c + 1]) {
      // The order of frequencies is broken: move the node behind the last one still below k.
      int l = c + 1;
      while (k > frequency_[++l]) {
      }
      --l;
      frequency_[c] = frequency_[l];
      frequency_[l] = static_cast<std::uint16_t>(k);

      const int i = child_[c];
      parent_[i] = static_cast<std::uint16_t>(l);
      if (i < NodeCount) parent_[i + 1] = static_cast<std::uint16_t>(l);

      const int j = child_[l];
      child_[l] = static_cast<std::uint16_t>(i);
      parent_[j] = static_cast<std::uint16_t>(c);
      if (j < NodeCount) parent_[j + 1] = static_cast<std::uint16_t>(c);
      child_[c] = static_cast<std::uint16_t>(j);

      c = l;
    }
    c = parent_[c];
  } while (c != 0);
}

void TLZH::LzhReconst() {
  // Gather the leaves at the front, halving their frequencies (rounded up).
  int j = 0;
  for (int i = 0; i < NodeCount; ++i) {
    if (child_[i] >= NodeCount) {
      frequency_[j] = static_cast<std::uint16_t>((frequency_[i] + 1) / 2);
      child_[j] = child_[i];
      ++j;
    }
  }
  // Join pairs into internal nodes, keeping the frequencies in non-decreasing order.
  for (int i = 0, node = SymbolCount; node < NodeCount; i += 2, ++node) {
    const std::uint16_t f = static_cast<std::uint16_t>(frequency_[i] + frequency_[i + 1]);
    int k = node - 1;
    while (f < frequency_[k]) --k;
    ++k;
    std::copy_backward(frequency_.begin() + k, frequency_.begin() + node,
                       frequency_.begin() + node + 1);
    frequency_[k] = f;
    std::copy_backward(child_.begin() + k, child_.begin() + node, child_.begin() + node + 1);
    child_[k] = static_cast<std::uint16_t>(i);
  }
  // Recompute the parents from the children.
  for (int i = 0; i < NodeCount; ++i) {
    const int k = child_[i];
    parent_[k] = static_cast<std::uint16_t>(i);
    if (k < NodeCount) parent_[k + 1] = static_cast<std::uint16_t>(i);
  }
}
