/*
 * Derives a gallery entry's short name, suffix and kind from its stored name alone.
 */
#include "gallery/BackgroundRecord.h"

#include "hog/NameHelpers.h"

namespace tarkun {

EntrySplit splitEntryName(const std::string& name)
{
    EntrySplit split;
    const size_t dot = name.find('.');
    if (dot == std::string::npos) {
        // Without a dot the short name stays empty and the kind stays BackOther.
        split.suffix = name;
        return split;
    }
    size_t at = dot;
    // The "B" goes to the suffix so that both pictures share a short name: "ROCKB.PCX" gives
    // "ROCK" and "B.PCX".
    if (dot > 0 && (name[dot - 1] == 'B' || name[dot - 1] == 'b'))
        at = dot - 1;
    split.shortName = name.substr(0, at);
    split.suffix = name.substr(at);
    if (sameName(split.suffix, ".BMP"))
        split.kind = BackPreview;
    else if (sameName(split.suffix, ".GDX"))
        split.kind = BackDescriptor;
    else if (sameName(split.suffix, ".PCX"))
        split.kind = BackLowRes;
    else if (sameName(split.suffix, "B.PCX"))
        split.kind = BackHighRes;
    return split;
}

} // namespace tarkun
