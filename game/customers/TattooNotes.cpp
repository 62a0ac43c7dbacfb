/*
 * Converts notes to and from keyword and value pairs. Unescape reverses Escape exactly, because
 * Escape also encodes the percent sign itself. ToPngText leaves out unset fields, and FromPngText
 * starts from empty notes and fills in what parses, so a bad stars or date value costs only that
 * field.
 */
#include "game/customers/TattooNotes.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

// These keywords are stored in the saved pictures: after a change here, values under the old
// keyword are ignored.
constexpr const char* kCustomer = "Customer";
constexpr const char* kDesign = "Design";
constexpr const char* kStars = "Stars";
constexpr const char* kDate = "Finished";

std::string Escape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and
        // print as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        // "5%" becomes "5%25", and the UTF-8 bytes C3 A9 become "%C3%A9".
        if (byte >= 0x20 && byte < 0x7f && byte != '%') {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is.
std::string Unescape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Both digits must lie inside the string: "%41" gives 4 * 16 + 1 = 65, "A", while "%4" is
        // copied unchanged.
        if (value[i] == '%' && i + 2 < value.size()) {
            const int high = HexDigit(value[i + 1]), low = HexDigit(value[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

bool IsDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (const size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    // stoi throws on text without digits, so the digit check has to come first.
    const int month = std::stoi(date.substr(5, 2)), day = std::stoi(date.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

engine::PngText TattooNotes::ToPngText() const {
    engine::PngText text;
    if (!customer.empty()) text.emplace_back(kCustomer, Escape(customer));
    if (!design.empty()) text.emplace_back(kDesign, Escape(design));
    if (stars) text.emplace_back(kStars, std::to_string(*stars));
    if (!date.empty()) text.emplace_back(kDate, Escape(date));
    return text;
}

TattooNotes TattooNotes::FromPngText(const engine::PngText& text) {
    TattooNotes notes;
    for (const auto& [keyword, value] : text) {
        if (keyword == kCustomer) {
            notes.customer = Unescape(value);
        } else if (keyword == kDesign) {
            notes.design = Unescape(value);
        } else if (keyword == kStars) {
            // "2" gives 2; "7", "12" or an empty value leaves the stars unset.
            if (value.size() == 1 && value[0] >= '0' && value[0] <= '3') notes.stars = value[0] - '0';
        } else if (keyword == kDate) {
            if (IsDate(value)) notes.date = value;
        }
    }
    return notes;
}

std::string TattooNotes::DateOf(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // Uses the caller's buffer, not shared static storage. On failure the date is empty, and
    // ToPngText then omits it.
    if (!::localtime_r(&seconds, &local)) return {};
    char out[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as "2024-01".
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return out;
}
