// The floor of the window's start-up: a bare QTreeWidget with 500 rows of name, size and
// type, shown, and the process ended as soon as its rows are first painted.

#include <QApplication>
#include <QEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <unistd.h>

namespace {

// Ends the process at the first paint of the rows; nothing is torn down.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const bool handled = watched->event(e);
            ::_exit(0);
            return handled;
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type")});
    tree.setRootIsDecorated(false);
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < 500; ++i)
        rows.append(new QTreeWidgetItem(
            {QStringLiteral("FILE%1.RDL").arg(i, 3, 10, QLatin1Char('0')), QString::number(400 * 1024 + i),
             QStringLiteral("Level")}));
    tree.addTopLevelItems(rows);
    FirstPaint first;
    tree.viewport()->installEventFilter(&first);
    tree.resize(600, 420);
    tree.show();
    return QApplication::exec();
}
