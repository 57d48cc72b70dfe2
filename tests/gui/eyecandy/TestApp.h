#pragma once
// One QApplication for the whole test program (offscreen platform).

#include <QApplication>

namespace tarkun::test {

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "test_gui_eyecandy";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace tarkun::test
