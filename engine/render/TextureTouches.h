#pragma once
// When each live SDL texture last got new pixels (made, or uploaded to), as a count that only
// grows. A frame records the count it was drawn at; an op of a later frame whose texture was
// touched after that draws other pixels than it did, even from the same vertices. A freed
// texture is forgotten, so a new one at its address counts from its own making.
#include <cstdint>
#include <unordered_map>

struct SDL_Texture;

namespace engine {

class TextureTouches {
  public:
    void Touch(const SDL_Texture* texture) { last_[texture] = ++count_; }
    void Forget(const SDL_Texture* texture) { last_.erase(texture); }
    // 0 for a texture never touched (or not one of ours).
    [[nodiscard]] uint64_t LastTouch(const SDL_Texture* texture) const {
        const auto it = last_.find(texture);
        return it != last_.end() ? it->second : 0;
    }
    // The count of the latest touch of any texture.
    [[nodiscard]] uint64_t count() const { return count_; }

  private:
    std::unordered_map<const SDL_Texture*, uint64_t> last_;
    uint64_t count_ = 0;
};

}  // namespace engine
