/*
 * The tests encode a small generated gradient in memory and hand the bytes, whole, cut short or
 * replaced by junk, to the decoder and to the header reader. Each call reports through a result
 * with a flag and an error text, and fills an output that the tests then inspect. A refusal has to
 * leave that output empty, so that a caller cannot take half a picture for a whole one. Scan-heavy
 * pictures come from a helper instead, since their form matters and not their colours.
 */
#include "gtest_win.h"

#include "native/jpeg_codec.h"

#include <cstdlib>
#include <string>

#include "empty_scans_jpeg.h"

namespace {

// Fills the pixels row by row, three bytes each: red grows with x, green with y, blue stays 128.
// Width and height must be at least 2, because the divisors are one less. At width 37 the red runs
// from 0 at x = 0 through 127 at x = 18 to 255 at x = 36.
native::RgbImage Gradient(int width, int height) {
  native::RgbImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 255 / (height - 1)));
      image.pixels.push_back(128);
    }
  return image;
}

}  // namespace

TEST(JpegCodec, RoundTripKeepsSizeAndColoursClose) {
  native::RgbImage original = Gradient(37, 21);  // sizes off the 8-pixel block grid
  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(native::EncodeJpeg(original, 95, encoded).ok);
  ASSERT_GT(encoded.size(), 2u);
  EXPECT_EQ(encoded[0], 0xFF);
  EXPECT_EQ(encoded[1], 0xD8);

  native::RgbImage decoded;
  auto result = native::DecodeJpeg(encoded.data(), encoded.size(), decoded);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(decoded.width, 37);
  ASSERT_EQ(decoded.height, 21);
  // JPEG is lossy, so the largest difference of any one colour byte is measured instead of asking
  // for equality; 23 still passes, 24 fails.
  int worst = 0;
  for (std::size_t i = 0; i < original.pixels.size(); ++i)
    worst = std::max(worst, std::abs(int(original.pixels[i]) - int(decoded.pixels[i])));
  EXPECT_LT(worst, 24);
}

TEST(JpegCodec, DamagedDataIsAnErrorNotACrash) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {0xFF, 0xD8},
      {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'},
  };
  // For the empty case data() may be null, so the decoder is also asked to cope with a length of
  // zero.
  for (const auto& bytes : damaged) {
    native::RgbImage out;
    auto result = native::DecodeJpeg(bytes.data(), bytes.size(), out);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(out.width, 0);
    EXPECT_TRUE(out.pixels.empty());
  }
}

TEST(JpegCodec, TruncatedDataNeverReadsPastTheBuffer) {
  native::RgbImage image = Gradient(16, 16);
  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(native::EncodeJpeg(image, 80, encoded).ok);
  // The cuts fall near the start, in the middle, and just before the two-byte end marker. The cast
  // on 20 gives the list one element type.
  for (std::size_t cut : {std::size_t(20), encoded.size() / 2, encoded.size() - 2}) {
    // A copy that ends at the cut matters: in the full buffer the bytes after it would still be
    // there, and reading too far would go unnoticed.
    std::vector<std::uint8_t> part(encoded.begin(), encoded.begin() + cut);
    native::RgbImage out;
    auto result = native::DecodeJpeg(part.data(), part.size(), out);
    // libjpeg pads a picture whose data ends early; either way the result is consistent.
    if (result.ok)
      EXPECT_EQ(out.pixels.size(), std::size_t(out.width) * out.height * 3);
    else
      EXPECT_TRUE(out.pixels.empty());
  }
}

TEST(JpegCodec, RefusesOversizedPictures) {
  native::RgbImage image = Gradient(64, 8);
  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(native::EncodeJpeg(image, 80, encoded).ok);
  native::RgbImage out;
  // The limit of 32 is broken by the width of 64 alone; the height of 8 is within it, so one side
  // too long is enough.
  auto result = native::DecodeJpeg(encoded.data(), encoded.size(), out, 32);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(out.pixels.empty());
}

TEST(JpegCodec, EncodingAnEmptyImageFails) {
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(native::EncodeJpeg(native::RgbImage{}, 80, out).ok);
  EXPECT_TRUE(out.empty());
}

TEST(JpegCodec, TheHeaderGivesTheSizeAndRefusesWhatDecodingWouldRefuse) {
  native::RgbImage image = Gradient(37, 21);
  std::vector<std::uint8_t> encoded;
  ASSERT_TRUE(native::EncodeJpeg(image, 80, encoded).ok);
  int width = -1, height = -1;
  auto result = native::ReadJpegSize(encoded.data(), encoded.size(), width, height);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(width, 37);
  EXPECT_EQ(height, 21);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // The limit of 16384 is far above 37 x 21, so those cases must fail for their bytes. The last
    // case has good bytes and fails for its size, 37 against 36.
    int maxDimension;
  } cases[] = {
      {"empty", {}, 16384},
      {"only the start marker", {0xFF, 0xD8}, 16384},
      {"not a JPEG", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, 16384},
      {"cut inside the header", std::vector<std::uint8_t>(encoded.begin(), encoded.begin() + 20), 16384},
      {"wider than allowed", encoded, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows that a failed read writes the zeros itself.
    width = height = -1;
    result = native::ReadJpegSize(c.bytes.data(), c.bytes.size(), width, height, c.maxDimension);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
  }
}

// A progressive picture may repeat one scan header with no data as often as it likes, and
// libjpeg goes over the whole picture for each: past the limit the picture is refused as soon as
// the scan after the last allowed one begins, whatever its size and however many follow.
TEST(JpegCodec, RefusesAProgressivePictureOfMoreScansThanAnyEncoderWrites) {
  const struct {
    int width, height, scans;
    bool decodes;
  } cases[] = {
      {24, 16, 1, true},
      {24, 16, native::kMaxJpegScans, true},
      {24, 16, native::kMaxJpegScans + 1, false},
      {800, 600, 10000, false},  // 140 KB: the badge's whole board
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.scans) + " scans");
    const std::vector<std::uint8_t> bytes = JpegOfEmptyScans(c.width, c.height, c.scans);
    int width = 0, height = 0;
    // The size is readable even for the pictures refused below, so the refusal comes from decoding
    // the scans and not from the header.
    ASSERT_TRUE(native::ReadJpegSize(bytes.data(), bytes.size(), width, height).ok) << "the header reads";
    native::RgbImage out;
    const native::JpegResult result = native::DecodeJpeg(bytes.data(), bytes.size(), out);
    EXPECT_EQ(result.ok, c.decodes) << result.error;
    if (c.decodes) {
      EXPECT_EQ(out.width, c.width);
      EXPECT_EQ(out.height, c.height);
      EXPECT_EQ(out.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 3);
    } else {
      // The number is spelled out here, so a changed limit in the message needs this text changed
      // too.
      EXPECT_NE(result.error.find("more than 500 scans"), std::string::npos) << result.error;
      EXPECT_TRUE(out.pixels.empty());
      EXPECT_EQ(out.width, 0);
    }
  }
}
