#pragma once
// One QApplication for the whole test program (offscreen platform). It is never
// destroyed: tearing it down after main() has returned crashes inside Qt.

#include <QApplication>

namespace tarkun::test {

inline QApplication& testApp()
{
    static int argc = 1;
    static char name[] = "test_gui_eyecandy";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace tarkun::test
