/*
 * Builds a small fixed-size tool window of five buttons that act on the briefing editor passed to
 * it. The two insert buttons go through InsertBlock, which types a block at the editor's caret and
 * then refreshes the caret-dependent state itself. The other three hand over to the editor's Done
 * and Cancel handlers and to the help service. The window keeps no text of its own, and a show
 * made by the program asks the editor to lay out the palettes again.
 */
#include "gui/txbedit/TTXBEdTools.h"

#include "briefedit/BriefingEdit.h"
#include "gui/common/TMainServices.h"
#include "gui/txbedit/TTXBEdNav.h"
#include "gui/txbedit/TTXBEdObjects.h"
#include "gui/txbedit/TTXBEdit.h"
#include "gui/txbedit/TTXBEditor.h"

#include <QPushButton>
#include <algorithm>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tarkun::gui {

TTXBEdTools::TTXBEdTools(TTXBEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      editor_(editor)
{
    setObjectName(QStringLiteral("TXBEdTools"));
    setWindowTitle(tr("Smart tools"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    const auto button = [&](const char* name, const char* caption, void (TTXBEdTools::*click)()) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // At least the designed size; wider or taller where the style's font needs it.
        b->setFixedSize(b->sizeHint().expandedTo(QSize(105, 25)));
        b->setAutoDefault(false);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    Button3 = button("Button3", "Save TXB", &TTXBEdTools::Button3Click);
    Button4 = button("Button4", "Cancel changes", &TTXBEdTools::Button4Click);
    Button1 = button("Button1", "Insert a section", &TTXBEdTools::Button1Click);
    Button2 = button("Button2", "Insert a page", &TTXBEdTools::Button2Click);
    Button5 = button("Button5", "Help...", &TTXBEdTools::Button5Click);
    // Each button was fixed to its own size hint, so the widths can differ by caption and font.
    // This second pass gives them all the widest: hints of 90 and 130 first become 105 and 130,
    // then both 130.
    int widest = 105;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        widest = std::max(widest, b->width());
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        b->setFixedWidth(widest);
    setFixedSize(layout->sizeHint().expandedTo(QSize(121, 167)));
}

void TTXBEdTools::InsertBlock(std::string_view text)
{
    TTXBEdit& edit = *editor_.MainEdit;
    // Signals of the edit are held back while the lock lives, so the caret and navigator updates
    // below are called directly instead of waiting for textChanged.
    TUpdateLock lock(edit);
    edit.TypeText(BlockKeys(text));
    editor_.activateWindow();
    edit.setFocus();
    editor_.MainEditChange();
    editor_.UpdateCaretLine();
}

void TTXBEdTools::Button1Click()
{
    // The section number is whatever the navigator shows, which MainEditChange keeps in step with
    // the caret.
    InsertBlock(SectionBlock(editor_.Nav->Section->value()));
}

void TTXBEdTools::Button2Click()
{
    InsertBlock(PageBlock);
}

void TTXBEdTools::Button3Click()
{
    editor_.Done1Click();
}

void TTXBEdTools::Button4Click()
{
    editor_.Cancel1Click();
}

void TTXBEdTools::Button5Click()
{
    editor_.Services().ShowHelpTopic(3000);
}

void TTXBEdTools::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, for instance when a minimised window is
    // restored, and leave the palettes where they are.
    if (!e->spontaneous())
        editor_.PlacePalettes();
}

} // namespace tarkun::gui
