/*
 * Splits an archive entry name into a short name and a suffix, and takes the record's kind from
 * the suffix.
 */
#include "gallery/TBackFile.h"

#include "hog/NameHelpers.h"

namespace tarkun {

TEntrySplit SplitEntryName(const std::string& name)
{
    TEntrySplit split;
    const size_t dot = name.find('.');
    if (dot == std::string::npos) {
        split.Suffix = name;
        return split;
    }
    size_t at = dot;
    // A B before the first dot belongs to the suffix: "SKYB.PCX" gives "SKY" and "B.PCX",
    // "SKY.PCX" gives "SKY" and ".PCX".
    if (dot > 0 && (name[dot - 1] == 'B' || name[dot - 1] == 'b'))
        at = dot - 1;
    split.ShortName = name.substr(0, at);
    split.Suffix = name.substr(at);
    if (SameName(split.Suffix, ".BMP"))
        split.Kind = BackPreview;
    else if (SameName(split.Suffix, ".GDX"))
        split.Kind = BackDescriptor;
    else if (SameName(split.Suffix, ".PCX"))
        split.Kind = BackLowRes;
    else if (SameName(split.Suffix, "B.PCX"))
        split.Kind = BackHighRes;
    return split;
}

} // namespace tarkun
