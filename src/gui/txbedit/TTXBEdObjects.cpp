/*
 * Lets the user pick an entry of the ObjectCodes table and types its code into the editor's
 * MainEdit. List rows and table entries share one index, which ObjectTypesBoxChange relies on to
 * find the code. ValueBox supplies the number that goes into ObjectCodeKeys, and the event filter
 * limits what can be typed there. After an insertion the focus returns to the text, and a show by
 * the program has the editor arrange its palettes.
 */
#include "gui/txbedit/TTXBEdObjects.h"

#include "briefedit/BriefingEdit.h"
#include "briefing/ObjectCodes.h"
#include "gui/common/TextCodec.h"
#include "gui/txbedit/TTXBEdit.h"
#include "gui/txbedit/TTXBEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tarkun::gui {

TTXBEdObjects::TTXBEdObjects(TTXBEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowStaysOnTopHint),
      editor_(editor)
{
    setObjectName(QStringLiteral("TXBEdObjects"));
    setWindowTitle(tr("Objects"));
    setFixedSize(429, 57);

    ObjectTypesBox = new QComboBox(this);
    ObjectTypesBox->setObjectName(QStringLiteral("ObjectTypesBox"));
    ObjectTypesBox->setPlaceholderText(tr("Click here for a list of options"));
    ObjectTypesBox->setMaxVisibleItems(20);
    // Rows must be added in table order and without gaps, since the row index is used directly as
    // the table index. Sorting the list would insert the wrong codes.
    for (const TObjectCode& row : ObjectCodes)
        ObjectTypesBox->addItem(FromCp1252(std::string(row.Description)));
    // Clears the selection that the first added row brings with it, so the placeholder shows.
    ObjectTypesBox->setCurrentIndex(-1);

    ValueBox = new QLineEdit(QStringLiteral("1"), this);
    ValueBox->setObjectName(QStringLiteral("ValueBox"));
    // Without this call eventFilter would never see the box's keys and letters would get in.
    ValueBox->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel(tr("Insert object:"), this), 0, 0);
    layout->addWidget(ObjectTypesBox, 0, 1);
    layout->addWidget(new QLabel(tr("Value:"), this), 1, 0);
    layout->addWidget(ValueBox, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);

    // A choice inserts, also when the same row is chosen again.
    connect(ObjectTypesBox, &QComboBox::activated, this, &TTXBEdObjects::ObjectTypesBoxChange);
}

void TTXBEdObjects::ObjectTypesBoxChange(int index)
{
    // Rejects -1, the index for no selection, before it is cast to an unsigned type, as well as
    // any index past the table's end.
    if (index < 0 || index >= ObjectCodeCount)
        return;
    TTXBEdit& edit = *editor_.MainEdit;
    // Must run before CharPos() is read below, which only returns the column stored by the last
    // refresh.
    edit.RefreshCaretInfo();
    edit.TypeText(ObjectCodeKeys(ObjectCodes[static_cast<size_t>(index)].Code, ToCp1252(ValueBox->text()),
                                 edit.CharPos()));
    // Typing goes on in the editor, not in this palette.
    editor_.activateWindow();
    edit.setFocus();
}

void TTXBEdObjects::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Shows that come from the window system are left out, so restoring a minimised palette does
    // not undo a move by the user.
    if (!e->spontaneous())
        editor_.PlacePalettes();
}

bool TTXBEdObjects::eventFilter(QObject* watched, QEvent* e)
{
    // The value box takes digits and backspace; every other typed character is swallowed.
    // Tab still moves the focus.
    if (watched == ValueBox && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        // The exceptions are needed because Backspace and Tab carry control characters as text.
        // "5" passes, "-" is swallowed, and so is text of more than one character, such as "12" in
        // a single event.
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Tab &&
            key->key() != Qt::Key_Backtab &&
            !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace tarkun::gui
