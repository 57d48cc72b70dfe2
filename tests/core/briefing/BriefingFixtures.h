#pragma once
// Fixtures for briefing and properties tests: a private temporary folder for MakeTempFile
// and an archive on disk opened into a THogFile.

#include "briefing/TXBCodec.h"
#include "hog/THogFile.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>

namespace tarkun::test {

// Points TMPDIR at a fresh folder while it lives, so tests can see leftovers.
class TScopedTempFolder {
public:
    TScopedTempFolder()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", dir_.Path().c_str(), 1);
    }
    ~TScopedTempFolder()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TScopedTempFolder(const TScopedTempFolder&) = delete;
    TScopedTempFolder& operator=(const TScopedTempFolder&) = delete;

    size_t FileCount() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.Path()))
            ++n;
        return n;
    }

private:
    TTempDir dir_;
    std::optional<std::string> old_;
};

// An archive file in its own folder, read into Hog with a recording feedback.
struct TArchiveFixture {
    TTempDir Dir;
    TRecordingFeedback Feedback;
    THogFile Hog{Feedback};
    std::string Path = Dir.File("test.hog");

    TArchiveFixture(std::initializer_list<TEntrySpec> entries) : TArchiveFixture(std::vector<TEntrySpec>(entries)) {}
    explicit TArchiveFixture(const std::vector<TEntrySpec>& entries)
    {
        WriteFile(Path, HogBytes(entries));
        Hog.Clear();
        Hog.FileName = Path;
        Hog.Analyse();
        Feedback = TRecordingFeedback();
    }
    // Cuts the file's last bytes off (what a write broken off leaves) and reads it again.
    void CutTail(uintmax_t bytes)
    {
        std::filesystem::resize_file(Path, std::filesystem::file_size(Path) - bytes);
        Hog.Clear();
        Hog.FileName = Path;
        Hog.Analyse();
        Feedback = TRecordingFeedback();
    }
    // Reads the file again into a fresh directory.
    std::unique_ptr<THogFile> Reread()
    {
        auto fresh = std::make_unique<THogFile>(Feedback);
        fresh->FileName = Path;
        fresh->Analyse();
        return fresh;
    }
};

inline std::string Encoded(const std::string& plain)
{
    return EncodeTXB(plain);
}

} // namespace tarkun::test
