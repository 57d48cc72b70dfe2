#pragma once
// The icon library "tarkicns.rcc": a Qt binary resource holding one icon per file-type code,
// in code order (/tarkicns/0.svg, /tarkicns/1.svg, ...). Also the tool-bar pictures and the
// application icon, which are built into the program.

#include <QIcon>
#include <QString>
#include <vector>

namespace tarkun::gui {

class TIconLibrary {
public:
    TIconLibrary() = default;
    ~TIconLibrary();
    TIconLibrary(const TIconLibrary&) = delete;
    TIconLibrary& operator=(const TIconLibrary&) = delete;

    // "tarkicns.rcc" beside the executable when it is there, else in ${datadir}/tarkun.
    static QString LibraryPath();

    // Loads (or reloads) the library file. False, and Count() 0, when it is missing or
    // holds no icons; nothing is reported.
    bool Load(const QString& path);
    void Unload();
    // Number of icons 0..Count()-1 in the loaded library.
    int Count() const { return count_; }
    // Icon n (scalable); empty when n is out of range or nothing is loaded.
    QIcon Icon(int n) const;

    // Tool-bar pictures: "new", "open", "rewrite", "add", "extract", "delete" (with its own
    // disabled image), "wizard", "txb", "hex". Empty for an unknown name.
    static QIcon ToolButtonIcon(const QString& name);
    // The application icon.
    static QIcon AppIcon();

private:
    int count_ = 0;
    std::vector<QIcon> icons_;
};

} // namespace tarkun::gui
