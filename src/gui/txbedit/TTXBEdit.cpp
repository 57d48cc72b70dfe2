/*
 * Text widget that colours briefing text while it is typed or loaded. Typed characters go through
 * TypeRule, which picks the colour and decides whether the character is inserted; the rule is kept
 * as a property of the character format, so the shown shade can be worked out again when the
 * palette changes. LoadTXB decodes a file and feeds its lines through the same path, or inserts a
 * large text in one black piece. Text is converted between CP1252 bytes and Qt strings at the
 * edges, and bulk edits run under a counted update lock that holds back repainting and signals.
 */
#include "gui/txbedit/TTXBEdit.h"

#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "gui/common/TextCodec.h"

#include <QKeyEvent>
#include <algorithm>
#include <vector>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tarkun::gui {

namespace {

// Ends a progress display at 0, also when a load fails.
class TProgressReset {
public:
    explicit TProgressReset(TProgressSink* progress) : progress_(progress) {}
    ~TProgressReset()
    {
        if (progress_)
            progress_->SetPosition(0);
    }
    TProgressReset(const TProgressReset&) = delete;
    TProgressReset& operator=(const TProgressReset&) = delete;

private:
    TProgressSink* progress_;
};

// Where a character's colour rule is kept in its format.
constexpr int ColourRuleProperty = QTextFormat::UserProperty + 1;

QString CharText(char c)
{
    return FromCp1252(std::string(1, c));
}

} // namespace

TTXBEdit::TTXBEdit(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("MainEdit"));
    setAcceptRichText(false); // pasted text takes the colour in force
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetTypingColour(TCodeColour::Black);
}

QColor TTXBEdit::ColourOf(TCodeColour colour)
{
    switch (colour) {
    case TCodeColour::Red:
        return QColor(255, 0, 0);
    case TCodeColour::Blue:
        return QColor(0, 0, 255);
    case TCodeColour::Gray:
        return QColor(128, 128, 128);
    case TCodeColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

// On a dark background the pure colours would be hard to read, so lighter shades stand in for
// them. Black takes the palette's own text colour in both cases.
QColor TTXBEdit::ShownColour(TCodeColour colour, const QPalette& palette)
{
    if (colour == TCodeColour::Black)
        return palette.color(QPalette::Text);
    // Lightness runs from 0 to 255: a white base has 255 and keeps the pure colours, a base of
    // (30, 30, 30) has 30 and gets the lighter ones.
    if (palette.color(QPalette::Base).lightness() >= 128)
        return ColourOf(colour);
    switch (colour) {
    case TCodeColour::Red:
        return QColor(255, 110, 110);
    case TCodeColour::Blue:
        return QColor(120, 170, 255);
    case TCodeColour::Gray:
        return QColor(170, 170, 170);
    case TCodeColour::Black:
        break;
    }
    return palette.color(QPalette::Text);
}

// The rule is stored beside the brush because the brush depends on the palette and the rule does
// not. TypingColour and Recolour read the rule back, never the brush.
void TTXBEdit::ApplyColour(QTextCharFormat& format, TCodeColour colour) const
{
    format.setProperty(ColourRuleProperty, static_cast<int>(colour));
    // Plain text has no colour of its own: it is drawn in the palette's text colour.
    if (colour == TCodeColour::Black)
        format.clearForeground();
    else
        format.setForeground(ShownColour(colour, palette()));
}

TCodeColour TTXBEdit::TypingColour() const
{
    const QVariant rule = currentCharFormat().property(ColourRuleProperty);
    if (rule.isValid())
        return static_cast<TCodeColour>(rule.toInt());
    return TCodeColour::Black;
}

void TTXBEdit::SetTypingColour(TCodeColour colour)
{
    QTextCharFormat f = currentCharFormat();
    ApplyColour(f, colour);
    setCurrentCharFormat(f);
}

// The runs are collected first and changed afterwards, because merging a format can split or join
// fragments under the iterator. The modified flag is saved and put back, since a mere change of
// shade must not make the editor ask about unsaved changes.
void TTXBEdit::Recolour()
{
    TUpdateLock lock(*this);
    const bool modified = document()->isModified();
    struct TRun {
        int Position, Length;
        TCodeColour Colour;
    };
    std::vector<TRun> runs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QVariant rule = fragment.charFormat().property(ColourRuleProperty);
            // Black runs carry no foreground and follow the new palette by themselves.
            if (rule.isValid() && rule.toInt() != static_cast<int>(TCodeColour::Black))
                runs.push_back({fragment.position(), fragment.length(), static_cast<TCodeColour>(rule.toInt())});
        }
    }
    for (const TRun& run : runs) {
        QTextCursor c(document());
        c.setPosition(run.Position);
        c.setPosition(run.Position + run.Length, QTextCursor::KeepAnchor);
        // Holds nothing but the foreground, so the merge leaves the rule property and other
        // formatting of the run alone.
        QTextCharFormat f;
        f.setForeground(ShownColour(run.Colour, palette()));
        c.mergeCharFormat(f);
    }
    // The format for the next typed character belongs to no run, so it gets its new shade
    // separately.
    SetTypingColour(TypingColour());
    document()->setModified(modified);
}

void TTXBEdit::changeEvent(QEvent* e)
{
    QTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        Recolour();
}

// Works from the start of the selection, with line and character counted from 1. A block's length
// includes its separator, hence the minus 1: with the caret in front of "abc" the length is 3 and
// the position 1.
void TTXBEdit::RefreshCaretInfo()
{
    const int start = textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(start);
    linePos_ = block.blockNumber() + 1;
    lineLength_ = block.length() - 1;
    charPos_ = start - block.position() + 1;
}

// Applies the typing rule to one character. A character that is not inserted can still change the
// colour, so the new format becomes current on both paths.
void TTXBEdit::TypeChar(char c)
{
    const TTypedChar typed = TypeRule(c, TypingColour(), tildeTyped_);
    // Sent before the document changes, and also for a character that is not inserted; a slot sees
    // the caret as it was. Under an update lock no slot is called.
    emit KeyPressed(CharText(c).at(0));
    QTextCursor cursor = textCursor();
    QTextCharFormat format = currentCharFormat();
    ApplyColour(format, typed.Colour);
    if (!typed.Insert) {
        setCurrentCharFormat(format);
        return;
    }
    if (c == '\r')
        cursor.insertBlock(cursor.blockFormat(), format);
    else
        cursor.insertText(CharText(c), format);
    setTextCursor(cursor);
    // Setting the cursor can make the widget take its format from the text around it, so the
    // colour in force is set again for the next character.
    setCurrentCharFormat(format);
}

void TTXBEdit::TypeText(std::string_view keys)
{
    TUpdateLock lock(*this);
    for (char c : keys)
        TypeChar(c);
}

void TTXBEdit::AppendLine(const std::string& line)
{
    TUpdateLock lock(*this);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    const QTextCharFormat format = currentCharFormat();
    cursor.insertText(FromCp1252(line), format);
    cursor.insertBlock(cursor.blockFormat(), format);
    setTextCursor(cursor);
}

// Only lines that LineNeedsTyping picks out go through the slow character-by-character path; the
// others are inserted whole in the current format.
void TTXBEdit::AddLine(const std::string& line)
{
    if (!LineNeedsTyping(line)) {
        AppendLine(line);
        return;
    }
    TUpdateLock lock(*this);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    TypeText(line);
    TypeChar('\r');
}

void TTXBEdit::LoadTXB(TFile& source, int64_t count, TProgressSink* progress)
{
    // Declared before the lock and so destroyed after it: the gauge returns to 0 once the update
    // has ended, also when Decode throws.
    TProgressReset reset(progress);
    TUpdateLock lock(*this);
    clear();
    SetTypingColour(TCodeColour::Black);
    std::string decoded;
    converter_.Decode(source, decoded, progress, count);
    // Typing a long text character by character would take too long, so from this size on it goes
    // in as one insertion. The flag records which way was taken; the editor asks for it on Done
    // before it removes marks.
    if (decoded.size() >= ColouredLoadLimit) {
        colouredLoad_ = false;
        std::string text;
        for (const std::string& line : SplitTextLines(decoded))
            text += line + '\n';
        QTextCursor cursor = textCursor();
        cursor.insertText(FromCp1252(text), currentCharFormat());
        document()->clearUndoRedoStacks();
        return;
    }
    colouredLoad_ = true;
    size_t position = 0;
    int shown = -1;
    for (const std::string& line : DecodedLines(decoded)) {
        if (progress && !decoded.empty()) {
            const int percent = TXBPercent(static_cast<int64_t>(position), static_cast<int64_t>(decoded.size()));
            // The gauge is touched only when the whole percent changes, not for each line.
            // Starting from -1 lets the first 0 through.
            if (percent != shown)
                progress->SetPosition(shown = percent);
        }
        AddLine(line);
        position += line.size() + 2;
    }
    // Undo starts at the loaded text: it never takes the briefing out again line by line.
    document()->clearUndoRedoStacks();
}

int TTXBEdit::LineCount() const
{
    return document()->blockCount();
}

std::string TTXBEdit::LineText(int line) const
{
    return ToCp1252(document()->findBlockByNumber(line).text());
}

// Returns at most count lines from the top. A negative count does not meet 0 while counting down,
// so it gives the whole document.
std::vector<std::string> TTXBEdit::Lines(int count) const
{
    std::vector<std::string> lines;
    for (QTextBlock b = document()->begin(); b.isValid() && count != 0; b = b.next(), --count)
        lines.push_back(ToCp1252(b.text()));
    return lines;
}

// Deletes each U+00B6 within one edit block, so a single undo brings them all back. The next
// search starts from the cursor of the last hit, which stands where the removed mark was, so
// neighbouring marks are found too.
void TTXBEdit::RemoveMarks()
{
    const QString mark(QChar(0xB6));
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextCursor found = document()->find(mark); !found.isNull(); found = document()->find(mark, found))
        found.removeSelectedText();
    cursor.endEditBlock();
}

// Calls nest, and only the outermost one acts. It keeps the earlier signal-blocking state, because
// the caller may have blocked signals itself.
void TTXBEdit::BeginUpdate()
{
    if (updateLocks_++ > 0)
        return;
    revisionAtLock_ = document()->revision();
    viewport()->setUpdatesEnabled(false);
    signalsWereBlocked_ = blockSignals(true);
}

void TTXBEdit::EndUpdate()
{
    if (--updateLocks_ > 0)
        return;
    blockSignals(signalsWereBlocked_);
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    // One signal stands for all edits made under the lock, and an unchanged revision sends none.
    if (document()->revision() != revisionAtLock_)
        emit textChanged();
}

// Return and printable text go through TypeChar so that the colour rules apply; arrows, Backspace
// and shortcuts stay with QTextEdit. Return is tested first because its text does not count as
// printable.
void TTXBEdit::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & commands)) {
        TypeChar('\r');
        ensureCursorVisible();
        e->accept();
        return;
    }
    const QString text = e->text();
    const bool printable = !text.isEmpty() && !(e->modifiers() & commands) &&
                           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c == u'\t'; });
    if (!printable) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    for (char c : ToCp1252(text))
        TypeChar(c);
    ensureCursorVisible();
    e->accept();
}

void TTXBEdit::keyReleaseEvent(QKeyEvent* e)
{
    // The caret fields are refreshed before the signal, so its slots read the new position.
    QTextEdit::keyReleaseEvent(e);
    RefreshCaretInfo();
    emit KeyReleased();
}

void TTXBEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    RefreshCaretInfo();
}

} // namespace tarkun::gui
