#include "gui/shell/HexDumpView.h"

#include "common/NameCodec.h"


#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tarkun::gui {

namespace {

// Columns of one row, in characters: 8 address digits, 2 blanks, 16 "XX " groups with one
// more blank after the eighth, 1 blank, 16 characters.
constexpr int AddressChars = 8;
// Worked out, the hexadecimal part starts at column 10 and takes 16 * 3 + 1 = 49 characters, the
// character part starts at 60, and a full row is 76 long. Painting and rowText() share these
// values, so they stay aligned.
constexpr int HexStart = AddressChars + 2;
constexpr int HexChars = HexDumpView::BytesPerRow * 3 + 1;
constexpr int CharStart = HexStart + HexChars + 1;
constexpr int RowChars = CharStart + HexDumpView::BytesPerRow;
// In pixels, unlike the column values above.
constexpr int Margin = 4;

// Column of the first digit of byte i: byte 0 is at 10, byte 7 at 31, and byte 8 at 35 because of
// the extra blank in the middle.
int hexColumn(int i)
{
    return HexStart + i * 3 + (i >= HexDumpView::BytesPerRow / 2 ? 1 : 0);
}

const char HexDigits[] = "0123456789ABCDEF";

} // namespace

HexDumpView::HexDumpView(QWidget* parent) : QAbstractScrollArea(parent)
{
    QFont font;
    font.setFamilies({QStringLiteral("Fixedsys"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBar();
}

bool HexDumpView::setFileName(const QString& path)
{
    // Emptying the view first means that a failed open leaves no trace of the previous file.
    clear();
    QFileInfo info(path);
    QFile probe(path);
    // Opening the file proves that it can be read and yields its size; it is closed again at once.
    // The size is not refreshed later, so the row count describes the file as it was at this
    // moment.
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
        updateScrollBar();
        return false;
    }
    path_ = path;
    size_ = probe.size();
    probe.close();
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    return true;
}

// An offset of -1 marks the cache as unused. The count of bytes read is not reset and runs on
// across files.
void HexDumpView::clear()
{
    path_.clear();
    size_ = 0;
    cache_.clear();
    cacheOffset_ = -1;
    updateScrollBar();
    viewport()->update();
}

bool HexDumpView::darkBase() const
{
    return viewport()->palette().color(QPalette::Base).lightness() < 128;
}

QColor HexDumpView::addressColor() const
{
    return darkBase() ? QColor(120, 170, 255) : QColor(0x00, 0x00, 0x80);
}

QColor HexDumpView::charColor() const
{
    return darkBase() ? QColor(255, 150, 150) : QColor(0x80, 0x00, 0x00);
}

// Never below 1, because the result is used as a divisor.
int HexDumpView::lineHeight() const
{
    return std::max(1, fontMetrics().height());
}

// Rounds up so that a partial last row counts: 16 bytes make 1 row, 17 make 2, and an empty file
// has 0.
int64_t HexDumpView::rowCount() const
{
    return (size_ + BytesPerRow - 1) / BytesPerRow;
}

// Rounds up to include a row cut off at the bottom: 200 usable pixels at 13 per row give 16, where
// the scroll bar counts 15 whole ones.
int HexDumpView::visibleRows() const
{
    int h = viewport()->height() - 2 * Margin;
    return std::max(1, (h + lineHeight() - 1) / lineHeight());
}

int64_t HexDumpView::topRow() const
{
    return verticalScrollBar()->value();
}

void HexDumpView::scrollToRow(int64_t row)
{
    // Clamping is done in 64 bits before the cast, so a huge row number cannot wrap around.
    verticalScrollBar()->setValue(static_cast<int>(std::clamp<int64_t>(row, 0, verticalScrollBar()->maximum())));
}

void HexDumpView::updateScrollBar()
{
    // Counts whole rows, rounded down, so that at the maximum the last row is fully on screen: 100
    // rows with 15 whole ones give a maximum of 85.
    int whole = std::max(1, (viewport()->height() - 2 * Margin) / lineHeight());
    int64_t maxTop = std::max<int64_t>(0, rowCount() - whole);
    // The scroll bar holds an int, so the 64-bit row number is capped before the cast.
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(maxTop, INT32_MAX)));
    verticalScrollBar()->setPageStep(whole);
    verticalScrollBar()->setSingleStep(1);
    int contentWidth = RowChars * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 2 * Margin;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

QByteArray HexDumpView::readRows(int64_t first, int rows)
{
    int64_t offset = first * BytesPerRow;
    if (path_.isEmpty() || offset >= size_ || rows <= 0)
        return {};
    int64_t length = std::min<int64_t>(int64_t(rows) * BytesPerRow, size_ - offset);
    if (cacheOffset_ >= 0 && offset >= cacheOffset_ && offset + length <= cacheOffset_ + cache_.size())
        return cache_.mid(static_cast<qsizetype>(offset - cacheOffset_), static_cast<qsizetype>(length));
    QFile file(path_);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.seek(offset))
        bytes = file.read(length);
    file.close();
    bytesRead_ += bytes.size();
    cache_ = bytes;
    cacheOffset_ = offset;
    return bytes;
}

QChar HexDumpView::printable(unsigned char b)
{
    if (b < 0x20 || b == 0x7F)
        return QLatin1Char('.');
    if (b < 0x80)
        return QLatin1Char(static_cast<char>(b));
    // Windows-1252 for the upper half; its five unassigned codes show as dots.
    const char32_t u = cp1252CodePoint(b);
    if (b < 0xA0)
        return u == b ? QLatin1Char('.') : QChar(static_cast<char16_t>(u));
    if (b == 0xA0 || b == 0xAD)
        return QLatin1Char('.');
    return QChar(static_cast<char16_t>(b));
}

QString HexDumpView::rowText(int64_t row)
{
    QString line(RowChars, QLatin1Char(' '));
    if (row < 0 || row >= rowCount())
        return {};
    QByteArray bytes = readRows(row, 1);
    uint64_t address = static_cast<uint64_t>(row) * BytesPerRow;
    for (int i = 0; i < AddressChars; ++i)
        line[AddressChars - 1 - i] = QLatin1Char(HexDigits[(address >> (4 * i)) & 0xF]);
    for (int i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        line[hexColumn(i)] = QLatin1Char(HexDigits[b >> 4]);
        line[hexColumn(i) + 1] = QLatin1Char(HexDigits[b & 0xF]);
        line[CharStart + i] = printable(b);
    }
    return line.left(bytes.size() == BytesPerRow ? RowChars : CharStart + int(bytes.size()));
}

void HexDumpView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setFont(font());
    const QFontMetrics fm = fontMetrics();
    const int cw = fm.horizontalAdvance(QLatin1Char('0'));
    const int lh = lineHeight();
    const int x0 = Margin - horizontalScrollBar()->value();
    const int64_t top = topRow();
    const int rows = static_cast<int>(std::min<int64_t>(visibleRows(), rowCount() - top));
    if (rows <= 0)
        return;
    const QByteArray bytes = readRows(top, rows);
    const QColor textColor = viewport()->palette().color(QPalette::Text);
    const QColor addressColor = this->addressColor(), charColor = this->charColor();
    for (int r = 0; r < rows; ++r) {
        const int y = Margin + r * lh + fm.ascent();
        const int64_t rowOffset = int64_t(r) * BytesPerRow;
        if (rowOffset >= bytes.size())
            break;
        const int n = static_cast<int>(std::min<int64_t>(BytesPerRow, bytes.size() - rowOffset));
        uint64_t address = static_cast<uint64_t>(top + r) * BytesPerRow;
        QString addr(AddressChars, QLatin1Char('0'));
        for (int i = 0; i < AddressChars; ++i)
            addr[AddressChars - 1 - i] = QLatin1Char(HexDigits[(address >> (4 * i)) & 0xF]);
        p.setPen(addressColor);
        p.drawText(x0, y, addr);
        // Every byte at its own cell, so the columns line up whatever the font's rounding.
        p.setPen(textColor);
        for (int i = 0; i < n; ++i) {
            auto b = static_cast<unsigned char>(bytes[static_cast<qsizetype>(rowOffset + i)]);
            const QChar pair[2] = {QLatin1Char(HexDigits[b >> 4]), QLatin1Char(HexDigits[b & 0xF])};
            p.drawText(x0 + hexColumn(i) * cw, y, QString(pair, 2));
        }
        p.setPen(charColor);
        for (int i = 0; i < n; ++i) {
            auto b = static_cast<unsigned char>(bytes[static_cast<qsizetype>(rowOffset + i)]);
            p.drawText(x0 + (CharStart + i) * cw, y, QString(printable(b)));
        }
    }
}

void HexDumpView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new height changes how many whole rows fit. If the maximum drops, Qt pulls the current
    // position back into range.
    updateScrollBar();
}

// Keys are turned into slider actions, so they use the steps and limits set in updateScrollBar().
void HexDumpView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: v->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    // Returns before accept(), so that keys not handled here keep the base class's verdict and can
    // travel on to the parent.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace tarkun::gui
