#include "gui/briefing/editor/BriefingTextEdit.h"

#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbEntry.h"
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
class ProgressReset {
public:
    explicit ProgressReset(ProgressSink* progress) : progress_(progress) {}
    ~ProgressReset()
    {
        if (progress_)
            progress_->setPosition(0);
    }
    ProgressReset(const ProgressReset&) = delete;
    ProgressReset& operator=(const ProgressReset&) = delete;

private:
    ProgressSink* progress_;
};

// Where a character's colour rule is kept in its format.
constexpr int ColourRuleProperty = QTextFormat::UserProperty + 1;

QString charText(char c)
{
    return fromCp1252(std::string(1, c));
}

} // namespace

BriefingTextEdit::BriefingTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("MainEdit"));
    setAcceptRichText(false); // pasted text takes the colour in force
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTypingColour(CodeColour::Black);
}

QColor BriefingTextEdit::colourOf(CodeColour colour)
{
    switch (colour) {
    case CodeColour::Red:
        return QColor(255, 0, 0);
    case CodeColour::Blue:
        return QColor(0, 0, 255);
    case CodeColour::Gray:
        return QColor(128, 128, 128);
    case CodeColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

QColor BriefingTextEdit::shownColour(CodeColour colour, const QPalette& palette)
{
    if (colour == CodeColour::Black)
        return palette.color(QPalette::Text);
    if (palette.color(QPalette::Base).lightness() >= 128)
        return colourOf(colour);
    switch (colour) {
    case CodeColour::Red:
        return QColor(255, 110, 110);
    case CodeColour::Blue:
        return QColor(120, 170, 255);
    case CodeColour::Gray:
        return QColor(170, 170, 170);
    case CodeColour::Black:
        break;
    }
    return palette.color(QPalette::Text);
}

void BriefingTextEdit::applyColour(QTextCharFormat& format, CodeColour colour) const
{
    format.setProperty(ColourRuleProperty, static_cast<int>(colour));
    // Plain text has no colour of its own: it is drawn in the palette's text colour.
    if (colour == CodeColour::Black)
        format.clearForeground();
    else
        format.setForeground(shownColour(colour, palette()));
}

CodeColour BriefingTextEdit::typingColour() const
{
    const QVariant rule = currentCharFormat().property(ColourRuleProperty);
    if (rule.isValid())
        return static_cast<CodeColour>(rule.toInt());
    return CodeColour::Black;
}

void BriefingTextEdit::setTypingColour(CodeColour colour)
{
    QTextCharFormat f = currentCharFormat();
    applyColour(f, colour);
    setCurrentCharFormat(f);
}

void BriefingTextEdit::recolour()
{
    UpdateLock lock(*this);
    const bool modified = document()->isModified();
    struct CliRun {
        int Position, length;
        CodeColour colour;
    };
    std::vector<CliRun> runs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QVariant rule = fragment.charFormat().property(ColourRuleProperty);
            if (rule.isValid() && rule.toInt() != static_cast<int>(CodeColour::Black))
                runs.push_back({fragment.position(), fragment.length(), static_cast<CodeColour>(rule.toInt())});
        }
    }
    for (const CliRun& run : runs) {
        QTextCursor c(document());
        c.setPosition(run.Position);
        c.setPosition(run.Position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(shownColour(run.colour, palette()));
        c.mergeCharFormat(f);
    }
    setTypingColour(typingColour());
    document()->setModified(modified);
}

void BriefingTextEdit::changeEvent(QEvent* e)
{
    QTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        recolour();
}

void BriefingTextEdit::refreshCaretInfo()
{
    const int start = textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(start);
    linePos_ = block.blockNumber() + 1;
    lineLength_ = block.length() - 1;
    charPos_ = start - block.position() + 1;
}

void BriefingTextEdit::typeChar(char c)
{
    // Loaded text is only coloured: its tildes stay (the game shows them on the page), and
    // they do not count as typed.
    bool loadedTilde = tildeTyped_;
    TypedChar typed = typeRule(c, typingColour(), loading_ ? loadedTilde : tildeTyped_);
    if (loading_ && c == '~')
        typed.insert = true;
    emit keyPressed(charText(c).at(0));
    QTextCursor cursor = textCursor();
    QTextCharFormat format = currentCharFormat();
    applyColour(format, typed.colour);
    if (!typed.insert) {
        setCurrentCharFormat(format);
        return;
    }
    if (c == '\r')
        cursor.insertBlock(cursor.blockFormat(), format);
    else
        cursor.insertText(charText(c), format);
    setTextCursor(cursor);
    setCurrentCharFormat(format);
}

void BriefingTextEdit::typeText(std::string_view keys)
{
    UpdateLock lock(*this);
    for (char c : keys)
        typeChar(c);
}

void BriefingTextEdit::appendLine(const std::string& line)
{
    UpdateLock lock(*this);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    const QTextCharFormat format = currentCharFormat();
    cursor.insertText(fromCp1252(line), format);
    cursor.insertBlock(cursor.blockFormat(), format);
    setTextCursor(cursor);
}

void BriefingTextEdit::addLine(const std::string& line)
{
    if (!lineNeedsTyping(line)) {
        appendLine(line);
        return;
    }
    UpdateLock lock(*this);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    typeText(line);
    typeChar('\r');
}

namespace {

// Set while the text is being loaded.
struct Loading {
    bool& flag;
    explicit Loading(bool& f) : flag(f) { flag = true; }
    ~Loading() { flag = false; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
};

} // namespace

void BriefingTextEdit::loadTxb(File& source, int64_t count, ProgressSink* progress)
{
    ProgressReset reset(progress);
    {
        // A failed decoding leaves the editor empty.
        UpdateLock lock(*this);
        Loading loading(loading_);
        clear();
    }
    std::string decoded;
    converter_.Decode(source, decoded, progress, count);
    loadText(decoded, progress);
}

void BriefingTextEdit::loadText(const std::string& decoded, ProgressSink* progress)
{
    ProgressReset reset(progress);
    UpdateLock lock(*this);
    Loading loading(loading_);
    clear();
    setTypingColour(CodeColour::Black);
    if (decoded.size() >= ColouredLoadLimit) {
        colouredLoad_ = false;
        std::string text;
        for (const std::string& line : splitTextLines(decoded))
            text += line + '\n';
        QTextCursor cursor = textCursor();
        cursor.insertText(fromCp1252(text), currentCharFormat());
        document()->clearUndoRedoStacks();
        return;
    }
    colouredLoad_ = true;
    size_t position = 0;
    int shown = -1;
    for (const std::string& line : decodedLines(decoded)) {
        if (progress && !decoded.empty()) {
            const int percent = txbPercent(static_cast<int64_t>(position), static_cast<int64_t>(decoded.size()));
            if (percent != shown)
                progress->setPosition(shown = percent);
        }
        addLine(line);
        position += line.size() + 2;
    }
    // Undo starts at the loaded text: it never takes the briefing out again line by line.
    document()->clearUndoRedoStacks();
}

int BriefingTextEdit::lineCount() const
{
    return document()->blockCount();
}

std::string BriefingTextEdit::lineText(int line) const
{
    return toCp1252(document()->findBlockByNumber(line).text());
}

std::vector<std::string> BriefingTextEdit::textLines(int count) const
{
    std::vector<std::string> lines;
    for (QTextBlock b = document()->begin(); b.isValid() && count != 0; b = b.next(), --count)
        lines.push_back(toCp1252(b.text()));
    return lines;
}

void BriefingTextEdit::removeMarks()
{
    const QString mark(QChar(0xB6));
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextCursor found = document()->find(mark); !found.isNull(); found = document()->find(mark, found))
        found.removeSelectedText();
    cursor.endEditBlock();
}

void BriefingTextEdit::beginUpdate()
{
    if (updateLocks_++ > 0)
        return;
    revisionAtLock_ = document()->revision();
    viewport()->setUpdatesEnabled(false);
    signalsWereBlocked_ = blockSignals(true);
}

void BriefingTextEdit::endUpdate()
{
    if (--updateLocks_ > 0)
        return;
    blockSignals(signalsWereBlocked_);
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    if (document()->revision() != revisionAtLock_)
        emit textChanged();
}

void BriefingTextEdit::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & commands)) {
        typeChar('\r');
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
    for (char c : toCp1252(text))
        typeChar(c);
    ensureCursorVisible();
    e->accept();
}

void BriefingTextEdit::keyReleaseEvent(QKeyEvent* e)
{
    QTextEdit::keyReleaseEvent(e);
    refreshCaretInfo();
    emit keyReleased();
}

void BriefingTextEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    refreshCaretInfo();
}

} // namespace tarkun::gui
