#include "gui/briefing/editor/BriefingObjectsPalette.h"

#include "briefing/edit/BriefingEdit.h"
#include "briefing/codec/ObjectCodes.h"
#include "gui/common/TextCodec.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "gui/briefing/editor/BriefingEditor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tarkun::gui {

BriefingObjectsPalette::BriefingObjectsPalette(BriefingEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowStaysOnTopHint),
      editor_(editor)
{
    setObjectName(QStringLiteral("TXBEdObjects"));
    setWindowTitle(tr("Objects"));
    setFixedSize(429, 57);

    objectTypesBox_ = new QComboBox(this);
    objectTypesBox_->setObjectName(QStringLiteral("ObjectTypesBox"));
    objectTypesBox_->setPlaceholderText(tr("Click here for a list of options"));
    objectTypesBox_->setMaxVisibleItems(20);
    for (const ObjectCode& row : ObjectCodes)
        objectTypesBox_->addItem(QCoreApplication::translate("briefing.object", std::string(row.description).c_str()));
    objectTypesBox_->setCurrentIndex(-1);

    valueBox_ = new QLineEdit(QStringLiteral("1"), this);
    valueBox_->setObjectName(QStringLiteral("ValueBox"));
    valueBox_->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel(tr("Insert object:"), this), 0, 0);
    layout->addWidget(objectTypesBox_, 0, 1);
    layout->addWidget(new QLabel(tr("Value:"), this), 1, 0);
    layout->addWidget(valueBox_, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);

    // A choice inserts, also when the same row is chosen again.
    connect(objectTypesBox_, &QComboBox::activated, this, &BriefingObjectsPalette::insertObjectCode);
}

void BriefingObjectsPalette::insertObjectCode(int index)
{
    if (index < 0 || index >= ObjectCodeCount)
        return;
    BriefingTextEdit& edit = *editor_.mainEdit_;
    edit.refreshCaretInfo();
    edit.typeText(objectCodeKeys(ObjectCodes[static_cast<size_t>(index)].code, toCp1252(valueBox_->text()),
                                 edit.charPos()));
    // Typing goes on in the editor, not in this palette.
    editor_.activateWindow();
    edit.setFocus();
}

void BriefingObjectsPalette::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        editor_.placePalettes();
}

bool BriefingObjectsPalette::eventFilter(QObject* watched, QEvent* e)
{
    // The value box takes digits and backspace; every other typed character is swallowed.
    // Tab still moves the focus.
    if (watched == valueBox_ && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Tab &&
            key->key() != Qt::Key_Backtab &&
            !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tarkun::gui
