#pragma once
// One QApplication for the whole test program, on the offscreen platform unless another is
// chosen. Never destroyed: tearing it down after main() has returned crashes inside Qt.

#include <QApplication>
#include <QStandardPaths>

namespace tarkun::test {

inline QApplication& shellApp()
{
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "test_gui_shell";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace tarkun::test
