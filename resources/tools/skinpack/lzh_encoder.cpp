#include "lzh_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr int kRingSize = 4096;
constexpr int kLookAhead = 60;
constexpr int kMinMatch = 3;
constexpr int kSymbolCount = 314;  // 256 bytes, then match lengths 3..60
constexpr int kNodeCount = 2 * kSymbolCount - 1;
constexpr int kRoot = kNodeCount - 1;
constexpr unsigned kMaxFrequency = 0x8000;
// The decoder's ring is blank below this position when it starts and writes the first byte here.
constexpr int kBlankPrefix = kRingSize - kLookAhead;
// Longest chain of earlier positions tried for a match.
constexpr int kMaxChain = 512;

// Writes bits most significant first, as the decoder reads them.
class BitWriter {
 public:
  void Put(unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> i) & 1));
      if (++filled_ == 8) {
        bytes_.push_back(current_);
        current_ = 0;
        filled_ = 0;
      }
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (filled_ > 0) bytes_.push_back(static_cast<std::uint8_t>(current_ << (8 - filled_)));
    filled_ = 0;
    current_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint8_t current_ = 0;
  int filled_ = 0;
};

// The adaptive Huffman tree, kept in step with the decoder's: nodes sorted by frequency,
// siblings side by side, the tree rebuilt when the root reaches kMaxFrequency.
class AdaptiveTree {
 public:
  AdaptiveTree() {
    for (int s = 0; s < kSymbolCount; ++s) {
      frequency_[s] = 1;
      child_[s] = s + kNodeCount;
      parent_[s + kNodeCount] = s;
    }
    for (int i = 0, j = kSymbolCount; j <= kRoot; i += 2, ++j) {
      frequency_[j] = frequency_[i] + frequency_[i + 1];
      child_[j] = i;
      parent_[i] = parent_[i + 1] = j;
    }
    frequency_[kNodeCount] = 0xFFFF;
    parent_[kRoot] = 0;
  }

  // Writes the code of `symbol` (the path from the root; odd node positions are 1) and counts it.
  void Encode(int symbol, BitWriter& out) {
    std::vector<int> path;
    for (int node = parent_[symbol + kNodeCount]; node != kRoot; node = parent_[node]) {
      path.push_back(node & 1);
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) out.Put(static_cast<unsigned>(*it), 1);
    Update(symbol);
  }

 private:
  void Update(int symbol) {
    if (frequency_[kRoot] == kMaxFrequency) Rebuild();
    int c = parent_[symbol + kNodeCount];
    do {
      const unsigned k = ++frequency_[c];
      if (k > frequency_[c + 1]) {
        int l = c + 1;
        while (k > frequency_[l + 1]) ++l;
        std::swap(frequency_[c], frequency_[l]);
        const int a = child_[c];
        const int b = child_[l];
        child_[c] = b;
        child_[l] = a;
        SetParent(a, l);
        SetParent(b, c);
        c = l;
      }
      c = parent_[c];
    } while (c != 0);
  }

  void SetParent(int childNode, int parent) {
    parent_[childNode] = parent;
    if (childNode < kNodeCount) parent_[childNode + 1] = parent;
  }

  void Rebuild() {
    std::array<unsigned, kNodeCount + 1> frequency{};
    std::array<int, kNodeCount> child{};
    int count = 0;
    for (int i = 0; i < kNodeCount; ++i) {
      if (child_[i] >= kNodeCount) {
        frequency[count] = (frequency_[i] + 1) / 2;
        child[count] = child_[i];
        ++count;
      }
    }
    for (int i = 0, node = kSymbolCount; node < kNodeCount; i += 2, ++node) {
      const unsigned f = frequency[i] + frequency[i + 1];
      int k = node;
      while (k > 0 && frequency[k - 1] > f) {
        frequency[k] = frequency[k - 1];
        child[k] = child[k - 1];
        --k;
      }
      frequency[k] = f;
      child[k] = i;
    }
    for (int i = 0; i < kNodeCount; ++i) {
      frequency_[i] = frequency[i];
      child_[i] = child[i];
    }
    for (int i = 0; i < kNodeCount; ++i) SetParent(child_[i], i);
  }

  std::array<unsigned, kNodeCount + 1> frequency_{};
  std::array<int, kNodeCount + kSymbolCount> parent_{};
  std::array<int, kNodeCount> child_{};
};

// The position code: upper 6 bits as a prefix code of 3 to 8 bits (values 0, 1-3, 4-11, 12-23,
// 24-47, 48-63), then the lower 6 bits.
void EncodePosition(int position, BitWriter& out) {
  const int upper = position >> 6;
  static constexpr int kFirstValue[] = {0, 1, 4, 12, 24, 48, 64};
  static constexpr int kFirstCode[] = {0x00, 0x20, 0x50, 0x90, 0xC0, 0xF0};
  int group = 0;
  while (upper >= kFirstValue[group + 1]) ++group;
  const int length = 3 + group;
  const int code = (kFirstCode[group] >> (8 - length)) + (upper - kFirstValue[group]);
  out.Put(static_cast<unsigned>(code), length);
  out.Put(static_cast<unsigned>(position & 63), 6);
}

// Finds matches in the history the decoder sees: the blank prefix, then the data itself.
class MatchFinder {
 public:
  explicit MatchFinder(const std::vector<std::uint8_t>& data)
      : text_(kBlankPrefix, ' '), head_(1 << 16, -1) {
    text_.insert(text_.end(), data.begin(), data.end());
    previous_.assign(text_.size(), -1);
  }

  std::size_t Size() const { return text_.size(); }

  void Insert(int at) {
    if (at + kMinMatch > static_cast<int>(text_.size())) return;
    const unsigned h = Hash(at);
    previous_[at] = head_[h];
    head_[h] = at;
  }

  // Longest match for position `at` (distance 1..kRingSize back); returns its length, 0 if none.
  int Longest(int at, int& distance) const {
    const int limit = std::min<int>(kLookAhead, static_cast<int>(text_.size()) - at);
    if (limit < kMinMatch) return 0;
    int best = 0;
    int chain = 0;
    for (int from = head_[Hash(at)]; from >= 0 && chain < kMaxChain; from = previous_[from], ++chain) {
      if (at - from > kRingSize) break;
      int length = 0;
      while (length < limit && text_[from + length] == text_[at + length]) ++length;
      if (length > best) {
        best = length;
        distance = at - from;
        if (best == limit) break;
      }
    }
    return best >= kMinMatch ? best : 0;
  }

 private:
  unsigned Hash(int at) const {
    return ((text_[at] << 8) ^ (text_[at + 1] << 4) ^ text_[at + 2]) & 0xFFFF;
  }

  std::vector<std::uint8_t> text_;
  std::vector<int> head_;
  std::vector<int> previous_;
};

}  // namespace

std::vector<std::uint8_t> LzhEncode(const std::vector<std::uint8_t>& data) {
  BitWriter out;
  AdaptiveTree tree;
  MatchFinder finder(data);
  // The blank prefix may be matched from the start, as the decoder's ring holds it.
  for (int i = 0; i < kBlankPrefix; ++i) finder.Insert(i);

  int at = kBlankPrefix;
  const int end = static_cast<int>(finder.Size());
  while (at < end) {
    int distance = 0;
    int length = finder.Longest(at, distance);
    finder.Insert(at);
    if (length > 0 && at + 1 < end) {
      // One step of lazy matching: a longer match starting at the next byte wins.
      int nextDistance = 0;
      if (finder.Longest(at + 1, nextDistance) > length) length = 0;
    }
    if (length == 0) {
      tree.Encode(data[at - kBlankPrefix], out);
      ++at;
      continue;
    }
    tree.Encode(256 - kMinMatch + length, out);
    EncodePosition(distance - 1, out);
    for (int k = 1; k < length; ++k) finder.Insert(at + k);
    at += length;
  }
  return out.Finish();
}
