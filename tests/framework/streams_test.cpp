/*
 * Checks the memory, file, resource and string streams by writing known bytes, moving the position
 * and reading them back. The tests follow the position after each step, since reads and writes
 * both start there and move it on. Failures are expected as exceptions whose type tells a short
 * read, a refused operation or a missing source apart.
 */
#include "gtest_win.h"

#include "framework/streams.h"

namespace {

// The process id in the name keeps test runs that overlap from sharing a file.
std::string TempFile(const char* name) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "fwcore-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

TEST(Streams, MemoryStreamGrowsSeeksAndRefusesShortReads) {
  TMemoryStream s;
  s.WriteDWord(0x11223344);
  s.WriteWord(0xABCD);
  s.WriteByte(7);
  EXPECT_EQ(s.Size(), 7);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadDWord(), 0x11223344u);
  EXPECT_EQ(s.ReadWord(), 0xABCD);
  EXPECT_EQ(s.ReadByte(), 7);
  uint8_t b;
  // At the end, Read reports 0 bytes, while ReadBuffer treats the same shortage as an error.
  EXPECT_EQ(s.Read(&b, 1), 0);
  EXPECT_THROW(s.ReadBuffer(&b, 1), EReadError);
  // Three bytes before the end of 7 is offset 4, where the word was written.
  s.Seek(-3, TSeekOrigin::soEnd);
  EXPECT_EQ(s.ReadWord(), 0xABCD);
  EXPECT_THROW(s.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  s.SetPosition(10);  // writing past the end fills the gap with zeros
  s.WriteByte(1);
  // Numbers are stored with the low byte first, and offsets 7 to 9 are the filled gap.
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0xCD, 0xAB, 7, 0, 0, 0, 1}));
  s.SetSize(2);
  // Shrinking pulls the position back from 11 to the new end.
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(s.ReadRemaining().size(), 0u);
}

// A write that starts inside the stream and runs past its end overwrites what is there and
// appends the rest; reads of a given count or of the rest take the bytes from the position on.
TEST(Streams, MemoryStreamWritesAcrossItsEndAndReadsPartsOfIt) {
  TMemoryStream s;
  const uint8_t first[4] = {0x11, 0x22, 0x33, 0x44};
  const uint8_t second[4] = {0xA5, 0xB6, 0xC7, 0xD8};
  s.WriteBuffer(first, 4);
  s.SetPosition(2);
  s.WriteBuffer(second, 4);
  EXPECT_EQ(s.Position(), 6);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0x11, 0x22, 0xA5, 0xB6, 0xC7, 0xD8}));
  s.SetPosition(1);
  EXPECT_EQ(s.ReadBytes(3), (std::vector<uint8_t>{0x22, 0xA5, 0xB6}));
  EXPECT_EQ(s.Position(), 4);
  // Only two bytes are left. The failed read must not use them up, as the next line still gets
  // both.
  EXPECT_THROW(s.ReadBytes(3), EReadError);
  EXPECT_EQ(s.ReadRemaining(), (std::vector<uint8_t>{0xC7, 0xD8}));
  EXPECT_EQ(s.Position(), 6);
  EXPECT_TRUE(s.ReadBytes(0).empty());
  s.SetPosition(9);
  EXPECT_TRUE(s.ReadRemaining().empty());
}

TEST(Streams, FileStreamWritesReadsAndNamesTheFileItCannotOpen) {
  std::string name = TempFile("stream.bin");
  {
    // The inner block closes the file before it is opened again for reading.
    TFileStream out(name, fmCreate);
    std::vector<uint8_t> bytes(70000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    out.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  {
    TFileStream in(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(in.Size(), 70000);
    in.SetPosition(69999);
    EXPECT_EQ(in.ReadByte(), static_cast<uint8_t>(69999 * 7));
    TMemoryStream copy;
    // A count of 0 copies the whole source from its start, although its position is already at the
    // end.
    EXPECT_EQ(copy.CopyFrom(in, 0), 70000);
    EXPECT_EQ(copy.Bytes()[12345], static_cast<uint8_t>(12345 * 7));
  }
  DeleteFileA(name.c_str());
  try {
    // The file was deleted just above, so opening it must fail.
    TFileStream missing(name, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find(name), std::string::npos);
  }
}

TEST(Streams, ResourceStreamReadsTheEmbeddedBytes) {
  TResourceStream res(GetModuleHandleA(nullptr), "BLOB_BIN", RT_RCDATA);
  TMemoryStream file;
  file.LoadFromFile(std::string(FRAMEWORK_FIXTURES) + "/blob.bin");
  EXPECT_EQ(res.Size(), 261);
  EXPECT_EQ(res.ReadRemaining(), file.Bytes());
  EXPECT_THROW(res.WriteByte(0), EStreamError);
  EXPECT_TRUE(TResourceStream::Exists(GetModuleHandleA(nullptr), "TESTFORM", RT_RCDATA));
  EXPECT_THROW(TResourceStream(GetModuleHandleA(nullptr), "NOTTHERE", RT_RCDATA), EResNotFound);
}

TEST(Streams, StringStreamHoldsText) {
  TStringStream s("abc");
  s.Seek(0, TSeekOrigin::soEnd);
  s.WriteString("def");
  s.SetPosition(1);
  EXPECT_EQ(s.ReadString(3), "bcd");
  EXPECT_EQ(s.DataString(), "abcdef");
}

}  // namespace
