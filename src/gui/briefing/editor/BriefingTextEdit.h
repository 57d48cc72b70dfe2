#pragma once
// The text control in which a briefing is edited: codes are coloured as they are typed, the
// caret is reported in line and column terms, and an encoded briefing loads into it.
// Text is held as Windows-1252 bytes at the interface; lines are the document's blocks.

#include "briefing/edit/BriefingEdit.h"
#include "briefing/codec/TxbConverter.h"
#include "common/File.h"

#include <QColor>
#include <QTextEdit>
#include <string>
#include <string_view>
#include <vector>

namespace tarkun::gui {

class BriefingTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit BriefingTextEdit(QWidget* parent = nullptr);

    // A stored colour setting; the colouring rules do not read it.
    QColor txbCodeColour = QColor(255, 0, 0);

    int linePos() const { return linePos_; }       // caret line, from 1
    int charPos() const { return charPos_; }       // caret column, from 1; 0 until computed
    int lineLength() const { return lineLength_; } // length of the caret's line
    bool tildeTyped() const { return tildeTyped_; }
    // True when the last loadTxb typed the text line by line, coloured.
    bool colouredLoad() const { return colouredLoad_; }

    void refreshCaretInfo();

    // Types one character at the caret as the keyboard would ('\r' is a line break): the
    // typing colour follows the code rules, a tilde is swallowed.
    void typeChar(char c);
    void typeText(std::string_view keys);
    // Adds one line at the end: typed when it holds "$" or "~", otherwise appended as it is.
    void addLine(const std::string& line);
    // Appends one line at the end as it is, in the colour in force there.
    void appendLine(const std::string& line);
    // Replaces the text with the decoding of count bytes from source's position, byte for
    // byte. Short briefings are typed in coloured (their tildes kept), long ones loaded in one piece. Throws FileError when
    // the source cannot be read; progress (may be null) ends at 0 on every path.
    void loadTxb(File& source, int64_t count, ProgressSink* progress);
    // The same with text already decoded (CR LF line ends).
    void loadText(const std::string& decoded, ProgressSink* progress);

    int lineCount() const;
    std::string lineText(int line) const; // 0-based
    // The first count lines (all when count is negative).
    std::vector<std::string> textLines(int count = -1) const;
    // Removes every pilcrow mark (0xB6), keeping the colours of the rest.
    void removeMarks();

    // The colour the next typed character takes.
    CodeColour typingColour() const;
    // The colours of the rules, as on a light background.
    static QColor colourOf(CodeColour colour);
    // The colour shown: plain text in the palette's text colour, codes in the rules'
    // colours, lightened where the palette's base is dark so that they stay readable.
    static QColor shownColour(CodeColour colour, const QPalette& palette);

    // Screen updates and change notices held back while lines are added; nests. The
    // change notice comes once at the end when the text changed.
    void beginUpdate();
    void endUpdate();

signals:
    // A character is about to be typed (also one the program types), and a key was released.
    void keyPressed(QChar c);
    void keyReleased();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void setTypingColour(CodeColour colour);
    // Marks a format with its colour rule and gives it the colour shown for it.
    void applyColour(QTextCharFormat& format, CodeColour colour) const;
    // After a palette change: every coloured character in the colour shown for its rule.
    void recolour();

    TxbConverter converter_;
    int linePos_ = 0, charPos_ = 0, lineLength_ = 0;
    bool tildeTyped_ = false;
    bool colouredLoad_ = false;
    bool loading_ = false; // loadTxb is typing the text in
    int updateLocks_ = 0;
    int revisionAtLock_ = 0;
    bool signalsWereBlocked_ = false;
};

// Holds back screen updates of a BriefingTextEdit for its scope.
class UpdateLock {
public:
    explicit UpdateLock(BriefingTextEdit& edit) : edit_(edit) { edit_.beginUpdate(); }
    ~UpdateLock() { edit_.endUpdate(); }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    BriefingTextEdit& edit_;
};

} // namespace tarkun::gui
