/*
 * Writes pictures, text and raw bytes into a temporary folder, records error messages from the log
 * and makes pictures whose pixels can be told apart. Text goes to disk as raw bytes, while
 * pictures pass through the engine's own PNG encoder. The folder's path can serve as a resource
 * root, and the paths given to the write functions are relative to it.
 */
#pragma once
// A throw-away folder and a log listener for the resource tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/TempDir.h"

namespace engine::testing {

class TempFolder : public testing_support::TempDir {
  public:
    TempFolder() : TempDir("parlour-resources") {}

    void WriteBytes(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) const {
        // An ofstream creates no folders, so the parents have to exist before it opens the file.
        std::filesystem::create_directories((path() / relative).parent_path());
        std::ofstream out(path() / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::filesystem::path& relative, const std::string& text) const {
        WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void WritePng(const std::filesystem::path& relative, const Texture2D& texture) const {
        const auto saved = SavePng(texture, path() / relative);
        ASSERT_TRUE(saved) << saved.error;
    }
};

// Collects error lines while alive.
class ErrorLines {
  public:
    ErrorLines() {
        // The callback captures this, so the object must stay where it is: copying is deleted, and
        // the destructor unsubscribes before lines is destroyed.
        id_ = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Assert) lines.push_back(message);
        });
    }
    ~ErrorLines() { Log::Unsubscribe(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> lines;

  private:
    Log::SubscriberId id_ = 0;
};

// A texture whose every pixel encodes its own position, so flips and shifts show.
inline Texture2D PositionTexture(int32_t width, int32_t height) {
    Texture2D texture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Pixel (2, 1) becomes {2, 1, 27, 253}. The casts wrap at 256, so red and green name a
            // position uniquely only up to that size.
            texture.SetPixel32(x, y,
                               Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                       static_cast<uint8_t>(x * 7 + y * 13), static_cast<uint8_t>(255 - x)});
        }
    }
    return texture;
}

}  // namespace engine::testing
