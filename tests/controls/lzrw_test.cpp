#include "gtest_win.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/lzrw.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes that repeat nothing within 251 (7 steps through a prime): no match, no run.
Bytes Unrepeating(size_t count, int seed) {
  Bytes bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>((i * 7 + seed) % 251));
  return bytes;
}

// A text-like block with matches at every distance the format allows.
Bytes Prose(size_t count) {
  static const char* words[] = {"reel ", "spin ", "wild ", "scatter ", "bonus ", "gamble ", "jackpot ", "line "};
  Bytes bytes;
  uint32_t seed = 12345;
  while (bytes.size() < count) {
    seed = seed * 134775813 + 1;
    const char* word = words[(seed >> 16) % 8];
    bytes.insert(bytes.end(), word, word + std::strlen(word));
    if ((seed >> 8) % 5 == 0) bytes.push_back(static_cast<uint8_t>(seed >> 24));
  }
  bytes.resize(count);
  return bytes;
}

// Memory whose last usable byte sits right before a page the process may not touch: a read or
// write past the end crashes instead of passing unnoticed.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t size) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    const size_t usable = (size + page - 1) / page * page;
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, usable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + usable, page, PAGE_NOACCESS, &old);
    data_ = base_ + usable - size;
  }
  explicit GuardedBuffer(const Bytes& bytes) : GuardedBuffer(bytes.size()) {
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
  }
  ~GuardedBuffer() { VirtualFree(base_, 0, MEM_RELEASE); }
  uint8_t* data() const { return data_; }

 private:
  uint8_t* base_;
  uint8_t* data_;
};

Bytes Compress(const Bytes& source) {
  GuardedBuffer in(source);
  GuardedBuffer out(source.size() + 1);
  const uint16_t length = LzrwCompress(in.data(), out.data(), static_cast<uint16_t>(source.size()));
  return Bytes(out.data(), out.data() + length);
}

Bytes Decompress(const Bytes& block, size_t capacity = LzrwMaxBlock) {
  GuardedBuffer in(block);
  GuardedBuffer out(capacity);
  const uint16_t length = LzrwDecompress(in.data(), out.data(), static_cast<uint16_t>(block.size()), capacity);
  return Bytes(out.data(), out.data() + length);
}

struct RoundTrip {
  const char* Name;
  Bytes Source;
  int Flag;             // 64 compressed, 128 stored
  int EncodedLength;    // -1: only the round trip is checked
};

TEST(Lzrw, RoundTripsKeepEveryByteAndChooseTheSmallerForm) {
  Bytes passesBySix = Unrepeating(128, 1);
  passesBySix.insert(passesBySix.end(), 17, 0xEE);
  const RoundTrip cases[] = {
      {"empty", {}, 128, 1},
      {"one byte", B({0x5A}), 128, 2},
      {"run of 20", Bytes(20, 0x51), 64, 7},
      {"run of 4095 and one more", Bytes(4096, 0x33), 64, 8},
      {"no repetition", Unrepeating(250, 3), 128, 251},
      {"prose", Prose(5000), 64, -1},
      {"a full block", Prose(LzrwMaxBlock), 64, -1},
      // 128 literals leave the output exactly at the block length when a control word and a
      // run code follow: the encoding passes the block by 6 bytes before it is stored.
      {"passes the length by 6", passesBySix, 128, 146},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes encoded = Compress(c.Source);
    ASSERT_FALSE(encoded.empty());
    EXPECT_EQ(encoded[0], c.Flag);
    if (c.EncodedLength >= 0) {
      EXPECT_EQ(static_cast<int>(encoded.size()), c.EncodedLength);
    }
    if (c.Flag == 128) {
      EXPECT_EQ(Bytes(encoded.begin() + 1, encoded.end()), c.Source);
    } else {
      EXPECT_LT(encoded.size(), c.Source.size() + 1);
    }
    EXPECT_EQ(Decompress(encoded), c.Source);
  }
}

TEST(Lzrw, EncodesRunsMatchesAndLiteralsExactly) {
  struct Exact {
    const char* Name;
    Bytes Source;
    Bytes Encoded;
  };
  const Exact cases[] = {
      // One run code: 0, (20 - 16) high and low, the byte.
      {"run of 20", Bytes(20, 0x51), B({0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x51})},
      // A run too short for a run code is a copy from one byte back, overlapping itself.
      {"short run", Text("ABC" + std::string(15, 'x')), B({0x40, 0x08, 0x00, 'A', 'B', 'C', 'x', 0x00, 0x1B})},
      // Six literals, then 14 bytes from 6 back.
      {"overlapping copy", Text("abcdefabcdefabcdefab"),
       B({0x40, 0x02, 0x00, 'a', 'b', 'c', 'd', 'e', 'f', 0x00, 0x6B})},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Compress(c.Source), c.Encoded);
    EXPECT_EQ(Decompress(c.Encoded), c.Source);
  }
}

TEST(Lzrw, MatchesStayWithinTheirLimits) {
  // Twenty bytes, a run of zeros, the twenty bytes again: copied from 4,020 bytes back, but
  // written out again from 4,120 bytes back.
  const Bytes twenty = Unrepeating(20, 100);
  for (size_t zeros : {4000u, 4100u}) {
    SCOPED_TRACE(zeros);
    Bytes source = twenty;
    source.insert(source.end(), zeros, 0x00);
    source.insert(source.end(), twenty.begin(), twenty.end());
    const Bytes encoded = Compress(source);
    EXPECT_EQ(encoded.size(), zeros == 4000 ? 33u : 54u);
    EXPECT_EQ(Decompress(encoded), source);
  }

  // A long repeat is cut into copies of at most 18 bytes; a long run into runs of at most 4,095.
  const Bytes forty = Unrepeating(40, 11);
  Bytes twice = forty;
  twice.insert(twice.end(), forty.begin(), forty.end());
  const Bytes coded = Compress(twice);
  EXPECT_EQ(coded.size(), 3u + 40u + 2u * 3u + 2u * 2u) << "40 literals, copies of 18, 18 and 4, two more control words";
  EXPECT_EQ(Decompress(coded), twice);
  const Bytes run = Compress(Bytes(9000, 0x44));
  EXPECT_EQ(run.size(), 3u + 4u * 3u) << "runs of 4095, 4095 and 810";
  EXPECT_EQ(Decompress(run), Bytes(9000, 0x44));
}

TEST(Lzrw, PositionsFrom32768OnNeverMatch) {
  // The tail repeats itself within a few bytes, but from position 32,768 on a stored position
  // reads as a negative 16-bit number: the tail is written as literals, as the format always was.
  const Bytes tail = Text("ABCDEABCDEABC");
  Bytes source = Prose(32768);
  source.insert(source.end(), tail.begin(), tail.end());
  const Bytes encoded = Compress(source);
  EXPECT_EQ(encoded.size(), 11266u);
  Bytes literals = B({'A', 0x00, 0x00});  // the last item of a control word, then the next word
  literals.insert(literals.end(), tail.begin() + 1, tail.end());
  EXPECT_EQ(Bytes(encoded.end() - 15, encoded.end()), literals);
  EXPECT_EQ(Decompress(encoded), source);
}

TEST(Lzrw, RejectsBlocksItCannotHold) {
  Bytes big(LzrwMaxBlock + 1, 0x20);
  std::vector<uint8_t> out(big.size() + 1);
  EXPECT_THROW(LzrwCompress(big.data(), out.data(), static_cast<uint16_t>(big.size())), ELzrwError);
}

TEST(Lzrw, DamagedBlocksAreRefusedWithoutTouchingMemoryOutsideTheBuffers) {
  // Nine runs of 4,095 bytes ask for 36,855 bytes of output.
  Bytes tooLong = B({0x40, 0xFF, 0x80});
  for (int i = 0; i < 9; ++i) {
    const Bytes code = B({0x00, 0x0F, 0xEF, 0x61 + i});
    tooLong.insert(tooLong.end(), code.begin(), code.end());
  }
  Bytes controlCut = B({0x40, 0x00, 0x00});
  for (int i = 0; i < 16; ++i) controlCut.push_back(static_cast<uint8_t>(0x30 + i));
  controlCut.push_back(0x80);
  struct Damaged {
    const char* Name;
    Bytes Block;
    size_t Capacity;
  };
  const Damaged cases[] = {
      {"no flag byte", {}, LzrwMaxBlock},
      {"copy from before the start", B({0x40, 0x80, 0x00, 0x00, 0x13}), LzrwMaxBlock},
      {"copy from further back than written", B({0x40, 0x20, 0x00, 'a', 'b', 0x00, 0x30}), LzrwMaxBlock},
      {"two-byte code cut off", B({0x40, 0x80, 0x00, 0x12}), LzrwMaxBlock},
      {"run code cut off", B({0x40, 0x80, 0x00, 0x00, 0x00, 0x04}), LzrwMaxBlock},
      {"control word cut off", controlCut, LzrwMaxBlock},
      {"more output than a block", tooLong, LzrwMaxBlock},
      {"run larger than the destination", B({0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x51}), 19},
      {"copy larger than the destination", B({0x40, 0x08, 0x00, 'A', 'B', 'C', 'x', 0x00, 0x1B}), 17},
      {"stored block larger than the destination", B({0x80, 1, 2, 3, 4, 5}), 4},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(Decompress(c.Block, c.Capacity), ELzrwError);
  }
  // The same blocks with room enough decode.
  EXPECT_EQ(Decompress(B({0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x51}), 20), Bytes(20, 0x51));
  EXPECT_EQ(Decompress(B({0x80, 1, 2, 3, 4, 5}), 5), B({1, 2, 3, 4, 5}));
}

TEST(Lzrw, ShortBlocksDecodeToNothing) {
  EXPECT_TRUE(Decompress(B({0x80})).empty());
  for (const Bytes& block : {B({0x40}), B({0x40, 0x12}), B({0x00, 0x80, 0x00})}) EXPECT_TRUE(Decompress(block).empty());
}

}  // namespace
