// The image wrapper accepts well-formed PNG and JPEG within its caps and refuses the rest
// without decoding it.
#include "platform/image/image_decoder.h"

#include <gtest/gtest.h>

#include "platform/image/texture2d.h"
#include "tests/image/image_bytes.h"

namespace pk {
namespace {

// Images are encoded in memory by the testimages helpers, some are then damaged or given false
// headers, and the bytes go to decodeImage or Texture2D::LoadImage. Accepted ones must give four
// bytes per pixel at the right size; refused ones must give a reason and no pixels.
TEST(ImageDecoder, DecodesPngAndJpegToRgbaOfTheirSize) {
  struct Case {
    const char* name;
    std::string bytes;
    int w, h;
  } cases[] = {{"png", testimages::png(37, 21), 37, 21},
               {"jpeg", testimages::jpeg(16, 40), 16, 40}};
  for (const Case& c : cases) {
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(decodeImage(c.bytes, img, error)) << c.name << ": " << error;
    EXPECT_EQ(img.width, c.w) << c.name;
    EXPECT_EQ(img.height, c.h) << c.name;
    ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4) << c.name;
    EXPECT_EQ(img.rgba[3], 255) << c.name << ": opaque alpha";
  }
  // Exact pixels survive for the lossless format.
  DecodedImage img;
  std::string error;
  ASSERT_TRUE(decodeImage(testimages::png(5, 3), img, error));
  // JPEG is lossy, so only PNG can be compared byte for byte with its source.
  EXPECT_EQ(img.rgba, testimages::gradient(5, 3));
}

TEST(ImageDecoder, RefusesWhatIsNotAWellFormedImageWithinTheCaps) {
  const std::string png = testimages::png(64, 64);
  ImageLimits small;
  // Below the 64 pixel sides of the png above, so a well-formed image is refused for its size
  // alone.
  small.maxSide = 32;
  struct Case {
    const char* name;
    std::string bytes;
    ImageLimits limits;
    // Matched as a part of the error, so the rest of the wording may change freely.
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
  for (const Case& c : cases) {
    DecodedImage img;
    std::string error;
    // The pngClaiming cases hold the data of a 4 by 4 image, so a claim such as 4000 by 4000, 16
    // million pixels, has to be refused from the header.
    EXPECT_FALSE(decodeImage(c.bytes, img, error, c.limits)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": \"" << error << "\"";
    EXPECT_TRUE(img.rgba.empty()) << c.name;
  }
  ImageLimits tinyFile;
  // Ten bytes cover the 8-byte PNG signature but no complete PNG.
  tinyFile.maxBytes = 10;
  DecodedImage img;
  std::string error;
  EXPECT_FALSE(decodeImage(png, img, error, tinyFile));
}

TEST(Texture2D, LoadingResizesTheTextureAndAFailureLeavesItAsItWas) {
  Texture2D t(2, 2);
  std::string error;
  // 2 x 2 pixels of 4 bytes each.
  EXPECT_EQ(t.pixels().size(), 16u);
  ASSERT_TRUE(t.LoadImage(testimages::png(9, 7), error)) << error;
  EXPECT_EQ(t.width(), 9);
  EXPECT_EQ(t.height(), 7);
  EXPECT_FALSE(t.LoadImage("garbage", error));
  EXPECT_EQ(t.width(), 9);
  EXPECT_EQ(t.pixels().size(), 9u * 7u * 4u);
  // At 9 by 7 the texture needs exactly 252 bytes.
  EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(5))) << "a size mismatch is refused";
}

}  // namespace
}  // namespace pk
