#include "gallery/GalleryDescriptor.h"

#include "hog/NameHelpers.h"

namespace tarkun {

void ParseDescriptor(const std::string& text, TDescriptorValues& values)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;

        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        if (SameName(key, "NAME"))
            values.Name = line.substr(eq + 1);
        else if (SameName(key, "BACKGROUND_NAME"))
            values.BackgroundName = line.substr(eq + 1);
    }
}

TDescriptorValues ParseDescriptor(const std::string& text)
{
    TDescriptorValues values;
    ParseDescriptor(text, values);
    return values;
}

std::string DescriptorText(const std::string& creator, const std::string& longName)
{
    return "name = " + creator + "\r\nbackground_name = " + longName + "\r\n";
}

} // namespace tarkun
