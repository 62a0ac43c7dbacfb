/*
 * Checks that a tattoo's notes survive the trip into PNG text and back, that unusable values read
 * as absent fields, and that a time point becomes a calendar date. The tests share no state.
 */
#include "game/customers/TattooNotes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(TattooNotes, RoundTripKeepsEveryFieldEvenOutsideAscii) {
    const TattooNotes notes{
        .customer = "Zoë 100% \"ink\"", .design = "Koi\nfish", .stars = 0, .date = "2026-12-25"};
    const engine::PngText text = notes.ToPngText();
    // Bytes of "ë" lie above 0x7f, or are negative where char is signed, so they fail this range
    // unless escaped; so does the raw newline.
    for (const auto& [keyword, value] : text)
        for (const char c : value)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << keyword << " holds a byte a text chunk may not";
    EXPECT_EQ(TattooNotes::FromPngText(text), notes);
    // Zero stars is a result, not a missing one.
    ASSERT_TRUE(TattooNotes::FromPngText(text).stars.has_value());
}

TEST(TattooNotes, MissingOrDamagedFieldsReadAsMissing) {
    struct Case {
        engine::PngText text;
        TattooNotes expected;
    };
    // "22" starts with a valid digit and "2026-1-01" only lacks a padding zero, so the whole value
    // has to fit.
    const Case cases[] = {
        {{}, {}},  // a picture saved before notes existed
        {{{"Stars", "4"}, {"Finished", "2026-13-01"}}, {}},
        {{{"Stars", "-1"}, {"Finished", "yesterday"}}, {}},
        {{{"Stars", "22"}, {"Finished", "2026-1-01"}}, {}},
        {{{"Other", "x"}, {"Design", "Anchor"}}, {.design = "Anchor"}},
        // A '%' that starts no escape is kept as written.
        {{{"Customer", "50%"}, {"Design", "%zz"}}, {.customer = "50%", .design = "%zz"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TattooNotes::FromPngText(c.text), c.expected);
}

TEST(TattooNotes, DateIsTheLocalDay) {
    // tm_mon counts from 0, so 2 is March; tm_isdst of -1 lets mktime work out daylight saving.
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 7;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    EXPECT_EQ(TattooNotes::DateOf(std::chrono::system_clock::from_time_t(std::mktime(&day))), "2026-03-07");
}

}  // namespace
