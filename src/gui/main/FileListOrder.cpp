#include "gui/main/FileListOrder.h"

#include "gui/common/TextCodec.h"

#include <QRegularExpression>
#include <algorithm>
#include <sstream>

namespace tarkun::gui {

FileListOrder FileListOrder::clicked(int c) const
{
    FileListOrder next = *this;
    if (column != c) {
        next.column = c;
        next.descending = false;
    } else if (!descending) {
        next.descending = true;
    } else {
        next.column = -1;
        next.descending = false;
    }
    return next;
}

std::string FileListOrder::text() const
{
    return std::to_string(column) + " " + (descending ? "1" : "0");
}

FileListOrder FileListOrder::fromText(const std::string& text)
{
    FileListOrder order;
    std::istringstream in(text);
    int column = -1, descending = 0;
    if (in >> column >> descending && column >= -1 && column <= 2) {
        order.column = column;
        order.descending = column >= 0 && descending != 0;
    }
    return order;
}

bool passesFilter(const DirectoryRow& row, const QString& filter)
{
    const QString f = filter.trimmed();
    if (f.isEmpty())
        return true;
    const QString name = fromCp1252(row.caption);
    const QString type = fromCp1252(row.typeName);
    if (!f.contains(QLatin1Char('*')) && !f.contains(QLatin1Char('?')) && !f.contains(QLatin1Char('[')))
        return name.contains(f, Qt::CaseInsensitive) || type.contains(f, Qt::CaseInsensitive);
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(f),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch() || pattern.match(type).hasMatch();
}

std::vector<DirectoryRow> orderedRows(const std::vector<DirectoryRow>& rows, const FileListOrder& order)
{
    std::vector<DirectoryRow> out;
    for (const DirectoryRow& row : rows)
        if (passesFilter(row, order.filter))
            out.push_back(row);
    if (order.column < 0)
        return out;
    const auto less = [&order](const DirectoryRow& a, const DirectoryRow& b) {
        switch (order.column) {
        case 1:
            return a.size < b.size;
        case 2:
            if (int c = fromCp1252(a.typeName).compare(fromCp1252(b.typeName), Qt::CaseInsensitive))
                return c < 0;
            [[fallthrough]];
        default:
            return fromCp1252(a.caption).compare(fromCp1252(b.caption), Qt::CaseInsensitive) < 0;
        }
    };
    std::stable_sort(out.begin(), out.end(), [&](const DirectoryRow& a, const DirectoryRow& b) {
        return order.descending ? less(b, a) : less(a, b);
    });
    return out;
}

} // namespace tarkun::gui
