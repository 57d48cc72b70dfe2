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

QString nextRoot()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("/tarkun-iconlib-%1").arg(++counter);
}

QString iconPath(const QString& root, int n)
{
    return QStringLiteral(":%1/tarkicns/%2.svg").arg(root).arg(n);
}

// The sizes an icon is drawn at, as the lists and the tool bar ask for them.
const int IconSizes[] = {16, 20, 24, 32, 48, 64};

// An icon drawn from its SVG bytes at each size the first time that size is asked for
// (most are never shown), so the library file can be let go at once; the drawn sizes are
// kept in a plain icon, which also makes the disabled and selected forms.
class SvgBytesEngine : public QIconEngine {
public:
    explicit SvgBytesEngine(QByteArray svg) : svg_(std::move(svg)) {}
    QIconEngine* clone() const override { return new SvgBytesEngine(*this); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return QSize(sizeFor(size), sizeFor(size)); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int n : IconSizes)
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
        QSvgRenderer renderer(svg_);
        QPixmap pixmap(n, n);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        drawn_.addPixmap(pixmap);
    }
    static unsigned indexOf(int n)
    {
        unsigned i = 0;
        while (IconSizes[i] != n)
            ++i;
        return i;
    }
    QByteArray svg_;
    QIcon drawn_;
    unsigned done_ = 0;
};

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
