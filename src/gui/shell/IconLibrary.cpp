/*
 * Turns the numbered SVG pictures of a resource file into icons kept in memory, and builds the
 * tool-bar and application icons from built-in resources. load registers the file under a root of
 * its own, renders the pictures in order and unregisters it again. After a load, count_ equals the
 * size of icons_, and icon relies on that for its range check.
 */
#include "gui/shell/IconLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSvgRenderer>
#include <atomic>

#ifndef TARKUN_DATADIR
#define TARKUN_DATADIR "/usr/local/share/tarkun"
#endif

namespace tarkun::gui {

namespace {

const char* const LibraryFileName = "tarkicns.rcc";

// Gives a new root at each call, the first being "/tarkun-iconlib-1", so two loads never mix their
// paths. The counter is atomic, so this holds across threads too.
QString nextRoot()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("/tarkun-iconlib-%1").arg(++counter);
}

// Root "/tarkun-iconlib-1" and n = 3 give ":/tarkun-iconlib-1/tarkicns/3.svg".
QString iconPath(const QString& root, int n)
{
    return QStringLiteral(":%1/tarkicns/%2.svg").arg(root).arg(n);
}

// Icons are rendered from the SVG bytes at the usual sizes, so they stay valid after the
// library file is let go.
QIcon renderIcon(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    // A broken picture gives an empty icon, which load still stores, so the numbers after it do
    // not shift.
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // Painting has to end before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

IconLibrary::~IconLibrary()
{
    unload();
}

QString IconLibrary::libraryPath()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        QDir(exeDir).filePath(LibraryFileName),
        QDir(exeDir).filePath(QStringLiteral("../share/tarkun/") + LibraryFileName),
        QDir(QStringLiteral(TARKUN_DATADIR)).filePath(LibraryFileName),
    };
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(c);
    // With no library found, the path beside the executable is returned, and load then fails on
    // it.
    return QDir::cleanPath(candidates.front());
}

bool IconLibrary::load(const QString& path)
{
    unload();
    if (!QFileInfo(path).isFile())
        return false;
    const QString root = nextRoot();
    if (!QResource::registerResource(path, root))
        return false;
    // The numbers must run without a gap: with 0, 1 and 3 present, loading stops at 2 and count_
    // is 2.
    for (int n = 0;; ++n) {
        QFile file(iconPath(root, n));
        if (!file.open(QIODevice::ReadOnly))
            break;
        icons_.push_back(renderIcon(file.readAll()));
    }
    QResource::unregisterResource(path, root);
    count_ = static_cast<int>(icons_.size());
    return count_ > 0;
}

void IconLibrary::unload()
{
    icons_.clear();
    count_ = 0;
}

QIcon IconLibrary::icon(int n) const
{
    if (n < 0 || n >= count_)
        return {};
    return icons_[static_cast<size_t>(n)];
}

QIcon IconLibrary::toolButtonIcon(const QString& name)
{
    static const QStringList names = {"new", "open", "rewrite", "add", "extract", "delete", "wizard", "txb", "hex"};
    if (!names.contains(name))
        return {};
    QIcon icon;
    icon.addFile(QStringLiteral(":/tarkun/toolbar/%1.svg").arg(name), QSize(), QIcon::Normal);
    if (name == QLatin1String("delete"))
        icon.addFile(QStringLiteral(":/tarkun/toolbar/delete_disabled.svg"), QSize(), QIcon::Disabled);
    return icon;
}

QIcon IconLibrary::appIcon()
{
    return QIcon(QStringLiteral(":/tarkun/tarkun.svg"));
}

} // namespace tarkun::gui
