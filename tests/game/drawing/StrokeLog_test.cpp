// The stroke log: a random session on the real canvas (strokes in every pen and the erase tool,
// fills, undo, reset, the brush rhythm, the pain meter's flinches) is recorded from the canvas's
// ink calls, written and read back, and replayed into a fresh ink: at every touch's end the replay
// up to that point must equal the canvas as it was then, byte for byte. And a damaged log or
// journal chunk is refused whole with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/StrokeLog.h"
#include "game/drawing/StrokeRecorder.h"
#include "tests/support/DrawingRig.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;
using testing_support::SelectorColour;

// The canvas as the score and the undo see it.
struct Snapshot {
    // Length of the log when the snapshot was taken, which tells a replay how many events to play
    // before comparing.
    size_t events = 0;
    std::vector<Color32> layer1, layer2, pen;
    bool canUndo = false;
    size_t steps = 0;
};

// Copies the pixels out because the canvas goes on changing after the snapshot. The event count
// comes from the caller, since the recorder holds it and not the ink.
Snapshot Take(DrawableInk& ink, size_t events) {
    const auto copy = [](const Texture2D& t) {
        return std::vector<Color32>(t.Pixels().begin(), t.Pixels().end());
    };
    return {events,           copy(ink.layer1()), copy(ink.layer2()),
            ink.cur_colors(), ink.CanUndo(),      ink.History().Steps()};
}

// Compares the buffers as plain booleans, so a failure names the buffer and the touch and prints
// no pixels. The events field is not compared.
void ExpectSame(const Snapshot& want, const Snapshot& got, const std::string& where) {
    EXPECT_TRUE(want.layer1 == got.layer1) << where << ": layer1 differs";
    EXPECT_TRUE(want.layer2 == got.layer2) << where << ": layer2 differs";
    EXPECT_TRUE(want.pen == got.pen) << where << ": the pen buffer differs";
    EXPECT_EQ(want.canUndo, got.canUndo) << where;
    EXPECT_EQ(want.steps, got.steps) << where;
}

// A mask with a fill area, a protective band and open skin.
Texture2D Mask() {
    Texture2D mask(512, 512, "mask");
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const int dx = x - 256, dy = y - 256;
            // Distances stay squared to avoid a root: a pixel 90 to the right of the centre has
            // 8100, which is no longer under 90 * 90 and so falls in the band, and from 10000 on
            // the pixel is left as the texture was created.
            const int r2 = dx * dx + dy * dy;
            if (r2 < 90 * 90)
                mask.SetPixel32(x, y, {168, 0, 255, 255});
            else if (r2 < 100 * 100)
                mask.SetPixel32(x, y, {186, 255, 0, 255});
        }
    mask.Apply();
    return mask;
}

// This box reaches past the mask's outer radius of 100 on every side, so random points land in the
// fill area, the band and the open skin.
Vector2 RandomPixel(engine::RandomGenerator& rng) {
    return {static_cast<float>(rng.Range(120, 392)), static_cast<float>(rng.Range(120, 392))};
}

// The canvas's recordInk callback holds a reference to the session, so tests declare the session
// before the rig and it is destroyed after it.
struct Session {
    StrokeRecorder recorder;
    std::vector<Snapshot> snapshots;
};

// Plays `touches` random actions on a rig, recording, with a snapshot after each.
void PlayRandomSession(DrawingRig& rig, Session& session, uint32_t seed, int touches) {
    // A fixed seed gives the same choices on each run, so a failing touch number can be
    // reproduced.
    engine::RandomGenerator rng(seed);
    Drawable& canvas = rig.drawable();
    for (int t = 0; t < touches; ++t) {
        // Picks the action: below 10 a stroke, 10 to 13 a fill, 14 and 15 a still hold, 16 to 18
        // an undo, and otherwise a reset. Resets are kept rare so that ink and undo steps can
        // build up.
        const int kind = rng.Range(0, 20);
        // The pen, as the panels set it.
        if (rng.Range(0, 3) == 0) {
            // When this branch is skipped the last pen stays, including the large width that a
            // fill leaves behind.
            Drawable::Pen_Width = DrawViewController::kWidths[static_cast<size_t>(rng.Range(0, 3))];
            Drawable::Pen_Colour = rng.Range(0, 6) == 0 ? engine::ToColor(DrawViewController::kEraseColour)
                                                        : SelectorColour(rng.Range(0, 12));
        }
        const auto& rhythm = DrawViewController::kRhythms[static_cast<size_t>(rng.Range(0, 3))];
        canvas.waitTime = rhythm[0];
        canvas.drawTime = rhythm[1];
        if (kind < 10) {
            std::vector<Vector2> points;
            const int n = rng.Range(1, 5);
            for (int i = 0; i < n; ++i) points.push_back(RandomPixel(rng));
            (void)rig.Stroke(points, static_cast<float>(rng.Range(2, 12)));
        } else if (kind < 14) {
            Drawable::Pen_Width = Drawable::PenWidthLarge;
            (void)rig.FillAt(RandomPixel(rng), rng.Range(5, 80), 600);
        } else if (kind < 16) {
            rig.HoldStill(RandomPixel(rng), 0.2f + 0.1f * static_cast<float>(rng.Range(0, 20)));
        } else if (kind < 19) {
            (void)canvas.Undo();
        } else {
            canvas.ResetCanvas();
        }
        rig.Step(rng.Range(0, 4));
        // Taken after the idle frames, so that the event count and the pixels belong to the same
        // moment even if those frames recorded something.
        session.snapshots.push_back(Take(*canvas.ink(), session.recorder.Log().events.size()));
    }
}

// Replays each recorded session in three ways: event by event from the parsed bytes with a check
// at each snapshot, then frame by frame and all at once from the live log, where only the end
// state is compared.
TEST(StrokeLog, ARandomSessionReplaysByteForByteAtEveryTouchAndThroughTheFile) {
    for (const bool pain : {false, true}) {
        SCOPED_TRACE(pain ? "with the pain meter" : "without the pain meter");
        const Texture2D mask = Mask();
        Session session;
        DrawingRigOptions options;
        options.usePainThreshold = pain;
        // A replay begins on a blank ink, so the recorder is hooked in through the rig's options
        // and not after construction, when ink calls made during the opening would be lost.
        options.configure = [&session](Drawable& canvas) {
            StrokeLog header;
            header.width = header.height = 512;
            header.design = "Anchor";
            header.customer = "Biker";
            session.recorder.Begin(header);
            canvas.recordInk = [&session](StrokeOp op, Vector2 p) { session.recorder.Record(op, p); };
        };
        // The pen is static, so both passes set it to the same known start.
        Drawable::Pen_Width = 5;
        Drawable::Pen_Colour = SelectorColour(0);
        DrawingRig rig(options);
        rig.SetMask(mask);
        PlayRandomSession(rig, session, pain ? 11u : 7u, 40);

        const StrokeLog& live = session.recorder.Log();
        // Guards against a session that recorded next to nothing, for which the comparisons below
        // would pass without testing much.
        ASSERT_GT(live.events.size(), 100u);
        const engine::Result<StrokeLog> parsed = ParseStrokeLog(SerializeStrokeLog(live));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_TRUE(*parsed.value == live);

        // Event by event, with a check at each touch's end (the panels' undo and reset come
        // between frames here); the shared pen is left alone.
        const engine::Color penBefore = Drawable::Pen_Colour;
        Texture2D layer1(512, 512), layer2(512, 512);
        // Uses the same mask as the rig, because the mask affects what a pen call leaves on the
        // layers.
        DrawableInk ink(layer1, layer2, &rig.mask());
        StrokeReplayer replay(*parsed.value, ink);
        for (size_t i = 0; i < session.snapshots.size(); ++i) {
            // The count is cumulative, so the loop plays only the difference: from 120 to 150 it
            // plays 30 events. A touch that recorded nothing plays none, and the unchanged ink is
            // compared again.
            const Snapshot& want = session.snapshots[i];
            while (replay.Played() < want.events) ASSERT_TRUE(replay.PlayEvent());
            ExpectSame(want, Take(ink, want.events), "touch " + std::to_string(i));
            // Later snapshots build on this one, so after the first mismatch they would only
            // repeat it.
            if (HasFailure()) return;
        }
        EXPECT_TRUE(replay.Finished());
        // Tool events carry colours, and playing them must not leak into the static pen the player
        // draws with.
        EXPECT_TRUE(Drawable::Pen_Colour == penBefore);

        // A recorded frame at a time, as a replay at the drawing's pace goes.
        Texture2D paced1(512, 512), paced2(512, 512);
        DrawableInk paced(paced1, paced2, &rig.mask());
        StrokeReplayer byFrame(live, paced);
        int frames = 0;
        while (byFrame.PlayFrame()) ++frames;
        // Shows that PlayFrame really splits the log up and does not run through it in one call.
        EXPECT_GT(frames, 50);
        ExpectSame(session.snapshots.back(), Take(paced, live.events.size()), "frame by frame");

        // All at once, as a gallery would before showing the last picture.
        Texture2D again1(512, 512), again2(512, 512);
        DrawableInk again(again1, again2, &rig.mask());
        ReplayInk(live, again);
        ExpectSame(session.snapshots.back(), Take(again, live.events.size()), "all at once");
    }
}

TEST(StrokeLog, AnIdleCanvasAddsNothingAndToolsAreWrittenOnlyWhenTheyChange) {
    Session session;
    DrawingRigOptions options;
    options.configure = [&session](Drawable& canvas) {
        session.recorder.Begin(StrokeLog{.width = 512, .height = 512});
        canvas.recordInk = [&session](StrokeOp op, Vector2 p) { session.recorder.Record(op, p); };
    };
    Drawable::Pen_Width = 10;
    Drawable::Pen_Colour = SelectorColour(2);
    DrawingRig rig(options);
    const std::vector<Vector2> line{{200, 200}, {300, 220}};
    ASSERT_TRUE(rig.Stroke(line, 4));
    ASSERT_TRUE(rig.Stroke(line, 4));
    rig.Step(3);
    const size_t afterStrokes = session.recorder.Log().events.size();
    // The pen is up for all 300 frames, so any event added here would make a log grow while nobody
    // draws.
    rig.Step(300);
    EXPECT_EQ(session.recorder.Log().events.size(), afterStrokes);
    int tools = 0;
    for (const StrokeEvent& e : session.recorder.Log().events) tools += e.op == StrokeOp::Tool;
    // Two strokes with the same pen share one Tool event, written before the first of them.
    EXPECT_EQ(tools, 1);
    Drawable::Pen_Colour = SelectorColour(3);
    ASSERT_TRUE(rig.Stroke(line, 4));
    // Counted again from zero over the whole log: the first Tool event is still there, and the new
    // colour adds the second.
    tools = 0;
    for (const StrokeEvent& e : session.recorder.Log().events) tools += e.op == StrokeOp::Tool;
    EXPECT_EQ(tools, 2);
}

StrokeLog SmallLog() {
    StrokeLog log{
        .width = 64, .height = 32, .vip = true, .group = 3, .index = 7, .design = "Rose", .customer = "Nan"};
    StrokeEvent tool{
        .op = StrokeOp::Tool, .frame = 1, .time = 0.1f, .colour = {0.5f, 0.25f, 1, 1}, .width = 10};
    // Covers what the format must carry: a Tool event with its colour and width, a pen point
    // outside the 64 by 32 canvas on both axes, and two events sharing frame 2, since frames may
    // repeat but not go back.
    log.events = {tool,
                  {.op = StrokeOp::UndoPoint, .frame = 2, .time = 0.2f},
                  {.op = StrokeOp::Pen, .frame = 2, .time = 0.2f, .x = -3, .y = 40},
                  {.op = StrokeOp::EndStroke, .frame = 5, .time = 0.5f}};
    return log;
}

// Rewrites the checksum, so a test reaches the check behind it.
std::string Resealed(std::string bytes) {
    // The checksum is the last four bytes, so the input must have at least that many.
    bytes.resize(bytes.size() - 4);
    uint32_t h = 2166136261u;
    // 32-bit FNV-1a over everything before the checksum. The cast matters where char is signed: a
    // byte of 0x80 or more would otherwise be sign-extended and disturb the upper bits.
    for (const char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Stored low byte first: 0x11223344 ends the file as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(h >> (8 * i)));
    return bytes;
}

TEST(StrokeLog, ADamagedLogIsRefusedWithItsReason) {
    const std::string good = SerializeStrokeLog(SmallLog());
    ASSERT_TRUE(ParseStrokeLog(good).ok());
    // The first event's op sits after the header: 4 + 2 + 4 + 1 + 8 + (2 + 4) + (2 + 3) + 4.
    const size_t firstOp = 34;
    // The edits below count from this offset; if the header's layout changes, the test stops here
    // and does not go on to damage the wrong bytes.
    ASSERT_EQ(good[firstOp], static_cast<char>(StrokeOp::Tool));
    std::string backwards = good;
    // The Tool event is 29 bytes long, so the second event starts at 34 + 29 = 63, and 64 is the
    // low byte of its frame, right after its op.
    backwards[firstOp + 29 + 1] = 9;  // the second event's frame 2 -> 9, above the third's
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a stroke log"},
        {"another file", "\x89PNG....", "not a stroke log"},
        {"cut off", good.substr(0, good.size() - 7), "checksum"},
        {"a flipped bit",
         [&] {
             std::string b = good;
             // Not resealed, unlike most of the cases below, because the checksum itself has to
             // catch this one.
             b[firstOp + 12] ^= 4;
             return b;
         }(),
         "checksum"},
        {"a later version",
         [&] {
             std::string b = good;
             // The low byte of the two-byte version, which follows the four bytes that mark the
             // file.
             b[4] = 2;
             return Resealed(b);
         }(),
         "version 2"},
        {"no pixels",
         [&] {
             std::string b = good;
             // Both bytes of the width; the height stays 32, so one zero side is enough to be
             // refused.
             b[6] = b[7] = 0;
             return Resealed(b);
         }(),
         "no pixels"},
        {"an unknown event",
         [&] {
             std::string b = good;
             b[firstOp] = 40;
             return Resealed(b);
         }(),
         "unknown kind 40"},
        {"frames backwards", Resealed(backwards), "backwards"},
        {"too many events",
         [&] {
             std::string b = good;
             // The event count fills bytes 30 to 33, low byte first. Setting byte 32 to 9 turns 4
             // into 4 + 9 * 65536 = 589828, far more events than the remaining bytes can hold.
             b[firstOp - 2] = 9;
             return Resealed(b);
         }(),
         "more events"},
        {"bytes after",
         [&] {
             std::string b = good;
             // Goes in ahead of the checksum, so that resealing covers it and only the check for
             // leftover bytes can object.
             b.insert(b.size() - 4, "x");
             return Resealed(b);
         }(),
         "bytes after"},
    };
    for (const Case& c : cases) {
        const engine::Result<StrokeLog> r = ParseStrokeLog(c.bytes);
        EXPECT_FALSE(r.ok()) << c.name;
        // The text is checked as well as the refusal, so a case stopped by some earlier check does
        // not pass for the wrong reason.
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(StrokeLog, JournalChunksJoinAndADamagedOneLeavesTheEventsAsTheyWere) {
    const StrokeLog log = SmallLog();
    std::vector<StrokeEvent> events;
    // The cut falls between the two events of frame 2, so the second chunk starts on the very
    // frame where the first one ended, and that must be accepted.
    const std::string first = SerializeStrokeChunk(std::span(log.events).first(2));
    const std::string second = SerializeStrokeChunk(std::span(log.events).subspan(2));
    ASSERT_TRUE(ParseStrokeChunk(first, 0, events).ok());
    ASSERT_TRUE(ParseStrokeChunk(second, events.back().frame, events).ok());
    EXPECT_TRUE(events == log.events);

    std::string damaged = second;
    damaged[10] ^= 1;
    const engine::Result<void> r = ParseStrokeChunk(damaged, 2, events);
    EXPECT_FALSE(r.ok());
    // Still four: a refused chunk must not leave some of its events behind.
    EXPECT_EQ(events.size(), log.events.size());
    // A chunk whose frames start before the last one's end is out of order.
    EXPECT_FALSE(ParseStrokeChunk(first, 5, events).ok());
    EXPECT_FALSE(ParseStrokeChunk(SerializeStrokeLog(log), 0, events).ok()) << "a whole log is no chunk";
}

}  // namespace
