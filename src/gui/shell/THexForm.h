#pragma once
// The hex view window "Hex View": a hex dump of one file. The caller shows it modally
// (through TDialogs::Exec) after ShowFile.

#include <QDialog>
#include <QString>

namespace tarkun::gui {

class THexDump;

class THexForm : public QDialog {
    Q_OBJECT
public:
    explicit THexForm(QWidget* parent = nullptr);
    // Gives the dump its file; false when the file cannot be read.
    bool ShowFile(const QString& path);
    THexDump* HexDump1() const { return hexDump1_; }

protected:
    void done(int r) override; // lets go of the file when the window closes

private:
    THexDump* hexDump1_;
};

} // namespace tarkun::gui
