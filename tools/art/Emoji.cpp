// Reaction emoji: the faces the drawing screen shows beside the customer's portrait, several per
// reaction (the game draws one at random each time). The names come from customers.json; the
// n-th picture of a reaction gets the n-th face of that reaction (cycling when there are more).
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"

namespace art {

namespace {

using nlohmann::json;

// The face disc is centred at 80 with radius 66, so it spans 14 to 146 and leaves the corners of
// the 160 square for hearts, steam and marks. Much of the detail below uses absolute coordinates
// fitted to this size, so changing kSize alone would not scale the faces.
constexpr int kSize = 160;
constexpr double kC = 80, kR = 66, kLine = 6;

const Rgb kFaceYellow = Hex("#ffc83d");
const Rgb kMouth = Hex("#7a2636");

void Face(cairo_t* cr, Rgb color) {
    Shape(
        cr, color, [&] { Circle(cr, kC, kC, kR); },
        {.line = kLine, .shade = 0.22, .shadeDx = 12, .shadeDy = 12, .highlight = 0.55, .highlightWidth = 7});
}

// The factor s mirrors the eye to x 58 and 102. The white glint is moved 3 to the right on both
// eyes instead of being mirrored, so the light seems to come from one side. A positive dy lowers
// the eyes; a smaller ry narrows them.
void Eyes(cairo_t* cr, double dy = 0, double ry = 11) {
    for (double s : {-1.0, 1.0}) {
        Fill(cr, kInk, [&] { Ellipse(cr, kC + 22 * s, 68 + dy, 8, ry); });
        Fill(cr, kWhite, [&] { Circle(cr, kC + 22 * s + 3, 64 + dy, 3); });
    }
}

// The arc runs backwards from -0.2. Cairo takes 2 pi off the end angle, making it 0.2 - pi, so the
// sweep passes over the top and leaves an arch; cairo_arc with these angles would draw the lower
// part instead.
void HappyEyes(cairo_t* cr) {
    for (double s : {-1.0, 1.0})
        Stroke(cr, 6, [&] { cairo_arc_negative(cr, kC + 22 * s, 72, 10, -0.2, M_PI + 0.2); });
}

// A cubic whose two control points share a height reaches three quarters of the way to them. With
// the default depth of 22 the open mouth's control points lie at y 122.8 and its lip bottoms out
// near 115. The closed form is a plain stroke, starting 2 lower.
void Smile(cairo_t* cr, double width = 26, double depth = 22, bool open = true) {
    if (open) {
        Shape(cr, kMouth,
              [&] {
                  cairo_move_to(cr, kC - width, 92);
                  cairo_curve_to(cr, kC - width * 0.6, 92 + depth * 1.4, kC + width * 0.6, 92 + depth * 1.4,
                                 kC + width, 92);
                  cairo_close_path(cr);
              },
              {.line = 4.5, .shade = 0});
        Fill(cr, Hex("#ff7a8c"), [&] { Ellipse(cr, kC, 92 + depth * 0.85, width * 0.45, depth * 0.28); });
    } else {
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - width, 94);
            cairo_curve_to(cr, kC - width * 0.5, 94 + depth, kC + width * 0.5, 94 + depth, kC + width, 94);
        });
    }
}

void Blush(cairo_t* cr) {
    for (double s : {-1.0, 1.0})
        Fill(
            cr, Hex("#ff5a8a"), [&] { Ellipse(cr, kC + 40 * s, 90, 10, 6); }, 0.45);
}

// The heart is built at the origin after the translation, so rot turns it about its own position
// and not about the canvas corner.
void SmallHeart(cairo_t* cr, double x, double y, double size, double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    Shape(cr, Hex("#ff3f6c"), [&] { Heart(cr, 0, 0, size); },
          {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3, .highlight = 0.6, .highlightWidth = 3});
    cairo_restore(cr);
}

// y grows downwards, so a positive tilt lowers the inner ends and raises the outer ones, which
// reads as anger. Mad passes 8 at y 50: inner ends at 58, outer at 42. A negative tilt gives the
// weary look of the sigh.
void Brows(cairo_t* cr, double tilt, double y = 46) {
    for (double s : {-1.0, 1.0})
        Stroke(cr, 6.5, [&] {
            cairo_move_to(cr, kC + 10 * s, y + tilt);
            cairo_line_to(cr, kC + 36 * s, y - tilt);
        });
}

// A cloud of overlapping circles with one outline around the whole: stroke first, then fill over
// the inner halves of the strokes.
void Puff(cairo_t* cr, double x, double y, double r, Rgb c) {
    const PathFn cloud = [&] {
        Circle(cr, x, y, r);
        Circle(cr, x + r * 0.8, y - r * 0.3, r * 0.75);
        Circle(cr, x - r * 0.8, y - r * 0.2, r * 0.7);
    };
    // The fill hides the inner 4 of this 8 wide stroke. In the opposite order the circles'
    // outlines would cross inside the cloud.
    Stroke(cr, 8, cloud);
    Fill(cr, c, cloud);
}

// The variant is 0, 1 or 2, and the last branch takes whatever is not 0 or 1. The face disc has to
// be painted first, since the features are laid on top of it.
void Love(cairo_t* cr, int v) {
    Face(cr, kFaceYellow);
    if (v == 0) {
        for (double s : {-1.0, 1.0}) SmallHeart(cr, kC + 23 * s, 66, 17);
        Smile(cr, 28, 24);
    } else if (v == 1) {
        HappyEyes(cr);
        Blush(cr);
        // a kiss: puckered lips and a heart flying off
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - 4, 88);
            cairo_curve_to(cr, kC + 12, 92, kC + 12, 100, kC - 2, 102);
            cairo_curve_to(cr, kC + 12, 104, kC + 12, 112, kC - 4, 116);
        });
        SmallHeart(cr, 134, 104, 15, 0.35);
    } else {
        HappyEyes(cr);
        Blush(cr);
        Smile(cr, 24, 18);
        SmallHeart(cr, 26, 30, 14, -0.4);
        SmallHeart(cr, 136, 34, 12, 0.4);
        SmallHeart(cr, 140, 120, 10, 0.3);
    }
}

void Like(cairo_t* cr, int v) {
    Face(cr, kFaceYellow);
    if (v == 0) {
        Eyes(cr);
        Smile(cr, 26, 16, false);
        Blush(cr);
    } else if (v == 1) {
        HappyEyes(cr);
        Smile(cr, 30, 26);
    } else {
        // wink
        Fill(cr, kInk, [&] { Ellipse(cr, kC - 22, 68, 8, 11); });
        // The open eye repeats the left half of Eyes at its default size, glint included, so a
        // change to the eyes there has to be made here too.
        Fill(cr, kWhite, [&] { Circle(cr, kC - 19, 64, 3); });
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC + 12, 70);
            cairo_curve_to(cr, kC + 18, 62, kC + 28, 62, kC + 34, 70);
        });
        Smile(cr, 26, 20);
        // thumbs up in the corner: a fist with the thumb raised and a teal cuff
        cairo_save(cr);
        cairo_translate(cr, 126, 116);
        // The thumb goes down before the fist, and the fist before the cuff, so each covers the
        // lower end of the one before and the joints don't show.
        Shape(cr, kFaceYellow, [&] { Capsule(cr, -6, -4, -4, -30, 8, 7); },
              {.line = 4.5, .shade = 0.1, .shadeDx = 2, .shadeDy = 2});
        Shape(cr, kFaceYellow, [&] { RoundRect(cr, -16, -8, 34, 30, 9); },
              {.line = 4.5, .shade = 0.2, .shadeDx = 3, .shadeDy = 3});
        for (int i = 0; i < 2; ++i)
            Stroke(cr, 3, [&] {
                cairo_move_to(cr, 4, 1 + i * 8);
                cairo_line_to(cr, 16, 1 + i * 8);
            });
        Shape(cr, Hex("#03e9c5"), [&] { RoundRect(cr, -19, 20, 40, 11, 4); }, {.line = 4.5, .shade = 0});
        cairo_restore(cr);
    }
}

void Annoyed(cairo_t* cr, int v) {
    const Rgb c = Hex("#f2bd4a");
    Face(cr, c);
    if (v == 0) {
        // unamused: heavy lids, flat mouth
        for (double s : {-1.0, 1.0}) {
            // The pupil spans y 65 to 79. The lid stroke, 6 wide at y 66, is drawn afterwards and
            // covers it down to 69, which makes the eye look half shut.
            Fill(cr, kInk, [&] { Ellipse(cr, kC + 22 * s, 72, 8, 7); });
            Stroke(cr, 6, [&] {
                cairo_move_to(cr, kC + 10 * s, 66);
                cairo_line_to(cr, kC + 36 * s, 66);
            });
        }
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - 20, 104);
            cairo_line_to(cr, kC + 20, 102);
        });
    } else if (v == 1) {
        // eye roll and a sweat drop
        for (double s : {-1.0, 1.0}) {
            Shape(cr, kWhite, [&] { Ellipse(cr, kC + 22 * s, 68, 13, 14); }, {.line = 4, .shade = 0});
            Fill(cr, kInk, [&] { Circle(cr, kC + 22 * s + 2, 60, 6.5); });
        }
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - 18, 106);
            cairo_curve_to(cr, kC - 4, 98, kC + 8, 104, kC + 22, 98);
        });
        Shape(cr, Hex("#7fd3ff"),
              [&] {
                  cairo_move_to(cr, 136, 36);
                  cairo_curve_to(cr, 150, 58, 146, 70, 136, 70);
                  cairo_curve_to(cr, 126, 70, 122, 58, 136, 36);
                  cairo_close_path(cr);
              },
              {.line = 4, .shade = 0, .highlight = 0.6, .highlightWidth = 3});
    } else {
        // a sigh
        Brows(cr, -5, 50);
        Eyes(cr, 4, 8);
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - 20, 110);
            cairo_curve_to(cr, kC - 8, 100, kC + 8, 100, kC + 20, 110);
        });
        Puff(cr, 136, 122, 11, Hex("#dcd6e4"));
    }
}

void Mad(cairo_t* cr, int v) {
    const Rgb c = v == 2 ? Hex("#e8433f") : Hex("#ff6a3d");
    Face(cr, c);
    Brows(cr, 8, 50);
    if (v == 0) {
        Eyes(cr, 6, 9);
        Stroke(cr, 6, [&] {
            cairo_move_to(cr, kC - 22, 112);
            cairo_curve_to(cr, kC - 10, 96, kC + 10, 96, kC + 22, 112);
        });
    } else if (v == 1) {
        Eyes(cr, 6, 9);
        // gritted teeth and steam
        Shape(cr, kWhite, [&] { RoundRect(cr, kC - 24, 96, 48, 20, 6); }, {.line = 4.5, .shade = 0});
        Stroke(cr, 3, [&] {
            // The mouth box is 48 wide from x 56, so the three uprights at 68, 80 and 92 cut it
            // into four teeth of 12, with the bite line at half height.
            cairo_move_to(cr, kC - 24, 106);
            cairo_line_to(cr, kC + 24, 106);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, kC + i * 12, 96);
                cairo_line_to(cr, kC + i * 12, 116);
            }
        });
        Puff(cr, 22, 124, 10, Hex("#e8e4ee"));
        Puff(cr, 138, 124, 10, Hex("#e8e4ee"));
    } else {
        Eyes(cr, 6, 9);
        // shouting, with an anger mark
        Shape(cr, kMouth, [&] { Ellipse(cr, kC, 108, 18, 14); }, {.line = 4.5, .shade = 0});
        cairo_save(cr);
        cairo_translate(cr, 128, 34);
        // One bent stroke is repeated at quarter turns about (128, 34). The inner save and restore
        // keep the rotations from adding up. Ink 10 wide under red 5 wide leaves a 2.5 rim on each
        // side.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 2);
            Stroke(cr, 10, [&] {
                cairo_move_to(cr, 5, -14);
                cairo_curve_to(cr, 6, -6, 8, -5, 14, -5);
            });
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, 5, -14);
                    cairo_curve_to(cr, 6, -6, 8, -5, 14, -5);
                },
                Hex("#ff2d55"));
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
}

}  // namespace

void QueueEmoji(const json& customers, Context& ctx) {
    const json& emoji = customers.at("emoji");
    int order = 0;
    for (const char* kind : {"love", "like", "annoyed", "mad"}) {
        const json& list = emoji.at(kind);
        if (!list.is_array() || list.empty())
            throw std::runtime_error(std::string("customers.json: emoji.") + kind + " is empty");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = list[i].get<std::string>();
            const std::string k = kind;
            // With four pictures the variants run 0, 1, 2, 0. The order number is counted across
            // all four kinds while queueing, so it doesn't depend on when a job runs.
            const int v = static_cast<int>(i % 3), myOrder = order++;
            // The strings and numbers are copied because the loop variables are gone when the job
            // runs. The context is held by reference and must outlive the queued jobs.
            ctx.jobs->Add("emoji " + path, [&ctx, path, k, v, myOrder] {
                auto c = std::make_shared<Canvas>(kSize, kSize);
                cairo_t* cr = c->cr();
                if (k == "love")
                    Love(cr, v);
                else if (k == "like")
                    Like(cr, v);
                else if (k == "annoyed")
                    Annoyed(cr, v);
                else
                    Mad(cr, v);
                c->Save(PngPath(ctx.out, path));
                // For a path without a slash, rfind gives npos, and adding 1 wraps to 0, so the
                // whole path becomes the label.
                ctx.contact->Add("emoji", myOrder, path.substr(path.rfind('/') + 1), c);
            });
        }
    }
}

}  // namespace art
