#pragma once
// Shared pieces of the archive tests: a recorder-backed archive on a fixture file.

#include "hog/HogArchive.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace tarkun::test {

struct HogFixture {
    TempDir dir;
    RecordingFeedback feedback;
    HogArchive hog{feedback};

    // Writes the archive bytes and reads them with Analyse.
    std::string make(const std::vector<EntrySpec>& entries, const std::string& name = "test.hog")
    {
        std::string path = dir.file(name);
        writeFile(path, hogBytes(entries));
        hog.clear();
        hog.fileName = path;
        hog.analyse();
        return path;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= hog.count; ++i)
            out.push_back(hog.entry(i).name);
        return out;
    }
};

} // namespace tarkun::test
