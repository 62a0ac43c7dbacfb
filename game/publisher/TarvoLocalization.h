#pragma once
// The publisher's localized strings: a strings file (JSON object, key -> text) parsed once per
// run, then texts by key. A key that has no text shows the key itself and is logged once.
#include <string>
#include <string_view>

class TarvoLocalization {
  public:
    // Replaces the table with the file's strings; false (and one error line) when the text is not
    // a JSON object of strings. Entries that are not strings are skipped with one line each.
    static bool ParseStringsFile(std::string_view json, const std::string& sourceName = "strings");
    [[nodiscard]] static std::string Get(const std::string& key);
    [[nodiscard]] static bool Has(const std::string& key);
    // The key's text, or `fallback` (quietly) when the strings have none: for built-in screens
    // that must read well without a strings file.
    [[nodiscard]] static std::string GetOr(const std::string& key, const std::string& fallback);
    [[nodiscard]] static size_t Count();
    static void Reset();
};
