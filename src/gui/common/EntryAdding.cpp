#include "gui/common/EntryAdding.h"

#include "common/File.h"
#include "gui/common/Dialogs.h"
#include "gui/common/TextCodec.h"
#include "hog/NameHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace tarkun::gui {

bool looksLikeArchive(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.suffix().compare(QLatin1String("hog"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(3) == QByteArrayLiteral("DHF");
}

QString nameTakenQuestion(const std::string& entryName, const QString& path)
{
    return QCoreApplication::translate("entry.adding",
                                       "The archive already holds an entry named %1.\n\n"
                                       "Replace it with %2? The old copy is kept as a deleted entry until the "
                                       "archive is re-written.\n\n"
                                       "Keep both adds a second entry of that name; the games read only the first.")
        .arg(fromCp1252(entryName), path);
}

QStringList nameTakenButtons()
{
    return {QCoreApplication::translate("entry.adding", "&Replace"),
            QCoreApplication::translate("entry.adding", "&Keep both"),
            QCoreApplication::translate("entry.adding", "Cancel")};
}

AddOutcome addFileAsking(const QString& path, MainServices& services)
{
    HogArchive& hog = services.hog();
    const std::string name = entryNameForFile(path);
    // Every live entry of that name: the first of them would hide the new one.
    std::vector<int> live;
    for (int k = 1; k <= hog.entryCount(); ++k) {
        const HogEntry& e = hog.entry(k);
        if (!(e.name.size() > 0 && e.name[0] == StaleMarker) && sameName(e.name, name))
            live.push_back(k);
    }
    bool replace = false;
    if (!live.empty()) {
        switch (services.dialogs().choose(services.dialogParent(), nameTakenQuestion(name, path), nameTakenButtons())) {
        case 0:
            replace = true;
            break;
        case 1:
            break;
        default:
            return AddOutcome::Cancelled;
        }
    }
    bool added = false;
    try {
        // The file itself is opened by its path in this system's encoding.
        added = hog.addFromStream(File(pathBytes(path), File::Mode::Read), name); // reports its own failures
    } catch (const std::exception& e) {
        services.feedback().error(e.what());
    }
    if (!added)
        return AddOutcome::Failed;
    bool ok = true;
    if (replace)
        for (int k : live)
            ok = hog.deleteIndex(k) && ok;
    return ok ? AddOutcome::Added : AddOutcome::Failed;
}

} // namespace tarkun::gui
