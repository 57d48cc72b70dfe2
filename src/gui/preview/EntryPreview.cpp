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
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("PreviewDescription"));
    description_->setWordWrap(true);
    pages_ = new QStackedWidget(this);
    picture_ = new PictureView(pages_);
    picture_->setObjectName(QStringLiteral("PreviewPicture"));
    text_ = new QPlainTextEdit(pages_);
    text_->setObjectName(QStringLiteral("PreviewText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    message_ = new QLabel(pages_);
    message_->setObjectName(QStringLiteral("PreviewMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    pages_->addWidget(picture_);
    pages_->addWidget(text_);
    pages_->addWidget(message_);
    song_ = new SongPanel(pages_);
    pages_->addWidget(song_);
    levelMap_ = new LevelMapPanel(pages_);
    pages_->addWidget(levelMap_);
    briefingButton_ = new QPushButton(tr("&Briefing preview..."), this);
    briefingButton_->setObjectName(QStringLiteral("BriefingButton"));
    briefingButton_->hide();
    connect(briefingButton_, &QPushButton::clicked, this, [this] { emit briefingRequested(shown_); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(description_);
    layout->addWidget(pages_, 1);
    layout->addWidget(briefingButton_, 0, Qt::AlignRight);
}

bool EntryPreview::hasPreview(const std::string& name)
{
    return previewKindOf(name) != PreviewKind::None;
}

void EntryPreview::setDialogs(Dialogs* dialogs)
{
    song_->setDialogs(dialogs);
}

void EntryPreview::showMessage(const QString& text)
{
    song_->stop();
    shown_.clear();
    briefingButton_->hide();
    description_->clear();
    message_->setText(text);
    pages_->setCurrentWidget(message_);
}

bool EntryPreview::showEntry(HogArchive& hog, int index)
{
    song_->stop();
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
        description_->setText(tr("Bitmap, %1 x %2").arg(image.width()).arg(image.height()));
        picture_->setImage(image);
        pages_->setCurrentWidget(picture_);
        break;
    }
    case EntryView::Kind::Picture:
        description_->setText(fromCp1252(view.description));
        picture_->setImage(toQImage(*view.image));
        pages_->setCurrentWidget(picture_);
        break;
    case EntryView::Kind::Text: {
        description_->setText(view.firstMegabyteOnly ? tr("Text, its first megabyte")
                                                     : tr("Text, %1 line(s)").arg(view.lines.size()));
        QStringList lines;
        for (const std::string& line : view.lines)
            lines << fromCp1252(line);
        text_->setPlainText(lines.join(QLatin1Char('\n')));
        pages_->setCurrentWidget(text_);
        break;
    }
    case EntryView::Kind::Briefing:
        description_->setText(tr("Briefing, %1 section(s), %2 page(s); section %3, page 1:")
                                 .arg(view.sections)
                                 .arg(view.pages)
                                 .arg(view.firstSection));
        picture_->setImage(toQImage(*view.image));
        pages_->setCurrentWidget(picture_);
        break;
    case EntryView::Kind::BriefingText:
        description_->setText(tr("Briefing without sections"));
        text_->setPlainText(fromCp1252(view.text));
        pages_->setCurrentWidget(text_);
        break;
    case EntryView::Kind::Level:
        description_->setText(tr("%1 level, %2 segment(s), %3 robot(s), %4 exit(s)")
                                 .arg(QString::fromStdString(view.level->descent1 ? "Descent I" : "Descent II"))
                                 .arg(view.level->segments.size())
                                 .arg(view.figures.robots)
                                 .arg(view.figures.exits));
        levelMap_->setLevel(*view.level);
        pages_->setCurrentWidget(levelMap_);
        break;
    case EntryView::Kind::Song:
        description_->setText(tr("HMP song"));
        song_->showSong(view.name, view.bytes, hog.fileName());
        pages_->setCurrentWidget(song_);
        break;
    case EntryView::Kind::SongList:
        description_->setText(tr("Song list"));
        song_->showLines(view.lines);
        pages_->setCurrentWidget(song_);
        break;
    }
    shown_ = view.name;
    const bool briefing = view.kind == EntryView::Kind::Briefing || view.kind == EntryView::Kind::BriefingText;
    briefingButton_->setVisible(briefing);
    return true;
}

} // namespace tarkun::gui
