#pragma once
// One QApplication for the whole test program, with the standard paths in Qt's test mode
// (no test reads or writes the user's own files). Never destroyed: tearing it down after
// main() has returned crashes inside Qt. name: the program name it is made with.

#include <QApplication>
#include <QStandardPaths>

namespace tarkun::test {

inline QApplication& testModeApp(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QApplication* app = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace tarkun::test
