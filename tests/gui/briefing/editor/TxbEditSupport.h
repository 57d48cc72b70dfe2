#pragma once
// Shared pieces of the briefing editor tests: the application, and line colours as letters.

#include "gui/GuiTestApp.h"
#include "gui/briefing/editor/BriefingTextEdit.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <string>

namespace tarkun::test {

inline QApplication& txbApp()
{
    return testModeApp("test_gui_briefing_editor");
}

// One letter per character of line: K black, R red, B blue, G gray, ? anything else.
inline std::string lineColours(const gui::BriefingTextEdit& edit, int line)
{
    std::string out;
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QColor c = f.charFormat().foreground().color();
        char letter = '?';
        if (c == QColor(0, 0, 0))
            letter = 'K';
        else if (c == QColor(255, 0, 0))
            letter = 'R';
        else if (c == QColor(0, 0, 255))
            letter = 'B';
        else if (c == QColor(128, 128, 128))
            letter = 'G';
        out.append(static_cast<size_t>(f.length()), letter);
    }
    return out;
}

} // namespace tarkun::test
