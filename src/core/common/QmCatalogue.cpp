#include "common/QmCatalogue.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarkun {

namespace {

constexpr uint8_t kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
// Blocks of the file, and the tags of a message's fields.
enum : uint8_t { kHashes = 0x42, kMessages = 0x69 };
enum : uint8_t { kEnd = 1, kTranslation = 3, kObsolete1 = 5, kSourceText = 6, kContext = 7, kComment = 8 };

uint32_t be32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | u[3];
}

// The ELF hash lrelease files the messages under.
uint32_t elfHash(std::string_view text)
{
    uint32_t h = 0;
    for (const unsigned char c : text) {
        h = (h << 4) + c;
        const uint32_t g = h & 0xf0000000u;
        h = (h ^ (g >> 24)) & ~g;
    }
    return h ? h : 1;
}

void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | cp >> 6);
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3f));
        out += char(0x80 | (cp >> 6 & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

std::string utf16beToUtf8(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        uint32_t u = uint32_t(uint8_t(s[i])) << 8 | uint8_t(s[i + 1]);
        if (u >= 0xd800 && u < 0xdc00 && i + 3 < s.size()) {
            const uint32_t low = uint32_t(uint8_t(s[i + 2])) << 8 | uint8_t(s[i + 3]);
            if (low >= 0xdc00 && low < 0xe000) {
                u = 0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }
        }
        appendUtf8(out, u);
    }
    return out;
}

// A stored byte string ends in NUL or not; compared without it.
bool sameText(std::string_view stored, std::string_view wanted)
{
    if (!stored.empty() && stored.back() == '\0')
        stored.remove_suffix(1);
    return stored == wanted;
}

} // namespace

bool QmCatalogue::load(const std::string& path)
{
    data_.clear();
    messages_ = hashes_ = {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0)
        return false;
    data_ = std::move(data);
    const std::string_view all(reinterpret_cast<const char*>(data_.data()), data_.size());
    std::string_view messages, hashes;
    for (size_t at = sizeof kMagic; at + 5 <= all.size();) {
        const uint8_t tag = uint8_t(all[at]);
        const uint32_t length = be32(all.data() + at + 1);
        at += 5;
        if (length > all.size() - at)
            break;
        const std::string_view block = all.substr(at, length);
        if (tag == kMessages)
            messages = block;
        else if (tag == kHashes)
            hashes = block;
        at += length;
    }
    if (messages.empty() || hashes.empty()) {
        data_.clear();
        return false;
    }
    messages_ = messages;
    hashes_ = hashes;
    return true;
}

std::string QmCatalogue::translate(std::string_view context, std::string_view source) const
{
    if (messages_.empty() || source.empty())
        return {};
    const uint32_t hash = elfHash(source);
    // Pairs of hash and offset, sorted by hash: the first of this hash, then each in turn.
    const size_t count = hashes_.size() / 8;
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (be32(hashes_.data() + mid * 8) < hash)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (size_t i = lo; i < count && be32(hashes_.data() + i * 8) == hash; ++i) {
        size_t at = be32(hashes_.data() + i * 8 + 4);
        std::string translation;
        bool found = false, matches = true;
        while (matches && at < messages_.size()) {
            const uint8_t tag = uint8_t(messages_[at++]);
            if (tag == kEnd)
                break;
            if (tag == kObsolete1) {
                at += 4;
                continue;
            }
            if (tag != kTranslation && tag != kSourceText && tag != kContext && tag != kComment) {
                matches = false;
                break;
            }
            if (at + 4 > messages_.size())
                return {};
            const uint32_t length = be32(messages_.data() + at);
            at += 4;
            if (tag == kTranslation && length == 0xffffffffu)
                continue;
            if (length > messages_.size() - at)
                return {};
            const std::string_view field = messages_.substr(at, length);
            at += length;
            switch (tag) {
            case kTranslation:
                // The first form; the others are plural forms.
                if (!found)
                    translation = utf16beToUtf8(field);
                found = true;
                break;
            case kSourceText:
                matches = sameText(field, source);
                break;
            case kContext:
                matches = sameText(field, context);
                break;
            case kComment:
                matches = sameText(field, "");
                break;
            }
        }
        if (matches && found)
            return translation;
    }
    return {};
}

std::string messageLanguage()
{
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    if (!name)
        return {};
    std::string language(name);
    language = language.substr(0, language.find_first_of("_.@"));
    if (language == "C" || language == "POSIX" || language == "en")
        return {};
    for (const char c : language)
        if (!(c >= 'a' && c <= 'z'))
            return {};
    return language;
}

} // namespace tarkun
