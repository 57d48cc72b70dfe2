#pragma once
// The order and the filter the file list shows its rows in. Only the view: the archive's
// own order changes only with a re-write.

#include "hog/HogArchive.h"

#include <QString>
#include <string>
#include <vector>

namespace tarkun::gui {

// One row of the file list.
struct DirectoryRow {
    std::string caption;  // the entry's name in lower case
    std::string sizeText; // "1KB" style above 1024 bytes, plain digits otherwise
    std::string typeName; // with the cut-off entry's "(cut off: N of M bytes)"
    int imageIndex = 0;   // type code
    int entryIndex = 0;   // 1-based directory index the row came from
    int64_t size = 0;     // bytes
};

struct FileListOrder {
    int column = -1; // 0 name, 1 size, 2 type; -1: the archive's order
    bool descending = false;
    QString filter;  // names and types; "*" and "?" as wildcards, otherwise a part of them

    // The order after a click on the header of column: ascending, descending, then the
    // archive's order again.
    FileListOrder clicked(int column) const;
    // "column order" as the settings keep it, and back (the filter is not kept).
    std::string text() const;
    static FileListOrder fromText(const std::string& text);
};

// Whether a row passes the filter (every row passes an empty one).
bool passesFilter(const DirectoryRow& row, const QString& filter);
// The rows that pass the filter, in the order asked for (ties keep the archive's order).
std::vector<DirectoryRow> orderedRows(const std::vector<DirectoryRow>& rows, const FileListOrder& order);

} // namespace tarkun::gui
