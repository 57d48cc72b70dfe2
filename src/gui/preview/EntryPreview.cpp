#include "gui/preview/EntryPreview.h"

#include "briefing/codec/TxbEntry.h"
#include "gui/common/InstalledGameData.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/LevelMapPanel.h"
#include "gui/preview/LevelMapView.h"
#include "gui/preview/PictureView.h"
#include "gui/preview/SongPanel.h"
#include "level/Level.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "inspect/EntryDescription.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"
#include "picture/TexturePack.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarkun::gui {

EntryPreview::EntryPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EntryPreview"));
    description = new QLabel(this);
    description->setObjectName(QStringLiteral("PreviewDescription"));
    description->setWordWrap(true);
    pages = new QStackedWidget(this);
    picture = new PictureView(pages);
    picture->setObjectName(QStringLiteral("PreviewPicture"));
    text = new QPlainTextEdit(pages);
    text->setObjectName(QStringLiteral("PreviewText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    message = new QLabel(pages);
    message->setObjectName(QStringLiteral("PreviewMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    pages->addWidget(picture);
    pages->addWidget(text);
    pages->addWidget(message);
    song = new SongPanel(pages);
    pages->addWidget(song);
    levelMap = new LevelMapPanel(pages);
    pages->addWidget(levelMap);
    briefingButton = new QPushButton(tr("&Briefing preview..."), this);
    briefingButton->setObjectName(QStringLiteral("BriefingButton"));
    briefingButton->hide();
    connect(briefingButton, &QPushButton::clicked, this, [this] { emit briefingRequested(shown_); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(description);
    layout->addWidget(pages, 1);
    layout->addWidget(briefingButton, 0, Qt::AlignRight);
}

bool EntryPreview::hasPreview(const std::string& name)
{
    return previewKindOf(name) != PreviewKind::None;
}

void EntryPreview::setDialogs(Dialogs* dialogs)
{
    song->setDialogs(dialogs);
}

bool EntryPreview::showSongEntry(HogArchive& hog, int index)
{
    const std::string name = hog.entry(index).name;
    briefingButton->hide();
    if (previewKindOf(name) == PreviewKind::SongList) {
        std::vector<std::string> lines;
        describeEntry(hog, index, &lines, installedGameData());
        shown_ = name;
        description->setText(tr("Song list"));
        song->showLines(lines);
        pages->setCurrentWidget(song);
        return true;
    }
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes) {
        showMessage(fromCp1252(error));
        return false;
    }
    shown_ = name;
    description->setText(tr("HMP song"));
    song->showSong(name, *bytes, hog.fileName());
    pages->setCurrentWidget(song);
    return true;
}

void EntryPreview::showMessage(const QString& text)
{
    song->stop();
    shown_.clear();
    briefingButton->hide();
    description->clear();
    message->setText(text);
    pages->setCurrentWidget(message);
}

bool EntryPreview::showEntry(HogArchive& hog, int index)
{
    if (index < 1 || index > hog.entryCount()) {
        showMessage(QString());
        return false;
    }
    const std::string name = hog.entry(index).name;
    song->stop();
    const PreviewKind kind = previewKindOf(name);
    if (kind == PreviewKind::Song || kind == PreviewKind::SongList)
        return showSongEntry(hog, index);
    if (kind == PreviewKind::None) {
        showMessage(tr("No preview for %1.\nHex view (Ctrl+H) shows its bytes.").arg(fromCp1252(name)));
        return false;
    }
    if (kind == PreviewKind::Briefing) {
        const std::optional<std::string> text = readTxbEntryText(hog, index, nullptr);
        if (!text) {
            showMessage(tr("%1 cannot be read.").arg(fromCp1252(name)));
            return false;
        }
        const EntryReader read = archiveEntryReader(hog);
        const BriefingFont font = briefingFontOf(read, installedGameReader());
        const BriefingLayout layout = layOutBriefing(*text, font.font, briefingGameOf(hog));
        shown_ = name;
        briefingButton->show();
        if (layout.sections.empty()) {
            description->setText(tr("Briefing without sections"));
            this->text->setPlainText(fromCp1252(*text));
            this->pages->setCurrentWidget(this->text);
            return true;
        }
        int pages = 0;
        for (const BriefingSection& s : layout.sections)
            pages += static_cast<int>(s.pages.size());
        const BriefingPage& first = layout.sections.front().pages.front();
        description->setText(tr("Briefing, %1 section(s), %2 page(s); section %3, page 1:")
                                 .arg(layout.sections.size())
                                 .arg(pages)
                                 .arg(layout.sections.front().number));
        picture->setImage(toQImage(renderBriefingPage(first, resolveBriefingBackground(first.background, read, BriefingResolution::Low, installedGameReader()), font.font)));
        this->pages->setCurrentWidget(picture);
        return true;
    }
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes) {
        showMessage(fromCp1252(error));
        return false;
    }
    shown_ = name;
    briefingButton->hide();
    if (kind == PreviewKind::Level) {
        const LevelResult level = readLevel(*bytes);
        if (!level) {
            shown_.clear();
            showMessage((hasLevelSignature(*bytes) ? tr("%1 is a damaged level: %2.") : tr("%1 is not a level: %2."))
                            .arg(fromCp1252(name), QString::fromStdString(level.error)));
            return false;
        }
        const LevelFigures f = levelFigures(*level.level);
        description->setText(tr("%1 level, %2 segment(s), %3 robot(s), %4 exit(s)")
                                 .arg(QString::fromStdString(level.level->descent1 ? "Descent I" : "Descent II"))
                                 .arg(level.level->segments.size())
                                 .arg(f.robots)
                                 .arg(f.exits));
        levelMap->setLevel(*level.level);
        this->pages->setCurrentWidget(levelMap);
        return true;
    }
    if (kind == PreviewKind::Text) {
        // A text area slows down on many megabytes: the first one is plenty to see what it is.
        constexpr size_t shownBytes = 1024 * 1024;
        const std::vector<std::string> all = splitTextLines(std::string_view(*bytes).substr(0, shownBytes));
        description->setText(bytes->size() > shownBytes ? tr("Text, its first megabyte")
                                                        : tr("Text, %1 line(s)").arg(all.size()));
        QStringList lines;
        for (const std::string& line : all)
            lines << fromCp1252(line);
        this->text->setPlainText(lines.join(QLatin1Char('\n')));
        this->pages->setCurrentWidget(this->text);
        return true;
    }
    if (kind == PreviewKind::Bitmap) {
        const QImage image = QImage::fromData(QByteArray::fromStdString(*bytes), "BMP");
        if (image.isNull()) {
            showMessage(tr("%1 is not a readable bitmap.").arg(fromCp1252(name)));
            return false;
        }
        description->setText(tr("Bitmap, %1 x %2").arg(image.width()).arg(image.height()));
        picture->setImage(image);
        this->pages->setCurrentWidget(picture);
        return true;
    }
    const PictureResult decoded = decodeEntryPicture(name, *bytes, archiveEntryReader(hog), installedGameReader());
    if (!decoded) {
        showMessage(fromCp1252(name + ": " + decoded.error));
        return false;
    }
    description->setText(fromCp1252(decoded.description));
    picture->setImage(toQImage(*decoded.image));
    this->pages->setCurrentWidget(picture);
    return true;
}

} // namespace tarkun::gui
