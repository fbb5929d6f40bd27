// The image wrapper accepts well-formed PNG and JPEG within its caps and refuses the rest
// without decoding it.
#include "platform/image/image_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/image/texture2d.h"
#include "tests/image/image_bytes.h"

namespace pk {
namespace {

TEST(ImageDecoder, DecodesPngAndJpegToRgbaOfTheirSize) {
  struct Case {
    const char* name;
    std::string bytes;
    // Width and height differ in both cases, so a decoder that swapped them would fail.
    int w, h;
  } cases[] = {{"png", testimages::png(37, 21), 37, 21},
               {"jpeg", testimages::jpeg(16, 40), 16, 40}};
  for (const Case& c : cases) {
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(decodeImage(c.bytes, img, error)) << c.name << ": " << error;
    EXPECT_EQ(img.width, c.w) << c.name;
    EXPECT_EQ(img.height, c.h) << c.name;
    // Four bytes a pixel whatever the source had: 37 x 21 gives 3108. The cast comes first so that
    // the whole product is computed as size_t.
    ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4) << c.name;
    // Byte 3 is the alpha of the first pixel. JPEG stores no alpha, so there the decoder has to
    // fill it in.
    EXPECT_EQ(img.rgba[3], 255) << c.name << ": opaque alpha";
  }
  // Exact pixels survive for the lossless format.
  DecodedImage img;
  std::string error;
  ASSERT_TRUE(decodeImage(testimages::png(5, 3), img, error));
  EXPECT_EQ(img.rgba, testimages::gradient(5, 3));
}

TEST(ImageDecoder, RefusesWhatIsNotAWellFormedImageWithinTheCaps) {
  const std::string png = testimages::png(64, 64);
  // Only the side limit is lowered; the other limits keep their defaults. The 64x64 image is then
  // refused for its size alone, as its bytes are well formed.
  ImageLimits small;
  small.maxSide = 32;
  struct Case {
    const char* name;
    std::string bytes;
    ImageLimits limits;
    // A part of the message that must appear. An empty string is found in any message, so the zero
    // width case checks only that the image is refused.
    const char* reason;
  } cases[] = {
      {"empty", "", {}, "empty"},
      {"text", "<html>not found</html>", {}, "not a PNG or JPEG"},
      {"bmp", testimages::bmp(8, 8), {}, "not a PNG or JPEG"},
      {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", {}, "not a PNG or JPEG"},
      {"truncated png", png.substr(0, png.size() / 2), {}, "truncated"},
      {"signature only", png.substr(0, 8), {}, "truncated"},
      {"chunk longer than the file", testimages::pngWithIdatLength(0x77000000u), {}, "truncated"},
      {"huge claimed size", testimages::pngClaiming(100000, 100000), {}, "image"},
      {"too many pixels", testimages::pngClaiming(4000, 4000), {}, "over the limit"},
      {"wider than allowed", png, small, "over the limit"},
      {"zero width", testimages::pngClaiming(0, 4), {}, ""},
  };
  // The claimed sizes sit on the data of a 4x4 image, so the header alone must lead to the
  // refusal. 4000 x 4000 is 16 million pixels, and 100000 x 100000 is 10^10, more than 32 bits can
  // hold.
  for (const Case& c : cases) {
    DecodedImage img;
    std::string error;
    EXPECT_FALSE(decodeImage(c.bytes, img, error, c.limits)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": \"" << error << "\"";
    // A refusal must leave no pixels behind that a caller could take for an image.
    EXPECT_TRUE(img.rgba.empty()) << c.name;
  }
  ImageLimits tinyFile;
  // A limit on the encoded file, not on the pixels: a PNG's signature and header chunk alone take
  // 33 bytes.
  tinyFile.maxBytes = 10;
  DecodedImage img;
  std::string error;
  EXPECT_FALSE(decodeImage(png, img, error, tinyFile));
}

// Shapes a real encoder writes still decode: interlaced PNG of several depths and colour types,
// a progressive JPEG.
TEST(ImageDecoder, DecodesInterlacedPngAndProgressiveJpeg) {
  struct Case {
    const char* file;
    // These PNG sizes are no multiples of 8, the block size that PNG interlacing works in, so the
    // passes end in incomplete blocks at the right and bottom edges.
    int w, h;
  } cases[] = {{"interlaced_rgba8.png", 13, 7},
               {"interlaced_rgba16.png", 13, 7},
               {"interlaced_palette.png", 9, 11},
               {"interlaced_gray1.png", 9, 11},
               {"progressive.jpg", 40, 24}};
  for (const Case& c : cases) {
    std::ifstream in(std::string(PK_IMAGE_FIXTURES) + "/" + c.file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as empty, so a missing fixture is reported here by
    // name and not as a decoding error.
    ASSERT_FALSE(bytes.empty()) << c.file;
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(decodeImage(bytes, img, error)) << c.file << ": " << error;
    EXPECT_EQ(img.width, c.w) << c.file;
    EXPECT_EQ(img.height, c.h) << c.file;
  }
}

// Files inside the caps that would make the decoder allocate without bound, work for seconds or
// read outside its tables are refused before it reads them.
TEST(ImageDecoder, RefusesDecompressionBombsAndEndlessScans) {
  // A row of RGBA inflates to one filter byte plus four bytes a pixel: 1 + 64 * 4 = 257 for 64
  // pixels. The 64x64 image may thus inflate to 64 * 257 = 16448 bytes, and the case with 65 rows
  // goes 257 over. A 1x1 image needs only 5 bytes.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"1x1 PNG inflating to 16 MiB", testimages::pngInflatingTo(1, 1, std::size_t(16) << 20),
       "inflates beyond the 1x1 pixels"},
      {"64x64 PNG inflating one row too far", testimages::pngInflatingTo(64, 64, 65 * 257),
       "inflates beyond the 64x64 pixels"},
      {"JPEG of 5000 scans", testimages::jpegWithExtraScans(4999), "JPEG with more than 100 scans"},
      {"JPEG Huffman table of 257 codes", testimages::jpegWithHuffmanCodes(257),
       "JPEG Huffman table of 257 codes (at most 256)"},
      {"JPEG scan with undefined tables", testimages::jpegUsingUndefinedTables(),
       "JPEG scan uses a Huffman table it never defines"},
      {"JPEG cut inside a table", testimages::jpeg(16, 16).substr(0, 200),
       "truncated JPEG (a segment runs past the end)"},
  };
  for (const Case& c : cases) {
    DecodedImage img;
    std::string error;
    EXPECT_FALSE(decodeImage(c.bytes, img, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": \"" << error << "\"";
    EXPECT_TRUE(img.rgba.empty()) << c.name;
  }
  // The same shapes at their honest sizes decode.
  DecodedImage img;
  std::string error;
  // Exactly the 16448 bytes that 64 rows need, so together with the refused 65 rows this pins the
  // limit to the row.
  EXPECT_TRUE(decodeImage(testimages::pngInflatingTo(64, 64, 64 * 257), img, error)) << error;
  EXPECT_TRUE(decodeImage(testimages::jpegWithExtraScans(0), img, error)) << error;
  // The image has one scan of its own, so 99 more make 100, the last count allowed.
  EXPECT_TRUE(decodeImage(testimages::jpegWithExtraScans(99), img, error)) << error;
}

TEST(Texture2D, LoadingResizesTheTextureAndAFailureLeavesItAsItWas) {
  Texture2D t(2, 2);
  std::string error;
  // A new texture already has its pixels: 2 * 2 * 4 bytes.
  EXPECT_EQ(t.pixels().size(), 16u);
  ASSERT_TRUE(t.LoadImage(testimages::png(9, 7), error)) << error;
  EXPECT_EQ(t.width(), 9);
  EXPECT_EQ(t.height(), 7);
  // The checks below expect the 9x7 image still in place, so nothing may be resized before the new
  // bytes have decoded.
  EXPECT_FALSE(t.LoadImage("garbage", error));
  EXPECT_EQ(t.width(), 9);
  EXPECT_EQ(t.pixels().size(), 9u * 7u * 4u);
  // The texture is 9x7 by now and needs 252 bytes.
  EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(5))) << "a size mismatch is refused";
}

}  // namespace
}  // namespace pk
