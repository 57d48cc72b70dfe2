/*
 * Shows what an archive entry holds: the name decides the kind, the kind decides how the data is
 * read, and the result goes to a picture, text or message page. ShowEntry tries briefings first,
 * then reads the raw bytes for text, bitmaps and other pictures. Failures end in ShowMessage,
 * which resets the pane, so nothing of the previous entry stays behind. shown_ links the pane to
 * the briefing button, which sends that name out with its signal.
 */
#include "gui/preview/TEntryPreview.h"

#include "briefing/TXBEntry.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/TPictureView.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarkun::gui {

TEntryPreview::TEntryPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EntryPreview"));
    Description = new QLabel(this);
    Description->setObjectName(QStringLiteral("PreviewDescription"));
    Description->setWordWrap(true);
    Pages = new QStackedWidget(this);
    Picture = new TPictureView(Pages);
    Picture->setObjectName(QStringLiteral("PreviewPicture"));
    Text = new QPlainTextEdit(Pages);
    Text->setObjectName(QStringLiteral("PreviewText"));
    // Still lets the user select and copy, but not change the text.
    Text->setReadOnly(true);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Message = new QLabel(Pages);
    Message->setObjectName(QStringLiteral("PreviewMessage"));
    Message->setAlignment(Qt::AlignCenter);
    Message->setWordWrap(true);
    Pages->addWidget(Picture);
    Pages->addWidget(Text);
    Pages->addWidget(Message);
    BriefingButton = new QPushButton(tr("&Briefing preview..."), this);
    BriefingButton->setObjectName(QStringLiteral("BriefingButton"));
    BriefingButton->hide();
    // The button is hidden unless ShowEntry has just shown a briefing, so shown_ names a briefing
    // when this runs.
    connect(BriefingButton, &QPushButton::clicked, this, [this] { emit BriefingRequested(shown_); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Description);
    layout->addWidget(Pages, 1);
    layout->addWidget(BriefingButton, 0, Qt::AlignRight);
}

bool TEntryPreview::HasPreview(const std::string& name)
{
    // Looks at the name alone, so a true answer does not promise that ShowEntry will succeed: the
    // data may still fail to read or decode.
    return PreviewKindOf(name) != TPreviewKind::None || SameName(ExtensionOf(name), "BMP");
}

void TEntryPreview::ShowMessage(const QString& text)
{
    // With the name cleared and the button hidden, no request can go out for an entry that is no
    // longer on view.
    shown_.clear();
    BriefingButton->hide();
    Description->clear();
    Message->setText(text);
    Pages->setCurrentWidget(Message);
}

bool TEntryPreview::ShowEntry(THogFile& hog, int index)
{
    // An index outside 1..Count is answered with an empty message, before Entry is called with it.
    if (index < 1 || index > hog.Count) {
        ShowMessage(QString());
        return false;
    }
    const std::string name = hog.Entry(index).Name;
    const TPreviewKind kind = PreviewKindOf(name);
    const bool bitmap = SameName(ExtensionOf(name), "BMP");
    // A .bmp name passes even when its kind is None; the bitmap branch near the end takes it.
    if (kind == TPreviewKind::None && !bitmap) {
        ShowMessage(tr("No preview for %1.\nHex view (Ctrl+H) shows its bytes.").arg(FromCp1252(name)));
        return false;
    }
    if (kind == TPreviewKind::Briefing) {
        const std::optional<std::string> text = ReadTXBEntryText(hog, index, nullptr);
        if (!text) {
            ShowMessage(tr("%1 cannot be read.").arg(FromCp1252(name)));
            return false;
        }
        // One reader serves both the font and the background, so both are looked up in the archive
        // the briefing came from.
        const TEntryReader read = ArchiveEntryReader(hog);
        const TBriefingFont font = BriefingFontOf(read);
        const TBriefingLayout layout = LayOutBriefing(*text, font.Font, BriefingGameOf(hog));
        shown_ = name;
        BriefingButton->show();
        // Text without sections has no page to draw, so it is shown as it stands and still counts
        // as a preview.
        if (layout.Sections.empty()) {
            Description->setText(tr("Briefing without sections"));
            Text->setPlainText(FromCp1252(*text));
            Pages->setCurrentWidget(Text);
            return true;
        }
        int pages = 0;
        // The pages of all sections are added up for the description, though only the first page
        // is drawn.
        for (const TBriefingSection& s : layout.Sections)
            pages += static_cast<int>(s.Pages.size());
        const TBriefingPage& first = layout.Sections.front().Pages.front();
        Description->setText(tr("Briefing, %1 section(s), %2 page(s); section %3, page 1:")
                                 .arg(layout.Sections.size())
                                 .arg(pages)
                                 .arg(layout.Sections.front().Number));
        // The background is resolved from the name the page carries, then the page is rendered
        // over it with the font it was laid out with; another font would not match the line
        // breaks.
        Picture->SetImage(ToQImage(RenderBriefingPage(first, ResolveBriefingBackground(first.Background, read), font.Font)));
        Pages->setCurrentWidget(Picture);
        return true;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadEntryBytes(hog, index, error);
    if (!bytes) {
        ShowMessage(FromCp1252(error));
        return false;
    }
    // Set before decoding; should that fail, ShowMessage clears it again.
    shown_ = name;
    BriefingButton->hide();
    if (kind == TPreviewKind::Text) {
        // A text area slows down on many megabytes: the first one is plenty to see what it is.
        constexpr size_t shownBytes = 1024 * 1024;
        // The view points into bytes, which lives until the end of the method. At exactly 1048576
        // bytes the file still counts as whole; one byte more and the description speaks of the
        // first megabyte.
        const std::vector<std::string> all = SplitTextLines(std::string_view(*bytes).substr(0, shownBytes));
        Description->setText(bytes->size() > shownBytes ? tr("Text, its first megabyte")
                                                        : tr("Text, %1 line(s)").arg(all.size()));
        QStringList lines;
        for (const std::string& line : all)
            lines << FromCp1252(line);
        Text->setPlainText(lines.join(QLatin1Char('\n')));
        Pages->setCurrentWidget(Text);
        return true;
    }
    if (bitmap) {
        // The bytes are copied into a QByteArray, zeros included, so binary data arrives complete.
        const QImage image = QImage::fromData(QByteArray::fromStdString(*bytes), "BMP");
        if (image.isNull()) {
            ShowMessage(tr("%1 is not a readable bitmap.").arg(FromCp1252(name)));
            return false;
        }
        Description->setText(tr("Bitmap, %1 x %2").arg(image.width()).arg(image.height()));
        Picture->SetImage(image);
        Pages->setCurrentWidget(Picture);
        return true;
    }
    const TPictureResult picture = DecodePicture(name, *bytes);
    // The result tests false on failure and then carries the reason; Image may be dereferenced
    // only after this check.
    if (!picture) {
        ShowMessage(FromCp1252(name + ": " + picture.Error));
        return false;
    }
    Description->setText(FromCp1252(picture.Description));
    Picture->SetImage(ToQImage(*picture.Image));
    Pages->setCurrentWidget(Picture);
    return true;
}

} // namespace tarkun::gui
