#include "common/UserText.h"

#include "common/NameCodec.h"

#include <atomic>

namespace tarkun {

namespace {
std::atomic<TextTranslator> translator{nullptr};
}

void setTextTranslator(TextTranslator t)
{
    translator.store(t);
}

std::string detail::translatedFormat(const char* id, const char* english)
{
    if (const TextTranslator t = translator.load()) {
        std::string translated = t(id, english);
        if (!translated.empty())
            return translated;
    }
    return english;
}

UserText UserText::inCodePage() const
{
    UserText text = *this;
    text.format_ = utf8ToCp1252(format_);
    return text;
}

std::string formatText(std::string_view format, const std::string_view* args, size_t count)
{
    std::string out;
    out.reserve(format.size() + 32);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const size_t n = size_t(format[i + 1] - '1');
            if (n < count) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace tarkun
