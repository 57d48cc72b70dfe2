#include "gui/common/Placement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tarkun::gui {

// ---- the maths -------------------------------------------------------------------------

namespace {

long long areaOf(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// Squared distance from a point to a rectangle (0 inside it).
long long distanceSquared(const QPoint& p, const QRect& r)
{
    // QRect's right() is left + width - 1, the last pixel inside. For a screen 1920 wide at 0, a
    // point at x = 2000 gives dx = 2000 - 1919 = 81.
    const long long dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const long long dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

// The screen a rectangle overlaps most, or the nearest one when it overlaps none.
const QRect& screenOf(const QRect& outer, const QList<QRect>& screens)
{
    const QRect* best = nullptr;
    long long bestArea = 0;
    for (const QRect& s : screens) {
        const long long a = areaOf(s.intersected(outer));
        if (a > bestArea) {
            best = &s;
            bestArea = a;
        }
    }
    if (!best) {
        long long bestDistance = -1;
        for (const QRect& s : screens) {
            const long long d = distanceSquared(outer.center(), s);
            if (bestDistance < 0 || d < bestDistance) {
                best = &s;
                bestDistance = d;
            }
        }
    }
    return *best;
}

} // namespace

QRect pulledOntoScreens(const QRect& outer, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return outer;
    const QRect& s = screenOf(outer, screens);
    QRect r = outer;
    // Shrinking comes before moving: std::clamp needs its upper bound not below its lower one,
    // which holds only once the rectangle fits. On a 1920 wide screen at 0, a 400 wide window at
    // left 1800 has the bounds 0 and 1520 and ends at 1520.
    r.setWidth(std::min(r.width(), s.width()));
    r.setHeight(std::min(r.height(), s.height()));
    r.moveLeft(std::clamp(r.left(), s.left(), s.left() + s.width() - r.width()));
    r.moveTop(std::clamp(r.top(), s.top(), s.top() + s.height() - r.height()));
    return r;
}

std::optional<QRect> besideOuter(const QSize& outer, const QRect& opener, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    const QRect& s = screenOf(opener, screens);
    const int height = std::min(outer.height(), s.height());
    const int top = std::clamp(opener.top(), s.top(), s.top() + s.height() - height);
    // Only the height may be cut to the screen; the width has to fit whole. With an opener at left
    // 600, 800 wide, on a 1920 wide screen, a 600 wide window would end at 2000 on the right, so
    // it goes left, at 600 - 600 = 0.
    if (opener.left() + opener.width() + outer.width() <= s.left() + s.width())
        return QRect(opener.left() + opener.width(), top, outer.width(), height);
    if (opener.left() - outer.width() >= s.left())
        return QRect(opener.left() - outer.width(), top, outer.width(), height);
    return std::nullopt;
}

QRect clientForOuter(const QRect& outer, const QMargins& frame)
{
    QRect client = outer.marginsRemoved(frame);
    // Margins larger than the outer rectangle would leave a zero or negative size, so each side
    // keeps at least one pixel.
    if (client.width() < 1)
        client.setWidth(1);
    if (client.height() < 1)
        client.setHeight(1);
    return client;
}

QRect storedOuterPlace(const std::array<int, 4>& stored, const QRect& currentOuter, const QList<QRect>& screens)
{
    const auto [left, top, width, height] = stored;
    const QRect wanted(left == -1 ? currentOuter.left() : left, top == -1 ? currentOuter.top() : top,
                       std::max(width, 1), std::max(height, 1));
    return pulledOntoScreens(wanted, screens);
}

// ---- windows ---------------------------------------------------------------------------

namespace {

struct SeenMargins {
    QMargins margins;
    bool known = false;
};

SeenMargins& seenNormal()
{
    static SeenMargins normal;
    return normal;
}

SeenMargins& seenMarginsOf(const QWidget& window)
{
    static SeenMargins tool;
    return window.windowType() == Qt::Tool ? tool : seenNormal();
}

// The window's own frame margins; false when it has no frame (yet).
bool ownMargins(const QWidget& window, QMargins& margins)
{
    if (!window.windowHandle() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    const QRect f = window.frameGeometry();
    const QRect g = window.geometry();
    margins = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (margins.isNull())
        return false;
    seenMarginsOf(window) = {margins, true};
    return true;
}

// Watches a window until the window manager has framed it (or a second has gone by), then
// makes its frame cover the wanted rectangle.
class FrameWatch : public QObject {
public:
    // sizeOnly: only the outer size counts; the window manager chose the place.
    FrameWatch(QWidget& window, const QRect& outer, std::function<void()> framed, bool sizeOnly = false)
        : QObject(&window), window_(&window), outer_(outer), framed_(std::move(framed)), sizeOnly_(sizeOnly)
    {
        setObjectName(QStringLiteral("TFrameWatch"));
        window.installEventFilter(this);
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { check(++ticks_ >= 20); });
        timer_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                   event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { check(false); });
        return false;
    }

private:
    void check(bool last)
    {
        if (done_ || !window_)
            return;
        QMargins margins;
        const bool framed = ownMargins(*window_, margins);
        if (!framed && !last)
            return;
        done_ = true;
        timer_.stop();
        window_->removeEventFilter(this);
        // Without a frame after a second there is nothing to correct: no window manager.
        if (framed && sizeOnly_ && window_->frameGeometry().size() != outer_.size())
            window_->resize(clientForOuter(outer_, margins).size());
        else if (framed && !sizeOnly_ && window_->frameGeometry() != outer_)
            window_->setGeometry(clientForOuter(outer_, margins));
        // Later, not from here: the callback may place this window again, which ends this watch.
        if (framed && framed_)
            QTimer::singleShot(0, window_.data(), framed_);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QRect outer_;
    std::function<void()> framed_;
    bool sizeOnly_;
    QTimer timer_;
    int ticks_ = 0;
    bool done_ = false;
};

} // namespace

QRect clearOfPalettes(const QRect& outer, const QList<QRect>& palettes, const QRect& screen, const QSize& minimum)
{
    const auto overlapsAny = [&palettes](const QRect& r) {
        for (const QRect& p : palettes)
            if (p.intersects(r))
                return true;
        return false;
    };
    if (!overlapsAny(outer))
        return outer;
    QList<int> lefts{screen.left()}, tops{screen.top()};
    for (const QRect& p : palettes) {
        lefts << p.right() + 1;
        tops << p.bottom() + 1;
    }
    QRect best;
    qint64 bestArea = 0;
    for (int left : lefts)
        for (int top : tops) {
            const QRect r(left, top, std::min(outer.width(), screen.right() - left + 1),
                          std::min(outer.height(), screen.bottom() - top + 1));
            if (r.width() < minimum.width() || r.height() < minimum.height() || overlapsAny(r))
                continue;
            const qint64 area = static_cast<qint64>(r.width()) * r.height();
            if (area > bestArea) {
                best = r;
                bestArea = area;
            }
        }
    return bestArea > 0 ? best : outer;
}

bool palettesLeaveRoom(const QRect& outer, const QList<QRect>& palettes, const QRect& area)
{
    // A frame a few pixels over the edge is no loss.
    if (!area.adjusted(-8, -8, 8, 8).contains(outer))
        return false;
    // The palettes by their sizes together (before they are framed their places are guesses).
    QRect together;
    for (const QRect& p : palettes) {
        if (p.intersects(outer))
            return false;
        together |= p;
    }
    return together.width() <= area.width() && together.height() <= area.height();
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    return areas;
}

int titleFitWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int bar = metrics.height() + 6;
    return metrics.horizontalAdvance(window.windowTitle()) + 5 * bar + 12;
}

QMargins frameMargins(const QWidget& window)
{
    QMargins own;
    if (ownMargins(window, own))
        return own;
    const SeenMargins& seen = seenMarginsOf(window);
    if (seen.known)
        return seen.margins;
    // Until a tool window has been framed, a normal window's frame is a better guess than none.
    return seenNormal().known ? seenNormal().margins : QMargins();
}

QRect outerGeometry(const QWidget& window)
{
    QMargins own;
    if (ownMargins(window, own))
        return window.frameGeometry();
    return window.geometry().marginsAdded(frameMargins(window));
}

void placeOuter(QWidget& window, const QRect& wanted, bool pullBack, std::function<void()> framed)
{
    const QRect outer = pullBack ? pulledOntoScreens(wanted, screenAreas()) : wanted;
    // An earlier watch still holds its old rectangle and would later move the window back there.
    delete window.findChild<FrameWatch*>(QStringLiteral("TFrameWatch"), Qt::FindDirectChildrenOnly);
    QMargins own;
    // An already framed window is placed exactly, with no watch, and the framed callback is not
    // called.
    if (ownMargins(window, own)) {
        window.setGeometry(clientForOuter(outer, own));
        return;
    }
    const QRect client = clientForOuter(outer, frameMargins(window));
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        // Not on the screen yet: a position given now is the frame's, and the window
        // manager puts the frame's corner there.
        window.resize(client.size());
        window.move(outer.topLeft());
    } else {
        window.setGeometry(client);
    }
    new FrameWatch(window, outer, std::move(framed));
}

void resizeOuter(QWidget& window, const QSize& outer)
{
    delete window.findChild<FrameWatch*>(QStringLiteral("TFrameWatch"), Qt::FindDirectChildrenOnly);
    QMargins own;
    const bool framed = ownMargins(window, own);
    // The origin is a placeholder, as only the size is used; the watch is told so by its last
    // argument.
    window.resize(clientForOuter(QRect(QPoint(), outer), framed ? own : frameMargins(window)).size());
    if (!framed)
        new FrameWatch(window, QRect(QPoint(), outer), {}, true);
}

bool placeBeside(QWidget& window, const QWidget& opener)
{
    const std::optional<QRect> outer = besideOuter(outerGeometry(window).size(), outerGeometry(opener), screenAreas());
    if (!outer)
        return false;
    // besideOuter has already fitted the rectangle to the screen, so no pull back is needed.
    placeOuter(window, *outer, false);
    return true;
}

void fitOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize area = screen->availableGeometry().size();
    const QRect outer = outerGeometry(window);
    if (outer.width() <= area.width() && outer.height() <= area.height())
        return;
    const QSize fitted = outer.size().boundedTo(area);
    if (window.isVisible())
        placeOuter(window, QRect(outer.topLeft(), fitted));
    else
        resizeOuter(window, fitted);
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = outerGeometry(window);
    frame.moveCenter(screen->availableGeometry().center());
    // Not pulled back: a window larger than the screen keeps its size and overhangs evenly.
    placeOuter(window, frame, false);
}

void centreOver(QWidget& window, const QWidget* over)
{
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = outerGeometry(window);
    frame.moveCenter(outerGeometry(*over).center());
    // Pulled back by default, since the other window may itself hang over a screen edge.
    placeOuter(window, frame);
}

} // namespace tarkun::gui
