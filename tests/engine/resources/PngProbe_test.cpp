// The quick look at a picture file that the catalogue check relies on: what it lets through and
// what it refuses without decoding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ResourceTestSupport.h"
#include "engine/resources/Png.h"
#include "tests/support/HostileFiles.h"

namespace engine {
namespace {

// A failed encode is recorded and gives empty bytes, so the missing value is never read.
std::vector<uint8_t> Encoded(int32_t width, int32_t height) {
    auto bytes = EncodePng(Texture2D(width, height));
    EXPECT_TRUE(bytes) << bytes.error;
    return bytes ? *bytes.value : std::vector<uint8_t>{};
}

TEST(PngProbe, ASoundFileGivesItsSize) {
    testing::TempFolder dir;
    // Unequal sides would reveal a swapped width and height.
    dir.WriteBytes("p.png", Encoded(7, 3));
    const auto shape = ProbePng(dir.path() / "p.png");
    ASSERT_TRUE(shape) << shape.error;
    EXPECT_EQ(shape.value->width, 7);
    EXPECT_EQ(shape.value->height, 3);
}

TEST(PngProbe, FilesThatAreNoPictureAreRefused) {
    const std::vector<uint8_t> good = Encoded(16, 16);
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;
        const char* error;
    };
    // The bytes are made by functions, run one by one in the loop below. Cutting 6 bytes leaves
    // half of the 12-byte end chunk, so only the very end of the file gives the cut away.
    const std::vector<Case> cases{
        {"other bytes", [] { return std::vector<uint8_t>(4096, 0x5a); }, "not a PNG"},
        {"empty", [] { return std::vector<uint8_t>{}; }, "too short"},
        {"cut short", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 6); }, "truncated"},
        {"damaged header",
         [&] {
             auto b = good;
             // The width becomes 17 instead of 16, a perfectly possible size, so only the checksum
             // can reveal the change.
             b[19] ^= 0x01;  // the width's low byte, under the header's checksum
             return b;
         },
         "damaged"},
        {"no pixels",
         [&] {
             auto b = Encoded(1, 1);
             b[19] = 0;  // width 0 with a checksum that no longer matches is "damaged"; fix it up
             uint32_t crc = 0xffffffffu;
             // The checksum covers the chunk's type and its 13 bytes of data, bytes 12 to 28; the
             // signature and the length before them are left out.
             for (size_t i = 12; i < 29; ++i) {
                 crc ^= b[i];
                 // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial
                 // is applied only when that bit was set.
                 for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
             }
             crc ^= 0xffffffffu;
             // PNG stores numbers with the highest byte first, so byte 29 takes the top 8 bits.
             for (int k = 0; k < 4; ++k) b[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
             return b;
         },
         "no pixels"},
    };
    testing::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.WriteBytes("p.png", c.bytes());
        const auto shape = ProbePng(dir.path() / "p.png");
        EXPECT_FALSE(shape);
        EXPECT_NE(shape.error.find(c.error), std::string::npos) << shape.error;
    }
}

TEST(PngProbe, APipeIsRefusedWithoutWaiting) {
    testing::TempFolder dir;
    // Opening a pipe to read normally waits for a writer, and none ever comes here. Both functions
    // must therefore recognise the pipe beforehand, or this test would hang instead of failing.
    testing_support::MakePipe(dir.path() / "p.png");
    const auto shape = ProbePng(dir.path() / "p.png");
    EXPECT_FALSE(shape);
    EXPECT_NE(shape.error.find("named pipe"), std::string::npos) << shape.error;
    const auto loaded = LoadPng(dir.path() / "p.png");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("named pipe"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace engine
