#include "tools/art/LimbCloseUps.h"

namespace art {

namespace {

constexpr int kSize = 768;
constexpr double kEdge = 9;  // the limb's outline, as on the forearm's close-up

void Freckles(cairo_t* cr, const LimbCloseUpLook& l, double yFrom, double yTo) {
    if (!l.freckles) return;
    Rng r(23);
    for (int i = 0; i < 16; ++i) {
        const double x = r.Uniform(100, 660), y = r.Uniform(yFrom, yTo);
        Fill(cr, Darker(l.skin, 0.35), [&] { Circle(cr, x, y, 3.5); });
    }
}

// The upper arm from the shoulder (top) to just above the elbow (bottom), the deltoid's swell
// on the upper left; a short sleeve covers the shoulder, a bare one shows its round.
std::shared_ptr<Canvas> UpperArm(const LimbCloseUpLook& l) {
    auto c = std::make_shared<Canvas>(kSize, kSize);
    cairo_t* cr = c->cr();
    auto leftEdge = [&] {
        cairo_move_to(cr, 30, -20);
        cairo_curve_to(cr, 10, 200, 40, 520, 78, 790);
    };
    auto rightEdge = [&] {
        cairo_move_to(cr, 694, 790);
        cairo_curve_to(cr, 722, 520, 748, 240, 738, -20);
    };
    const PathFn arm = [&] {
        cairo_move_to(cr, 30, -20);
        cairo_curve_to(cr, 10, 200, 40, 520, 78, 790);
        cairo_line_to(cr, 694, 790);
        cairo_curve_to(cr, 722, 520, 748, 240, 738, -20);
        cairo_close_path(cr);
    };
    Fill(cr, l.skin, arm);
    Clipped(cr, arm, [&] {
        Fill(cr, Darker(l.skin, 0.16), [&] { Ellipse(cr, 750, 420, 150, 560); });
        Fill(
            cr, Lighter(l.skin, 0.18), [&] { Ellipse(cr, 60, 250, 60, 300); }, 0.8);
        // the deltoid's lower edge and the biceps' shadow, faint
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, 90, 300);
                cairo_curve_to(cr, 220, 360, 380, 330, 470, 240);
            },
            Darker(l.skin, 0.22), 0.35);
        Fill(
            cr, Darker(l.skin, 0.1), [&] { Ellipse(cr, 420, 720, 260, 70); }, 0.6);
        // the elbow's crease at the bottom
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, 250, 752);
                cairo_curve_to(cr, 330, 738, 430, 738, 510, 752);
            },
            Darker(l.skin, 0.25), 0.6);
        Freckles(cr, l, 140, 640);
        if (l.shortSleeve) {
            // the hem runs round the arm, so it dips a little towards the viewer
            const PathFn sleeve = [&] {
                cairo_move_to(cr, -10, -40);
                cairo_line_to(cr, -10, 84);
                cairo_curve_to(cr, 200, 118, 560, 118, 780, 84);
                cairo_line_to(cr, 780, -40);
                cairo_close_path(cr);
            };
            Shape(cr, l.sleeveColor, sleeve, {.line = 8, .shade = 0.18, .shadeDx = 16, .shadeDy = 16});
            Stroke(
                cr, 4,
                [&] {
                    cairo_move_to(cr, -10, 62);
                    cairo_curve_to(cr, 200, 94, 560, 94, 780, 62);
                },
                Darker(l.sleeveColor, 0.3), 0.7);
        } else {
            // the shoulder's round and the armpit's shadow at the top
            Fill(
                cr, Darker(l.skin, 0.2), [&] { Ellipse(cr, 720, 20, 120, 90); }, 0.7);
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, 40, 60);
                    cairo_curve_to(cr, 220, 20, 520, 20, 700, 70);
                },
                Darker(l.skin, 0.22), 0.45);
        }
    });
    Stroke(cr, kEdge, leftEdge);
    Stroke(cr, kEdge, rightEdge);
    return c;
}

// The calf from below the knee (top) to the ankle's sock (bottom), seen from the side: the
// muscle's swell high on the back (right), the shin straighter on the left.
std::shared_ptr<Canvas> Calf(const LimbCloseUpLook& l) {
    auto c = std::make_shared<Canvas>(kSize, kSize);
    cairo_t* cr = c->cr();
    auto leftEdge = [&] {
        cairo_move_to(cr, 70, -20);
        cairo_curve_to(cr, 52, 240, 70, 520, 118, 790);
    };
    auto rightEdge = [&] {
        cairo_move_to(cr, 664, 790);
        cairo_curve_to(cr, 690, 560, 770, 300, 712, -20);
    };
    const PathFn leg = [&] {
        cairo_move_to(cr, 70, -20);
        cairo_curve_to(cr, 52, 240, 70, 520, 118, 790);
        cairo_line_to(cr, 664, 790);
        cairo_curve_to(cr, 690, 560, 770, 300, 712, -20);
        cairo_close_path(cr);
    };
    Fill(cr, l.skin, leg);
    Clipped(cr, leg, [&] {
        Fill(cr, Darker(l.skin, 0.16), [&] { Ellipse(cr, 770, 300, 170, 420); });
        Fill(
            cr, Lighter(l.skin, 0.16), [&] { Ellipse(cr, 96, 380, 46, 420); }, 0.8);
        // the calf muscle's inner edge, faint
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, 560, 60);
                cairo_curve_to(cr, 520, 220, 540, 380, 610, 520);
            },
            Darker(l.skin, 0.22), 0.3);
        // the knee's hollow at the top
        Fill(
            cr, Darker(l.skin, 0.12), [&] { Ellipse(cr, 420, 0, 300, 56); }, 0.6);
        Freckles(cr, l, 100, 640);
        // the sock at the ankle, with a stripe in the shoe's colour
        const PathFn sock = [&] {
            cairo_move_to(cr, -10, 694);
            cairo_curve_to(cr, 220, 676, 560, 676, 780, 694);
            cairo_line_to(cr, 780, 800);
            cairo_line_to(cr, -10, 800);
            cairo_close_path(cr);
        };
        Shape(cr, l.sock, sock, {.line = 8, .shade = 0.14, .shadeDx = 16, .shadeDy = 16});
        Fill(cr, l.shoe, [&] {
            cairo_move_to(cr, -10, 722);
            cairo_curve_to(cr, 220, 704, 560, 704, 780, 722);
            cairo_line_to(cr, 780, 742);
            cairo_curve_to(cr, 560, 724, 220, 724, -10, 742);
            cairo_close_path(cr);
        });
    });
    Stroke(cr, kEdge, leftEdge);
    Stroke(cr, kEdge, rightEdge);
    return c;
}

}  // namespace

std::shared_ptr<Canvas> RenderLimbCloseUp(Limb limb, const LimbCloseUpLook& look) {
    return limb == Limb::Calf ? Calf(look) : UpperArm(look);
}

}  // namespace art
