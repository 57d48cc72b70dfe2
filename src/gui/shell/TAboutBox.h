#pragma once
// The About box: the program's name and version and an OK button; shown modeless.

#include <QDialog>
#include <QString>

class QLabel;

namespace tarkun::gui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // version empty: QCoreApplication::applicationVersion().
    explicit TAboutBox(QWidget* parent = nullptr, const QString& version = {});
    // Shows the box without blocking and brings it to the front.
    void ShowModeless();
    QString VersionText() const;

private:
    QLabel* version_;
};

} // namespace tarkun::gui
