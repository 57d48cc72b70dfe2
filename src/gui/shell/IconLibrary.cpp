#include "gui/shell/IconLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <iterator>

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

// The sizes an icon is drawn at, as the lists and the tool bar ask for them (128: the
// program's own picture in the about box at twice the scale).
const int IconSizes[] = {16, 20, 24, 32, 48, 64, 128};

// An icon drawn from its SVG bytes at each size the first time that size is asked for
// (most are never shown), so the library file can be let go at once; the drawn sizes are
// kept in a plain icon, which also makes the disabled and selected forms.
//
// Also for the tool bar and the program's picture: an SVG file given to QIcon itself has Qt
// load its SVG icon plugin, and the window manager's copy of the window's icon has Qt draw
// such an icon at four sizes up to 128 before the window is first painted. Here it is drawn
// at the sizes listed (availableSizes: what the window manager is given), each when asked.
class SvgBytesEngine : public QIconEngine {
public:
    explicit SvgBytesEngine(QByteArray svg, QByteArray disabledSvg = {}, int largest = 64)
        : svg_(std::move(svg)), disabledSvg_(std::move(disabledSvg)), largest_(largest)
    {
    }
    QIconEngine* clone() const override { return new SvgBytesEngine(*this); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return QSize(sizeFor(size), sizeFor(size)); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int n : IconSizes)
            if (n <= largest_)
                sizes.append(QSize(n, n));
        return sizes;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        draw(sizeFor(size));
        return drawn_.pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        draw(sizeFor(rect.size()));
        drawn_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    bool isNull() override { return false; }

private:
    // The smallest of the sizes that covers the request (the largest for a larger one).
    static int sizeFor(const QSize& size)
    {
        const int want = std::max(size.width(), size.height());
        for (int n : IconSizes)
            if (n >= want)
                return n;
        return IconSizes[std::size(IconSizes) - 1];
    }
    void draw(int n)
    {
        if (done_ & (1u << indexOf(n)))
            return;
        done_ |= 1u << indexOf(n);
        drawn_.addPixmap(render(svg_, n), QIcon::Normal);
        if (!disabledSvg_.isEmpty())
            drawn_.addPixmap(render(disabledSvg_, n), QIcon::Disabled);
    }
    static QPixmap render(const QByteArray& svg, int n)
    {
        QSvgRenderer renderer(svg);
        QPixmap pixmap(n, n);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        return pixmap;
    }
    static unsigned indexOf(int n)
    {
        unsigned i = 0;
        while (IconSizes[i] != n)
            ++i;
        return i;
    }
    QByteArray svg_, disabledSvg_;
    int largest_;
    QIcon drawn_;
    unsigned done_ = 0;
};

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon renderIcon(const QByteArray& svg)
{
    if (!QSvgRenderer(svg).isValid())
        return {};
    return QIcon(new SvgBytesEngine(svg));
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
    const QByteArray disabled = name == QLatin1String("delete")
                                    ? resourceBytes(QStringLiteral(":/tarkun/toolbar/delete_disabled.svg"))
                                    : QByteArray();
    return QIcon(new SvgBytesEngine(resourceBytes(QStringLiteral(":/tarkun/toolbar/%1.svg").arg(name)), disabled));
}

QIcon IconLibrary::clearIcon()
{
    return QIcon(new SvgBytesEngine(resourceBytes(QStringLiteral(":/tarkun/toolbar/clear.svg"))));
}

QIcon IconLibrary::appIcon()
{
    return QIcon(new SvgBytesEngine(resourceBytes(QStringLiteral(":/tarkun/tarkun.svg")), {}, 128));
}

} // namespace tarkun::gui
