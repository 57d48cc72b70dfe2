#include "inspect/EntryView.h"

#include "briefing/codec/TxbEntry.h"
#include "gamedata/GameData.h"
#include "hog/FileTypes.h"
#include "inspect/EntryDescription.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"
#include "picture/TexturePack.h"

#include <string_view>

namespace tarkun {

namespace {

EntryView failed(EntryView view, std::string message)
{
    view.kind = EntryView::Kind::Failed;
    view.message = std::move(message);
    return view;
}

void viewBriefing(EntryView& view, HogArchive& hog, int index, const EntryReader& gameRead)
{
    const std::optional<std::string> text = readTxbEntryText(hog, index, nullptr);
    if (!text) {
        view.kind = EntryView::Kind::Unreadable;
        return;
    }
    const EntryReader read = archiveEntryReader(hog);
    const BriefingFont font = briefingFontOf(read, gameRead);
    const BriefingLayout layout = layOutBriefing(*text, font.font, briefingGameOf(hog));
    if (layout.sections.empty()) {
        view.kind = EntryView::Kind::BriefingText;
        view.text = *text;
        return;
    }
    view.kind = EntryView::Kind::Briefing;
    view.sections = static_cast<int>(layout.sections.size());
    for (const BriefingSection& s : layout.sections)
        view.pages += static_cast<int>(s.pages.size());
    view.firstSection = layout.sections.front().number;
    const BriefingPage& first = layout.sections.front().pages.front();
    view.image = renderBriefingPage(
        first, resolveBriefingBackground(first.background, read, BriefingResolution::Low, gameRead), font.font);
}

} // namespace

EntryView viewEntry(HogArchive& hog, int index, const GameData* gameData)
{
    EntryView view;
    if (index < 1 || index > hog.entryCount())
        return view;
    view.name = hog.entry(index).name;
    EntryReader gameRead;
    if (gameData)
        gameRead = [gameData](const std::string& name) { return gameData->read(name); };

    const PreviewKind kind = previewKindOf(view.name);
    switch (kind) {
    case PreviewKind::None:
        view.kind = EntryView::Kind::NoPreview;
        return view;
    case PreviewKind::SongList:
        view.kind = EntryView::Kind::SongList;
        describeEntry(hog, index, &view.lines, gameData);
        return view;
    case PreviewKind::Briefing:
        viewBriefing(view, hog, index, gameRead);
        return view;
    default:
        break;
    }

    std::string error;
    std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes)
        return failed(std::move(view), error);
    switch (kind) {
    case PreviewKind::Song:
        view.kind = EntryView::Kind::Song;
        view.bytes = std::move(*bytes);
        return view;
    case PreviewKind::Bitmap:
        view.kind = EntryView::Kind::Bitmap;
        view.bytes = std::move(*bytes);
        return view;
    case PreviewKind::Text:
        view.kind = EntryView::Kind::Text;
        view.firstMegabyteOnly = bytes->size() > EntryView::TextBytes;
        view.lines = splitTextLines(std::string_view(*bytes).substr(0, EntryView::TextBytes));
        return view;
    case PreviewKind::Level: {
        LevelResult level = readLevel(*bytes);
        if (!level) {
            view.kind = EntryView::Kind::NotLevel;
            view.damaged = hasLevelSignature(*bytes);
            view.message = level.error;
            return view;
        }
        view.kind = EntryView::Kind::Level;
        view.figures = levelFigures(*level.level);
        view.level = std::move(level.level);
        return view;
    }
    default: {
        PictureResult decoded = decodeEntryPicture(view.name, *bytes, archiveEntryReader(hog), gameRead);
        if (!decoded) {
            std::string message = view.name + ": " + decoded.error;
            return failed(std::move(view), std::move(message));
        }
        view.kind = EntryView::Kind::Picture;
        view.description = std::move(decoded.description);
        view.image = std::move(decoded.image);
        return view;
    }
    }
}

} // namespace tarkun
