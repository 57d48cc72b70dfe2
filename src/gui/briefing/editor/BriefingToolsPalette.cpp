#include "gui/briefing/editor/BriefingToolsPalette.h"

#include "briefing/edit/BriefingEdit.h"
#include "gui/common/MainServices.h"
#include "gui/common/Placement.h"
#include "gui/briefing/editor/BriefingNavigator.h"
#include "gui/briefing/editor/BriefingObjectsPalette.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "gui/briefing/editor/BriefingEditor.h"

#include <QPushButton>
#include <algorithm>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tarkun::gui {

BriefingToolsPalette::BriefingToolsPalette(BriefingEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      editor_(editor)
{
    setObjectName(QStringLiteral("TXBEdTools"));
    setWindowTitle(tr("Smart tools"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    const auto button = [&](const char* name, const char* caption, void (BriefingToolsPalette::*click)()) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // At least the designed size; wider or taller where the style's font needs it.
        b->setFixedSize(b->sizeHint().expandedTo(QSize(105, 25)));
        b->setAutoDefault(false);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    saveButton_ = button("Button3", QT_TR_NOOP("Save TXB"), &BriefingToolsPalette::saveBriefing);
    cancelButton_ = button("Button4", QT_TR_NOOP("Cancel changes"), &BriefingToolsPalette::cancelChanges);
    insertSectionButton_ = button("Button1", QT_TR_NOOP("Insert a section"), &BriefingToolsPalette::insertSection);
    insertPageButton_ = button("Button2", QT_TR_NOOP("Insert a page"), &BriefingToolsPalette::insertPage);
    helpButton_ = button("Button5", QT_TR_NOOP("Help..."), &BriefingToolsPalette::showHelp);
    // As wide as the title needs, the buttons filling the width.
    int widest = std::max(105, titleFitWidth(*this) - 16);
    for (QPushButton* b : {insertSectionButton_, insertPageButton_, saveButton_, cancelButton_, helpButton_})
        widest = std::max(widest, b->width());
    for (QPushButton* b : {insertSectionButton_, insertPageButton_, saveButton_, cancelButton_, helpButton_})
        b->setFixedWidth(widest);
    setFixedSize(layout->sizeHint().expandedTo(QSize(121, 167)));
}

void BriefingToolsPalette::insertBlock(std::string_view text)
{
    BriefingTextEdit& edit = *editor_.mainEdit_;
    UpdateLock lock(edit);
    edit.typeText(blockKeys(text));
    editor_.activateWindow();
    edit.setFocus();
    editor_.refreshCaret();
    editor_.updateCaretLine();
}

void BriefingToolsPalette::insertSection()
{
    insertBlock(sectionBlock(editor_.nav_->section_->value()));
}

void BriefingToolsPalette::insertPage()
{
    insertBlock(PageBlock);
}

void BriefingToolsPalette::saveBriefing()
{
    editor_.storeAndClose();
}

void BriefingToolsPalette::cancelChanges()
{
    editor_.closeWithoutStoring();
}

void BriefingToolsPalette::showHelp()
{
    editor_.services().showHelpTopic(3000);
}

void BriefingToolsPalette::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        editor_.placePalettes();
}

} // namespace tarkun::gui
