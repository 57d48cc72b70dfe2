#include "gui/common/TextCodec.h"

#include "common/NameCodec.h"

namespace tarkun::gui {

QString FromCp1252(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString(), '?');
}

std::string EntryNameForFile(const QString& path)
{
    return tarkun::EntryNameForFile(path.toStdString());
}

std::string EntryNameFromText(const QString& text)
{
    return EntryNameForLookup(text.toStdString());
}

} // namespace tarkun::gui
