#pragma once
// The ".GDX" descriptor of a background: "key = value" lines naming the background's
// creator and its long name.

#include <optional>
#include <string>

namespace tarkun {

struct DescriptorValues {
    std::optional<std::string> name;           // "NAME": the creator
    std::optional<std::string> backgroundName; // "BACKGROUND_NAME": the long name
};

// Reads the two keys (before the first "=", trimmed, any letter case); a value is the
// text after the first "=", with its blanks. Lines end with CR LF, LF or CR; a key given
// twice takes the later line; other lines are ignored.
void parseDescriptor(const std::string& text, DescriptorValues& values);
DescriptorValues parseDescriptor(const std::string& text);

// The descriptor the add dialog writes: two CR LF lines.
std::string descriptorText(const std::string& creator, const std::string& longName);

} // namespace tarkun
