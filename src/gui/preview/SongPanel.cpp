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
    text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("SongText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    playButton = new QPushButton(tr("&Play"), this);
    playButton->setObjectName(QStringLiteral("SongPlay"));
    exportButton = new QPushButton(tr("Export as &MIDI..."), this);
    exportButton->setObjectName(QStringLiteral("SongExport"));
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("SongStatus"));
    status->setWordWrap(true);
    // A long message wraps in the pane's width instead of widening the pane.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    player = new MidiPlayer(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(playButton);
    bar->addStretch(1);
    bar->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text, 1);
    layout->addLayout(bar);
    layout->addWidget(status);
    connect(exportButton, &QPushButton::clicked, this, &SongPanel::askAndExport);
    connect(playButton, &QPushButton::clicked, this, &SongPanel::togglePlay);
    connect(player, &MidiPlayer::stopped, this, [this] {
        playButton->setText(tr("&Play"));
        if (status->text() == tr("Playing..."))
            status->clear();
    });
    exportButton->hide();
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
    text->setPlainText(lines.join(QLatin1Char('\n')));
    const MidiResult midi = hmpToMidi(bytes);
    midi_ = midi.midi;
    status->clear();
    const bool converts = static_cast<bool>(midi);
    playButton->setVisible(converts);
    playButton->setEnabled(converts);
    exportButton->setVisible(converts && dialogs_ != nullptr);
    if (converts && player->soundFont().isEmpty())
        status->setText(tr("No General MIDI sound font is installed: the song cannot be played here."));
}

void SongPanel::showLines(const std::vector<std::string>& lines)
{
    stop();
    name_.clear();
    midi_.clear();
    QStringList shown;
    for (const std::string& line : lines)
        shown << fromCp1252(line);
    text->setPlainText(shown.join(QLatin1Char('\n')));
    status->clear();
    playButton->hide();
    exportButton->hide();
}

bool SongPanel::exportMidi(const QString& path)
{
    if (midi_.empty())
        return false;
    if (!archivePath_.empty() && resolvedPath(path.toStdString()) == resolvedPath(archivePath_)) {
        const QString why = tr("%1 is the archive itself: the song is not written over it.").arg(path);
        if (dialogs_)
            dialogs_->error(this, why);
        status->setText(why);
        return false;
    }
    try {
        writeFileAtomically(path.toStdString(), midi_);
    } catch (const FileError& e) {
        if (dialogs_)
            dialogs_->error(this, fromCp1252(e.what()));
        status->setText(fromCp1252(e.what()));
        return false;
    }
    status->setText(tr("Written to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SongPanel::stop()
{
    player->stop();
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
    if (player->isPlaying()) {
        player->stop();
        return;
    }
    QString why;
    if (!player->play(midi_, why)) {
        status->setText(why);
        return;
    }
    playButton->setText(tr("&Stop"));
    status->setText(tr("Playing..."));
}

} // namespace tarkun::gui
