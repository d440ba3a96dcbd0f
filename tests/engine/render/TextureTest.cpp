/*
 * Writes an image as PNG, loads it back through the shared texture cache and compares the pixels;
 * it also covers failed loads and row flipping. The file tests share one cache, so it is emptied
 * after each of them, and a count of zero then speaks for the current test alone.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/AssetCache.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

using engine::Color32;

namespace {

class TextureFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap on one machine out of each other's
        // directory.
        directory =
            std::filesystem::temp_directory_path() / ("texture-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        engine::TextureFiles().Clear();
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path directory;
};

TEST_F(TextureFileTest, APngWrittenFromAnImageDecodesToTheSamePixels) {
    // Width 3, height 2 and 3 channels need 3 * 2 * 3 = 18 bytes.
    engine::PixelImage image{3, 2, 3, std::vector<std::uint8_t>(18, 0)};
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(2, 1, {10, 20, 30, 255});
    ASSERT_TRUE(engine::WritePng(directory / "small.png", image));

    auto texture = engine::TextureFiles().Load(directory / "small.png");
    ASSERT_TRUE(texture.Ok()) << texture.ErrorText();
    EXPECT_EQ((*texture)->GetWidth(), 3);
    EXPECT_EQ((*texture)->GetHeight(), 2);
    EXPECT_EQ((*texture)->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ((*texture)->GetPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ((*texture)->GetName(), "small");
    // Compares the handles, not the pixels: a second load of the same path must return the texture
    // already held.
    EXPECT_EQ(*engine::TextureFiles().Load(directory / "small.png"), *texture);
}

TEST_F(TextureFileTest, UnreadableFilesAndBytesAreErrors) {
    EXPECT_FALSE(engine::TextureFiles().Load(directory / "none.png").Ok());
    const std::uint8_t junk[] = {1, 2, 3, 4};
    auto decoded = engine::DecodeTexture(junk, "junk");
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.ErrorText().find("junk"), std::string::npos);
    // Neither the missing file nor the undecodable bytes may leave an entry behind.
    EXPECT_EQ(engine::TextureFiles().Size(), 0u);
}

TEST(ImageTest, FlipRowsReversesRowOrder) {
    engine::PixelImage image{1, 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}};
    image.FlipRows();
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}

}  // namespace
