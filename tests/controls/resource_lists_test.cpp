/*
 * Checks the byte formats of the resource lists by building streams by hand, reading them through
 * list items, and comparing the fields, pixels and bytes written back. Small builders append
 * little-endian numbers, text and length-prefixed data to a byte vector, which a memory stream
 * then presents from position 0. The tests go from single items to compressed blocks, whole
 * containers, list files and components stored as text, and end with change notices and image
 * operations. Each test makes its own lists; the file tests share the temp folder and delete their
 * files, and tests that read components from text register their classes first.
 */
#include "gtest_win.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/bitmap_drawing.h"
#include "controls/list_stream_io.h"
#include "controls/lzrw.h"
#include "controls/resource_lists.h"
#include "drawing_test_support.h"
#include "framework/filer.h"

using namespace drawing_test;

namespace {

using Bytes = std::vector<uint8_t>;

// A COLORREF holds red in its lowest byte, so Red is 0x000000FF and Blue 0x00FF0000. A 24-bit
// bitmap stores blue first, which is why BitmapFile takes the channels apart instead of copying
// the value.
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Magenta = RGB(255, 0, 255);

// Appends the low byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
// Signed values are cast before the call, so -1 becomes FF FF FF FF, which the negative count and
// length cases depend on.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutText(Bytes& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }
// Data in an item stream carries a 32-bit byte count in front of it. The count here always matches
// the data; cases that need a false length put Le and the bytes together themselves.
void PutData(Bytes& b, const Bytes& data) {
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
}

// A 24-bit bitmap file written from the format by hand; pixel(x, y) gives each colour.
Bytes BitmapFile(int w, int h, const std::function<COLORREF(int, int)>& pixel) {
  // Bitmap rows are padded to a multiple of four bytes. A width of 3 gives 9 bytes, rounded up to
  // 12; a width of 6 gives 18, rounded up to 20.
  const uint32_t row = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  Bytes b;
  PutText(b, "BM");
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header with no colour
  // table between them. For 3 x 2 pixels the file is 54 + 12 * 2 = 78 bytes.
  Put32(b, 54 + row * h);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, row * h);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  // A positive height in the header means the bottom row is stored first. Counting y down keeps
  // pixel(x, 0) the top row, so the tests can use the same coordinates as the canvas.
  for (int y = h - 1; y >= 0; --y) {
    // Padding is counted from the start of the row and not from the start of the vector: the 54
    // header bytes are not a multiple of four, so the total size would give the wrong number of
    // zeros.
    const size_t start = b.size();
    for (int x = 0; x < w; ++x) {
      const COLORREF c = pixel(x, y);
      b.push_back(GetBValue(c));
      b.push_back(GetGValue(c));
      b.push_back(GetRValue(c));
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

// A stereo 16-bit wave of four sample bytes, every field different.
Bytes WaveFile() {
  // The sizes depend on each other: the file is 48 bytes, and the RIFF size of 40 leaves out its
  // own first 8. Two channels of 16 bits make a block of 4 bytes, and 22050 * 4 gives the 88200
  // bytes per second. Changing one field means changing those derived from it, as well as the hex
  // text in the form test.
  Bytes b;
  PutText(b, "RIFF");
  Put32(b, 40);
  PutText(b, "WAVEfmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 2);
  Put32(b, 22050);
  Put32(b, 88200);
  Put16(b, 4);
  Put16(b, 16);
  PutText(b, "data");
  Put32(b, 4);
  for (uint8_t v : {0x11, 0x22, 0x33, 0x44}) b.push_back(v);
  return b;
}

// A memory stream holding the bytes, at position 0.
class MemoryOf : public TMemoryStream {
 public:
  // An empty vector may have a null data pointer, so nothing is written for it. The rewind is
  // needed because writing leaves the position at the end, where a reader would find no bytes.
  explicit MemoryOf(const std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    SetPosition(0);
  }
};

// Gives the callback a fresh stream and returns its whole contents, so a result holds just what
// that one call wrote and can be compared with a literal byte list.
Bytes Written(const std::function<void(TStream&)>& write) {
  TMemoryStream stream;
  write(stream);
  return stream.Bytes();
}

// ---------------------------------------------------------------------------------------------
// Item streams

TEST(ItemStream, AnEmptyItemIsItsFlagByte) {
  // The first byte of an item says which parts follow. In these tests 0x01 goes with compression,
  // 0x02 with a description, 0x04 with an ident and 0x08 with data. Compression sets its bit even
  // when there is no data to pack, so the second result is 0x01 and still one byte long.
  TLUXBitmapList list(nullptr);
  TLUXListItem* item = list.Add();
  EXPECT_EQ(Written([&](TStream& s) { item->WriteItem(s); }), Bytes{0x00});
  item->SetCompressed(true);
  EXPECT_EQ(Written([&](TStream& s) { item->WriteItem(s); }), Bytes{0x01});
  TLUXWaveList waves(nullptr);
  EXPECT_EQ(Written([&](TStream& s) { waves.Add()->WriteItem(s); }), Bytes{0x00}) << "a wave of no bytes has no data";
}

TEST(ItemStream, StringItemFromAHandWrittenFixture) {
  // The flag byte 0x0E is 0x02 + 0x04 + 0x08: a description with a one-byte length, a 32-bit
  // ident, then 7 bytes of data after their 32-bit length. The order of the parts is fixed, since
  // nothing but the flag byte marks them.
  Bytes fixture{0x0E, 0x02, 'A', 'b'};
  Put32(fixture, 0x01020304);
  PutData(fixture, Bytes{'x', '\r', '\n', 'y', 'z', '\r', '\n'});
  fixture.push_back(0x7F);  // the next item's first byte: left where it is
  TLUXStringList list(nullptr);
  auto* item = static_cast<TLUXStringListItem*>(list.Add());
  MemoryOf stream(fixture);
  item->ReadItem(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(fixture.size() - 1));
  EXPECT_EQ(item->Description(), "Ab");
  EXPECT_EQ(item->Ident(), 0x0304) << "the low 16 bits";
  ASSERT_EQ(item->Items()->Count(), 2);
  EXPECT_EQ(item->Items()->Strings(1), "yz");

  // The bytes written differ from the fixture in the ident alone: it still takes four bytes, but
  // the upper half was dropped on reading, so 0x01020304 comes back as 04 03 00 00.
  Bytes expected{0x0E, 0x02, 'A', 'b', 0x04, 0x03, 0x00, 0x00};
  PutData(expected, Bytes{'x', '\r', '\n', 'y', 'z', '\r', '\n'});
  EXPECT_EQ(Written([&](TStream& s) { item->WriteItem(s); }), expected);
  EXPECT_EQ(item->ItemFlags(), 0x0E);
}

TEST(ItemStream, WaveItemPlainAndCompressed) {
  const Bytes wave = WaveFile();
  Bytes fixture{0x08};
  PutData(fixture, wave);
  TLUXWaveList list(nullptr);
  auto* item = static_cast<TLUXWaveListItem*>(list.Add());
  MemoryOf stream(fixture);
  item->ReadItem(stream);
  ASSERT_EQ(item->Wave()->Size(), static_cast<int64_t>(wave.size()));
  EXPECT_EQ(Written([&](TStream& s) { item->WriteItem(s); }), fixture);

  // The packed bytes are not compared with a literal, only the flag byte, now 0x08 + 0x01. The
  // content is checked by reading it into a second item and saving its wave, which must equal the
  // original file.
  item->SetCompressed(true);
  const Bytes packed = Written([&](TStream& s) { item->WriteItem(s); });
  EXPECT_EQ(packed[0], 0x09);
  TLUXWaveListItem* copy = static_cast<TLUXWaveListItem*>(list.Add());
  MemoryOf packedStream(packed);
  copy->ReadItem(packedStream);
  EXPECT_TRUE(copy->Compressed());
  EXPECT_EQ(Written([&](TStream& s) { copy->Wave()->SaveToStream(s); }), wave);
}

TEST(ItemStream, ImageItemFromAHandWrittenFixture) {
  // Two 3 x 2 pictures side by side: red and blue with a magenta pixel each, and a mask.
  const Bytes strip = BitmapFile(6, 2, [](int x, int y) {
    // The strip is 6 pixels wide, so x = 5 is column 2 of the second picture. The two magenta
    // pixels are therefore (1, 0) in picture 0 and (2, 1) in picture 1, and the mask is white at
    // the same two places.
    if ((x == 1 && y == 0) || (x == 5 && y == 1)) return Magenta;
    return x < 3 ? Red : Blue;
  });
  Bytes mask = BitmapFile(6, 2, [](int x, int y) {
    return (x == 1 && y == 0) || (x == 5 && y == 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  });
  // An image item has no 0x08 flag for its pictures. Its size fields follow the description
  // directly, then a byte that says whether a mask is present, the image count, the strip, and the
  // mask if there is one.
  Bytes fixture{0x02, 0x03, 'c', 'o', 'g'};
  Put32(fixture, 2);  // height
  Put32(fixture, 3);  // width
  Put32(fixture, 5);  // allocation step
  fixture.push_back(1);
  Put32(fixture, 2);  // images
  PutData(fixture, strip);
  PutData(fixture, mask);
  TLUXImageList list(nullptr);
  MemoryOf stream(fixture);
  list.Add()->ReadItem(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(fixture.size()));
  TLUXImageListItem* item = list.Items(0);
  EXPECT_EQ(item->Description(), "cog");
  EXPECT_EQ(item->Height(), 2);
  EXPECT_EQ(item->Width(), 3);
  EXPECT_EQ(item->AllocBy(), 5);
  EXPECT_TRUE(item->Masked());
  EXPECT_EQ(list.ImageCount(0), 2);
  const RECT second = list.ImageRect(0, 1);
  EXPECT_EQ(second.left, 3);
  EXPECT_EQ(second.right, 6);
  // ImagePixel takes coordinates inside one picture: (0, 0) of picture 1 is column 3 of the strip.
  // It reads the colour strip and ignores the mask, so the masked pixel of picture 0 still answers
  // Magenta.
  EXPECT_EQ(static_cast<COLORREF>(list.ImagePixel(0, 1, 0, 0)), Blue);
  EXPECT_EQ(static_cast<COLORREF>(list.ImagePixel(0, 0, 1, 0)), Magenta);

  // Drawn transparently, the mask lets the background through.
  auto canvas = Bitmap24(3, 2, Green);
  list.DrawImageTransparent(0, 1, canvas->Canvas(), RECT{0, 0, 3, 2});
  EXPECT_EQ(Pixel(*canvas, 0, 0), Blue);
  EXPECT_EQ(Pixel(*canvas, 2, 1), Green);

  // Written back: the same fields, then the pictures as bitmap data.
  const Bytes written = Written([&](TStream& s) { item->WriteItem(s); });
  // The first 22 bytes are the flag (1), the description with its length (4), three 32-bit sizes
  // (12), the mask byte (1) and the image count (4). The pictures after them are checked by
  // reading them into another list, not byte by byte.
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 22), Bytes(fixture.begin(), fixture.begin() + 22));
  TLUXImageList again(nullptr);
  MemoryOf back(written);
  again.Add()->ReadItem(back);
  EXPECT_EQ(static_cast<COLORREF>(again.ImagePixel(0, 0, 2, 1)), Red);
  EXPECT_TRUE(again.ItemMasked(0));
}

TEST(ItemStream, BitmapItemSaveFormats) {
  auto picture = Bitmap24(5, 3, Red);
  SetPixel24(*picture, 4, 2, Blue);
  struct Case {
    TLUXSavePixelFormat Format;
    int Bits;
    uint32_t Table;
  };
  // Table is the size of the colour table at four bytes an entry: 2, 16 and 256 entries make 8, 64
  // and 1024 bytes. The files must have the full table even though the picture uses two colours.
  for (const Case& c : {Case{spfMono, 1, 8}, Case{spf4bit, 4, 64}, Case{spf8bit, 8, 1024}}) {
    const Bytes file = BitmapItemBytes(picture.get(), c.Format);
    ASSERT_GE(file.size(), 54u);
    const uint32_t offset = file[10] | file[11] << 8 | file[12] << 16 | file[13] << 24;
    // Rows are rounded up to whole 32-bit units. Five pixels take 4 bytes at 1 or 4 bits, and 8
    // bytes at 8 bits, so the 8-bit file is 54 + 1024 + 8 * 3 = 1102 bytes.
    const uint32_t row = ((5u * c.Bits + 31) / 32) * 4;
    EXPECT_EQ(file[28], c.Bits) << c.Format;
    EXPECT_EQ(offset, 54 + c.Table) << c.Format;
    EXPECT_EQ(file.size(), 54 + c.Table + row * 3) << c.Format;
  }
  // 8 bits keep the colours of a picture that has few; read back through a list item.
  TLUXBitmapList list(nullptr);
  // The default is set before AddBitmap so that the new item takes it. The format shows up in the
  // flag byte as 0x40 next to the data flag 0x08, and the reading list gets it from there, as its
  // own default is left unset.
  list.SetDefaultPixelFormat(spf8bit);
  list.AddBitmap(picture.get());
  const Bytes written = Written([&](TStream& s) { list.Item(0)->WriteItem(s); });
  EXPECT_EQ(written[0], 0x08 | 0x40);
  TLUXBitmapList copy(nullptr);
  MemoryOf stream(written);
  copy.Add()->ReadItem(stream);
  EXPECT_EQ(copy.Items(0)->SaveFormat(), spf8bit);
  EXPECT_EQ(copy.Items(0)->Bitmap()->BitCount(), 8);
  EXPECT_EQ(static_cast<COLORREF>(copy.ImagePixel(0, 0, 4, 2)), Blue);
  EXPECT_EQ(static_cast<COLORREF>(copy.ImagePixel(0, 0, 0, 0)), Red);

  TBitmap empty;
  EXPECT_THROW(BitmapFileImage(&empty, 256), EInvalidGraphic);
}

// ---------------------------------------------------------------------------------------------
// Compressed blocks

TEST(CompressedBlocks, SeventyThousandBytesMakeThreeBlocks) {
  Bytes source(70000);
  // A fixed seed makes the same bytes on each run, and unsigned overflow wraps by definition. The
  // top byte is used because the low bits of such a generator repeat after short periods, which
  // would give the compressor patterns to find.
  uint32_t seed = 12345;
  for (uint8_t& b : source) {
    seed = seed * 1103515245 + 12345;
    b = static_cast<uint8_t>(seed >> 24);
  }
  // With blocks of 32781 bytes the second one covers 32781 to 65561, so the whole run of 4000
  // equal bytes lies inside it and the other two blocks stay hard to compress.
  for (size_t i = 40000; i < 44000; ++i) source[i] = 7;  // runs in the second block
  MemoryOf from(source);
  const Bytes framed = Written([&](TStream& s) { WriteCompressedBlocks(from, s, 70000); });
  TLUXByteReader in(framed.data(), framed.size());
  const int32_t total = in.ReadInt32("total");
  std::vector<int32_t> lengths;
  std::vector<size_t> decoded;
  while (in.Remaining() > 0) {
    lengths.push_back(in.ReadInt32("length"));
    Bytes block = in.ReadBytes(static_cast<size_t>(lengths.back()), "block");
    Bytes out(LzrwMaxBlock);
    decoded.push_back(LzrwDecompress(block.data(), out.data(), static_cast<uint16_t>(block.size()), out.size()));
  }
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_EQ(decoded, (std::vector<size_t>{32781, 32781, 4438}));
  // The total counts the three 4-byte block lengths as well as the blocks, but not its own four
  // bytes.
  EXPECT_EQ(total, lengths[0] + lengths[1] + lengths[2] + 12);
  // A block that is stored and not packed has one extra byte in front, so 32781 bytes would take
  // 32782. A shorter length shows that this block was really compressed.
  EXPECT_LT(lengths[1], 32782) << "the run is encoded";

  MemoryOf packed(framed);
  const Bytes back = Written([&](TStream& s) { ReadCompressedBlocks(packed, s); });
  EXPECT_EQ(back, source);
  EXPECT_EQ(packed.Position(), static_cast<int64_t>(framed.size()));
}

// An empty source has no block at all, just its total. Reading that total back must end without
// looking for a block length.
TEST(CompressedBlocks, NoBytesIsATotalOfZero) {
  TMemoryStream empty;
  EXPECT_EQ(Written([&](TStream& s) { WriteCompressedBlocks(empty, s, 0); }), (Bytes{0, 0, 0, 0}));
  MemoryOf zero(Bytes{0, 0, 0, 0});
  EXPECT_TRUE(Written([&](TStream& s) { ReadCompressedBlocks(zero, s); }).empty());
}

// ---------------------------------------------------------------------------------------------
// Damaged streams

struct DamagedCase {
  const char* Name;
  Bytes Stream;
};

// Puts a flag byte before the given bytes without checking that they agree, so a case can promise
// parts that are cut short or absent.
Bytes Item(uint8_t flags, const Bytes& rest) {
  Bytes b{flags};
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

// The count is written as given and need not match the items, which lets a case claim 1000000
// items or -1. No offsets are written, so these streams must be read with false as the second
// argument of ReadList.
Bytes Container(int32_t count, const Bytes& items) {
  Bytes b;
  Put32(b, static_cast<uint32_t>(count));
  b.insert(b.end(), items.begin(), items.end());
  return b;
}

Bytes Le(int32_t v) {
  Bytes b;
  Put32(b, static_cast<uint32_t>(v));
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

TEST(DamagedStreams, EveryLengthCountAndOffsetIsChecked) {
  const Bytes text{'a', '\r', '\n'};
  // Each case breaks one rule and keeps the rest right, so that the intended check is the one that
  // fails. With a total of 7, the block length uses 4 and leaves 3, so a block of 4 is too long.
  // With a total of 9, the first block uses 4 + 3 and leaves 2 bytes, too few for another length.
  // In the copying case, 4 + 5 matches the total of 9, so the framing passes and only the
  // decompression can fail.
  const std::vector<DamagedCase> strings = {
      {"count beyond the stream", Container(1000000, Item(0, {}))},
      {"negative count", Container(-1, {})},
      {"description past the end", Container(1, Item(0x02, {9, 'a'}))},
      {"ident cut short", Container(1, Item(0x04, {1, 2}))},
      {"data length beyond the stream", Container(1, Item(0x08, Cat({Le(4), text})))},
      {"negative data length", Container(1, Item(0x08, Cat({Le(-3), text})))},
      {"compressed total beyond the stream", Container(1, Item(0x09, Cat({Le(50), Le(3), {0x80, 'a', 'b'}})))},
      {"compressed block longer than its total", Container(1, Item(0x09, Cat({Le(7), Le(4), {0x80, 'a', 'b', 'c'}})))},
      {"compressed block of no bytes", Container(1, Item(0x09, Cat({Le(4), Le(0)})))},
      {"compressed total ending inside a length", Container(1, Item(0x09, Cat({Le(9), Le(3), {0x80, 'a', 'b'}, {1, 2}})))},
      {"compressed block copying from before its start",
       Container(1, Item(0x09, Cat({Le(9), Le(5), {0x40, 0x80, 0x00, 0x10, 0x05}})))},
      {"second item missing", Container(2, Item(0x08, Cat({Le(3), text})))},
  };
  // The numbers are height, width, allocation step, mask byte and image count, followed by the
  // strip if there is one. In the second case 400 images of width 100 would need a strip 40000
  // pixels wide.
  const std::vector<DamagedCase> images = {
      {"image of width 0", Container(1, Item(0, Cat({Le(2), Le(0), Le(4), {0}, Le(0)})))},
      {"image count beyond the widest strip", Container(1, Item(0, Cat({Le(2), Le(100), Le(4), {0}, Le(400)})))},
      {"allocation step of 0", Container(1, Item(0, Cat({Le(2), Le(3), Le(0), {0}, Le(0)})))},
      {"strip narrower than its images",
       Container(1, Item(0, Cat({Le(2), Le(3), Le(4), {0}, Le(3), Le(0)}))) },
      {"strip that is no bitmap", Container(1, Item(0, Cat({Le(2), Le(3), Le(4), {0}, Le(1), Le(3), {1, 2, 3}})))},
  };
  {
    // The strip of the narrow case: a real 3 x 2 bitmap for three images of width 3.
    const Bytes strip = BitmapFile(3, 2, [](int, int) { return Red; });
    // The index 3 ties this block to the order of the cases above; a case inserted before it would
    // be changed instead. The entry ends with a data length of 0, and those four bytes are
    // replaced by a real strip with its own length.
    Bytes& narrow = const_cast<Bytes&>(images[3].Stream);
    narrow.resize(narrow.size() - 4);
    PutData(narrow, strip);
  }
  // Accepts the three error types a damaged stream may raise and reports any other. The handler
  // for std::exception has to come last, or it would catch these first. The same list serves all
  // the cases, so a failed read must leave its one item untouched: the new items may replace the
  // old ones only after the whole stream has been read.
  auto check = [](TLUXCustomContainer& list, const DamagedCase& c) {
    MemoryOf stream(c.Stream);
    try {
      list.ReadList(stream, false);
      ADD_FAILURE() << c.Name << ": read without error";
    } catch (const ELUXListStreamError&) {
    } catch (const ELzrwError&) {
    } catch (const EInvalidGraphic&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.Name << ": " << e.what();
    }
    EXPECT_EQ(list.Count(), 1) << c.Name << ": the list is kept";
    EXPECT_EQ(list.Item(0)->Description(), "kept") << c.Name;
  };
  TLUXStringList stringList(nullptr);
  stringList.Add()->SetDescription("kept");
  for (const DamagedCase& c : strings) check(stringList, c);
  TLUXImageList imageList(nullptr);
  imageList.Add()->SetDescription("kept");
  for (const DamagedCase& c : images) check(imageList, c);
}

TEST(DamagedStreams, ErrorsSayWhatIsWrong) {
  TLUXStringList list(nullptr);
  // The length claims 400 bytes where one follows. The message must name both the part being read
  // and the claimed length, so a change to its wording has to be made here too.
  MemoryOf stream(Container(1, Item(0x08, Cat({Le(400), {'a'}}))));
  try {
    list.ReadList(stream, false);
    FAIL() << "no error";
  } catch (const ELUXListStreamError& e) {
    EXPECT_STREQ(e.what(), "List stream damaged: item data of 400 bytes runs past the end of the stream");
  }
}

TEST(DamagedStreams, ItemDataOfTheWrongKind) {
  // The lengths are right here: four bytes are promised and four follow. The stream layer
  // therefore accepts the item, and the error has to come from the wave or the bitmap itself, with
  // its own exception type.
  TLUXWaveList waves(nullptr);
  MemoryOf notWave(Item(0x08, Cat({Le(4), {'R', 'I', 'F', 'X'}})));
  EXPECT_THROW(waves.Add()->ReadItem(notWave), EInvalidWave);
  TLUXBitmapList bitmaps(nullptr);
  MemoryOf notBitmap(Item(0x08, Cat({Le(4), {'B', 'M', 0, 0}})));
  EXPECT_THROW(bitmaps.Add()->ReadItem(notBitmap), EInvalidGraphic);
}

// ---------------------------------------------------------------------------------------------
// Containers and list files

std::string TempFile(const char* name) {
  // GetTempPathA ends the folder with a backslash, so the name can be added directly. The names
  // are fixed, which means two runs at the same time would use the same files.
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

TEST(Containers, OffsetsAreTheItemsStreamPositions) {
  TLUXStringList list(nullptr);
  for (const char* text : {"one", "two", "three"}) {
    auto* item = static_cast<TLUXStringListItem*>(list.Add());
    item->Items()->Add(text);
    item->SetIdent(static_cast<int>(std::string(text).size()));
  }
  // Compressing only the middle item gives it a different layout from its neighbours, so the third
  // offset is right only if it follows the bytes really written.
  list.Item(1)->SetCompressed(true);
  TMemoryStream stream;
  // Five bytes in front of the list show that offsets count from the start of the stream and not
  // from the list. The first item is at 5 + 4 for the count + 3 * 4 for the offsets = 21.
  stream.WriteBuffer("junk!", 5);
  list.WriteList(stream, true);
  const Bytes bytes = stream.Bytes();
  TLUXByteReader in(bytes.data(), bytes.size(), 5);
  EXPECT_EQ(in.ReadInt32("count"), 3);
  std::vector<int32_t> offsets;
  for (int i = 0; i < 3; ++i) offsets.push_back(in.ReadInt32("offset"));
  EXPECT_EQ(offsets[0], 5 + 4 + 12);
  for (int i = 0; i < 3; ++i) {
    // Each item is read by a new reader placed at its offset, without passing through the items
    // before it. The idents are the text lengths 3, 3 and 5, so a wrong offset for the last item
    // shows in its ident.
    TLUXByteReader at(bytes.data(), bytes.size(), static_cast<size_t>(offsets[static_cast<size_t>(i)]));
    const TLUXItemRecord record = ReadItemRecord(at, lkStringList);
    EXPECT_EQ(record.Ident, i == 2 ? 5 : 3) << i;
  }
  TLUXStringList copy(nullptr);
  stream.SetPosition(5);
  copy.ReadList(stream, true);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Items(2)->Items()->Strings(0), "three");
  EXPECT_TRUE(copy.Item(1)->Compressed());
}

TEST(ListFiles, HeaderKindOffsetsAndOneItem) {
  TLUXBitmapList list(nullptr);
  auto red = Bitmap24(3, 2, Red), blue = Bitmap24(2, 4, Blue);
  list.AddBitmap(red.get())->SetDescription("red");
  list.AddBitmap(blue.get())->SetDescription("blue");
  list.Item(1)->SetCompressed(true);
  const std::string name = TempFile("lux_list_test.bml");
  {
    // The stream is closed at the end of this block, before the file is opened again by name to
    // read its header.
    TFileStream file(name, fmCreate);
    WriteContainerFile(file, list);
  }
  std::vector<int32_t> offsets;
  EXPECT_EQ(ReadContainerFileHeader(name, &offsets), lkBitmapList);
  ASSERT_EQ(offsets.size(), 2u);
  // The header is a length byte and 8 signature characters (9), the count (4) and two offsets (8),
  // so the first item starts at 21.
  EXPECT_EQ(offsets[0], 9 + 4 + 8);

  TLUXBitmapList target(nullptr);
  TLUXListItem* item = target.Add();
  // Loads one item of the file into an item that already exists, once with the offsets from the
  // header and once with null in their place. Both ways must find the right item, and an index
  // equal to the count is an error.
  LoadContainerFromFile(name, lkBitmapList, &offsets, item, 1);
  EXPECT_EQ(item->Description(), "blue");
  EXPECT_EQ(target.Items(0)->Bitmap()->Height(), 4);
  LoadContainerFromFile(name, lkBitmapList, nullptr, item, 0);
  EXPECT_EQ(item->Description(), "red");
  EXPECT_THROW(LoadContainerFromFile(name, lkBitmapList, nullptr, item, 2), EListError);
  try {
    LoadContainerFromFile(name, lkWaveList, nullptr, item, 0);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file %s: " + name);
  }
  DeleteFileA(name.c_str());
}

TEST(ListFiles, UnknownSignaturesAndDamagedOffsets) {
  const std::string name = TempFile("lux_list_bad.lst");
  auto write = [&](const Bytes& bytes) {
    TFileStream file(name, fmCreate);
    file.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  };
  // The value 99 marks the vector as untouched: an unknown signature must return lkUnknown and
  // leave the caller's offsets alone.
  std::vector<int32_t> offsets{99};
  write(Cat({{8}, {'L', 'U', 'X', 'X', 'X', 'X', '3', '0'}, Le(1)}));
  EXPECT_EQ(ReadContainerFileHeader(name, &offsets), lkUnknown);
  EXPECT_EQ(offsets, std::vector<int32_t>{99}) << "an unknown kind gives no items";
  write(Bytes{8, 'L', 'U'});
  EXPECT_EQ(ReadContainerFileHeader(name, nullptr), lkUnknown);
  // The file is 9 + 4 + 8 + 2 = 23 bytes long. Offset 21 is where the first item may start, but
  // 4000 lies past the end. An unknown kind is an answer, while a known kind with bad offsets is
  // an error.
  write(Cat({{8}, {'L', 'U', 'X', 'W', 'V', 'L', '3', '0'}, Le(2), Le(21), Le(4000), {0, 0}}));
  EXPECT_THROW(ReadContainerFileHeader(name, &offsets), ELUXListStreamError);
  // A count of 70000 would need 280000 bytes of offsets, and one byte follows.
  write(Cat({{8}, {'L', 'U', 'X', 'S', 'L', 'L', '3', '0'}, Le(70000), {0}}));
  EXPECT_THROW(ReadContainerFileHeader(name, &offsets), ELUXListStreamError);
  DeleteFileA(name.c_str());

  const std::vector<std::string> extensions = {"iml", "bmp", "wav", "txt", "*", "rtf"};
  for (int kind = 0; kind < 6; ++kind) {
    EXPECT_EQ(ContainerFileExtension(kind, false), extensions[static_cast<size_t>(kind)]);
    EXPECT_EQ(ContainerFileExtension(kind, true), "." + extensions[static_cast<size_t>(kind)]);
  }
}

// ---------------------------------------------------------------------------------------------
// Waves

TEST(Waves, HeaderFieldsAndRefusals) {
  const Bytes file = WaveFile();
  MemoryOf stream(file);
  // The position is moved away from the start on purpose: parsing must still read the header from
  // byte 0, and must leave the stream there so that the caller can load the whole file next.
  stream.SetPosition(20);
  TLUXWaveInfo info;
  EXPECT_TRUE(ParseWaveHeader(stream, info));
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(info.ChunkSize, 40u);
  EXPECT_EQ(info.SamplesPerSecond, 22050u);
  EXPECT_EQ(info.ChannelMode, 2);
  EXPECT_TRUE(info.IsPCM);
  EXPECT_EQ(info.BlockAlign, 4);

  Bytes other = file;
  // Byte 8 is the first letter of "WAVE". A complete header with the wrong name returns false,
  // while a stream that ends inside the header, here after 20 bytes, throws.
  other[8] = 'X';
  MemoryOf notWave(other);
  EXPECT_FALSE(ParseWaveHeader(notWave, info));
  MemoryOf shortStream(Bytes(file.begin(), file.begin() + 20));
  try {
    ParseWaveHeader(shortStream, info);
    FAIL() << "no error";
  } catch (const EErrorCheckingWave& e) {
    EXPECT_STREQ(e.what(), "GetWaveData: Cannot open file %s");
  }

  TLUXWave wave;
  MemoryOf good(file);
  wave.LoadFromStream(good);
  MemoryOf bad(other);
  try {
    wave.LoadFromStream(bad);
    FAIL() << "no error";
  } catch (const EInvalidWave& e) {
    EXPECT_STREQ(e.what(), "TLUXWave: Cannot open file %s");
  }
  EXPECT_EQ(wave.Size(), static_cast<int64_t>(file.size())) << "the previous data is kept";
  MemoryOf sized(file);
  EXPECT_THROW(wave.LoadFromStreamSized(500, sized), EReadError);
}

// A component that publishes a wave, as a sound control would.
class TWaveHolder : public TComponent {
  DECLARE_CLASS(TWaveHolder, TComponent)
 public:
  explicit TWaveHolder(TComponent* owner) : TComponent(owner) {}
  static void DeclareProperties(TPropertyList& props) { props.Object("Wave", &TWaveHolder::Wave, &TWaveHolder::SetWave); }
  TLUXWave* Wave() const { return wave_.get(); }
  // The setter copies the contents into the holder's own wave and does not take over the pointer,
  // so the object returned by Wave stays the same for the life of the holder and the caller keeps
  // its own.
  void SetWave(TLUXWave* value) { wave_->Assign(value); }

 private:
  std::unique_ptr<TLUXWave> wave_ = std::make_unique<TLUXWave>();
};

TEST(Waves, DataPropertyInStoredForms) {
  RegisterClass(TWaveHolder::StaticClass());
  TWaveHolder holder(nullptr);
  holder.SetName("Chime");
  EXPECT_EQ(ComponentToText(&holder), "object Chime: TWaveHolder\nend\n");
  MemoryOf file(WaveFile());
  holder.Wave()->LoadFromStream(file);
  const std::string text = ComponentToText(&holder);
  // A 32-bit length (48), then the file.
  EXPECT_EQ(text,
            "object Chime: TWaveHolder\n"
            "  Wave.Data = {\n"
            "    30000000524946462800000057415645666D7420100000000100020022560000\n"
            "    8858010004001000646174610400000011223344}\n"
            "end\n");
  TWaveHolder copy(nullptr);
  ReadComponentFromText(&copy, text, "wave");
  EXPECT_EQ(Written([&](TStream& s) { copy.Wave()->SaveToStream(s); }), WaveFile());
  // The data starts with a length of 255, but 6 bytes follow. The read must fail and leave the
  // wave empty, with none of those bytes kept.
  TWaveHolder damaged(nullptr);
  EXPECT_THROW(ReadComponentFromText(&damaged,
                                     "object Chime: TWaveHolder\n  Wave.Data = {FF000000524946460000}\nend\n", "wave"),
               std::exception);
  EXPECT_TRUE(damaged.Wave()->IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Lists in stored forms, references, notifications, image strips

class TListRoot : public TComponent {
  DECLARE_CLASS(TListRoot, TComponent)
 public:
  explicit TListRoot(TComponent* owner) : TComponent(owner) {}
  static void DeclareProperties(TPropertyList&) {}
};

TEST(ListsInForms, ItemsAreNestedObjectsWithTheirItemStream) {
  RegisterClasses({TListRoot::StaticClass(), TLUXBitmapList::StaticClass(), TLUXStringList::StaticClass()});
  TListRoot root(nullptr);
  root.SetName("Form");
  // Naming the root as owner makes the list part of the root's text, where it appears as a nested
  // object. The items are nested one level deeper in the same way.
  auto* list = new TLUXBitmapList(&root);
  list->SetName("Pictures");
  auto red = Bitmap24(2, 1, Red);
  list->AddBitmap(red.get())->SetName("RedItem");
  list->Items(0)->SetDescription("r");
  auto* texts = new TLUXStringList(&root);
  texts->SetName("Texts");
  // The default comes before Add so that the new item is compressed from the start; the list
  // writes it as a property of its own, and the item carries it in its flag byte.
  texts->SetDefaultCompressed(true);
  auto* line = static_cast<TLUXStringListItem*>(texts->Add());
  line->SetName("Line");
  line->Items()->Add("hello");
  const std::string text = ComponentToText(&root);
  // The bitmap item: flags 0A (description, data), "r", a 32-bit length (62) and the bitmap; the
  // text item: flags 09 (compressed, data), the framing's total (12), one stored block of 8.
  EXPECT_EQ(text,
            "object Form: TListRoot\n"
            "  object Pictures: TLUXBitmapList\n"
            "    object RedItem: TLUXBitmapListItem\n"
            "      Internal = {\n"
            "        0A01723E000000424D3E00000000000000360000002800000002000000010000\n"
            "        00010018000000000008000000000000000000000000000000000000000000FF\n"
            "        0000FF0000}\n"
            "    end\n"
            "  end\n"
            "  object Texts: TLUXStringList\n"
            "    DefaultCompressed = True\n"
            "    object Line: TLUXStringListItem\n"
            "      Internal = {090C000000080000008068656C6C6F0D0A}\n"
            "    end\n"
            "  end\n"
            "end\n");

  TListRoot copy(nullptr);
  ReadComponentFromText(&copy, text, "lists");
  // Comparing the text of the copy covers names, order, flags and data in one step. The checks
  // after it make sure that the pixels and strings were really decoded.
  EXPECT_EQ(ComponentToText(&copy), text);
  auto* readList = static_cast<TLUXBitmapList*>(copy.FindComponent("Pictures"));
  ASSERT_NE(readList, nullptr);
  ASSERT_EQ(readList->Count(), 1);
  EXPECT_EQ(readList->Items(0)->Description(), "r");
  EXPECT_EQ(static_cast<COLORREF>(readList->ImagePixel(0, 0, 1, 0)), Red);
  auto* readTexts = static_cast<TLUXStringList*>(copy.FindComponent("Texts"));
  ASSERT_EQ(readTexts->Count(), 1);
  EXPECT_EQ(readTexts->Items(0)->Items()->Strings(0), "hello");
}

// A component with an image-list reference, as a control has.
class TReferenceHolder : public TComponent {
  DECLARE_CLASS(TReferenceHolder, TComponent)
 public:
  explicit TReferenceHolder(TComponent* owner) : TComponent(owner) {}
  static void DeclareProperties(TPropertyList&) {}
  // One method serves both directions: List is the value looked at when writing, and the lambda
  // receives the list found when reading. The base class is called first so that its own stored
  // properties are kept.
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    DefineImageListReference(filer, List, [this](TLUXCustomImageList* list) { List = list; });
  }
  TLUXCustomImageList* List = nullptr;
};

TEST(ListsInForms, ReferenceToABuiltInList) {
  RegisterClass(TReferenceHolder::StaticClass());
  TReferenceHolder holder(nullptr);
  holder.SetName("Glyphs");
  EXPECT_EQ(ComponentToText(&holder), "object Glyphs: TReferenceHolder\nend\n");
  TLUXImageList ownList(nullptr);
  holder.List = &ownList;
  EXPECT_EQ(ComponentToText(&holder), "object Glyphs: TReferenceHolder\nend\n") << "only the built-in lists";
  holder.List = LUXBuiltInContainer()->ImageList();
  const std::string text = ComponentToText(&holder);
  EXPECT_EQ(text, "object Glyphs: TReferenceHolder\n  Internal = 'LUXIML30'\nend\n");
  TReferenceHolder copy(nullptr);
  ReadComponentFromText(&copy, text, "reference");
  EXPECT_EQ(copy.List, LUXBuiltInContainer()->ImageList());
  ReadComponentFromText(&copy, "object Glyphs: TReferenceHolder\n  Internal = 'LUXBML30'\nend\n", "reference");
  EXPECT_EQ(copy.List, LUXBuiltInContainer()->BitmapList());
  // The reference is set to another list first, so the null afterwards proves that the read
  // cleared it. The name given belongs to the wave list, which is not an image list and cannot be
  // held here.
  copy.List = &ownList;
  ReadComponentFromText(&copy, "object Glyphs: TReferenceHolder\n  Internal = 'LUXWVL30'\nend\n", "reference");
  EXPECT_EQ(copy.List, nullptr);
}

TEST(Lists, ItemChangesReachTheListAndItsLinks) {
  TLUXContainer holder(nullptr);
  std::vector<TObject*> senders;
  int holderChanges = 0, linkChanges = 0;
  holder.OnChange = [&](TObject*) { ++holderChanges; };
  TLUXWaveList& list = *holder.WaveList();
  TLUXListItem* item = list.Add();
  // The handler is attached after Add, so the vector starts empty and the two setters account for
  // exactly two entries. A changed item is the sender of its own change; when an item is deleted,
  // the list is the sender.
  list.OnChange = [&](TObject* sender) { senders.push_back(sender); };
  TLUXChangeLink link;
  link.OnChange = [&](TObject*) { ++linkChanges; };
  list.RegisterChanges(&link);
  item->SetDescription("gong");
  item->SetIdent(9);
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[0], item);
  EXPECT_EQ(linkChanges, 2);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(senders.back(), &list);
  EXPECT_GE(holderChanges, 1);
  // The link is declared after the holder and is destroyed before it, so it is taken off the list
  // while both still exist.
  list.UnregisterChanges(&link);
}

TEST(ImageStrips, GrowByTheAllocationStepAndRefuseWrongSizes) {
  TLUXImageList list(nullptr);
  // The list is empty, so the comma expression adds an item and gives index 0. Items is used
  // because it returns the image item type, while Add returns the base type.
  TLUXImageListItem* item = list.Items(list.Count() == 0 ? (list.Add(), 0) : 0);
  item->SetWidth(3);
  item->SetHeight(2);
  item->SetAllocBy(2);
  auto one = Bitmap24(3, 2, Red), two = Bitmap24(6, 2, Blue);
  EXPECT_EQ(item->AddImage(one.get()), 0);
  EXPECT_EQ(item->Strip()->Width(), 6);
  // The strip grows in steps of two images. One image makes it 2 * 3 = 6 pixels wide; two more
  // make three images, which round up to four, or 12 pixels. The result is the index of the first
  // image added.
  EXPECT_EQ(item->AddImage(two.get()), 1) << "a picture two images wide adds two";
  EXPECT_EQ(item->ImageCount(), 3);
  EXPECT_EQ(item->Strip()->Width(), 12);
  EXPECT_EQ(static_cast<COLORREF>(list.ImagePixel(0, 2, 0, 0)), Blue);
  // A picture must have the item's height and a width that is a multiple of the item's width: 4 is
  // no multiple of 3, and a height of 3 is not 2.
  auto wrong = Bitmap24(4, 2, Red), tall = Bitmap24(3, 3, Red);
  EXPECT_THROW(item->AddImage(wrong.get()), EInvalidGraphicOperation);
  EXPECT_THROW(item->AddImage(tall.get()), EInvalidGraphicOperation);

  item->SetMasked(true);
  EXPECT_EQ(item->MaskStrip()->Width(), 12);
  EXPECT_TRUE(item->Entries()[1].Masked);
  item->SetWidth(3);
  EXPECT_EQ(item->ImageCount(), 3) << "the same width keeps the strip";
  item->SetWidth(0);
  EXPECT_EQ(item->Width(), 3) << "below 1 is ignored";
  item->SetHeight(4);
  EXPECT_EQ(item->ImageCount(), 0) << "a new size empties the strip";

  // The size is set before any picture is added, because a new size empties the strip. Two images
  // of 16384 make 32768 pixels and are accepted; the third would make 49152 and is refused.
  TLUXImageListItem* wide = static_cast<TLUXImageListItem*>(list.Add());
  wide->SetHeight(1);
  wide->SetWidth(16384);
  wide->SetAllocBy(1);
  auto half = Bitmap24(16384, 1, Green);
  wide->AddImage(half.get());
  wide->AddImage(half.get());
  try {
    wide->AddImage(half.get());
    FAIL() << "no error";
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), "Too many images");
  }
  EXPECT_THROW(item->Assign(wide), EInvalidGraphicOperation);
}

TEST(ImageListOperations, BadIndicesAnswerTheirDefaults) {
  TLUXBitmapList bitmaps(nullptr);
  TLUXImageList images(nullptr);
  // Both lists are empty, so index 3 and index -1 are out of range. Such calls must answer a
  // default and not throw. ImageCount is checked outside the loop because its answer differs: 0
  // for bitmaps and -1 for images.
  for (TLUXCustomImageList* list : std::vector<TLUXCustomImageList*>{&bitmaps, &images}) {
    const std::string what = list->ClassName();
    EXPECT_EQ(list->ItemCanvas(3), nullptr) << what;
    EXPECT_EQ(list->ImageDimension(3, 0, 0), 0) << what;
    EXPECT_FALSE(list->ImageExists(-1, 0)) << what;
    EXPECT_EQ(list->ItemPalette(3), nullptr) << what;
    EXPECT_EQ(list->ItemTransparentColor(3), clWhite) << what;
    EXPECT_EQ(list->ImagePixel(3, 0, 0, 0), clWhite) << what;
    EXPECT_FALSE(list->ItemMasked(3)) << what;
    TBitmap target;
    list->CopyImage(3, 0, &target);
    EXPECT_TRUE(target.Empty()) << what;
  }
  EXPECT_EQ(bitmaps.ImageCount(3), 0);
  EXPECT_EQ(images.ImageCount(3), -1);
  // The empty item takes index 0, so the picture added next is item 1. In ImageDimension the last
  // argument 1 asks for the height, and a value it does not know gives 0.
  bitmaps.Add();
  EXPECT_EQ(bitmaps.ImageCount(0), 0) << "an empty item";
  auto picture = Bitmap24(5, 3, Red);
  bitmaps.AddBitmap(picture.get());
  EXPECT_EQ(bitmaps.ImageCount(1), 1);
  EXPECT_EQ(bitmaps.ImageDimension(1, 0, 1), 3);
  EXPECT_EQ(bitmaps.ImageDimension(1, 0, 2), 0);
  auto canvas = Bitmap24(8, 8, Green);
  // Drawn at (2, 2), the 5 x 3 picture covers columns 2 to 6 and rows 2 to 4. Pixel (6, 4) is its
  // last corner and (7, 4) is just outside; stretching it over the 8 x 8 canvas then reaches (7,
  // 7).
  bitmaps.DrawImageAt(1, 0, canvas->Canvas(), 2, 2);
  EXPECT_EQ(Pixel(*canvas, 6, 4), Red);
  EXPECT_EQ(Pixel(*canvas, 7, 4), Green);
  bitmaps.DrawImageEx(1, 0, canvas->Canvas(), RECT{0, 0, 8, 8}, LUXDrawStretch);
  EXPECT_EQ(Pixel(*canvas, 7, 7), Red);
}

}  // namespace
