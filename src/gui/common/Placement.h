#pragma once
// Window placement by outer frames. Positions and sizes that the program stores or lays
// out are those of a window's frame (title bar and borders included). Qt knows a frame
// only once the window manager has put one around the window; before that, the margins
// last seen on a window of the same kind in this run stand in for it, and the window is
// put right as soon as its real frame is known.

#include <QList>
#include <QMargins>
#include <QRect>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace tarkun::gui {

// ---- the maths (pure) ------------------------------------------------------------------

// An outer rectangle moved (and, where it is larger, shrunk) so that it lies wholly on one
// of the screens' available areas: the screen it overlaps most, or the nearest one when it
// overlaps none. No screens: unchanged.
QRect pulledOntoScreens(const QRect& outer, const QList<QRect>& screens);

// The client rectangle of a window whose frame is outer.
QRect clientForOuter(const QRect& outer, const QMargins& frame);

// Where a stored position text puts a window: left, top, width and height of the frame,
// a left or top of -1 keeping the current frame's, pulled back onto the screens. Returns
// the outer rectangle.
QRect storedOuterPlace(const std::array<int, 4>& stored, const QRect& currentOuter, const QList<QRect>& screens);

// Where a window of that outer size goes beside the window whose frame is opener, on the
// screen the opener is on: to its right, else to its left, its top at the opener's top as
// far as the screen allows. Nothing when neither side has room for the whole width.
std::optional<QRect> besideOuter(const QSize& outer, const QRect& opener, const QList<QRect>& screens);

// Where a window goes so that it stays clear of the tool windows beside it (their outer
// rectangles): unchanged when it overlaps none; otherwise moved to the largest place on the
// screen that is clear of them, right of and below their edges, and shrunk to it. When no
// clear place of at least minimum is left, unchanged (the palettes then overlap it).
QRect clearOfPalettes(const QRect& outer, const QList<QRect>& palettes, const QRect& screen, const QSize& minimum);

// Whether an editor at outer (on the area, a frame's few pixels over its edge allowed) is
// clear of its palettes (their outer rectangles) and the palettes together are no larger than
// the area: else the palettes are better docked into the editor.
bool palettesLeaveRoom(const QRect& outer, const QList<QRect>& palettes, const QRect& area);

// ---- windows -------------------------------------------------------------------------

// The available areas of the screens, primary first.
QList<QRect> screenAreas();

// The client width at which the window manager has room for the window's title: the title in
// a bold face beside the window's icon and up to three buttons, each about as wide as the title
// bar is high. A narrow tool window otherwise shows its title as "...".
int titleFitWidth(const QWidget& window);

// The window's frame margins: its own once it is framed, else the last ones seen this run
// on a window of its kind (tool window or not), else none.
QMargins frameMargins(const QWidget& window);

// The window's outer rectangle: its frame once framed, else its client rectangle plus
// frameMargins().
QRect outerGeometry(const QWidget& window);

// Places a window so that its frame covers outer (after pulling it onto a screen when
// pullBack is set). When the window manager frames it differently from what was assumed,
// it is placed again once the frame is known, and then framed() runs (to lay out windows
// that depend on this one's outer size).
void placeOuter(QWidget& window, const QRect& outer, bool pullBack = true, std::function<void()> framed = {});

// Gives a window that outer size and leaves its place to the window manager.
void resizeOuter(QWidget& window, const QSize& outer);

// Places a window beside the one that opened it (besideOuter); false, leaving it where it
// is, when there is no room on either side.
bool placeBeside(QWidget& window, const QWidget& opener);

// Shrinks a window whose frame is larger than the available area of its screen (the
// primary screen when it has none yet) so that the frame fits it; a shown window is also
// pulled onto the screen, a hidden one keeps its place for the caller to choose.
void fitOnScreen(QWidget& window);

// Moves a window so that its frame is centred on the screen it is on (the primary screen
// when it has none yet).
void centreOnScreen(QWidget& window);

// Moves a window so that its frame is centred over the frame of another one (pulled onto a
// screen); with no other window, or one not shown, centred on the screen.
void centreOver(QWidget& window, const QWidget* over);

} // namespace tarkun::gui
