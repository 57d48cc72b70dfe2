// The placement maths: stored frame places, frame margins, screens and pull-back.

#include "gui/common/Placement.h"

#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

using gui::besideOuter;
using gui::clientForOuter;
using gui::pulledOntoScreens;
using gui::storedOuterPlace;

// Checks the placement arithmetic with plain rectangles, so no window is made. Tables of cases go
// through three steps: a stored frame place is completed and pulled onto a screen, a window is put
// beside its opener, and a frame rectangle is reduced to the client rectangle inside it. The last
// test chains the first and third steps and adds the frame back, to show that repeated saving and
// restoring does not move a window.
const QRect kScreen(0, 0, 1280, 1024);
const QRect kRight(1280, 0, 1024, 768); // a second screen to the right, shorter
const QMargins kOpenbox(1, 20, 1, 1);   // title bar and borders

TEST(Placement, StoredPlacesArePulledOntoAScreen)
{
    struct StateCase {
        const char* what;
        // Left, top, width and height of the frame; -1 as left or top means that no coordinate was
        // stored.
        std::array<int, 4> stored;
        // Supplies the corner for each coordinate stored as -1.
        QRect current;
        QList<QRect> screens;
        QRect outer;
    };
    const QRect current(300, 200, 400, 300);
    // The size is cut to the screen first where it is too large, then the corner is moved:
    // 5000,5000 with 300x200 on 1280x1024 gives 1280-300=980 and 1024-200=824. With two screens
    // the larger overlap decides: a window at 1100 and 300 wide has 180 pixels on the first and
    // 120 on the second, so it goes to 980 on the first.
    const StateCase cases[] = {
        {"on the screen: unchanged", {138, 114, 314, 327}, current, {kScreen}, {138, 114, 314, 327}},
        {"-1 keeps the current corner", {-1, -1, 559, 310}, current, {kScreen}, {300, 200, 559, 310}},
        {"-1 for left only", {-1, 50, 559, 310}, current, {kScreen}, {300, 50, 559, 310}},
        {"title bar above the top", {100, -40, 300, 200}, current, {kScreen}, {100, 0, 300, 200}},
        {"off the right edge", {1200, 100, 300, 200}, current, {kScreen}, {980, 100, 300, 200}},
        {"far away", {5000, 5000, 300, 200}, current, {kScreen}, {980, 824, 300, 200}},
        {"left of the screen", {-500, 10, 300, 200}, current, {kScreen}, {0, 10, 300, 200}},
        {"larger than the screen", {10, 10, 2000, 1500}, current, {kScreen}, {0, 0, 1280, 1024}},
        {"on the second screen", {1400, 100, 300, 200}, current, {kScreen, kRight}, {1400, 100, 300, 200}},
        {"below the shorter second screen", {1400, 900, 300, 200}, current, {kScreen, kRight},
         {1400, 568, 300, 200}},
        {"mostly on the first screen", {1100, 100, 300, 200}, current, {kScreen, kRight}, {980, 100, 300, 200}},
        {"no screens known", {5000, 5000, 300, 200}, current, {}, {5000, 5000, 300, 200}},
        {"zero size", {10, 10, 0, 0}, current, {kScreen}, {10, 10, 1, 1}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(storedOuterPlace(c.stored, c.current, c.screens), c.outer);
    }
}

TEST(Placement, AWindowOpensBesideItsOpener)
{
    struct StateCase {
        const char* what;
        QSize outer;
        QRect opener;
        QList<QRect> screens;
        // Empty when neither side has room, or when no screen is known.
        std::optional<QRect> place;
    };
    // The right side is tried first: 100+600=700, and 700+500=1200 still fits in 1280. With the
    // opener at 600 the right would end at 1700, so the left is used: 600-500=100.
    const StateCase cases[] = {
        {"room on the right", {500, 400}, {100, 100, 600, 500}, {kScreen}, QRect(700, 100, 500, 400)},
        {"room on the left only", {500, 400}, {600, 100, 600, 500}, {kScreen}, QRect(100, 100, 500, 400)},
        {"no room on either side", {700, 400}, {300, 100, 600, 500}, {kScreen}, std::nullopt},
        {"kept above the screen's bottom", {500, 400}, {0, 800, 600, 200}, {kScreen}, QRect(600, 624, 500, 400)},
        {"taller than the screen", {500, 2000}, {0, 100, 600, 500}, {kScreen}, QRect(600, 0, 500, 1024)},
        {"on the opener's screen", {500, 400}, {1300, 50, 400, 300}, {kScreen, kRight}, QRect(1700, 50, 500, 400)},
        {"no screens known", {500, 400}, {100, 100, 600, 500}, {}, std::nullopt},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(besideOuter(c.outer, c.opener, c.screens), c.place);
    }
}

TEST(Placement, TheClientRectangleLiesInsideTheFrame)
{
    struct StateCase {
        QRect outer;
        QMargins frame;
        QRect client;
    };
    // With the 1,20,1,1 frame, the corner moves by left and top to 139,134 and the size loses both
    // sides: 314-2=312 and 327-21=306.
    const StateCase cases[] = {
        {{138, 114, 314, 327}, {}, {138, 114, 314, 327}},
        {{138, 114, 314, 327}, kOpenbox, {139, 134, 312, 306}},
        {{0, 0, 559, 310}, {2, 2, 2, 2}, {2, 2, 555, 306}},
        {{0, 0, 10, 10}, {20, 20, 20, 20}, {20, 20, 1, 1}}, // never less than a pixel
    };
    for (const StateCase& c : cases)
        EXPECT_EQ(clientForOuter(c.outer, c.frame), c.client) << c.outer.x() << "," << c.frame.top();
}

TEST(Placement, AStoredFramePlaceComesBackAsTheSameFramePlace)
{
    // Stored as the frame's corner and restored as the frame's corner: no creeping, run
    // after run, whatever the frame.
    for (const QMargins frame : {QMargins(), kOpenbox, QMargins(4, 30, 4, 4)}) {
        QRect outer(138, 114, 314, 327);
        for (int run = 0; run < 5; ++run) {
            const QRect client = clientForOuter(storedOuterPlace({outer.x(), outer.y(), outer.width(), outer.height()},
                                                                 outer, {kScreen}),
                                                frame);
            // Stands in for the window manager putting its frame round the client: 139,134 312x306
            // becomes 138,114 314x327 again.
            outer = client.marginsAdded(frame);
        }
        EXPECT_EQ(outer, QRect(138, 114, 314, 327)) << frame.top();
    }
}

// A 1024x768 screen and the TXB editor's three palettes at the design's sizes doubled (a
// scale factor of 2): objects along the top, navigator and tools in a column at the left.
const QRect DoubledScreen(0, 0, 1024, 768);
const QList<QRect> DoubledPalettes = {QRect(1, 0, 860, 114), QRect(1, 115, 244, 140), QRect(1, 256, 244, 334)};

// The TXB editor moved clear of those palettes.
TEST(Placement, TheEditorStaysClearOfItsPalettes)
{
    const QRect& screen = DoubledScreen;
    const QList<QRect>& palettes = DoubledPalettes;
    struct Case {
        const char* what;
        QRect editor;
        QList<QRect> palettes;
        QRect placed;
    };
    const std::vector<Case> cases = {
        {"clear of them already: unchanged", {250, 120, 600, 400}, palettes, {250, 120, 600, 400}},
        {"over them: beside and below, shrunk to the room", {0, 0, 1024, 620}, palettes, {245, 114, 779, 620}},
        {"no palettes shown", {0, 0, 1024, 620}, {}, {0, 0, 1024, 620}},
        {"no room left: unchanged", {0, 0, 1024, 620}, {QRect(0, 0, 900, 768), QRect(0, 0, 1024, 700)},
         {0, 0, 1024, 620}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui::clearOfPalettes(c.editor, c.palettes, screen, QSize(320, 200)), c.placed) << c.what;
}

// Whether the palettes may float beside the editor or go into it (2x on 1024x768 and smaller).
TEST(Placement, PalettesLeaveRoomOrAreDocked)
{
    const QRect& screen = DoubledScreen;
    const QList<QRect>& palettes = DoubledPalettes;
    struct Case {
        const char* what;
        QRect editor;
        QList<QRect> palettes;
        QRect area;
        bool room;
    };
    const std::vector<Case> cases = {
        {"beside and below them", {245, 114, 779, 620}, palettes, screen, true},
        {"a frame's pixels over the screen's edge", {245, 114, 779, 620}, {QRect(-1, -2, 862, 116)}, screen, true},
        {"palettes not yet framed, above the screen", {245, 114, 779, 620}, {QRect(0, -20, 862, 116)}, screen, true},
        {"over one of them", {200, 114, 779, 620}, palettes, screen, false},
        {"the column taller than the screen", {245, 114, 355, 400}, palettes, QRect(0, 0, 600, 520), false},
        {"the editor off the screen", {245, 114, 779, 620}, palettes, QRect(0, 0, 800, 600), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui::palettesLeaveRoom(c.editor, c.palettes, c.area), c.room) << c.what;
}

} // namespace
} // namespace tarkun::test
