#pragma once
// A translation compiled by Qt's lrelease (tarkun_LANG.qm), read without Qt, so that the
// CLI shows the core's texts from the same catalogue as the window. Looks a text up as
// QTranslator does, by its context and source text; plural forms are not read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarkun {

class QmCatalogue {
public:
    // Reads path; false (and an empty catalogue) when it is missing or not a .qm file.
    bool load(const std::string& path);
    bool empty() const { return messages_.empty(); }

    // The translation as UTF-8, or "" when there is none.
    std::string translate(std::string_view context, std::string_view source) const;

private:
    std::vector<uint8_t> data_;
    std::string_view messages_;
    std::string_view hashes_;
};

// The user's language for messages as the C library's LC_ALL, LC_MESSAGES, LANG (first
// that is set) names it, without its territory and encoding: "de" for de_DE.UTF-8; "" for
// C, POSIX and English.
std::string messageLanguage();

} // namespace tarkun
