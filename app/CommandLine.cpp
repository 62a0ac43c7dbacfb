/*
 * Turns the argument list into an Options value, or into an exit code with the text to print.
 * Plain options are bound straight to their fields, while the seed, window size, device and safe
 * area are first kept as text. Their Parse helpers run twice: inside CLI11's check, where the
 * numbers are thrown away and only the verdict counts, and again after the parse to fill the
 * fields. Nothing is printed here; the caller writes out and err and decides whether to go on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "game/core/CaptureSwitches.h"

namespace {

// "540x960": a window's width and height in pixels, no smaller than a quarter of the reference.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // The last %c is there to catch trailing text: "540x960" converts three items, "540x960p" four
    // and "540x" two, so only exactly three is accepted. The outputs are written after all checks,
    // so a refused text leaves them as they were.
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    if (w < 135 || h < 240 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// "1080x1920:2000": a phone's screen in pixels and its memory in megabytes.
bool ParseDevice(const std::string& text, int& width, int& height, int& memoryMb) {
    // Works like ParseWindowSize with five items: "1080x1920:2000" fills w, x, h, colon and m, and
    // a sixth means trailing text. Width is at least 1 on success, which main relies on when it
    // takes deviceWidth > 0 to mean a simulated phone.
    int w = 0, h = 0, m = 0;
    char x = 0, colon = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%c", &w, &x, &h, &colon, &m, &rest) != 5 || x != 'x' ||
        colon != ':')
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || m < 1 || m > 1048576) return false;
    width = w;
    height = h;
    memoryMb = m;
    return true;
}

// "0,60,0,40": left, top, right and bottom insets in pixels, none negative.
bool ParseInsets(const std::string& text, int& left, int& top, int& right, int& bottom) {
    // Seven items make a full set, four numbers and three commas; an eighth is trailing text. Zero
    // is a valid inset. The values are not compared with the screen's size, which is not known
    // here.
    int l = 0, t = 0, r = 0, b = 0;
    char c1 = 0, c2 = 0, c3 = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%c%d%c", &l, &c1, &t, &c2, &r, &c3, &b, &rest) != 7 ||
        c1 != ',' || c2 != ',' || c3 != ',')
        return false;
    if (l < 0 || t < 0 || r < 0 || b < 0 || l > 16384 || t > 16384 || r > 16384 || b > 16384) return false;
    left = l;
    top = t;
    right = r;
    bottom = b;
    return true;
}

// Digits only, within 64 bits: "-1" and a twenty-digit number are refused, not wrapped.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    // The cast to unsigned char matters because isdigit is undefined for negative char values,
    // which bytes outside ASCII can be.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    // 18446744073709551615 is the largest seed that fits; one more makes from_chars report out of
    // range and leave seed unchanged.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

// Ignores case, so "shot.PNG" passes. The length test must come first: for a shorter name size() -
// 4 would wrap around and substr would throw.
bool EndsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// The separator goes in front of a word once there is text before it, so "en" and "fr" give "en,
// fr" and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// A whole number of at least `least`, said in words rather than as a floating-point range.
CLI::Validator AtLeast(int least, const std::string& what) {
    // CLI11 takes an empty result as acceptance and other text as the reason for refusal. Both
    // values are captured by copy because the validator is used after AtLeast has returned.
    return CLI::Validator(
        [least, what](const std::string& text) -> std::string {
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // All three tests are needed: the error catches text without a number and values
            // beyond int, the end pointer catches leftovers as in "5x", and the last one applies
            // the minimum.
            if (error != std::errc() || end != text.data() + text.size() || value < least)
                return "expected " + what + ", from " + std::to_string(least) + " up; got " + text;
            return "";
        },
        "");
}

}  // namespace

// The options write into parsed.options by reference while CLI11 parses, so parsed has to exist
// before them and stay in place. After a refusal some fields may already be filled; callers must
// look at exitCode before using them.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::string>& languages) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    CLI::App app{"Parlour: run a tattoo parlour. Draw what the customer wants, earn stars and cash."};
    // The arguments come without the program's name, since main passes them from argv + 1, so
    // CLI11 has to be told it.
    app.name("parlour");
    app.set_version_flag("--version", std::string("parlour ") + PARLOUR_VERSION);
    // One line per refusal, naming the option.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("parlour: ") + e.what() + " (see --help)\n";
    });
    app.add_flag("--headless", options.headless, "Run without a window, on an offscreen renderer");
    app.add_option("--data-dir", options.dataDir, "Folder for settings.db, saved tattoos and analytics")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& dir) -> std::string {
                // An empty dataDir is how main recognizes that the option was left out, so an
                // empty name given on purpose is refused instead of passing for the default.
                return dir.empty() ? "an empty folder name; leave the option out for the usual data folder"
                                   : "";
            },
            ""));
    std::string seedText;
    // The option pointer is kept so that its count can be asked after the parse.
    auto* seedOption = app.add_option("--seed", seedText, "Seed of the shared random generator")
                           ->type_name("N")
                           ->check(CLI::Validator(
                               [](const std::string& text) -> std::string {
                                   uint64_t seed = 0;
                                   return ParseSeed(text, seed) ? ""
                                                                : "expected a whole number from 0 to "
                                                                  "18446744073709551615; got " +
                                                                      text;
                               },
                               ""));
    // The lower bound keeps the divisor away from zero where a time is turned into a frame count:
    // at 0.0001 the bot's 600 s are about 6 million frames, which still fits an int.
    app.add_option("--fixed-dt", options.fixedDt, "Frame time in seconds for headless runs")
        ->check(CLI::Range(0.0001f, 1.0f))
        ->type_name("SECONDS");
    // 0 is a real request to run no frames. Negative numbers are refused, so the default of -1 can
    // only mean that the option was not given.
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->check(AtLeast(0, "a number of frames"));
    app.add_option("--lang", options.language, "Language of the texts (" + Joined(languages) + ")")
        ->type_name("CODE")
        ->check(CLI::Validator(
            [&languages](const std::string& code) -> std::string {
                // The match is exact, including case. Only a code that was given is checked; the
                // default "en" is not.
                if (std::find(languages.begin(), languages.end(), code) != languages.end()) return "";
                return "no texts in the language '" + code + "'; there are " + Joined(languages);
            },
            ""));
    app.add_flag("--list-designs", options.listDesigns,
                 "Print the catalogue, one JSON line per design, and exit");
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file")
        ->type_name("FILE.png")
        ->check(CLI::Validator(
            [](const std::string& name) -> std::string {
                return EndsWithPng(name) ? "" : name + ": only PNG pictures are written; name the file .png";
            },
            ""));
    app.add_flag("--report-frame-times", options.reportFrameTimes,
                 "At exit, print {\"frames\":N,\"median_ms\":...,\"p99_ms\":...,\"cpu_median_ms\":...,"
                 "\"cpu_p99_ms\":...} (whole frames, then the loop's CPU before the present)");
    app.add_flag(
        "--unpaced", options.unpaced,
        "Window: run frames back to back, without vsync or the 60 frames/s limit (for measurements)");
    app.add_flag("--trace-long-frames", options.traceLongFrames,
                 "Window: for each frame over 33 ms, print a JSON line to stderr saying where its time went "
                 "(events, step, present, scene builds, decodes, uploads, encodes, settings writes, audio)");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Size of the window in pixels (default 540x960)")
        ->type_name("WIDTHxHEIGHT")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, from 135x240 to 16384x16384";
        });
    app.add_option("--ads", options.ads, "How the simulated rewarded ads behave")
        ->check(CLI::IsMember({"pay", "fail", "close"}));
    app.add_flag("--scripted-stroke", options.scriptedStroke,
                 "Open the drawing screen of a design and drag a scripted stroke for the whole run "
                 "(for frame-time measurements; nothing is stored)");
    // Starting at 1 keeps 0 free to mean that there is no bot.
    app.add_option(
           "--autoplay", options.autoplay,
           "A bot plays N levels through real pointer input, prints one JSON line per level and exits")
        ->check(AtLeast(1, "a number of levels"))
        ->type_name("N");
    app.add_option("--bot-ads", options.botAds,
                   "The bot watches every rewarded ad offered (all) or none (default)")
        ->check(CLI::IsMember({"all", "none"}));
    app.add_option("--bot-skill", options.botSkill,
                   "How exactly the bot traces, 0..1 (default 1: as well as it can)")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option(
           "--bot-screenshots", options.botScreenshots,
           "With --autoplay: save the screen at each level's moments (seated, drawing, result, leaving; the "
           "screens and pop-ups it visits) here")
        ->type_name("DIR");
    app.add_option("--content-dir", options.contentDirs,
                   "Read the content from DIR instead of the built-in folders; give it more than once "
                   "to search several folders in order")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    // The check calls CaptureSwitches::Apply itself and uses its error text as the refusal. main
    // applies the stored assignments again after it has reset the engine.
    app.add_option("--switch", options.switches,
                   "Set a capture switch for the run: unlockLevels, forceCharacter, invisibleOutline, "
                   "infiniteMoney, hideVfx =on|off, characterIndex=N (repeatable; in the window the "
                   "debug panel sets them too)")
        ->type_name("NAME=on|off")
        ->check([](const std::string& assignment) {
            std::string error;
            return CaptureSwitches::Apply(assignment, error) ? std::string() : error;
        });
    std::string device;
    app.add_option("--device", device,
                   "Simulate a phone: its screen in pixels and memory in megabytes; the quality level and "
                   "render resolution follow from them (default: the desktop, from the window's size)")
        ->type_name("WxH:MB")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0, m = 0;
            return ParseDevice(text, w, h, m)
                       ? ""
                       : "expected WIDTHxHEIGHT:MEGABYTES, e.g. 1080x1920:2000 (1 to 16384 pixels, 1 MB up)";
        });
    app.add_option("--fps", options.fps, "Window: frames a second to aim for, instead of the device's choice")
        ->type_name("N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                int value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                // Has an upper bound, which AtLeast cannot express. 0 is refused because it stands
                // for the device's choice in Options.
                if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000)
                    return "expected frames a second, from 1 to 1000; got " + text;
                return "";
            },
            ""));
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Insets from the screen's edges that notches and rounded corners cover, in pixels; "
                   "the home, drawing and result screens keep their controls inside")
        ->type_name("L,T,R,B")
        ->check([](const std::string& text) -> std::string {
            int l = 0, t = 0, r = 0, b = 0;
            return ParseInsets(text, l, t, r, b) ? ""
                                                 : "expected LEFT,TOP,RIGHT,BOTTOM in pixels, none negative";
        });
    app.add_flag("--verbose", options.verbose, "Echo every log line to stderr, not only warnings and errors");

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with exit code 0 and their text going to
        // out; a refusal has a nonzero code and its line in err. Returning here skips the second
        // parsing below.
        std::ostringstream out, err;
        parsed.exitCode = app.exit(e, out, err);
        parsed.out = out.str();
        parsed.err = err.str();
        return parsed;
    }
    // The count tells an explicit --seed 0 from no seed at all, which the value cannot, as 0 is
    // also the default. Without one main draws a random seed.
    options.seedGiven = seedOption->count() > 0;
    if (options.seedGiven) ParseSeed(seedText, options.seed);
    // The result can be ignored here and below because the same text has already passed the same
    // function as a check. An empty text would have failed it, so empty means not given.
    if (!windowSize.empty()) ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
    if (!device.empty())
        ParseDevice(device, options.deviceWidth, options.deviceHeight, options.deviceMemoryMb);
    // A flag of its own is needed because 0,0,0,0 is a valid safe area and equals the defaults.
    options.safeAreaGiven = !safeArea.empty();
    if (options.safeAreaGiven)
        ParseInsets(safeArea, options.safeLeft, options.safeTop, options.safeRight, options.safeBottom);
    return parsed;
}
