#pragma once
// The icon library "tarkicns.rcc": a Qt binary resource holding one icon per file-type code,
// in code order (/tarkicns/0.svg, /tarkicns/1.svg, ...). Also the tool-bar pictures and the
// application icon, which are built into the program.

#include <QIcon>
#include <QString>
#include <vector>

namespace tarkun::gui {

class IconLibrary {
public:
    IconLibrary() = default;
    ~IconLibrary();
    IconLibrary(const IconLibrary&) = delete;
    IconLibrary& operator=(const IconLibrary&) = delete;

    // "tarkicns.rcc" beside the executable when it is there, else in ${datadir}/tarkun.
    static QString libraryPath();

    // Loads (or reloads) the library file. False, and count() 0, when it is missing or
    // holds no icons; nothing is reported.
    bool load(const QString& path);
    void unload();
    // Number of icons 0..count()-1 in the loaded library.
    int count() const { return count_; }
    // Icon n (scalable); empty when n is out of range or nothing is loaded.
    QIcon icon(int n) const;

    // Tool-bar pictures: "new", "open", "rewrite", "add", "extract", "delete" (with its own
    // disabled image), "wizard", "txb", "hex". Empty for an unknown name.
    static QIcon toolButtonIcon(const QString& name);
    // The application icon.
    static QIcon appIcon();
    // The clear button of a line edit.
    static QIcon clearIcon();

private:
    int count_ = 0;
    std::vector<QIcon> icons_;
};

} // namespace tarkun::gui
