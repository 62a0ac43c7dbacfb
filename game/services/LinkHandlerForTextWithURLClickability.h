#pragma once
// Tappable links in a rich-text label. A link is written in the label's text as
//     <link="https://parlour.example/terms">Terms of Service</link>
// (the identifier may also be unquoted or in single quotes). The handler keeps that markup and
// gives the label a display text in which each link is a coloured run instead, so the painter
// never sees a link tag. A tap on a link's visible words opens the identifier in the browser when
// it starts with "http://" or "https://"; any other identifier raises ClickedOnLink with the
// link's visible text. A tap beside every link does nothing.
//
// The hit test lays the text out the way the renderer does: greedy word wrap at the label's width
// (when the label wraps), "\n" starts a line, the label's horizontal and vertical alignment, one
// line height per line; pieces are measured with `measurer`. Other tags (<b>, <color>, <i>, <u>,
// <size>) pass through to the label untouched; <b> counts for the measuring.
//
// Every canvas here is a screen overlay (it covers the reference layout), so taps arrive in
// canvas space and no camera is needed to map them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

class LinkHandlerForTextWithURLClickability : public engine::Behaviour,
                                              public engine::ui::IPointerClickHandler {
  public:
    // Size in reference pixels of one line of plain text (no tags): the renderer's MeasureText.
    using Measurer = std::function<engine::Vector2(const std::string& text, float fontSize, bool bold)>;
    // Set by the app to the renderer's measuring; tests set a fixed-width one. Empty: an estimate
    // of 0.55 em per code point and a line of 1.2 em, close to the game's sans-serif face.
    static Measurer measurer;
    // Raised with a link's visible text when its identifier is not a web address.
    static engine::ui::Event<const std::string&> ClickedOnLink;
    // The colour links are shown in: the ad-and-reward teal of the interface.
    static constexpr const char* kLinkColorTag = "<color=#03E9C5>";

    struct Link {
        std::string id;    // what the tag names: a web address or any other identifier
        std::string text;  // the visible words
    };

    // Found at creation: the label on this object (made a raycast target, so taps reach it) and
    // the canvas above it.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Canvas> canvas;

    // Replaces the markup and with it the label's display text.
    void SetText(const std::string& markup);
    [[nodiscard]] const std::string& markup() const { return markup_; }
    [[nodiscard]] const std::vector<Link>& links() const { return links_; }

    // The link whose visible words lie under `canvasPoint`, or null.
    [[nodiscard]] const Link* LinkAt(engine::Vector2 canvasPoint) const;
    // What a tap at `canvasPoint` does; false when no link was there.
    bool HandleTap(engine::Vector2 canvasPoint);

    void OnPointerClick(engine::ui::PointerEventData& event) override;

    // The measurer and the listeners of ClickedOnLink back to none; for tests and restarts.
    static void ResetStatics();

  protected:
    void Awake() override;
    // Text put into the label directly (by a screen that does not know about links) is taken up
    // as new markup here.
    void LateUpdate() override;

  private:
    // A stretch of visible text of one style; `link` indexes links_, -1 outside every link.
    struct Span {
        std::string text;
        bool bold = false;
        int link = -1;
    };

    void Parse(const std::string& markup);

    std::string markup_;
    std::string display_;  // what the label was last given
    std::vector<Span> spans_;
    std::vector<Link> links_;
};
