/*
 * Builds small RIFF files byte by byte in memory, passes them to TWave and TWaveStream through a
 * TMemoryStream, and compares what was loaded or saved with the bytes put in. The Put helpers
 * write single fields, PcmFormat and Riff assemble them into a format block and a whole file, and
 * LoadBytes and SaveBytes carry bytes in and out of a wave. Sound files come first, then a table
 * of damaged ones with the message expected for each, then the stream class by itself. Each test
 * makes its own waves and streams, so none depends on another.
 */
#include "gtest_win.h"

#include <windows.h>
#include <mmreg.h>

#include <cstring>
#include <string>
#include <vector>

#include "dx/wave.h"
#include "dx/wave_stream.h"
#include "framework/streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first, as RIFF stores its numbers: 1002 (0x3EA) becomes EA 03 00 00.
void Put32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Copies exactly four bytes and no terminator, so a shorter id needs its blank: "fmt ", not "fmt".
void PutId(Bytes& out, const char* id) { out.insert(out.end(), id, id + 4); }
// Adds no pad byte after content of odd length; a test that wants one appends it itself.
void PutChunk(Bytes& out, const char* id, const Bytes& content) {
  PutId(out, id);
  Put32(out, static_cast<uint32_t>(content.size()));
  out.insert(out.end(), content.begin(), content.end());
}

// A blockAlign of 0 means it is derived: 2 channels of 16 bits give 4. Any other value is stored
// as it is, even if it contradicts the channels and bits. The result is the plain 16 bytes,
// without a count of extra bytes.
Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
  Bytes f;
  Put16(f, WAVE_FORMAT_PCM);
  Put16(f, channels);
  Put32(f, rate);
  const uint16_t align = blockAlign ? blockAlign : static_cast<uint16_t>(channels * bits / 8);
  Put32(f, rate * align);
  Put16(f, align);
  Put16(f, bits);
  return f;
}

Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes body;
  for (const auto& chunk : chunks) PutChunk(body, chunk.first, chunk.second);
  Bytes out;
  PutId(out, "RIFF");
  // The RIFF length counts the "WAVE" id and the chunks, but not the eight bytes of "RIFF" and the
  // length itself.
  Put32(out, static_cast<uint32_t>(body.size() + 4));
  PutId(out, "WAVE");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Samples(size_t count) {
  Bytes samples(count);
  // The values run 3, 10, 17 and so on, and repeat only after 256 bytes, so samples that are
  // shifted or lost show up in a comparison.
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<uint8_t>(i * 7 + 3);
  return samples;
}

void LoadBytes(TWave& wave, const Bytes& bytes) {
  TMemoryStream stream;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  // Writing leaves the position at the end, where a load would find nothing to read.
  stream.SetPosition(0);
  wave.LoadFromStream(stream);
}

Bytes SaveBytes(const TWave& wave) {
  TMemoryStream stream;
  wave.SaveToStream(stream);
  return stream.Bytes();
}

TEST(Wave, WritesExactlyAFormatChunkAndADataChunk) {
  TWave wave;
  LoadBytes(wave, Riff({{"fmt ", PcmFormat(1, 22050, 16)}, {"data", Samples(1002)}}));
  const Bytes saved = SaveBytes(wave);
  // RIFF header 12, format header 8 and content 16, data header 8, samples 1002: 1046 bytes in
  // all.
  ASSERT_EQ(saved.size(), 12u + 8 + 16 + 8 + 1002);
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "RIFF");
  uint32_t riffSize;
  std::memcpy(&riffSize, &saved[4], 4);
  EXPECT_EQ(riffSize, saved.size() - 8);
  EXPECT_EQ(std::string(saved.begin() + 8, saved.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(std::string(saved.begin() + 36, saved.begin() + 40), "data");
  uint32_t dataSize;
  std::memcpy(&dataSize, &saved[40], 4);
  EXPECT_EQ(dataSize, 1002u);
  EXPECT_EQ(Bytes(saved.begin() + 44, saved.end()), Samples(1002));
}

TEST(Wave, ReadsAroundOtherChunksAndKeepsFormatAndSamples) {
  Bytes format = PcmFormat(2, 44100, 16);
  format.push_back(0);  // an 18-byte format with no extra bytes
  format.push_back(0);
  TWave wave;
  // One foreign chunk stands before the format and one between format and samples, so both have to
  // be stepped over by their lengths.
  LoadBytes(wave, Riff({{"LIST", Bytes(10, 'x')}, {"fmt ", format}, {"fact", Bytes(4, 0)}, {"data", Samples(4000)}}));
  EXPECT_EQ(wave.FormatSize(), 18);
  EXPECT_EQ(Bytes(wave.Format(), wave.Format() + 18), format);
  ASSERT_EQ(wave.Size(), 4000);
  EXPECT_EQ(Bytes(wave.Data(), wave.Data() + 4000), Samples(4000));

  TWave copy;
  copy.Assign(&wave);
  EXPECT_EQ(SaveBytes(copy), SaveBytes(wave));
}

TEST(Wave, AWaveAfterOtherDataInTheStreamStartsAtTheStreamPosition) {
  TWave wave;
  LoadBytes(wave, Riff({{"fmt ", PcmFormat(1, 11025, 8)}, {"data", Samples(99)}}));
  TMemoryStream stream;
  stream.WriteBuffer("prefix", 6);
  wave.SaveToStream(stream);
  const Bytes all = stream.Bytes();
  uint32_t riffSize;
  // The wave starts at offset 6, which puts its length field at 10; the length itself must not
  // count the prefix.
  std::memcpy(&riffSize, &all[6 + 4], 4);
  EXPECT_EQ(riffSize, all.size() - 6 - 8);

  stream.SetPosition(6);
  TWave again;
  again.LoadFromStream(stream);
  EXPECT_EQ(again.Size(), 99);
}

TEST(Wave, FileEndingAfterItsDataOrInsideAChunkHeaderLoads) {
  Bytes file = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(8)}});
  TWave wave;
  LoadBytes(wave, file);
  EXPECT_EQ(wave.Size(), 8);
  file.insert(file.end(), {'L', 'I', 'S'});  // a chunk header cut short ends the walk
  LoadBytes(wave, file);
  EXPECT_EQ(wave.Size(), 8);
}

TEST(Wave, PcmFormatsLoadWhateverTheirExtraBytesCountSays) {
  // PCM ignores the count; some writers leave it unset.
  Bytes format = PcmFormat(1, 11025, 8);
  // Announces 23130 extra bytes although the format ends right after the count.
  Put16(format, 0x5A5A);
  TWave wave;
  LoadBytes(wave, Riff({{"fmt ", format}, {"data", Samples(5)}}));
  EXPECT_EQ(wave.FormatSize(), 18);
  EXPECT_EQ(wave.Size(), 5);
}

TEST(Wave, AnOddDataChunkPaddedBeforeAnotherChunkLoads) {
  // Writers pad an odd chunk to an even length; read at its stated length, the next header is
  // off by one byte and announces a chunk past the end, which ends the walk.
  Bytes file = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(9)}});
  // From the pad byte on, the next header reads as a zero byte and "LIS", with the length bytes
  // 'T', 4, 0, 0. That is 0x454, or 1108 bytes, where only five are left.
  file.push_back(0);
  PutChunk(file, "LIST", Bytes(4, 'i'));
  TWave wave;
  LoadBytes(wave, file);
  ASSERT_EQ(wave.Size(), 9);
  EXPECT_EQ(Bytes(wave.Data(), wave.Data() + 9), Samples(9));
}

struct BadWave {
  const char* Name;
  Bytes File;
  const char* Message;
};

std::vector<BadWave> BadWaves() {
  Bytes notRiff = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(8)}});
  notRiff[0] = 'X';
  Bytes notWave = Riff({{"fmt ", PcmFormat(1, 8000, 8)}});
  notWave[8] = 'X';
  Bytes dataPastEnd = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(8)}});
  // The data chunk still announces 8 bytes, but 5 remain.
  dataPastEnd.resize(dataPastEnd.size() - 3);
  Bytes hugeChunk = Riff({{"fmt ", PcmFormat(1, 8000, 8)}});
  PutId(hugeChunk, "data");
  // Taken as a signed number this length is -16, and added to a 32-bit position it can wrap round
  // to a small one; either would slip past a simple comparison with the end of the file.
  Put32(hugeChunk, 0xFFFFFFF0u);
  Bytes withExtra = PcmFormat(1, 8000, 32);
  // Changing the low byte is enough, as both format tags are below 256 and the high byte is
  // already 0.
  withExtra[0] = WAVE_FORMAT_IEEE_FLOAT;
  Put16(withExtra, 40);  // 40 extra bytes announced, none present
  Bytes floatFormat = PcmFormat(1, 8000, 32);
  floatFormat[0] = WAVE_FORMAT_IEEE_FLOAT;  // 16 bytes: the extra-bytes count is missing
  // Faults of the container give one message and faults of the format the other; samples without a
  // format count as the latter. NoChannels passes a block align of 1 because the derived one would
  // be 0 too, and WrongBlockAlign states 2 where two 16-bit channels need 4.
  return {
      {"Empty", {}, "Wave is invalid"},
      {"HeaderCutShort", Bytes{'R', 'I', 'F', 'F', 0, 0}, "Wave is invalid"},
      {"NotRiff", notRiff, "Wave is invalid"},
      {"NotWave", notWave, "Wave is invalid"},
      {"DataPastTheEnd", dataPastEnd, "Wave is invalid"},
      {"HugeChunkLength", hugeChunk, "Wave is invalid"},
      {"FormatTooShort", Riff({{"fmt ", Bytes(8, 1)}, {"data", Samples(8)}}), "Format is invalid"},
      {"NoChannels", Riff({{"fmt ", PcmFormat(0, 8000, 8, 1)}, {"data", Samples(8)}}), "Format is invalid"},
      {"NoRate", Riff({{"fmt ", PcmFormat(1, 0, 8)}, {"data", Samples(8)}}), "Format is invalid"},
      {"OddSampleSize", Riff({{"fmt ", PcmFormat(1, 8000, 12, 2)}, {"data", Samples(8)}}), "Format is invalid"},
      {"WrongBlockAlign", Riff({{"fmt ", PcmFormat(2, 8000, 16, 2)}, {"data", Samples(8)}}), "Format is invalid"},
      {"ExtraBytesPastFormat", Riff({{"fmt ", withExtra}, {"data", Samples(8)}}), "Format is invalid"},
      {"NonPcmWithoutExtraBytesCount", Riff({{"fmt ", floatFormat}, {"data", Samples(8)}}), "Format is invalid"},
      {"SamplesWithoutFormat", Riff({{"data", Samples(8)}}), "Format is invalid"},
  };
}

TEST(Wave, DamagedFilesRaiseAndLeaveTheWaveEmpty) {
  for (const BadWave& bad : BadWaves()) {
    TWave wave;
    // The wave is filled first, so the zero sizes checked below prove that the failed load emptied
    // it.
    LoadBytes(wave, Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(8)}}));
    try {
      LoadBytes(wave, bad.File);
      ADD_FAILURE() << bad.Name << " loaded";
    } catch (const EWaveStreamError& error) {
      EXPECT_STREQ(error.what(), bad.Message) << bad.Name;
    }
    EXPECT_EQ(wave.Size(), 0) << bad.Name;
    EXPECT_EQ(wave.FormatSize(), 0) << bad.Name;
  }
}

TEST(Wave, NothingIsWrittenWithoutSamplesOrFormat) {
  TWave wave;
  EXPECT_TRUE(SaveBytes(wave).empty());
  // A format size alone is not enough: there are still no samples.
  wave.SetFormatSize(16);
  EXPECT_TRUE(SaveBytes(wave).empty());
}

TEST(WaveStream, WritingNeedsAFormatAndOpensOnce) {
  TMemoryStream stream;
  TWaveStream noFormat(stream);
  EXPECT_THROW(noFormat.Open(true), EWaveStreamError);

  TWaveStream waveStream(stream);
  waveStream.SetFormatSize(16);
  waveStream.Open(true);
  // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
  try {
    waveStream.Open(true);
    ADD_FAILURE() << "opened twice";
  } catch (const EWaveStreamError& error) {
    EXPECT_STREQ(error.what(), "Stream is already open");
  }
}

TEST(WaveStream, ReadingStopsAtTheEndOfTheSamplesAndSeeksAreClamped) {
  TMemoryStream stream;
  // The chunk after the samples would supply more bytes to a read that did not stop at the tenth
  // sample.
  const Bytes file = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Samples(10)}, {"junk", Bytes(6, 9)}});
  stream.WriteBuffer(file.data(), static_cast<int32_t>(file.size()));
  stream.SetPosition(0);
  TWaveStream waveStream(stream);
  EXPECT_EQ(waveStream.GetSize(), 0);  // not open yet
  waveStream.Open(false);
  EXPECT_EQ(waveStream.GetSize(), 10);
  EXPECT_EQ(waveStream.Seek(4, TSeekOrigin::soBeginning), 4);
  uint8_t buffer[16] = {};
  // Sixteen bytes are asked for at position 4 of 10, so six come back.
  EXPECT_EQ(waveStream.Read(buffer, 16), 6);
  const Bytes samples = Samples(10);
  EXPECT_EQ(Bytes(buffer, buffer + 6), Bytes(samples.begin() + 4, samples.end()));
  // Positions count from the first sample, not from the start of the file, and stay within 0 to
  // 10.
  EXPECT_EQ(waveStream.Seek(100, TSeekOrigin::soBeginning), 10);
  EXPECT_EQ(waveStream.Seek(-100, TSeekOrigin::soCurrent), 0);
}

}  // namespace
