#include "mission/CommentStore.h"

#include "briefing/codec/TxbEntry.h"
#include "hog/NameHelpers.h"

#include <utility>

namespace tarkun {

namespace {

void putLittleEndian32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

} // namespace

CommentStore::CommentStore(Feedback& feedback) : HogArchive(feedback)
{
    try {
        const std::string path = makeTempFile();
        if (!createNew(path))
            removeFile(path);
    } catch (const FileError& e) {
        clear();
        // this-> is needed because the constructor's parameter hides the member function of the
        // same name.
        this->feedback().error(e.what());
    }
}

CommentStore::~CommentStore()
{
    if (isOpen())
        removeFile(fileName());
}

bool CommentStore::storeText(int level, const std::vector<std::string>& lines)
{
    if (level <= 0)
        return true;
    if (!isOpen())
        return false;
    WriteLock lock(*this);
    if (!lock)
        return false;
    const std::string name = std::to_string(level);
    for (int i = 1; i <= entryCount(); ++i)
        if (entry(i).name == name && !deleteIndex(i))
            return false;
    if (entryCount() >= MaxEntries && !compact())
        return false;

    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    try {
        TempFileGuard temp(makeTempFile());
        {
            File file(temp.path(), File::Mode::ReadWrite);
            file.write(text);
            file.close();
        }
        const int before = entryCount();
        if (!addFile(temp.path()) || entryCount() != before + 1)
            return false;
        return renameIndex(entryCount(), name);
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
}

bool CommentStore::loadText(int level, std::vector<std::string>& lines)
{
    currentLevel = level;
    if (level <= 0 || !isOpen())
        return false;
    const std::string name = std::to_string(level);
    for (int i = 1; i <= entryCount(); ++i) {
        if (entry(i).name != name)
            continue;
        try {
            TempFileGuard temp(makeTempFile());
            if (!extractIndex(i, temp.path(), false))
                return false;
            lines = splitTextLines(readWholeFile(temp.path()));
            return true;
        } catch (const FileError& e) {
            feedback().error(e.what());
            return false;
        }
    }
    return false;
}

bool CommentStore::compact()
{
    std::vector<std::pair<std::string, std::string>> live;
    try {
        std::optional<File> archive = openForReading(File::Mode::ReadWrite); // under storeText's lock
        if (!archive)
            return false;
        for (int i = 1; i <= entryCount(); ++i) {
            const HogEntry& e = entry(i);
            if (!e.name.empty() && e.name[0] == StaleMarker)
                continue;
            std::string data(static_cast<size_t>(e.size), '\0');
            archive->seek(e.offset);
            archive->readExact(data.data(), data.size());
            live.emplace_back(e.name, std::move(data));
        }
        archive->close();

        std::string bytes = "DHF";
        for (const auto& [name, data] : live) {
            std::string field = name.substr(0, NameFieldSize);
            field.resize(NameFieldSize, '\0');
            bytes += field;
            putLittleEndian32(bytes, static_cast<uint32_t>(data.size()));
            bytes += data;
        }
        writeFileAtomically(fileName(), bytes);
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }

    clearKeepingName();
    int64_t offset = 3;
    for (const auto& [name, data] : live) {
        offset += HeaderSize;
        addEntry(name, static_cast<int32_t>(data.size()), static_cast<int32_t>(offset));
        offset += static_cast<int64_t>(data.size());
    }
    adoptReplacedFile();
    return true;
}

} // namespace tarkun
