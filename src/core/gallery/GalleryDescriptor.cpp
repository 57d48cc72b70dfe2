/*
 * Reads and writes the small key and value text that describes a background. Parsing adds to the
 * values passed in, so keys absent from the text keep what they held; the one-argument form starts
 * from none.
 */
#include "gallery/GalleryDescriptor.h"

#include "hog/NameHelpers.h"

namespace tarkun {

void parseDescriptor(const std::string& text, DescriptorValues& values)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Steps over the LF of a CR LF pair so that it counts as one line end.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;

        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        if (sameName(key, "NAME"))
            values.name = line.substr(eq + 1);
        else if (sameName(key, "BACKGROUND_NAME"))
            values.backgroundName = line.substr(eq + 1);
    }
}

DescriptorValues parseDescriptor(const std::string& text)
{
    DescriptorValues values;
    parseDescriptor(text, values);
    return values;
}

std::string descriptorText(const std::string& creator, const std::string& longName)
{
    // The blank after "=" is part of the value when read back: "name = Ann" yields " Ann".
    return "name = " + creator + "\r\nbackground_name = " + longName + "\r\n";
}

} // namespace tarkun
