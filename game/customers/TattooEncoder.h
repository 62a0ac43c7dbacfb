#pragma once
// Encodes the finished tattoo's PNG on a worker thread while the result screen shows, so that
// saving it on Continue only writes bytes that are ready. The worker encodes a copy of the
// picture; the bytes are handed out only for a picture that is still exactly that copy, so a
// picture changed in between is encoded again where it is saved, as before.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"

class TattooEncoder {
  public:
    TattooEncoder() = default;
    ~TattooEncoder();
    TattooEncoder(const TattooEncoder&) = delete;
    TattooEncoder& operator=(const TattooEncoder&) = delete;

    // Starts encoding a copy of `picture` (an empty one: nothing), after waiting for an
    // encoding still running.
    void Start(const engine::Texture2D& picture);
    // The PNG of `picture` when the last Start encoded exactly these pixels and succeeded
    // (waiting for it to finish), else nothing. Either way the job is done with.
    [[nodiscard]] std::optional<std::vector<uint8_t>> Take(const engine::Texture2D& picture);

  private:
    std::unique_ptr<engine::Texture2D> copy_;
    std::future<engine::Result<std::vector<uint8_t>>> job_;
};
