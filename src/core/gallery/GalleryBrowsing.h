#pragma once
// What the gallery browser shows for a background, and which background it is on.

#include "common/TFeedback.h"
#include "gallery/TBackGrounds.h"

#include <string>
#include <vector>

namespace tarkun {

struct TBackgroundView {
    std::string PosAndNum;      // "3/7"
    std::string Name = "N/A";   // creator, from the descriptor
    std::string Title = "N/A";  // long name, from the descriptor
    // Bytes of the background's preview entries, in record order; the last one that loads
    // is shown. Empty: the placeholder.
    std::vector<std::string> Previews;
};

// Reads what background n shows (n = 0: none). An entry that cannot be read is reported
// through feedback and passed over.
TBackgroundView DescribeBackground(const TBackGrounds& backgrounds, int n, TFeedback& feedback);

// The browser's position and the states of its Back and Next buttons.
class TGalleryCursor {
public:
    int CurrentBackground = 0;
    bool BackEnabled = false;
    bool NextEnabled = true;

    // Opening: before the first background, Back off, Next on.
    void Reset();
    // True when it moved (there was a next background).
    bool Next(int backgroundCount);
    // True when it moved (the current background was 2 or more).
    bool Back();
};

} // namespace tarkun
