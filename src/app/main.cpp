// The desktop program: start-up order, the event loop, shut-down.

#include "common/Feedback.h"
#include "common/Random.h"
#include "gui/common/Dialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/shell/DarkPalette.h"
#include "gui/shell/Translations.h"
#include "hog/HogArchive.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef TARKUN_VERSION
#define TARKUN_VERSION "0"
#endif

namespace {

void printUsage()
{
    std::printf("Usage: tarkun [ARCHIVE]\n"
                "\n"
                "Opens the HOG archive ARCHIVE, when given, in the Tarkun main window.\n"
                "\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n"
                "\n"
                "Settings are kept in ~/.config/tarkun/TARKUN.INI.\n"
                "TARKUN_PALETTE=dark starts with the Fusion style and a dark palette (to try\n"
                "the program on a dark desktop theme).\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before any display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tarkun %s\n", TARKUN_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage();
            return 0;
        }
    }

    // The one archive exists before any window and outlives them all.
    tarkun::SilentFeedback startupFeedback;
    auto hog = std::make_unique<tarkun::HogArchive>(startupFeedback);

    tarkun::programRandom().seed(static_cast<uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));

    QApplication app(argc, argv);
    // The title message boxes carry; the desktop file keeps its lower-case name.
    QApplication::setApplicationName(QString::fromLatin1(tarkun::gui::MainWindow::AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarkun"));
    QApplication::setApplicationVersion(QStringLiteral(TARKUN_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    tarkun::gui::installTranslations(app);
    if (qgetenv("TARKUN_PALETTE") == "dark")
        tarkun::gui::useDarkPalette();

    QStringList args = QApplication::arguments();
    args.removeFirst();

    tarkun::gui::QtDialogs dialogs;
    int result = 0;
    {
        tarkun::gui::MainWindow form(*hog, dialogs, tarkun::defaultSettingsPath(), args);
        // The program ends with its main window, whatever other windows are open.
        QObject::connect(&form, &tarkun::gui::MainWindow::closed, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        // The other windows are made once this one is on the screen.
        form.createWindowsAfterFirstPaint();
        form.show();
        result = QApplication::exec();
    }
    hog.reset();
    return result;
}
