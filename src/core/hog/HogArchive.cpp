#include "hog/HogArchive.h"

#include "common/NameCodec.h"
#include "common/Random.h"
#include "common/UserText.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarkun {


const char* const ReaderError = "Reader error: read too few bytes.\nTHogFile.Analyse";
std::string tooShortText(const std::string& path, int64_t size)
{
    return "The file " + path + " is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
           " long, too short to hold the signature \"DHF\": it is not a HOG file.";
}

const char* const ChangedOutsideMessage = "The archive was changed by another program and has been read again.";

namespace {

constexpr int64_t MaxArchiveSize = std::numeric_limits<int32_t>::max();

// The 13-byte field of a name: its first 13 bytes, NUL-filled.
std::string nameField(const std::string& name)
{
    std::string field = name.substr(0, NameFieldSize);
    field.resize(NameFieldSize, '\0');
    return field;
}


// The reverse of readInt32: 300 (0x12C) becomes the bytes 2C 01 00 00.
std::string int32Bytes(int32_t value)
{
    auto v = static_cast<uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

int gaugePercent(int64_t part, int64_t whole)
{
    if (whole <= 0)
        return 0;
    // Halves away from zero, in integers (the same as rounding part * 100.0 / whole).
    if (part < 0)
        return -gaugePercent(-part, whole);
    // Adding half the divisor before dividing rounds to the nearest: 1 of 8 gives (200 + 8) / 16 =
    // 13, where a plain division would give 12.
    return static_cast<int>((part * 200 + whole) / (2 * whole));
}

HogArchive::HogArchive(Feedback& feedback) : feedback_(&feedback) {}

bool HogArchive::hasStaleEntries() const
{
    for (int i = 1; i <= count_; ++i)
        if (!entry(i).name.empty() && entry(i).name[0] == StaleMarker)
            return true;
    return false;
}

void HogArchive::clearKeepingName()
{
    for (auto& e : entries_)
        if (e.offset != 0 || e.size != 0 || e.typeCode != 0 || !e.name.empty() || !e.typeName.empty() ||
            !e.storedName.empty())
            e = HogEntry{};
    count_ = 0;
    overflow_ = 0;
    overflowStart_ = overflowEnd_ = 0;
    seen_ = FileIdentity{};
    seenWhileLocked_ = false;
    fileSize_ = wholeEnd_ = 0;
    cutEntry_ = 0;
    cutEntryName_.clear();
    cutEntryHave_ = cutEntrySize_ = 0;
    negativeSizeAt_ = 0;
    negativeSizeName_.clear();
}

void HogArchive::clear()
{
    clearKeepingName();
    if (fileName_.empty())
        return;
    fileName_.clear();
    announce(News::Closed);
}

void HogArchive::setFile(const std::string& path)
{
    clear();
    fileName_ = path;
}

void HogArchive::addObserver(Observer& observer)
{
    observers_.push_back(&observer);
}

void HogArchive::removeObserver(Observer& observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void HogArchive::announce(News news)
{
    // Opening or closing says more than a change of entries.
    due_ = std::max(due_, news);
    if (lockDepth_ == 0 && !opening_)
        announceDue();
}

void HogArchive::announceDue()
{
    const News news = std::exchange(due_, News::None);
    if (news == News::None)
        return;
    const std::vector<Observer*> observers = observers_; // one may leave while told
    for (Observer* o : observers) {
        if (news == News::Opened)
            o->archiveOpened(*this);
        else if (news == News::Closed)
            o->archiveClosed(*this);
        else
            o->entriesChanged(*this);
    }
}

namespace {

std::string readOnlyHint(const FileError& e)
{
    if (e.code() == EACCES || e.code() == EPERM || e.code() == EROFS)
        return userText("hog.open.readOnly", "%1\nHOG files are opened for reading and writing, so a read-only file "
                                             "cannot be opened. Make it writable, or work on a copy.").arg(e.what());
    return e.what();
}

void refuseIrregular(const File& file)
{
    if (!file.isRegular())
        throw FileError(userText("hog.open.notRegular", "The file %1 is not a regular file (it is a folder, a FIFO or a device).\nIt is not used as a HOG file.").arg(file.path()),
                         EINVAL);
}

} // namespace

std::optional<File> HogArchive::openForReading(File::Mode mode)
{
    if (!fileExists(fileName_)) {
        feedback().error(userText("hog.open.missing", "File %1 does not exist.\nTHogFile.Open").arg(fileName_));
        return std::nullopt;
    }
    try {
        // The write lock this object holds already keeps other writers out.
        File file = lockDepth_ > 0 ? File(fileName_, mode) : openLocked(fileName_, mode, false);
        refuseIrregular(file);
        return file;
    } catch (const FileError& e) {
        throw FileError(readOnlyHint(e), e.code());
    }
}

HogArchive::WriteLock::WriteLock(HogArchive& hog, bool check) : hog_(hog)
{
    if (hog_.lockDepth_ == 0) {
        if (!fileExists(hog_.fileName_)) {
            hog_.feedback().error(userText("hog.open.missing", "File %1 does not exist.\nTHogFile.Open").arg(hog_.fileName_));
            return;
        }
        try {
            File file = openLocked(hog_.fileName_, File::Mode::ReadWrite, true);
            refuseIrregular(file);
            hog_.locked_ = std::move(file);
        } catch (const FileError& e) {
            hog_.feedback().error(readOnlyHint(e));
            return;
        }
    }
    ++hog_.lockDepth_;
    held_ = true;
    if (!check || !hog_.seen_.known() || (hog_.lockDepth_ > 1 && hog_.seenWhileLocked_))
        return;
    bool same = false;
    try {
        same = identityOf(*hog_.locked_) == hog_.seen_;
    } catch (const FileError& e) {
        hog_.feedback().error(e.what());
        same = false;
    }
    if (!same) {
        hog_.readAgainChanged();
        held_ = false;
        hog_.unlockOnce();
        return;
    }
    hog_.seenWhileLocked_ = true;
}

HogArchive::WriteLock::~WriteLock()
{
    if (held_)
        hog_.unlockOnce();
}

void HogArchive::unlockOnce()
{
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    locked_.reset();
    seenWhileLocked_ = false;
    if (changedMessageDue_) {
        changedMessageDue_ = false;
        feedback().warning(ChangedOutsideMessage);
    }
    announceDue();
}

// The guard raises the depth from 0 to 1, the extra increment makes it 2, and the guard's end
// brings it back to 1, where it stays. Each successful call needs one releaseWriteLock.
bool HogArchive::holdWriteLock()
{
    WriteLock lock(*this, false);
    if (!lock)
        return false;
    ++lockDepth_; // kept past the guard's end until releaseWriteLock
    return true;
}

void HogArchive::releaseWriteLock()
{
    unlockOnce();
}

void HogArchive::recordWrite(File& file)
{
    announce(News::EntriesChanged);
    const bool whole = wholeEnd_ == fileSize_;
    seen_ = identityOf(file);
    seenWhileLocked_ = lockDepth_ > 0 && locked_ && &file == &*locked_;
    fileSize_ = seen_.size;
    if (whole)
        wholeEnd_ = fileSize_;
}

void HogArchive::adoptReplacedFile()
{
    try {
        if (lockDepth_ > 0)
            locked_ = openLocked(fileName_, File::Mode::ReadWrite, true, false);
        if (std::optional<FileIdentity> now = identityOfPath(fileName_)) {
            seen_ = *now;
            seenWhileLocked_ = false;
            fileSize_ = wholeEnd_ = now->size;
            cutEntry_ = 0;
        }
    } catch (const FileError& e) {
        feedback().error(e.what());
    }
}

void HogArchive::readAgainChanged()
{
    clearKeepingName();
    analyse();
    ++readsAgain_;
    if (lockDepth_ > 0)
        changedMessageDue_ = true;
    else
        feedback().warning(ChangedOutsideMessage);
}

// Guards against reading or writing at a stale offset. It compares with storedName because name
// may differ from the file: deleteIndex gives older deleted copies new names in memory only.
bool entryHeaderMatches(File& file, const HogEntry& entry)
{
    unsigned char header[HeaderSize];
    // An offset smaller than a header would give a negative read position.
    if (entry.offset < HeaderSize ||
        file.readAt(entry.offset - HeaderSize, header, HeaderSize) < static_cast<size_t>(HeaderSize))
        return false;
    return nameFromField(reinterpret_cast<const char*>(header)) == entry.storedName &&
           readInt32(header + NameFieldSize) == entry.size;
}

std::optional<File> HogArchive::openEntry(int index)
{
    if (index < 1 || index > count_)
        return std::nullopt;
    return openEntry(entry(index));
}

std::optional<File> HogArchive::openEntry(const HogEntry& entry)
{
    const HogEntry e = entry; // a re-read below replaces the directory
    try {
        std::optional<File> file = openForReading(File::Mode::Read);
        if (!file)
            return std::nullopt;
        if ((seen_.known() && identityOf(*file) != seen_) || !entryHeaderMatches(*file, e)) {
            file.reset();
            readAgainChanged();
            return std::nullopt;
        }
        const int64_t have = std::max<int64_t>(0, file->size() - e.offset);
        if (have < e.size) {
            feedback().error(userText("hog.entry.cutOff", "The entry %1 is cut off: the HOG file %2 ends after %3 of its %4 bytes.\nIt cannot be read.").arg(e.name, fileName_, have, e.size));
            return std::nullopt;
        }
        file->seek(e.offset);
        return file;
    } catch (const FileError& err) {
        feedback().error(err.what());
        return std::nullopt;
    }
}

std::optional<std::vector<HogEntry>> HogArchive::overflowEntries()
{
    std::vector<HogEntry> found;
    if (overflow_ == 0)
        return found;
    try {
        std::optional<File> file = openForReading(File::Mode::Read);
        if (!file)
            return std::nullopt;
        if (seen_.known() && identityOf(*file) != seen_) {
            file.reset();
            readAgainChanged();
            return std::nullopt;
        }
        HogDirectory directory(*file, std::min<int64_t>(overflowEnd_, fileSize_), overflowStart_);
        while (directory.next()) {
            const HogHeader& h = directory.header();
            HogEntry e;
            e.storedName = e.name = h.name;
            e.size = h.size;
            e.offset = static_cast<int32_t>(h.dataAt);
            e.typeName = fileTypeName(e.name);
            e.typeCode = fileTypeCode(e.name);
            found.push_back(e);
        }
        return found;
    } catch (const FileError& err) {
        feedback().error(err.what());
        return std::nullopt;
    }
}

HogArchive::Recheck HogArchive::readAgainIfChanged()
{
    if (!isOpen() || lockDepth_ > 0 || !seen_.known())
        return Recheck::Same;
    const std::optional<FileIdentity> now = identityOfPath(fileName_);
    if (!now)
        return Recheck::Busy; // being replaced, or gone: look again later
    if (*now == seen_)
        return Recheck::Same;
    try {
        openLocked(fileName_, readOnlyAllowed_ ? File::Mode::Read : File::Mode::ReadWrite, false, false);
    } catch (const FileError& e) {
        if (e.code() == EWOULDBLOCK)
            return Recheck::Busy;
    }
    clearKeepingName();
    return analyse() ? Recheck::ReadAgain : Recheck::Failed;
}

std::string HogArchive::damageText() const
{
    // With no whole entry before it, the cut entry is the file's only one.
    const bool noWholeEntry = wholeEnd_ <= 3;
    if (cutEntry_ != 0)
        return (noWholeEntry ? userText("hog.damage.onlyEntryCut", "its only entry, %1, is cut off: the file ends after %2 of its %3 bytes")
                             : userText("hog.damage.lastEntryCut", "its last entry, %1, is cut off: the file ends after %2 of its %3 bytes")).arg(cp1252ToUtf8(cutEntryName_), cutEntryHave_, cutEntrySize_);
    if (negativeSizeAt_ != 0)
        return userText("hog.damage.negativeSize", "the entry header at offset %1 (%2) gives a negative size, so the %3 from there on cannot be read").arg(negativeSizeAt_, cp1252ToUtf8(negativeSizeName_), counted(fileSize_ - wholeEnd_, userText("hog.unit.byte", "byte").arg().c_str(), userText("hog.unit.bytes", "bytes").arg().c_str()));
    if (fileSize_ - wholeEnd_ == 1)
        return userText("hog.damage.lastByte", "its last byte (at offset %1) is not a whole entry").arg(wholeEnd_);
    return userText("hog.damage.lastBytes", "its last %1 bytes (from offset %2) are not a whole entry").arg(fileSize_ - wholeEnd_, wholeEnd_);
}

std::string HogArchive::repairLossText() const
{
    const std::string bytes = counted(fileSize_ - wholeEnd_, userText("hog.unit.byte", "byte").arg().c_str(), userText("hog.unit.bytes", "bytes").arg().c_str());
    std::string lost = cutEntry_ != 0         ? userText("hog.repair.lostCutEntry", "the cut entry %1 (%2 with its header) is lost").arg(cp1252ToUtf8(cutEntryName_), bytes)
                       : negativeSizeAt_ != 0 ? userText("hog.repair.lostAfterHeader", "those %1, with any entries they hold, are lost").arg(bytes)
                                             : (fileSize_ - wholeEnd_ == 1 ? userText("hog.repair.lostByte", "that byte is lost").arg() : userText("hog.repair.lostBytes", "those %1 are lost").arg(bytes));
    if (wholeEnd_ <= 3)
        return userText("hog.repair.toSignature", "Repairing cuts the file back to its signature (offset %1): %2; the archive is left with no entries.").arg(wholeEnd_, lost);
    return userText("hog.repair.toLastEntry", "Repairing cuts the file back to the end of its last whole entry (offset %1): %2; every whole entry stays.").arg(wholeEnd_, lost);
}

bool HogArchive::repair()
{
    WriteLock lock(*this);
    if (!lock)
        return false;
    return repairLocked();
}

bool HogArchive::repairLocked()
{
    if (!isDamaged())
        return true;
    try {
        locked_->truncate(wholeEnd_);
        locked_->sync();
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
    clearKeepingName();
    readBackReplaced("repaired");
    return true;
}

bool HogArchive::offerRepair(const std::string& refused)
{
    const std::string damage = userText("hog.damaged", "The HOG file %1 is damaged: %2.").arg(fileName_, damageText());
    if (offerRepairs_ && feedback().askYesNo(userText("hog.repair.question", "%1\n%2\n%3\nRepair it now?").arg(refused, damage, repairLossText())))
        return repairLocked();
    feedback().error(userText("hog.repair.refused", "%1\n%2\nNothing was written. Repair the HOG file first: %3").arg(refused, damage, repairLossText()));
    return false;
}

int HogArchive::indexOf(const std::string& name) const
{
    for (int i = 1; i <= count_; ++i)
        if (sameName(entry(i).name, name))
            return i;
    return -1;
}

void HogArchive::addEntry(const std::string& name, int32_t size, int32_t offset)
{
    // Slots 1..count are always in use (entries are never removed), so the first free
    // slot is found from count_ + 1.
    for (int i = count_ + 1; i <= MaxEntries; ++i) {
        HogEntry& e = entry(i);
        if (e.offset != 0)
            continue;
        ++count_;
        e.name = name.substr(0, NameFieldSize);
        e.storedName = e.name;
        e.size = size;
        e.offset = offset;
        e.typeName = fileTypeName(e.name);
        e.typeCode = fileTypeCode(e.name);
        return;
    }
}

bool HogArchive::analyse()
{
    const bool read = readDirectory();
    announce(News::EntriesChanged);
    return read;
}

bool HogArchive::readDirectory()
{
    // Gallery test on the file's own name: folders often hold dots here.
    std::string own = fileNamePart(fileName_);
    size_t dot = own.find('.');
    isGallery_ = sameName(dot == std::string::npos ? own.substr(0, 4) : own.substr(dot, 4), ".TKG");

    // Under this object's write lock the locked file is read; otherwise a shared lock keeps
    // writers out while the headers are walked.
    std::optional<File> opened;
    try {
        if (lockDepth_ == 0) {
            try {
                opened = openForReading(File::Mode::ReadWrite);
            } catch (const FileError& e) {
                const bool readOnly = e.code() == EACCES || e.code() == EPERM || e.code() == EROFS;
                if (!readOnlyAllowed_ || !readOnly)
                    throw;
                opened = openForReading(File::Mode::Read);
            }
        }
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
    if (lockDepth_ == 0 && !opened) {
        feedback().error(userText("hog.open.failed", "Error during THogFile.Analyse calling THogFile.Open"));
        return false;
    }
    File& file = lockDepth_ > 0 ? *locked_ : *opened;
    try {
        const FileIdentity before = identityOf(file);
        seen_ = before;
        seenWhileLocked_ = lockDepth_ > 0;
        this->fileSize_ = wholeEnd_ = before.size;
        const std::string signature = readSignature(file);
        if (signature.size() < SignatureSize) {
            // Shorter than the signature: no archive, and nothing may be written to it.
            feedback().error(tooShortText(fileName_, static_cast<int64_t>(signature.size())));
            seen_ = FileIdentity{};
            return false;
        }
        if (!isHogSignature(signature)) {
            feedback().error(userText("hog.open.notHog", "Not a HOG file. (%1 != DHF)").arg(signature.substr(0, signature.find('\0'))));
            seen_ = FileIdentity{};
            return false;
        }
        const int64_t fileSize = before.size;
        if (fileSize > MaxArchiveSize) {
            feedback().error(userText("hog.open.tooLarge", "The file %1 is 2 GB or larger, more than a HOG file can describe.\nIt is not opened.").arg(fileName_));
            seen_ = FileIdentity{};
            return false;
        }

        count_ = 0;
        feedback().setGaugeMax(100);
        feedback().setGauge(0);
        feedback().showGauge(true);
        feedback().processEvents();
        HogDirectory directory(file, fileSize, SignatureSize, LevelHeadBytes);
        wholeEnd_ = SignatureSize;
        while (directory.position() < fileSize) {
            feedback().setGauge(gaugePercent(directory.position(), fileSize));
            if (!directory.next())
                break;
            const HogHeader& h = directory.header();
            if (count_ < MaxEntries) {
                addEntry(h.name, h.size, static_cast<int32_t>(h.dataAt));
            } else {
                if (overflow_ == 0)
                    overflowStart_ = h.headerAt;
                ++overflow_;
                overflowEnd_ = h.dataAt + h.size;
            }
            if (h.cut) {
                // The end of the file cuts this entry's data: what a write broken off leaves.
                cutEntry_ = overflow_ > 0 ? -1 : count_;
                cutEntryName_ = h.name;
                cutEntryHave_ = fileSize - h.dataAt;
                cutEntrySize_ = h.size;
                break;
            }
            if (overflow_ == 0 && isLevelName(h.name))
                setLevelHead(entry(count_), h.head);
            wholeEnd_ = directory.position();
        }
        const bool cutHeader = directory.stop() == HogDirectory::Stop::CutHeader;
        if (directory.stop() == HogDirectory::Stop::NegativeSize) {
            // A negative size would walk backwards; the rest of the file cannot be read.
            negativeSizeAt_ = directory.header().headerAt;
            negativeSizeName_ = directory.header().name;
        }
        // Writers that take no lock can still change the file under the reader.
        if (identityOf(file) != before)
            throw FileError(userText("hog.open.changed", "The file %1 changed while it was read.\nIt was not read; open it again.").arg(fileName_));
        feedback().showGauge(false);
        if (cutHeader)
            feedback().warning(ReaderError);
        if (cutEntry_ != 0 || negativeSizeAt_ != 0)
            feedback().warning((wholeEnd_ <= 3 ? userText("hog.open.damagedNoEntry", "The HOG file %1 is damaged: %2.\nThere is no whole entry before it. %3")
                                              : userText("hog.open.damaged", "The HOG file %1 is damaged: %2.\nThe entries before it are whole. %3")).arg(fileName_, damageText(), repairLossText()));
        return true;
    } catch (const FileError& e) {
        feedback().showGauge(false);
        feedback().error(e.what());
        clearKeepingName();
        return false;
    }
}

bool HogArchive::openHog(const std::string& path)
{
    if (!fileExists(path)) {
        feedback().error(userText("hog.open.notFound", "Hog file %1 does not exist.").arg(path));
        return false;
    }
    feedback().setStatus(userText("hog.open.status", "Opening %1...").arg(path));
    feedback().setGaugeMax(100);
    feedback().setGauge(0);
    feedback().showGauge(true);
    feedback().processEvents();
    opening_ = true;
    clear();
    fileName_ = path;
    bool read = analyse();
    if (!read)
        clear();
    opening_ = false;
    due_ = News::None;
    announce(read ? News::Opened : News::Closed);
    feedback().showGauge(false);
    feedback().setStatus("");
    return read;
}

void HogArchive::readLevelHead(File& file, int index)
{
    HogEntry& e = entry(index);
    if (e.levelHead != LevelHead::Unread || index == cutEntry_ || !isLevelName(e.name))
        return;
    char head[LevelHeadBytes];
    const size_t want = std::min<size_t>(LevelHeadBytes, static_cast<size_t>(std::max<int32_t>(e.size, 0)));
    try {
        if (want > 0 && file.readAt(e.offset, head, want) < want)
            return;
    } catch (const FileError&) {
        return; // said when the entry itself is read
    }
    setLevelHead(e, std::string_view(head, want));
}

void HogArchive::setLevelHead(HogEntry& e, std::string_view head)
{
    e.levelHead = levelHeadOf(head, e.size);
    e.typeName = entryTypeName(e.name, e.levelHead);
}

void HogArchive::refreshTypes()
{
    for (int i = 1; i <= count_; ++i) {
        HogEntry& e = entry(i);
        if (!e.name.empty() && e.name[0] == StaleMarker)
            continue;
        e.typeName = entryTypeName(e.name, e.levelHead);
        e.typeCode = fileTypeCode(e.name);
    }
}

bool HogArchive::createNew(const std::string& path)
{
    clear();
    fileName_ = path;
    try {
        // A file being replaced is first had to ourselves: its writer finishes first.
        std::optional<File> old;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            try {
                old = openLocked(path, File::Mode::Read, true);
            } catch (const FileError& e) {
                if (e.code() == EWOULDBLOCK)
                    throw;
            }
        }
        writeFileAtomically(path, "DHF");
        if (std::optional<FileIdentity> made = identityOfPath(path))
            seen_ = *made;
        seenWhileLocked_ = false;
        fileSize_ = wholeEnd_ = 3;
        announce(News::Opened);
        return true;
    } catch (const FileError& e) {
        clear();
        feedback().error(e.what());
        return false;
    }
}

bool HogArchive::addFromStream(File source, const std::string& name)
{
    return appendEntry(
        name,
        [&] {
            if (!source.isRegular())
                throw FileError(userText("hog.add.notRegular", "The file %1 is not a regular file.\nIt cannot be added.").arg(source.path()), EINVAL);
            return source.sizeAtOpen() >= 0 ? source.sizeAtOpen() : source.size();
        },
        [&](File& archive, int64_t offset, const std::string& header, int64_t size) {
            // A small file goes in one write with its header (a read and a write: the
            // kernel's copy call, measured, takes as long as they do for such sizes and
            // needs the header's write besides); a larger one through the kernel's copy.
            constexpr int64_t KernelCopyFrom = int64_t{64} << 10;
            if (size < KernelCopyFrom) {
                std::string bytes(header.size() + static_cast<size_t>(size), '\0');
                std::memcpy(bytes.data(), header.data(), header.size());
                source.readExact(bytes.data() + header.size(), static_cast<size_t>(size)); // from the start
                archive.writeAt(offset, bytes.data(), bytes.size());
            } else {
                archive.writeAt(offset, header.data(), header.size());
                archive.copyRangeFrom(source, 0, offset + static_cast<int64_t>(header.size()), size);
            }
            return size;
        });
}

bool HogArchive::addEntryFrom(const std::string& name, const std::function<int64_t()>& size,
                            const std::function<void(File& archive, int64_t size)>& writeData)
{
    return appendEntry(name, size, [&](File& archive, int64_t offset, const std::string& header, int64_t n) {
        archive.seek(offset);
        archive.write(header);
        writeData(archive, n);
        return n;
    });
}

bool HogArchive::addEntryUpTo(const std::string& name, const std::function<int64_t()>& most,
                              const std::function<int64_t(File& archive, int64_t most)>& writeData)
{
    return appendEntry(name, most, [&](File& archive, int64_t offset, const std::string& header, int64_t n) {
        archive.seek(offset);
        archive.write(header);
        return writeData(archive, n);
    });
}

int64_t HogArchive::appendStart(File& archive, const std::string& entryName)
{
    if (count_ >= MaxEntries) {
        feedback().error(userText("hog.add.full", "Cannot add %1: the HOG file already holds %2 files, as many as its directory can list.\nNothing was added.").arg(entryName, MaxEntries));
        return -1;
    }
    // An entry appended after a cut-off header, or inside data that runs past the end,
    // could never be read back.
    const bool damaged = isDamaged();
    if (damaged && !offerRepair(userText("hog.add.refused", "Cannot add %1.").arg(entryName)))
        return -1;
    // Unless a repair cut it since, the lock has just found the file as it was seen, size
    // and all.
    const int64_t end = !damaged && seen_.known() ? seen_.size : archive.size();
    const int64_t directoryEnd = overflow_ > 0 ? overflowEnd_
                                 : count_ == 0 ? 3
                                              : static_cast<int64_t>(entry(count_).offset) + entry(count_).size;
    if (end != directoryEnd) {
        feedback().error(userText("hog.add.notAtEnd", "Cannot add %1: the HOG file %2 does not end where its last entry ends (it is damaged, or it was changed since it was read).\nNothing was added. Re-write the HOG or open it again first.").arg(entryName, fileName_));
        return -1;
    }
    return end;
}

bool HogArchive::appendEntry(const std::string& name, const std::function<int64_t()>& size,
                             const std::function<int64_t(File& archive, int64_t offset, const std::string& header,
                                                         int64_t size)>& writeEntry)
{
    WriteLock lock(*this);
    if (!lock)
        return false;
    File& archive = lock.file();

    std::string entryName = fileNamePart(spacesToUnderscores(name)).substr(0, NameFieldSize - 1);
    int64_t end = -1;
    bool entered = false;
    try {
        end = appendStart(archive, entryName);
        if (end < 0)
            return false;
        const int64_t dataSize = size();
        if (end + HeaderSize + dataSize > MaxArchiveSize) {
            feedback().error(userText("hog.add.tooLarge", "Cannot add %1: the HOG file would grow to 2 GB or more, more than a HOG file can describe.\nNothing was added.").arg(entryName));
            return false;
        }
        addEntry(entryName, static_cast<int32_t>(dataSize), static_cast<int32_t>(end + HeaderSize));
        entered = true;
        const int64_t written =
            writeEntry(archive, end, nameField(entryName) + int32Bytes(static_cast<int32_t>(dataSize)), dataSize);
        if (written < 0 || written > dataSize)
            throw FileError(userText("hog.add.shortWrite", "Stream write error in %1.\nThe entry's data did not come out at its stated size.").arg(fileName_));
        if (written != dataSize) {
            // The size the header gave was the most; the data is whole now.
            archive.writeAt(end + NameFieldSize, int32Bytes(static_cast<int32_t>(written)).data(), 4);
            entry(count_).size = static_cast<int32_t>(written);
        }
        recordWrite(archive);
        if (fileSize_ != end + HeaderSize + written)
            throw FileError(userText("hog.add.shortWrite", "Stream write error in %1.\nThe entry's data did not come out at its stated size.").arg(fileName_));
        readLevelHead(archive, count_);
        return true;
    } catch (const FileError& e) {
        // Take back a half-written entry so the archive stays as it was.
        if (end >= 0) {
            try {
                archive.truncate(end);
                recordWrite(archive);
            } catch (const FileError&) {
            }
        }
        if (entered) {
            entry(count_) = HogEntry{};
            --count_;
        }
        feedback().error(e.what());
        return false;
    }
}

bool HogArchive::addFile(const std::string& path)
{
    try {
        File source(path, File::Mode::Read);
        return addFromStream(std::move(source), entryNameForFile(path));
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
}

HogArchive::Appender::~Appender()
{
    flush();
}

bool HogArchive::Appender::addFile(const std::string& path)
{
    HogArchive& hog = hog_;
    std::optional<File> source;
    int64_t size = -1;
    try {
        source.emplace(path, File::Mode::Read);
        if (source->isRegular())
            size = source->sizeAtOpen() >= 0 ? source->sizeAtOpen() : source->size();
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        return false;
    }
    // What is not held goes after what is, as it comes.
    if (size < 0 || size >= HeldBelow || held_.size() + HeaderSize + static_cast<size_t>(size) > Capacity) {
        if (!flush()) {
            hog.feedback().error(userText("hog.add.notTried", "The file %1 was not added: the write before it failed.").arg(path));
            return false;
        }
        if (size < 0 || size >= HeldBelow)
            return hog.addFromStream(std::move(*source), entryNameForFile(path));
    }
    const std::string entryName = fileNamePart(spacesToUnderscores(entryNameForFile(path))).substr(0, NameFieldSize - 1);
    try {
        if (held_.empty()) {
            lock_.emplace(hog);
            if (!*lock_) {
                lock_.reset();
                return false;
            }
            start_ = hog.appendStart(lock_->file(), entryName);
            if (start_ < 0) {
                lock_.reset();
                return false;
            }
            first_ = hog.count_ + 1;
        } else if (hog.count_ >= MaxEntries) {
            hog.feedback().error(userText("hog.add.full", "Cannot add %1: the HOG file already holds %2 files, as many as its directory can list.\nNothing was added.").arg(entryName, MaxEntries));
            return false;
        }
        const int64_t at = start_ + static_cast<int64_t>(held_.size());
        if (at + HeaderSize + size > MaxArchiveSize) {
            hog.feedback().error(userText("hog.add.tooLarge", "Cannot add %1: the HOG file would grow to 2 GB or more, more than a HOG file can describe.\nNothing was added.").arg(entryName));
            return false;
        }
        const size_t from = held_.size();
        held_ += nameField(entryName) + int32Bytes(static_cast<int32_t>(size));
        held_.resize(held_.size() + static_cast<size_t>(size));
        try {
            source->readExact(held_.data() + from + HeaderSize, static_cast<size_t>(size));
        } catch (const FileError&) {
            held_.resize(from);
            throw;
        }
        hog.addEntry(entryName, static_cast<int32_t>(size), static_cast<int32_t>(at + HeaderSize));
        HogEntry& e = hog.entry(hog.count_);
        if (e.levelHead == LevelHead::Unread && isLevelName(e.name))
            hog.setLevelHead(e, std::string_view(held_).substr(from + HeaderSize, std::min<size_t>(LevelHeadBytes, static_cast<size_t>(size))));
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        if (held_.empty())
            lock_.reset();
        return false;
    }
    if (held_.size() >= Capacity)
        return flush();
    return true;
}

bool HogArchive::Appender::flush()
{
    if (held_.empty())
        return true;
    HogArchive& hog = hog_;
    File& archive = lock_->file();
    const int64_t end = start_ + static_cast<int64_t>(held_.size());
    bool ok = true;
    try {
        archive.writeAt(start_, held_.data(), held_.size());
        hog.recordWrite(archive);
        if (hog.fileSize_ != end)
            throw FileError(userText("hog.add.shortWrite", "Stream write error in %1.\nThe entry's data did not come out at its stated size.").arg(hog.fileName_));
    } catch (const FileError& e) {
        // Every entry held is taken back and the file cut back to where they began.
        try {
            archive.truncate(start_);
            hog.recordWrite(archive);
        } catch (const FileError&) {
        }
        const int held = hog.count_ - first_ + 1;
        const std::string firstName = hog.entry(first_).name, lastName = hog.entry(hog.count_).name;
        for (; hog.count_ >= first_; --hog.count_)
            hog.entry(hog.count_) = HogEntry{};
        hog.feedback().error(
            held == 1 ? userText("hog.add.heldOneFailed", "%1\nThe entry %2 was not added; the HOG file is as it was before it.").arg(e.what(), firstName)
                      : userText("hog.add.heldFailed", "%1\nThe %2 entries %3 to %4, written together, were not added; the HOG file is as it was before them.").arg(e.what(), held, firstName, lastName));
        ok = false;
    }
    held_.clear();
    lock_.reset();
    return ok;
}

bool HogArchive::copyEntryTo(int index, File& target)
{
    if (index < 1 || index > count_)
        return false;
    return copyEntryTo(entry(index), target);
}

// Copies to the target's current position. A failure part of the way leaves the bytes already
// written, so the caller has to clean up the target.
bool HogArchive::copyEntryTo(const HogEntry& entry, File& target)
{
    const int32_t size = entry.size;
    std::optional<File> archive = openEntry(entry);
    if (!archive)
        return false;
    try {
        target.copyFrom(*archive, size);
        return true;
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
}

bool HogArchive::extractIndex(int index, const std::string& path, bool ask)
{
    if (index < 1 || index > count_)
        return false;
    Extraction session(*this);
    return extractWith(session, entry(index), path, ask);
}

bool HogArchive::extractEntry(const HogEntry& entry, const std::string& path, bool ask)
{
    Extraction session(*this);
    return extractWith(session, entry, path, ask);
}

bool HogArchive::Extraction::extract(int index, const std::string& path, bool ask)
{
    if (index < 1 || index > hog_.count_)
        return false;
    return hog_.extractWith(*this, hog_.entry(index), path, ask);
}

bool HogArchive::Extraction::extract(const HogEntry& entry, const std::string& path, bool ask)
{
    return hog_.extractWith(*this, entry, path, ask);
}

File* HogArchive::prepareEntry(Extraction& session, const HogEntry& entry)
{
    const HogEntry e = entry; // a re-read below replaces the directory
    try {
        if (!session.archive_) {
            std::optional<File> file = openForReading(File::Mode::Read);
            if (!file)
                return nullptr;
            session.size_ = file->size();
            session.archive_ = std::move(file);
        }
        // Still the file as it was read: another program may write into it without a lock
        // (one that puts another file at the path does not change what is read here).
        File& file = *session.archive_;
        if ((seen_.known() && identityOf(file) != seen_) || !entryHeaderMatches(file, e)) {
            session.archive_.reset();
            readAgainChanged();
            return nullptr;
        }
        const int64_t have = std::max<int64_t>(0, session.size_ - e.offset);
        if (have < e.size) {
            feedback().error(userText("hog.entry.cutOff", "The entry %1 is cut off: the HOG file %2 ends after %3 of its %4 bytes.\nIt cannot be read.").arg(e.name, fileName_, have, e.size));
            return nullptr;
        }
        file.seek(e.offset);
        return &file;
    } catch (const FileError& err) {
        session.archive_.reset();
        feedback().error(err.what());
        return nullptr;
    }
}

bool HogArchive::extractWith(Extraction& session, const HogEntry& entry, const std::string& path, bool ask)
{
    // One look at what is at path. Creating the destination would empty the archive it is
    // read from: a file there (or a link's target) must not be the archive itself.
    struct stat target {};
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    const bool link = exists && S_ISLNK(target.st_mode);
    if (exists && (S_ISREG(target.st_mode) || link)) {
        struct stat seen {};
        bool same = false;
        struct stat followed = target;
        if (!link || ::stat(path.c_str(), &followed) == 0) {
            if (seen_.known())
                same = followed.st_dev == seen_.device && followed.st_ino == seen_.inode;
            else if (::stat(fileName_.c_str(), &seen) == 0)
                same = followed.st_dev == seen.st_dev && followed.st_ino == seen.st_ino;
        }
        if (same) {
            feedback().error(userText("hog.extract.ontoArchive", "The file %1 is the HOG file itself.\nAn entry cannot be extracted over it.").arg(path));
            return false;
        }
    }
    // Only a regular file or a link is ever replaced, and never written through.
    if (exists && !S_ISREG(target.st_mode) && !link) {
        feedback().error(userText("hog.extract.notRegular", "The file %1 is not a regular file (it is a folder, a FIFO or a device).\nThe entry %2 was not extracted to it.").arg(path, entry.name));
        return false;
    }
    if (ask && exists) {
        // No lock is held while the user is asked: other programs may write meanwhile.
        session.archive_.reset();
        if (!feedback().askYesNo(userText("hog.extract.overwrite", "The file %1 already exists.  Do you want to overwrite it?").arg(path)))
            return false;
    }

    const int32_t size = entry.size;
    const int32_t offset = entry.offset;
    File* archive = prepareEntry(session, entry);
    if (!archive)
        return false;
    const std::string folder = fileSystemFolder(path);
    // A new file is made without a name in the target folder and linked under its name
    // once whole: a failure or a crash leaves nothing, and a name that appeared meanwhile
    // is not replaced. One directory change, where a named temporary file takes two.
    if (!exists && session.unnamedFiles_) {
        std::optional<File> out = File::createUnnamed(folder, path);
        if (!out && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS))
            session.unnamedFiles_ = false; // not on this file system: named files from now on
        if (out) {
            try {
                session.copier_.copy(*archive, *out, size);
                if (out->linkAs(path)) {
                    out->close();
                    return true;
                }
                const int err = errno;
                if (err == EEXIST)
                    throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(path, std::strerror(err)), err);
                session.unnamedFiles_ = false;
                archive->seek(offset); // again, into a named file
            } catch (const FileError& e) {
                feedback().error(e.what());
                return false;
            }
        }
    }
    std::string temp;
    try {
        File out;
        try {
            out = createUniqueFile(folder, "." + fileNamePart(path) + ".", ".part", temp);
        } catch (const FileError& e) {
            temp.clear();
            throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(path, std::strerror(e.code())), e.code());
        }
        try {
            // A file replaced keeps its mode (a private temporary copy stays private); a new
            // one gets the umask's, read once for the session (reading it is two calls).
            if (session.newFileMode_ < 0 && !(exists && S_ISREG(target.st_mode)))
                session.newFileMode_ = static_cast<int>(newFileMode());
            ::fchmod(out.descriptor(), exists && S_ISREG(target.st_mode) ? (target.st_mode & 07777)
                                                                          : static_cast<mode_t>(session.newFileMode_));
            session.copier_.copy(*archive, out, size);
            if (exists)
                out.sync(); // it replaces a file: the new bytes are on disk first
            out.close();
            // A new name must stay new: what appeared there meanwhile is not replaced.
            int rc = exists ? ::rename(temp.c_str(), path.c_str())
                            : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
            if (rc != 0 && !exists && (errno == EINVAL || errno == ENOSYS)) {
                rc = ::link(temp.c_str(), path.c_str());
                if (rc == 0)
                    ::unlink(temp.c_str());
            }
            if (rc != 0) {
                const int err = errno;
                throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(path, std::strerror(err)), err);
            }
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
        return true;
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
}

bool HogArchive::extractFile(const std::string& name, const std::string& path, bool ask)
{
    // A name that is not found gives -1, which extractIndex refuses without a message.
    return extractIndex(indexOf(name), path, ask);
}

// Overwrites the start of an entry's header under the lock. The bytes may be shorter than the
// field, as when deleteIndex writes just one, but must not be longer, since the size follows. The
// index is used unchecked, so callers test it first.
bool HogArchive::writeNameField(int index, const std::string& bytes)
{
    WriteLock lock(*this);
    if (!lock)
        return false;
    try {
        File& archive = lock.file();
        // The name and size at the entry's place must still be the ones read.
        if (!entryHeaderMatches(archive, entry(index))) {
            readAgainChanged();
            return false;
        }
        archive.seek(entry(index).offset - HeaderSize);
        archive.write(bytes);
        recordWrite(archive);
        return true;
    } catch (const FileError& e) {
        feedback().error(e.what());
        return false;
    }
}

std::string HogArchive::nameTakenText(int index, const std::string& newName) const
{
    const std::string name = newName.substr(0, NameFieldSize);
    for (int k = 1; k <= count_; ++k) {
        const std::string& other = entry(k).name;
        if (k != index && !(!other.empty() && other[0] == StaleMarker) && sameName(other, name))
            return userText("hog.rename.duplicate", "%1 already holds an entry named %2; two entries of one name would hide one of them. Nothing was renamed.").arg(fileName_, cp1252ToUtf8(other));
    }
    return {};
}

bool HogArchive::renameIndex(int index, const std::string& newName)
{
    // A name the games would read cut short is refused (the entry's own name, written back
    // as it is, is no new name).
    if (newName.size() > GameNameLength && index >= 1 && index <= count_ && newName != entry(index).storedName) {
        feedback().error(nameTooLongText(cp1252ToUtf8(newName), newName.size()) + "\nNothing was renamed.");
        return false;
    }
    const std::string field = nameField(newName);
    if (index < 1 || index > count_)
        return false;
    WriteLock lock(*this); // kept for the level's first bytes a new name may ask for
    if (!lock || !writeNameField(index, field))
        return false;
    entry(index).name = newName.substr(0, NameFieldSize);
    entry(index).storedName = nameFromField(field.data());
    readLevelHead(lock.file(), index);
    return true;
}

bool HogArchive::renameEntry(const std::string& oldName, const std::string& newName)
{
    return renameIndex(indexOf(oldName), newName);
}

bool HogArchive::deleteIndex(int index)
{
    if (index < 1 || index > count_)
        return false;
    WriteLock lock(*this); // the news of the write waits until the entry is marked here too
    if (!lock || !writeNameField(index, std::string(1, StaleMarker)))
        return false;
    HogEntry& e = entry(index);
    if (e.name.empty())
        e.name = std::string(1, StaleMarker);
    else
        e.name[0] = StaleMarker;
    if (e.storedName.empty())
        e.storedName = std::string(1, StaleMarker);
    else
        e.storedName[0] = StaleMarker;
    // Older deleted copies of the same name get collision names, in memory only.
    for (int i = 1; i <= count_; ++i) {
        if (i == index || !sameName(entry(i).name, e.name))
            continue;
        entry(i).name = std::string(1, StaleMarker) + "UND" + std::to_string(programRandom().next(9999)) + ".TMP";
    }
    return true;
}

bool HogArchive::replaceWithAdded(int added, int old, const std::string& name)
{
    WriteLock lock(*this);
    if (!lock)
        return false;
    const std::string shown = cp1252ToUtf8(name);
    auto takeBack = [&](const std::string& what) {
        const std::string interim = entry(added).name;
        const bool taken = deleteIndex(added);
        feedback().error(what + (taken ? " The new copy (entry " + std::to_string(added) + ") is marked deleted again."
                                       : " The new copy stays as entry " + std::to_string(added) + ", named " +
                                             cp1252ToUtf8(interim) + "."));
        return false;
    };
    if (!sameName(entry(added).name, name) && !renameIndex(added, name))
        return takeBack(shown + " was not replaced in " + fileName_ + ": the new copy could not be given its name; " +
                        (old != -1 ? "the old " + shown + " is as it was." : "nothing else was changed."));
    if (old != -1 && !deleteIndex(old))
        return takeBack(shown + " was not replaced in " + fileName_ + ": the old " + shown +
                        " could not be marked deleted and is still the one read.");
    return true;
}

bool HogArchive::deleteEntry(const std::string& name)
{
    return deleteIndex(indexOf(name));
}

std::string HogArchive::staleWarning()
{
    return userText("hog.stale.question",
        "Warning!  There are stale files in this HOG.\n"
        "This may be because you deleted files, or because Tarkun has created temporary files\n"
        "as a result of some action or feature you used.  The HOG must be re-written before you use it in "
        "Descent.\n"
        "Re-Writing a HOG will also save space.  Click OK to ignore.");
}

std::vector<std::string> deletedEntryNames(const HogArchive& hog)
{
    std::vector<std::string> names;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const std::string& name = hog.entry(i).name;
        if (name.empty() || name[0] != StaleMarker)
            continue;
        if (asciiUpper(name.substr(1, 3)) == "UND")
            continue;
        names.push_back(name);
    }
    return names;
}

std::vector<DeletedEntry> deletedEntries(const HogArchive& hog)
{
    std::vector<DeletedEntry> rows;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        // The name on disk: an older copy's collision name lives only in memory.
        const std::string& stored = e.storedName.empty() ? e.name : e.storedName;
        if (stored.empty() || stored[0] != StaleMarker)
            continue;
        rows.push_back({i, stored, e.size, e.offset});
    }
    return rows;
}

std::string undeletePrompt(const std::string& selectedName)
{
    return "Rename " + selectedName + " without the " + std::string(1, StaleMarker) + ".";
}

} // namespace tarkun
