/*
 * Measures and lays out rich text and renders its runs into textures, caching layouts, textures
 * and the fonts opened for each pixel size. Layout measures pieces through Width, which takes its
 * font from Font, and Texture draws runs with those same fonts. A cache hit stamps its entry with
 * the current frame, and EndFrame advances that frame and sweeps out stale entries. Until
 * LoadFonts has filled the regular face, measures come from the bitmap font and no textures are
 * made.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/RichText.h"
#include "engine/render/TextureTouches.h"

namespace engine {
namespace {

constexpr uint64_t kKeepFrames = 600;  // unused cache entries go after this many frames (10 s at 60 fps)
// Spares walking the caches every frame; an entry can stay up to 59 frames past its limit.
constexpr uint64_t kSweepEvery = 60;

size_t Mix(size_t seed, size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// An unreadable file and an empty one both come back as no bytes, which LoadFonts treats as
// failure.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rounds to whole pixels and never below 1: 12.6 gives 13, 0.3 gives 1.
int PixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

}  // namespace

// Stored keys are hashed through this same view, so a lookup finds them without first copying the
// text into a string.
size_t TextRenderer::KeyHash::operator()(const LayoutKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h = Mix(h, std::hash<float>{}(k.fontSize));
    h = Mix(h, std::hash<float>{}(k.wrapWidth));
    return Mix(h, k.bold);
}

size_t TextRenderer::KeyHash::operator()(const TextureKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h = Mix(h, static_cast<size_t>(k.pixelSize));
    return Mix(h, k.bold);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, TextureTouches* touches)
    : touches_(touches), renderer_(renderer) {}

void TextRenderer::Destroy(SDL_Texture* texture) {
    // Reported before the texture is freed, because SDL may hand the same address out again for
    // another one.
    if (touches_) touches_->Forget(texture);
    SDL_DestroyTexture(texture);
}

// The SDL renderer has to outlive this object, since destroying a renderer frees its textures too.
// Fonts are closed before TTF_Quit shuts the library down.
TextRenderer::~TextRenderer() {
    for (auto& [key, t] : textures_)
        if (t.run.texture) Destroy(t.run.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

void TextRenderer::LoadFonts(const std::optional<FontFiles>& files) {
    FontFiles chosen;
    // Holds the first failure; the later steps run only while it is empty, and any reason left at
    // the end selects the bitmap font.
    std::string why;
    if (files) {
        chosen = *files;
    } else if (auto found = FindDefaultFonts()) {
        chosen = *found.value;
    } else {
        why = found.error;
    }
    // TTF_Init counts its calls, so the flag keeps it to one success, matched by one TTF_Quit in
    // the destructor.
    if (why.empty() && !ttfStarted_) {
        if (TTF_Init() != 0) {
            why = std::string("the font library did not start (") + TTF_GetError() + ")";
        } else {
            ttfStarted_ = true;
        }
    }
    if (why.empty()) {
        regular_.bytes = ReadFile(chosen.regular);
        if (regular_.bytes.empty()) why = "cannot read the font file '" + chosen.regular + "'";
    }
    if (why.empty()) {
        // Proves the file is a font before anything relies on it.
        SDL_RWops* rw = SDL_RWFromConstMem(regular_.bytes.data(), static_cast<int>(regular_.bytes.size()));
        TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
        if (!probe) {
            why = "'" + chosen.regular + "' is not a usable font (" + TTF_GetError() + ")";
            regular_.bytes.clear();
        } else {
            TTF_CloseFont(probe);
        }
    }
    if (!why.empty()) {
        // Empty regular bytes are what usingFallback tests, so this reset is what switches to the
        // bitmap font.
        regular_ = {};
        bold_ = {};
        Log::Error("Text: no usable font (" + why + "); texts use the built-in bitmap font");
        return;
    }
    // A missing bold file is no failure: the regular face stands in and Font applies the bold
    // style to it.
    bold_.bytes = chosen.bold.empty() ? std::vector<uint8_t>{} : ReadFile(chosen.bold);
    if (bold_.bytes.empty()) {
        if (!chosen.bold.empty())
            Log::Warning("Text: cannot read the bold font '" + chosen.bold +
                         "'; emboldening the regular one");
        bold_.emboldened = true;
    }
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    if (usingFallback()) return nullptr;
    // Doubling leaves the low bit for the weight: 16 px is 32 regular and 33 bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    const Face& face = bold && !bold_.emboldened ? bold_ : regular_;
    // The bytes are read in place, not copied, so they must stay put for as long as the font is
    // open. The 1 passed on opening makes SDL_ttf close the stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font && bold && bold_.emboldened) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font)
        Log::Error(std::string("Text: cannot open the font at ") + std::to_string(pixelSize) + " px (" +
                   TTF_GetError() + ")");
    fonts_[key] = {font, frame_};
    return font;
}

float TextRenderer::Width(std::string_view plain, float fontSize, bool bold) {
    if (plain.empty()) return 0;
    const int px = PixelSize(fontSize);
    TTF_Font* font = Font(px, bold);
    if (!font) return static_cast<float>(BitmapFont::CodepointCount(plain)) * BitmapFont::CellWidth(fontSize);
    scratch_.assign(plain);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    // Scales the whole-pixel measure back to the requested size: at 12.6 the font is opened at 13
    // px, and 130 measured pixels become 126.
    return static_cast<float>(w) * fontSize / static_cast<float>(px);
}

float TextRenderer::LineHeight(float fontSize, bool bold) {
    const int px = PixelSize(fontSize);
    TTF_Font* font = Font(px, bold);
    if (!font) return fontSize;
    return static_cast<float>(TTF_FontLineSkip(font)) * fontSize / static_cast<float>(px);
}

Vector2 TextRenderer::Measure(std::string_view text, float fontSize, bool bold) {
    const TextLayout& layout = Layout(text, fontSize, bold, 0);
    return {layout.width, layout.height()};
}

const TextLayout& TextRenderer::Layout(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    // Folds negative widths into 0, so requests without wrapping share one cache entry.
    if (wrapWidth < 0) wrapWidth = 0;
    const LayoutKeyView view{text, fontSize, wrapWidth, bold};
    if (auto it = layouts_.find(view); it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.layout;
    }
    CachedLayout entry;
    entry.lastUsed = frame_;
    BuildLayout(text, fontSize, bold, wrapWidth, entry.layout);
    // References into an unordered_map survive rehashing, so a returned layout stays valid while
    // others are added.
    auto [it, inserted] =
        layouts_.emplace(LayoutKey{std::string(text), fontSize, wrapWidth, bold}, std::move(entry));
    return it->second.layout;
}

void TextRenderer::BuildLayout(std::string_view text, float fontSize, bool bold, float wrapWidth,
                               TextLayout& out) {
    const std::vector<RichSpan> spans = ParseRichText(text, bold);
    // Taken from the base weight, even when tags make some spans bold; LayOutText leaves this
    // field alone.
    out.lineHeight = LineHeight(fontSize, bold);
    LayOutText(
        spans, wrapWidth,
        [&](std::string_view piece, bool pieceBold) { return Width(piece, fontSize, pieceBold); }, out);
}

TextRenderer::RunTexture TextRenderer::Texture(std::string_view text, int pixelSize, bool bold) {
    if (usingFallback() || text.empty()) return {};
    const TextureKeyView view{text, pixelSize, bold};
    if (auto it = textures_.find(view); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.run;
    }
    CachedTexture entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        scratch_.assign(text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
            ++texturesMade_;
            if (texture) {
                // The new texture may sit at a freed one's address, so its pixels have to be
                // announced as new.
                if (touches_) touches_->Touch(texture);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                entry.run = {texture, surface->w, surface->h};
            }
            SDL_FreeSurface(surface);
        }
    }
    // A failed render is stored as well, with a null texture, so it is not tried again until the
    // entry is swept.
    textures_.emplace(TextureKey{std::string(text), pixelSize, bold}, entry);
    return entry.run;
}

TextRenderer::RunGlyphs TextRenderer::Glyphs(std::string_view text, int pixelSize, bool bold) {
    RunGlyphs out;
    TTF_Font* font = usingFallback() ? nullptr : Font(pixelSize, bold);
    if (!font || text.empty()) return out;
    out.ascent = TTF_FontAscent(font);
    out.edges.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes look like 10xxxxxx: in C3 A9 only C3 starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        out.firstByte.push_back(i);
    }
    // Prefix widths rather than glyph advances, so kerning between neighbours is kept.
    for (size_t g = 1; g <= out.firstByte.size(); ++g) {
        // Each prefix ends where the next character starts, the last at the end of the text:
        // starts 0 and 1 in three bytes give ends 1 and 3.
        const size_t end = g < out.firstByte.size() ? out.firstByte[g] : text.size();
        scratch_.assign(text.substr(0, end));
        int w = 0, h = 0;
        // A failed measure repeats the previous edge, leaving that character no width; the max
        // below keeps edges from running backwards.
        if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) w = out.edges.back();
        out.edges.push_back(std::max(w, out.edges.back()));
    }
    return out;
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    // The subtraction is unsigned, so before frame 600 it would wrap to a huge number and sweep
    // everything. At frame 660 the limit is 60, and entries last used at 59 or earlier go.
    const uint64_t oldest = frame_ > kKeepFrames ? frame_ - kKeepFrames : 0;
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.lastUsed < oldest; });
    // Sizes from a window being dragged to new sizes are not kept.
    std::erase_if(fonts_, [&](const auto& kv) {
        // Entries for fonts that failed to open are kept whatever their age, so the failure is not
        // logged anew.
        if (kv.second.lastUsed >= oldest || !kv.second.font) return false;
        TTF_CloseFont(kv.second.font);
        return true;
    });
    // Closing fonts first does no harm here, as finished textures no longer need them.
    std::erase_if(textures_, [&](const auto& kv) {
        if (kv.second.lastUsed >= oldest) return false;
        if (kv.second.run.texture) Destroy(kv.second.run.texture);
        return true;
    });
}

}  // namespace engine
