#pragma once
// Text for the SDL renderer: fonts, rich-text layout with wrapping, and a cache of rendered
// runs. Layout is measured at the reference layout's font size, so line breaks do not depend
// on the window's size; runs are rasterised at the output's pixel size, so text stays crisp
// when the window is scaled. Runs are rendered in white and tinted when drawn, so one texture
// serves every colour.
//
// Without a usable font file (fontconfig finds none, or the file cannot be opened) it logs one
// error line and lays text out with the built-in bitmap font instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureTouches;

class TextRenderer {
  public:
    // `touches` (may be null) hears of every run texture made or freed.
    explicit TextRenderer(SDL_Renderer* renderer, TextureTouches* touches = nullptr);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // With no files given, looks DejaVu Sans up with fontconfig.
    void LoadFonts(const std::optional<FontFiles>& files);
    [[nodiscard]] bool usingFallback() const { return regular_.bytes.empty(); }

    // Width and height of the visible text (tags stripped; each "\n" starts a line).
    [[nodiscard]] Vector2 Measure(std::string_view text, float fontSize, bool bold);
    // Cached; the reference stays valid until the next EndFrame. wrapWidth <= 0: no wrapping.
    [[nodiscard]] const TextLayout& Layout(std::string_view text, float fontSize, bool bold, float wrapWidth);

    struct RunTexture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (blank run, or no font)
        int width = 0, height = 0;       // pixels
    };
    [[nodiscard]] RunTexture Texture(std::string_view text, int pixelSize, bool bold);

    // The characters of a run as they sit in its texture: the byte each starts at, its left and
    // right edge in texture pixels (kerning included), and the baseline's depth below the
    // texture's top. Empty without a font.
    struct RunGlyphs {
        std::vector<size_t> firstByte;
        std::vector<int> edges;  // firstByte.size() + 1 entries
        int ascent = 0;
    };
    [[nodiscard]] RunGlyphs Glyphs(std::string_view text, int pixelSize, bool bold);

    // Drops what has not been used for a while.
    void EndFrame();
    // Text textures created so far: a new one may reuse a freed one's address with other pixels.
    [[nodiscard]] uint64_t texturesMade() const { return texturesMade_; }
    [[nodiscard]] size_t cachedTextureCount() const { return textures_.size(); }
    [[nodiscard]] size_t cachedLayoutCount() const { return layouts_.size(); }

  private:
    void Destroy(SDL_Texture* texture);
    TextureTouches* touches_ = nullptr;
    uint64_t texturesMade_ = 0;
    struct Face {
        std::vector<uint8_t> bytes;  // empty: no font
        bool emboldened = false;     // bold drawn by emboldening this (regular) face
    };
    struct LayoutKeyView {
        std::string_view text;
        float fontSize, wrapWidth;
        bool bold;
    };
    struct LayoutKey {
        std::string text;
        float fontSize, wrapWidth;
        bool bold;
    };
    struct TextureKeyView {
        std::string_view text;
        int pixelSize;
        bool bold;
    };
    struct TextureKey {
        std::string text;
        int pixelSize;
        bool bold;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const LayoutKeyView& k) const;
        size_t operator()(const LayoutKey& k) const {
            return (*this)(LayoutKeyView{k.text, k.fontSize, k.wrapWidth, k.bold});
        }
        size_t operator()(const TextureKeyView& k) const;
        size_t operator()(const TextureKey& k) const {
            return (*this)(TextureKeyView{k.text, k.pixelSize, k.bold});
        }
    };
    struct KeyEq {
        using is_transparent = void;
        static LayoutKeyView V(const LayoutKeyView& k) { return k; }
        static LayoutKeyView V(const LayoutKey& k) { return {k.text, k.fontSize, k.wrapWidth, k.bold}; }
        static TextureKeyView V(const TextureKeyView& k) { return k; }
        static TextureKeyView V(const TextureKey& k) { return {k.text, k.pixelSize, k.bold}; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const auto x = V(a);
            const auto y = V(b);
            if constexpr (std::is_same_v<decltype(x), const LayoutKeyView>)
                return x.text == y.text && x.fontSize == y.fontSize && x.wrapWidth == y.wrapWidth &&
                       x.bold == y.bold;
            else
                return x.text == y.text && x.pixelSize == y.pixelSize && x.bold == y.bold;
        }
    };
    struct CachedLayout {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    struct CachedTexture {
        RunTexture run;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    // Width of plain text (no tags, no newlines) in reference pixels at fontSize.
    float Width(std::string_view plain, float fontSize, bool bold);
    float LineHeight(float fontSize, bool bold);
    void BuildLayout(std::string_view text, float fontSize, bool bold, float wrapWidth, TextLayout& out);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    Face regular_, bold_;
    struct CachedFont {
        TTF_Font* font = nullptr;  // null: opening failed (remembered, so it is logged once)
        uint64_t lastUsed = 0;
    };
    std::unordered_map<int, CachedFont> fonts_;  // key: pixel size * 2 + bold
    std::unordered_map<LayoutKey, CachedLayout, KeyHash, KeyEq> layouts_;
    std::unordered_map<TextureKey, CachedTexture, KeyHash, KeyEq> textures_;
    std::string scratch_;  // NUL-terminated copies for SDL_ttf
    uint64_t frame_ = 0;
};

}  // namespace engine
