// tarkun-cli render ARCHIVE --thumbnail SIZE: the picture a file manager shows for an
// archive (resources/desktop/tarkun.thumbnailer calls it): the background of the mission's
// briefing when the archive holds it, else its first picture, fitted into SIZE x SIZE.

#include "cli/CliSupport.h"

#include "briefing/codec/TxbEntry.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"

#include <algorithm>
#include <filesystem>

namespace tarkun::cli {

namespace {

bool isLive(const HogEntry& e)
{
    return !e.name.empty() && e.name[0] != StaleMarker;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The first page's background of the briefing named after the archive (the one a mission
// of that name loads), or of the first briefing; nothing when the archive holds neither it
// nor its high-resolution twin.
std::optional<RgbaImage> briefingBackground(HogArchive& hog)
{
    const std::string wanted = lowerCase(std::filesystem::path(hog.fileName()).stem().string() + ".txb");
    int briefing = 0;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (!isLive(e) || previewKindOf(e.name) != PreviewKind::Briefing)
            continue;
        if (lowerCase(e.name) == wanted) {
            briefing = i;
            break;
        }
        if (briefing == 0)
            briefing = i;
    }
    if (briefing == 0)
        return std::nullopt;
    const std::optional<std::string> text = readTxbEntryText(hog, briefing);
    if (!text)
        return std::nullopt;
    const EntryReader read = archiveEntryReader(hog);
    const BriefingLayout layout = layOutBriefing(*text, briefingFontOf(read).font, briefingGameOf(hog));
    for (const BriefingSection& section : layout.sections)
        for (const BriefingPage& page : section.pages) {
            BriefingBackground background = resolveBriefingBackground(page.background, read);
            if (background.image)
                return std::move(*background.image);
        }
    return std::nullopt;
}

std::optional<RgbaImage> firstPicture(HogArchive& hog)
{
    for (int i = 1; i <= hog.entryCount(); ++i) {
        if (!isLive(hog.entry(i)) || previewKindOf(hog.entry(i).name) != PreviewKind::Picture)
            continue;
        std::string error;
        const std::optional<std::string> bytes = readEntryBytes(hog, i, error);
        if (!bytes)
            continue;
        PictureResult picture = decodePicture(hog.entry(i).name, *bytes);
        if (picture)
            return std::move(*picture.image);
    }
    return std::nullopt;
}

// Fitted into size x size, its sides in proportion: each pixel the mean of the source
// pixels it covers when smaller, the nearest one when larger.
RgbaImage fitInto(const RgbaImage& image, int size)
{
    const double factor = std::min(static_cast<double>(size) / image.width, static_cast<double>(size) / image.height);
    const int w = std::max(1, static_cast<int>(image.width * factor + 0.5));
    const int h = std::max(1, static_cast<int>(image.height * factor + 0.5));
    if (factor >= 1)
        return scaleNearest(image, w, h);
    RgbaImage out(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * image.height / h, y1 = std::max(y0 + 1, (y + 1) * image.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * image.width / w, x1 = std::max(x0 + 1, (x + 1) * image.width / w);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &image.pixels[(static_cast<size_t>(sy) * image.width + sx) * 4];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            uint8_t* q = &out.pixels[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

} // namespace

int renderThumbnail(const CliArgs& a)
{
    const std::string sizeText = a.value("--thumbnail");
    if (sizeText.empty() || sizeText.size() > 4 || sizeText.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(sizeText) < 1 || std::stoi(sizeText) > 1024)
        throw UsageError("--thumbnail takes a size of 1 to 1024 pixels, not '" + sizeText + "'");
    if (a.positional.size() != 1)
        throw UsageError("--thumbnail takes the ARCHIVE alone: it chooses the picture");
    if (!a.has("-o") || a.value("-o").empty())
        throw UsageError("render needs -o FILE.png");
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    std::optional<RgbaImage> picture = briefingBackground(hog);
    if (!picture)
        picture = firstPicture(hog);
    if (!picture) {
        feedback.message("No picture for a thumbnail: " + hog.fileName() +
                         " holds neither a briefing background nor a picture.");
        return ExitFailed;
    }
    const std::string png = encodePng(fitInto(*picture, std::stoi(sizeText)));
    if (!isStreamTarget(a.value("-o")))
        refuseArchiveAsOutput(hog, a.value("-o"));
    writeOutput(a.value("-o"), png);
    return ExitOk;
}

} // namespace tarkun::cli
