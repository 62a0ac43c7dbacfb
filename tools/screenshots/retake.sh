#!/usr/bin/env bash
# Retakes the README's pictures that the bot reaches, in the real window under a virtual X
# server, and copies them into docs/. Needs Xvfb (apt-get install xvfb) and a built game.
#
#   tools/screenshots/retake.sh [BUILD_DIR]     (default build/release)
#
# The pictures taken by hand (the counters at 9,999,999, the reactions, the arched headline, the
# canvas's edge) are listed at the end; the README says how each was made.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
GAME="$BUILD/parlour"
[ -x "$GAME" ] || { echo "retake: no game at $GAME (build it first: ./parlour.sh build)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "retake: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

WORK="$(mktemp -d)"
DISPLAY_NUMBER=97
while [ -e "/tmp/.X${DISPLAY_NUMBER}-lock" ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1
export DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy

# One bot run in the window: SEED LEVELS ADS NAME [more options].
play() {
    mkdir -p "$WORK/$4"
    "$GAME" --autoplay "$2" --seed "$1" --bot-ads "$3" --data-dir "$WORK/$4-data" \
        --bot-screenshots "$WORK/$4" "${@:5}" >/dev/null
}
play 1 7 all one  # to level 7: the first tender customer
mkdir -p "$WORK/again"  # a second start on run one's folder: the special offer
"$GAME" --autoplay 1 --seed 1 --bot-ads all --data-dir "$WORK/one-data" --bot-screenshots "$WORK/again" >/dev/null
play 2 10 none two  # to level 10: the accessibility choices are on for level 9
# The first level at three window shapes: 9:16, 9:19.5 with a notch, 3:4.
play 1 1 none shape-9x16 --window-size 540x960
play 1 1 none shape-9x19.5-notch --window-size 540x1170 --safe-area 0,140,0,40
play 1 1 none shape-3x4 --window-size 720x960
# An unsteady hand (skill 0.5), so the score's breakdown has spill and misses to show.
mkdir -p "$WORK/shaky"
"$GAME" --autoplay 3 --seed 2 --bot-skill 0.5 --data-dir "$WORK/shaky-data" --bot-screenshots "$WORK/shaky" >/dev/null
"$GAME" --frames 20 --seed 1 --data-dir "$WORK/splash-data" --screenshot "$WORK/splash.png" >/dev/null

take() {  # FROM TO
    if [ -f "$WORK/$1" ]; then
        cp "$WORK/$1" "docs/$2"
        echo "docs/$2  <- $1"
    else
        echo "retake: the bot did not reach $1" >&2
        return 1
    fi
}
take splash.png splash.png
take one/level01-seated.png customer.png
take one/level01-drawing.png tutorial.png
take one/level02-drawing.png lesson-fill.png
take one/level02-giftbox.png gift-box.png
take one/level02-gift.png gift-granted.png
take one/level02-settings.png settings.png
take one/level03-seated.png loop-seated.png
take one/level03-drawing.png loop-drawing.png
take one/level03-result.png loop-result.png
take one/level03-leaving.png loop-leaving.png
take one/level03-pause.png pause.png
take one/level03-undo.png undo.png
take one/level03-shake-1.png gun-shake-1.png
take one/level03-shake-2.png gun-shake-2.png
take one/level03-shake-3.png gun-shake-3.png
take one/level03-redo-confirm.png redo-confirm.png
take one/level03-reference.png reference.png
take one/level04-result.png result.png
take one/level04-tipjar.png tip-jar.png
take one/level04-tipdial.png timing.png
take one/level04-vip.png vip.png
take again/level01-offer.png special-offer.png
take two/level05-drawing.png drawing.png  # run one plays level 5 left-handed
take one/level05-skins.png gun-skins.png
take one/level05-book.png book-open.png
take one/level07-pain.png pain.png
take one/level05-gallery.png gallery.png
take one/level05-gallery-replay.png gallery-replay.png
take one/level05-gallery-export.png gallery-export.png
take two/level05-store-shop.png store-shop.png
take two/level05-store.png store.png
take two/level05-store-purchase.png store-purchase.png
take one/level03-leaving.png leaving-close-up.png
take one/level06-drawing.png drawing-dark-skin.png
# The once-a-run visits: the book's closed page, its video unlock and seasonal tab, the debug
# panel, the store's first lesson, and the settings' switches with the level played left-handed.
take one/level03-book-closed.png book-closed.png
take one/level03-book-unlocked.png book-unlocked.png
take one/level03-book-season.png book-season.png
take one/level03-debug.png debug-panel.png
take two/level05-store-lesson.png store-onboarding.png
take one/level05-settings-left-handed.png settings-left-handed.png
take one/level05-drawing.png drawing-left-hand.png
take one/level06-settings-battery-saver.png settings-battery-saver.png
take two/level09-settings-accessibility.png settings-accessibility.png
take two/level09-ink-symbols.png ink-symbols.png
take two/level09-reaction-caption.png reaction-caption.png
for shape in 9x16 9x19.5-notch 3x4; do
    take "shape-$shape/level01-seated.png" "display-home-$shape.png"
    take "shape-$shape/level01-drawing.png" "display-drawing-$shape.png"
    take "shape-$shape/level01-result.png" "display-result-$shape.png"
done

take shaky/level03-breakdown.png score-breakdown.png

echo "Taken by hand (see the README for how): counters-9999999, reactions, result-headline,"
echo "canvas-edge."
