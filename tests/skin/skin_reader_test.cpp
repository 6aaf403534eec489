/*
 * Tests two layers of the skin format: the archive reader, which indexes named members and hands
 * out their bytes, and the length-prefixed stream property that carries a whole skin file. Most
 * reader tests build an archive byte by byte with HandArchive and index it directly, while the
 * loading tests pass a packed skin file through SkinReaderLoad. Refusals come in two forms: a
 * wrong version returns false and shows a message, whereas damaged data throws ESkinFileError. The
 * fixture captures those messages for the reader tests.
 */
#include "skin/skin_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gtest_win.h"
#include "skin/skin_message.h"
#include "skin/skin_stream_property.h"
#include "skin_test_support.h"

namespace {

// Kept at namespace scope because the handler is a plain function with no fixture to write to.
// SetUp clears it, so a test counts just its own messages.
std::vector<std::string> shownMessages;
void TakeMessage(const std::string& message) { shownMessages.push_back(message); }

class SkinReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shownMessages.clear();
    // Setting a handler returns the one it replaces. TearDown puts that back, otherwise later
    // tests would still report into shownMessages.
    previous_ = SetSkinMessageHandler(TakeMessage);
  }
  void TearDown() override { SetSkinMessageHandler(previous_); }

 private:
  TSkinMessageHandler previous_ = nullptr;
};

// Appends the low 32 bits, least significant byte first: 20000 (0x4E20) becomes 20 4E 00 00, and
// -1 becomes four FF bytes.
void Put32(Bytes& out, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An archive laid out by hand: header, names exactly as given, sizes, member bytes.
Bytes HandArchive(std::int32_t version, const std::string& names, std::int64_t listLength,
                  const std::vector<std::int64_t>& sizes, const Bytes& data) {
  Bytes out;
  Put32(out, version);
  // Written as given, not taken from names, so that a test can declare a length that disagrees
  // with the list. The names start at byte 16, after four 32-bit fields.
  Put32(out, listLength);
  Put32(out, 0x1234);
  Put32(out, 0x5678);
  out.insert(out.end(), names.begin(), names.end());
  for (const std::int64_t size : sizes) Put32(out, size);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST_F(SkinReaderTest, ServesTheFirstOccurrenceOfANameAndFindsByPart) {
  // Sizes 3, 2 and 4 place the members at data offsets 0, 3 and 5. The repeated a.bmp still counts
  // as an entry and still takes up its bytes, but a lookup by name stops at the first.
  const std::string names = "a.bmp\r\nb.ini\r\na.bmp\r\n";
  TSkinReader reader;
  ASSERT_TRUE(reader.SkinReaderIndex(
      HandArchive(20000, names, static_cast<std::int64_t>(names.size()), {3, 2, 4},
                  {1, 2, 3, 4, 5, 6, 7, 8, 9})));
  EXPECT_EQ(reader.Count(), 3);

  // The filler byte shows that extraction replaces the buffer's content and doesn't append to it.
  Bytes member{0xEE};
  reader.SkinReaderExtract("A.BMP", member);
  EXPECT_EQ(member, (Bytes{1, 2, 3}));

  std::string name = "unchanged";
  EXPECT_TRUE(reader.SkinReaderFind(".ini", member, name));
  EXPECT_EQ(member, (Bytes{4, 5}));
  EXPECT_EQ(name, "b.ini");

  // A miss empties the buffer, so a caller can't mistake the previous member for the result. A
  // failed find does the same but leaves the name alone.
  reader.SkinReaderExtract("missing.bmp", member);
  EXPECT_TRUE(member.empty());
  member = {0xEE};
  name = "unchanged";
  EXPECT_FALSE(reader.SkinReaderFind(".INI", member, name));  // the part is case-sensitive
  EXPECT_TRUE(member.empty());
  EXPECT_EQ(name, "unchanged");
}

TEST_F(SkinReaderTest, SplitsNamesAtAnyLineEndAndLowerCasesThem) {
  // The pair \r\n must count as one separator, or an empty name would shift the later sizes onto
  // the wrong members. The last name ends with the list itself, without a line end.
  const std::string names = "One.BMP\rtwo.bmp\nTHREE.ini\r\nfour.bmp";
  TSkinReader reader;
  ASSERT_TRUE(reader.SkinReaderIndex(
      HandArchive(20000, names, static_cast<std::int64_t>(names.size()), {1, 1, 1, 1}, {1, 2, 3, 4})));
  EXPECT_EQ(reader.Names(), (std::vector<std::string>{"one.bmp", "two.bmp", "three.ini", "four.bmp"}));
  Bytes member;
  reader.SkinReaderExtract("FOUR.bmp", member);
  EXPECT_EQ(member, Bytes{4});
}

TEST_F(SkinReaderTest, AnotherVersionIsRefusedWithTheTwoLineMessage) {
  TSkinReader reader;
  // The archive is otherwise well formed, so the version alone causes the refusal.
  EXPECT_FALSE(reader.SkinReaderIndex(HandArchive(19999, "a.bmp\r\n", 7, {1}, {9})));
  ASSERT_EQ(shownMessages.size(), 1u);
  EXPECT_EQ(shownMessages[0], "This is Older Skin File\rPlease update to new version !");
  EXPECT_EQ(reader.Count(), 0);
}

TEST_F(SkinReaderTest, DamagedArchivesAreRefusedWithAClearError) {
  struct Case {
    const char* what;
    Bytes archive;
  };
  const std::string two = "a.bmp\r\nb.bmp\r\n";
  const std::int64_t twoLength = static_cast<std::int64_t>(two.size());
  // The first case starts with the bytes of 20000, so it fails for its length and not its version.
  // In the last case the two sizes add up to -2 in signed 32-bit arithmetic, which would slip past
  // a plain "greater than the data" check.
  const Case cases[] = {
      {"shorter than the header", Bytes{0x20, 0x4E, 0, 0, 5}},
      {"negative name-list length", HandArchive(20000, two, -1, {1, 1}, {1, 2})},
      {"name list longer than the archive", HandArchive(20000, two, 100000, {1, 1}, {1, 2})},
      {"name list length near 2^31", HandArchive(20000, two, 0x7FFFFFFF, {1, 1}, {1, 2})},
      {"sizes missing", HandArchive(20000, two, twoLength, {}, {})},
      {"member past the end", HandArchive(20000, two, twoLength, {1, 5}, {1, 2})},
      {"negative member size", HandArchive(20000, two, twoLength, {-1, 1}, {1, 2})},
      {"sizes that overflow 32 bits together",
       HandArchive(20000, two, twoLength, {0x7FFFFFFF, 0x7FFFFFFF}, {1, 2})},
  };
  for (const Case& c : cases) {
    // A new reader for each case keeps one failure from affecting the next. The zero count shows
    // that no half-built index remains after the throw.
    TSkinReader reader;
    EXPECT_THROW(reader.SkinReaderIndex(c.archive), ESkinFileError) << c.what;
    EXPECT_EQ(reader.Count(), 0) << c.what;
  }
}

TEST_F(SkinReaderTest, ASkinFileTooShortForItsSizeIsRefused) {
  TSkinReader reader;
  EXPECT_THROW(reader.SkinReaderLoad(Bytes{1, 0}), ESkinFileError);
  EXPECT_THROW(reader.SkinReaderLoad(Bytes{}), ESkinFileError);
}

TEST_F(SkinReaderTest, PackedSkinFilesRoundTripThroughTheWriterAndReader) {
  const Bytes ini = ToBytes("[Colours]\r\nButtonFace=1 2 3\r\n");
  const Bytes bmp = MakeSolidBmp(3, 2, 0xFF00FF);
  TSkinReader reader;
  // The names go in with mixed case and come back in lower case, in the order they were packed.
  ASSERT_TRUE(reader.SkinReaderLoad(MakeSkinFile({{"Skin.ini", ini}, {"Face.bmp", bmp}})));
  EXPECT_EQ(reader.Names(), (std::vector<std::string>{"skin.ini", "face.bmp"}));
  Bytes member;
  std::string name;
  ASSERT_TRUE(reader.SkinReaderFind(".ini", member, name));
  EXPECT_EQ(member, ini);
  reader.SkinReaderExtract("face.bmp", member);
  EXPECT_EQ(member, bmp);
}

TEST_F(SkinReaderTest, TheGamesSkinHoldsItsDescriptionAndEveryBitmapItNames) {
  TSkinReader reader;
  ASSERT_TRUE(reader.SkinReaderLoad(ReadGameSkinFile()));
  EXPECT_EQ(reader.Names().front(), "skin.ini");
  // Tied to the game's current skin file: adding or removing a member means changing this number.
  EXPECT_EQ(reader.Count(), 43);
  Bytes member;
  reader.SkinReaderExtract("Scrollbar.BMP", member);
  EXPECT_EQ(member, ReadSourceFile("resources/skin/scrollbar.bmp"));
}

TEST(SkinStreamPropertyTest, LengthZeroReadsNothingMoreAndKeepsTheSkinFile) {
  Bytes skinFile{7, 7};
  // Starts at a value the call wouldn't produce, so the 4 below proves that it was written even
  // though the result is false.
  std::size_t consumed = 99;
  const Bytes property{0, 0, 0, 0, 0xAA};
  EXPECT_FALSE(ReadSkinStreamProperty(property.data(), property.size(), consumed, skinFile));
  EXPECT_EQ(consumed, 4u);
  EXPECT_EQ(skinFile, (Bytes{7, 7}));
  // A length of -1 is treated like zero: no exception, and the skin already held stays.
  const Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_FALSE(ReadSkinStreamProperty(negative.data(), negative.size(), consumed, skinFile));
  EXPECT_EQ(skinFile, (Bytes{7, 7}));
}

TEST(SkinStreamPropertyTest, WritesAndReadsBackTheSkinFile) {
  Bytes property;
  WriteSkinStreamProperty({1, 2, 3}, property);
  // The layout is a 4-byte little-endian length followed by the bytes. Reading it back consumes 4
  // + 3 = 7, which leaves the caller positioned on the 0xBB.
  EXPECT_EQ(property, (Bytes{3, 0, 0, 0, 1, 2, 3}));
  property.push_back(0xBB);  // whatever follows belongs to the next property
  Bytes skinFile;
  std::size_t consumed = 0;
  EXPECT_TRUE(ReadSkinStreamProperty(property.data(), property.size(), consumed, skinFile));
  EXPECT_EQ(skinFile, (Bytes{1, 2, 3}));
  EXPECT_EQ(consumed, 7u);

  // An empty skin is written as a bare zero length, the form that reads back as false and leaves
  // the reader's existing skin in place.
  Bytes empty;
  WriteSkinStreamProperty({}, empty);
  EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));
}

TEST(SkinStreamPropertyTest, ALengthBeyondTheDataIsRefused) {
  Bytes skinFile{7};
  std::size_t consumed = 0;
  const Bytes tooLong{10, 0, 0, 0, 1, 2};
  EXPECT_THROW(ReadSkinStreamProperty(tooLong.data(), tooLong.size(), consumed, skinFile),
               ESkinFileError);
  // The largest positive 32-bit length: adding the 4 prefix bytes in signed 32-bit arithmetic
  // would overflow, so the bound has to hold without that sum.
  const Bytes huge{0xFF, 0xFF, 0xFF, 0x7F, 1};
  EXPECT_THROW(ReadSkinStreamProperty(huge.data(), huge.size(), consumed, skinFile), ESkinFileError);
  const Bytes cut{1, 0};
  EXPECT_THROW(ReadSkinStreamProperty(cut.data(), cut.size(), consumed, skinFile), ESkinFileError);
  // None of the three failures touched the output, so a caller that catches the exception still
  // has its earlier skin.
  EXPECT_EQ(skinFile, Bytes{7});
}

}  // namespace
