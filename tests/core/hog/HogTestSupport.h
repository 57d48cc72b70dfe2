#pragma once
// Shared pieces of the archive tests: a recorder-backed archive on a fixture file.

#include "hog/THogFile.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace tarkun::test {

struct THogFixture {
    TTempDir Dir;
    TRecordingFeedback Feedback;
    THogFile Hog{Feedback};

    // Writes the archive bytes and reads them with Analyse.
    std::string Make(const std::vector<TEntrySpec>& entries, const std::string& name = "test.hog")
    {
        std::string path = Dir.File(name);
        WriteFile(path, HogBytes(entries));
        Hog.Clear();
        Hog.FileName = path;
        Hog.Analyse();
        return path;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= Hog.Count; ++i)
            out.push_back(Hog.Entry(i).Name);
        return out;
    }
};

} // namespace tarkun::test
