#pragma once
// The hex view window "Hex View": a hex dump of one file. The caller shows it modally
// (through Dialogs::exec) after showFile.

#include <QDialog>
#include <QString>

namespace tarkun::gui {

class HexDumpView;

class HexViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit HexViewDialog(QWidget* parent = nullptr);
    // Gives the dump its file; false when the file cannot be read.
    bool showFile(const QString& path);
    HexDumpView* hexDump1() const { return hexDump1_; }

protected:
    void done(int r) override; // lets go of the file when the window closes

private:
    HexDumpView* hexDump1_;
};

} // namespace tarkun::gui
