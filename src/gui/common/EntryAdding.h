#pragma once
// Adding files to the open archive from the window (Add file... and drops): a name an entry
// already bears is asked about, never added twice without a word.

#include "gui/common/MainServices.h"

#include <QString>
#include <QStringList>

namespace tarkun::gui {

// Whether the file at path is an archive of ours: its name ends in ".hog" (any case) or it
// starts with the HOG signature.
bool looksLikeArchive(const QString& path);

enum class AddOutcome { Added, Failed, Cancelled };

// Adds the file at path as an entry. When a live entry bears its name, asks first:
// Replace (the new copy is added, then the old one marked deleted, so a failure loses
// neither), Keep both (a second entry of that name, which the games never read), or Cancel.
AddOutcome addFileAsking(const QString& path, MainServices& services);

// The question's text and buttons (the last one is Cancel).
QString nameTakenQuestion(const std::string& entryName, const QString& path);
QStringList nameTakenButtons();

} // namespace tarkun::gui
