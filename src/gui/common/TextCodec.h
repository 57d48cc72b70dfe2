#pragma once
// 8-bit names and texts are Windows-1252: shown as such, typed text stored back in it.

#include <QString>
#include <string>

namespace tarkun::gui {

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToCp1252(const QString& text);

} // namespace tarkun::gui
