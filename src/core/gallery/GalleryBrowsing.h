#pragma once
// What the gallery browser shows for a background, and which background it is on.

#include "common/Feedback.h"
#include "gallery/BackgroundGallery.h"

#include <string>
#include <vector>

namespace tarkun {

struct BackgroundView {
    std::string posAndNum;      // "3/7"
    std::string name = "N/A";   // creator, from the descriptor
    std::string title = "N/A";  // long name, from the descriptor
    // Bytes of the background's preview entries, in record order; the last one that loads
    // is shown. Empty: the placeholder.
    std::vector<std::string> previews;
};

// Reads what background n shows (n = 0: none). An entry that cannot be read is reported
// through feedback and passed over.
BackgroundView describeBackground(const BackgroundGallery& backgrounds, int n, Feedback& feedback);

// The browser's position and the states of its Back and Next buttons.
class GalleryCursor {
public:
    int currentBackground() const { return current_; }
    bool backEnabled() const { return backEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }

    // Opening: before the first background, Back off, Next on.
    void reset();
    // True when it moved (there was a next background).
    bool next(int backgroundCount);
    // True when it moved (the current background was 2 or more).
    bool back();

private:
    int current_ = 0;
    bool backEnabled_ = false;
    bool nextEnabled_ = true;
};

} // namespace tarkun
