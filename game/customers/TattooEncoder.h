#pragma once
// Encodes the finished tattoo's PNG on a worker thread while the result screen shows, so that
// saving it on Continue only writes bytes that are ready. The worker encodes a copy of the
// picture with the notes it will carry; the bytes are handed out only for a picture that is still
// exactly that copy with the same notes, so a picture or notes changed in between are encoded
// again where they are saved, as before.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/Png.h"
#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"

class TattooEncoder {
  public:
    TattooEncoder() = default;
    ~TattooEncoder();
    TattooEncoder(const TattooEncoder&) = delete;
    TattooEncoder& operator=(const TattooEncoder&) = delete;

    // Starts encoding a copy of `picture` (an empty one: nothing) with `notes` inside, after
    // waiting for an encoding still running.
    void Start(const engine::Texture2D& picture, engine::PngText notes = {});
    // The PNG of `picture` when the last Start encoded exactly these pixels and these notes and
    // succeeded (waiting for it to finish), else nothing. Either way the job is done with.
    [[nodiscard]] std::optional<std::vector<uint8_t>> Take(const engine::Texture2D& picture,
                                                           const engine::PngText& notes = {});

  private:
    std::unique_ptr<engine::Texture2D> copy_;
    engine::PngText notes_;
    std::future<engine::Result<std::vector<uint8_t>>> job_;
};
