#include "gui/preview/EntryPreview.h"

#include "gui/common/InstalledGameData.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/LevelMapPanel.h"
#include "gui/preview/PictureView.h"
#include "gui/preview/SongPanel.h"
#include "hog/FileTypes.h"
#include "inspect/EntryView.h"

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
    song->stop();
    const EntryView view = viewEntry(hog, index, installedGameData());
    const QString name = fromCp1252(view.name);
    switch (view.kind) {
    case EntryView::Kind::Nothing:
        showMessage(QString());
        return false;
    case EntryView::Kind::NoPreview:
        showMessage(tr("No preview for %1.\nHex view (Ctrl+H) shows its bytes.").arg(name));
        return false;
    case EntryView::Kind::Failed:
        showMessage(fromCp1252(view.message));
        return false;
    case EntryView::Kind::Unreadable:
        showMessage(tr("%1 cannot be read.").arg(name));
        return false;
    case EntryView::Kind::NotLevel:
        showMessage((view.damaged ? tr("%1 is a damaged level: %2.") : tr("%1 is not a level: %2."))
                        .arg(name, QString::fromStdString(view.message)));
        return false;
    case EntryView::Kind::Bitmap: {
        const QImage image = QImage::fromData(QByteArray::fromStdString(view.bytes), "BMP");
        if (image.isNull()) {
            showMessage(tr("%1 is not a readable bitmap.").arg(name));
            return false;
        }
        description->setText(tr("Bitmap, %1 x %2").arg(image.width()).arg(image.height()));
        picture->setImage(image);
        pages->setCurrentWidget(picture);
        break;
    }
    case EntryView::Kind::Picture:
        description->setText(fromCp1252(view.description));
        picture->setImage(toQImage(*view.image));
        pages->setCurrentWidget(picture);
        break;
    case EntryView::Kind::Text: {
        description->setText(view.firstMegabyteOnly ? tr("Text, its first megabyte")
                                                     : tr("Text, %1 line(s)").arg(view.lines.size()));
        QStringList lines;
        for (const std::string& line : view.lines)
            lines << fromCp1252(line);
        text->setPlainText(lines.join(QLatin1Char('\n')));
        pages->setCurrentWidget(text);
        break;
    }
    case EntryView::Kind::Briefing:
        description->setText(tr("Briefing, %1 section(s), %2 page(s); section %3, page 1:")
                                 .arg(view.sections)
                                 .arg(view.pages)
                                 .arg(view.firstSection));
        picture->setImage(toQImage(*view.image));
        pages->setCurrentWidget(picture);
        break;
    case EntryView::Kind::BriefingText:
        description->setText(tr("Briefing without sections"));
        text->setPlainText(fromCp1252(view.text));
        pages->setCurrentWidget(text);
        break;
    case EntryView::Kind::Level:
        description->setText(tr("%1 level, %2 segment(s), %3 robot(s), %4 exit(s)")
                                 .arg(QString::fromStdString(view.level->descent1 ? "Descent I" : "Descent II"))
                                 .arg(view.level->segments.size())
                                 .arg(view.figures.robots)
                                 .arg(view.figures.exits));
        levelMap->setLevel(*view.level);
        pages->setCurrentWidget(levelMap);
        break;
    case EntryView::Kind::Song:
        description->setText(tr("HMP song"));
        song->showSong(view.name, view.bytes, hog.fileName());
        pages->setCurrentWidget(song);
        break;
    case EntryView::Kind::SongList:
        description->setText(tr("Song list"));
        song->showLines(view.lines);
        pages->setCurrentWidget(song);
        break;
    }
    shown_ = view.name;
    const bool briefing = view.kind == EntryView::Kind::Briefing || view.kind == EntryView::Kind::BriefingText;
    briefingButton->setVisible(briefing);
    return true;
}

} // namespace tarkun::gui
