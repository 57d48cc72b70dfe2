#include "gui/common/TextCodec.h"

#include <QFile>

#include "common/NameCodec.h"

namespace tarkun::gui {

QString fromCp1252(const std::string& bytes)
{
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

std::string toCp1252(const QString& text)
{
    return utf8ToCp1252(text.toStdString(), '?');
}

std::string entryNameForFile(const QString& path)
{
    return tarkun::entryNameForFile(path.toStdString());
}

std::string entryNameFromText(const QString& text)
{
    return entryNameForLookup(text.toStdString());
}

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace tarkun::gui
