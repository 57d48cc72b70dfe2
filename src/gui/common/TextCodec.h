#pragma once
// Qt's side of the name codec (common/NameCodec.h): 8-bit names and texts shown as
// Windows-1252, typed text stored back in it.

#include <QString>
#include <string>

namespace tarkun::gui {

QString fromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string toCp1252(const QString& text);
// The entry name a file is added under (entryNameForFile of the core).
std::string entryNameForFile(const QString& path);
// An entry name the user typed: a letter Windows-1252 lacks becomes "_", not "?", which at the
// start would make the entry a deleted one.
std::string entryNameFromText(const QString& text);

// File-system paths are the platform's bytes (QFile's encoding), not Windows-1252.
std::string pathBytes(const QString& path);
QString pathText(const std::string& path);

} // namespace tarkun::gui
