#pragma once
// The ".GDX" descriptor of a background: "key = value" lines naming the background's
// creator and its long name.

#include <optional>
#include <string>

namespace tarkun {

struct TDescriptorValues {
    std::optional<std::string> Name;           // "NAME": the creator
    std::optional<std::string> BackgroundName; // "BACKGROUND_NAME": the long name
};

// Reads the two keys (before the first "=", trimmed, any letter case); a value is the
// text after the first "=", with its blanks. Lines end with CR LF, LF or CR; a key given
// twice takes the later line; other lines are ignored.
void ParseDescriptor(const std::string& text, TDescriptorValues& values);
TDescriptorValues ParseDescriptor(const std::string& text);

// The descriptor the add dialog writes: two CR LF lines.
std::string DescriptorText(const std::string& creator, const std::string& longName);

} // namespace tarkun
