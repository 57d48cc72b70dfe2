#include "gui/shell/ClearButton.h"

#include "gui/shell/IconLibrary.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>

namespace tarkun::gui {

void addClearButton(QLineEdit& edit)
{
    QAction* clear = edit.addAction(IconLibrary::clearIcon(), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("ClearButton"));
    clear->setToolTip(QCoreApplication::translate("ClearButton", "Clear text"));
    clear->setVisible(!edit.text().isEmpty());
    QLineEdit* target = &edit;
    QObject::connect(clear, &QAction::triggered, target, [target] {
        // As typing would: the edit's textEdited and textChanged both follow, and undo works.
        target->selectAll();
        target->del();
    });
    QObject::connect(target, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

} // namespace tarkun::gui
