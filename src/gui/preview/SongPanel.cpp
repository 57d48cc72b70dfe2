#include "gui/preview/SongPanel.h"

#include "common/File.h"
#include "gui/common/Dialogs.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/MidiPlayer.h"
#include "music/HmpSong.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarkun::gui {

SongPanel::SongPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SongPanel"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("SongText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    playButton_ = new QPushButton(tr("&Play"), this);
    playButton_->setObjectName(QStringLiteral("SongPlay"));
    exportButton_ = new QPushButton(tr("Export as &MIDI..."), this);
    exportButton_->setObjectName(QStringLiteral("SongExport"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SongStatus"));
    status_->setWordWrap(true);
    // A long message wraps in the pane's width instead of widening the pane.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    player_ = new MidiPlayer(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(playButton_);
    bar->addStretch(1);
    bar->addWidget(exportButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_, 1);
    layout->addLayout(bar);
    layout->addWidget(status_);
    connect(exportButton_, &QPushButton::clicked, this, &SongPanel::askAndExport);
    connect(playButton_, &QPushButton::clicked, this, &SongPanel::togglePlay);
    connect(player_, &MidiPlayer::stopped, this, [this] {
        playButton_->setText(tr("&Play"));
        if (status_->text() == tr("Playing..."))
            status_->clear();
    });
    exportButton_->hide();
}

void SongPanel::setDialogs(Dialogs* dialogs)
{
    dialogs_ = dialogs;
}

void SongPanel::showSong(const std::string& name, const std::string& bytes, const std::string& archivePath)
{
    stop();
    name_ = name;
    archivePath_ = archivePath;
    QStringList lines;
    for (const std::string& line : describeHmp(bytes))
        lines << fromCp1252(line);
    text_->setPlainText(lines.join(QLatin1Char('\n')));
    const MidiResult midi = hmpToMidi(bytes);
    midi_ = midi.midi;
    status_->clear();
    const bool converts = static_cast<bool>(midi);
    playButton_->setVisible(converts);
    playButton_->setEnabled(converts);
    exportButton_->setVisible(converts && dialogs_ != nullptr);
    if (converts && player_->soundFont().isEmpty())
        status_->setText(tr("No General MIDI sound font is installed: the song cannot be played here."));
}

void SongPanel::showLines(const std::vector<std::string>& lines)
{
    stop();
    name_.clear();
    midi_.clear();
    QStringList shown;
    for (const std::string& line : lines)
        shown << fromCp1252(line);
    text_->setPlainText(shown.join(QLatin1Char('\n')));
    status_->clear();
    playButton_->hide();
    exportButton_->hide();
}

bool SongPanel::exportMidi(const QString& path)
{
    if (midi_.empty())
        return false;
    if (!archivePath_.empty() && resolvedPath(path.toStdString()) == resolvedPath(archivePath_)) {
        const QString why = tr("%1 is the archive itself: the song is not written over it.").arg(path);
        if (dialogs_)
            dialogs_->error(this, why);
        status_->setText(why);
        return false;
    }
    try {
        writeFileAtomically(path.toStdString(), midi_);
    } catch (const FileError& e) {
        // The message names the path as given (this system's UTF-8).
        const QString why = QString::fromUtf8(e.what());
        if (dialogs_)
            dialogs_->error(this, why);
        status_->setText(why);
        return false;
    }
    status_->setText(tr("Written to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SongPanel::stop()
{
    player_->stop();
}

void SongPanel::askAndExport()
{
    if (!dialogs_ || midi_.empty())
        return;
    QString proposed = QFileInfo(fromCp1252(name_)).completeBaseName().toLower() + QStringLiteral(".mid");
    const std::optional<SaveChoice> choice =
        dialogs_->saveFile(this, tr("Export as MIDI"), QString(), proposed, {tr("MIDI files (*.mid *.MID)")});
    if (!choice || choice->path.isEmpty())
        return;
    QString path = choice->path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mid");
    exportMidi(path);
}

void SongPanel::togglePlay()
{
    if (player_->isPlaying()) {
        player_->stop();
        return;
    }
    QString why;
    if (!player_->play(midi_, why)) {
        status_->setText(why);
        return;
    }
    playButton_->setText(tr("&Stop"));
    status_->setText(tr("Playing..."));
}

} // namespace tarkun::gui
