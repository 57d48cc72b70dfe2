// The desktop program: start-up order, the event loop, shut-down.

#include "common/TFeedback.h"
#include "common/TRandom.h"
#include "gui/common/TDialogs.h"
#include "gui/main/TMainForm.h"
#include "hog/THogFile.h"
#include "settings/TSettings.h"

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

void PrintUsage()
{
    std::printf("Usage: tarkun [ARCHIVE]\n"
                "\n"
                "Opens the HOG archive ARCHIVE, when given, in the Tarkun main window.\n"
                "\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n"
                "\n"
                "Settings are kept in ~/.config/tarkun/TARKUN.INI.\n");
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
            PrintUsage();
            return 0;
        }
    }

    // The one archive exists before any window and outlives them all.
    tarkun::TSilentFeedback startupFeedback;
    auto hog = std::make_unique<tarkun::THogFile>(startupFeedback);

    tarkun::ProgramRandom().Seed(static_cast<uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));

    QApplication app(argc, argv);
    // The title message boxes carry; the desktop file keeps its lower-case name.
    QApplication::setApplicationName(QString::fromLatin1(tarkun::gui::TMainForm::AppTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarkun"));
    QApplication::setApplicationVersion(QStringLiteral(TARKUN_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList args = QApplication::arguments();
    args.removeFirst();

    tarkun::gui::TQtDialogs dialogs;
    int result = 0;
    {
        tarkun::gui::TMainForm form(*hog, dialogs, tarkun::DefaultSettingsPath(), args);
        // The program ends with its main window, whatever other windows are open.
        QObject::connect(&form, &tarkun::gui::TMainForm::Closed, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        form.CreateForms();
        form.show();
        result = QApplication::exec();
    }
    hog.reset();
    return result;
}
