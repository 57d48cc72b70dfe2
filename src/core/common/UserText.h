#pragma once
// The core's texts for the user. Each has a stable id and an English format in which %1 to
// %9 take the arguments:
//     feedback().error(userText("hog.open.missing", "File %1 does not exist.").arg(path));
// The window and the CLI install a translator that gives the format in the user's language
// (both from the compiled catalogue translations/tarkun_LANG.ts, where the id is the
// context); without one the English is used as written. lupdate collects the calls
// (scripts/update-translations.sh names userText as an alias of QT_TRANSLATE_NOOP).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarkun {

// Gives the translated format of a text, or "" to keep the English.
using TextTranslator = std::string (*)(const char* id, const char* english);

// The translator for every later userText (nullptr: English). Set once at start-up.
void setTextTranslator(TextTranslator translator);

// format with %1..%9 replaced by args[0..8], in one pass (an argument's own "%2" stays).
std::string formatText(std::string_view format, const std::string_view* args, size_t count);

namespace detail {
std::string translatedFormat(const char* id, const char* english);
inline std::string argText(std::string_view s) { return std::string(s); }
inline std::string argText(const char* s) { return s ? s : ""; }
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
std::string argText(T n)
{
    return std::to_string(n);
}
} // namespace detail

// A text's format in the user's language, ready for its arguments.
class UserText {
public:
    UserText(const char* id, const char* english) : format_(detail::translatedFormat(id, english)) {}

    // The format with %1, %2, ... replaced by args in turn; numbers are written in decimal.
    template <class... Args>
    std::string arg(const Args&... args) const
    {
        const std::string texts[] = {detail::argText(args)...};
        std::string_view views[sizeof...(Args)];
        for (size_t i = 0; i < sizeof...(Args); ++i)
            views[i] = texts[i];
        return formatText(format_, views, sizeof...(Args));
    }
    // A text without arguments.
    std::string arg() const { return format_; }
    // The format in the archives' code page (Windows-1252), for texts that carry entry names
    // and are read as the names are (a picture's error and description, the checker's report).
    UserText inCodePage() const;
    operator std::string() const { return format_; }

private:
    std::string format_;
};

inline UserText userText(const char* id, const char* english)
{
    return UserText(id, english);
}

// Marks a text of a table for the catalogue, as userText does, where the table's English is
// also what scripts read (the CLI's listings); the window translates it where it shows it.
constexpr const char* userTextMark(const char* id, const char* english)
{
    return (void)id, english;
}

} // namespace tarkun
