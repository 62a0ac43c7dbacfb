#include "game/catalogue/DesignTitle.h"

#include <cctype>

namespace {

bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string DesignTitle(std::string_view name) {
    // The running number says which variant it is, which means nothing to a player.
    if (const auto underscore = name.rfind('_'); underscore != std::string_view::npos) {
        const std::string_view tail = name.substr(underscore + 1);
        bool digits = !tail.empty();
        for (const char c : tail) digits = digits && IsDigit(c);
        if (digits) name = name.substr(0, underscore);
    }
    // The VIP pool's prefix only sorts the files; the card already says VIP.
    if (name.size() > 3 && name.substr(0, 3) == "Vip" && IsUpper(name[3])) name.remove_prefix(3);

    std::string title;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] == '_' ? ' ' : name[i];
        const bool wordStart = i > 0 && IsUpper(c) && (IsLower(name[i - 1]) || IsDigit(name[i - 1]));
        if (wordStart && title.back() != ' ') title += ' ';
        if (c == ' ' && (title.empty() || title.back() == ' ')) continue;
        title += c;
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title.empty() ? "Tattoo" : title;
}
