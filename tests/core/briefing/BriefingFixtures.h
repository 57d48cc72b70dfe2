#pragma once
// Fixtures for briefing and properties tests: a private temporary folder for makeTempFile
// and an archive on disk opened into a HogArchive.

#include "briefing/codec/TxbCodec.h"
#include "hog/HogArchive.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>

namespace tarkun::test {

// Points TMPDIR at a fresh folder while it lives, so tests can see leftovers.
class ScopedTempFolder {
public:
    ScopedTempFolder()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", dir_.path().c_str(), 1);
    }
    ~ScopedTempFolder()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    size_t fileCount() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path()))
            ++n;
        return n;
    }

private:
    TempDir dir_;
    std::optional<std::string> old_;
};

// An archive file in its own folder, read into Hog with a recording feedback.
struct ArchiveFixture {
    TempDir dir;
    RecordingFeedback feedback;
    HogArchive hog{feedback};
    std::string path = dir.file("test.hog");

    ArchiveFixture(std::initializer_list<EntrySpec> entries) : ArchiveFixture(std::vector<EntrySpec>(entries)) {}
    explicit ArchiveFixture(const std::vector<EntrySpec>& entries)
    {
        writeFile(path, hogBytes(entries));
        hog.clear();
        hog.setFile(path);
        hog.analyse();
        feedback = RecordingFeedback();
    }
    // Cuts the file's last bytes off (what a write broken off leaves) and reads it again.
    void cutTail(uintmax_t bytes)
    {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
        hog.clear();
        hog.setFile(path);
        hog.analyse();
        feedback = RecordingFeedback();
    }
    // Reads the file again into a fresh directory.
    std::unique_ptr<HogArchive> reread()
    {
        auto fresh = std::make_unique<HogArchive>(feedback);
        fresh->setFile(path);
        fresh->analyse();
        return fresh;
    }
};

inline std::string Encoded(const std::string& plain)
{
    return encodeTxb(plain);
}

} // namespace tarkun::test
