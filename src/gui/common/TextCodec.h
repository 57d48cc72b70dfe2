#pragma once
// 8-bit names and texts are Windows-1252: shown as such, typed text stored back in it.

#include <QString>
#include <string>

namespace tarkun::gui {

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToCp1252(const QString& text);
// The entry name a file is added under: its file name (spaces still in it) in Windows-1252.
// A letter that code page cannot hold, and a leading "?", become "_": a "?" there would make
// the new entry look deleted the moment it is added.
std::string EntryNameForFile(const QString& path);

} // namespace tarkun::gui
