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
        hog.setFile(path);
        hog.analyse();
        return path;
    }
    // The live entries, typed afresh (what the file list shows), in the archive's order.
    std::vector<HogEntry> live()
    {
        hog.refreshTypes();
        std::vector<HogEntry> out;
        for (int i = 1; i <= hog.entryCount(); ++i)
            if (hog.entry(i).name.empty() || hog.entry(i).name[0] != StaleMarker)
                out.push_back(hog.entry(i));
        return out;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= hog.entryCount(); ++i)
            out.push_back(hog.entry(i).name);
        return out;
    }
};

} // namespace tarkun::test
