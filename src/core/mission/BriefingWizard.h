#pragma once
// The Briefing Wizard's model: the answers it collects, the briefing text built from them
// and the Mission Wizard's answers, and storing that text as the archive's briefing entry.

#include "common/TFeedback.h"
#include "gallery/TBackGrounds.h"
#include "hog/THogFile.h"
#include "mission/TMissionInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

enum class TBriefingTiming { BeforeFirstLevel = 0, AfterLastLevel = 1 };
enum class TBriefingContent { Basic = 0, Normal = 1, Extended = 2 };

// Which mission facts the briefing states. First group: mission name, creator, comments,
// revision; second group: compatibility, creation date, e-mail, homepage.
struct TBriefingOptions {
    TBriefingTiming Timing = TBriefingTiming::BeforeFirstLevel;
    bool MissionName = true;
    bool Creator = true;
    bool Web = true;
    bool Comments = true;
    bool CreationDate = true;
    bool MissionIdea = true;
    bool Revision = true;
    bool EMail = true;
};

// "Basic" checks the first group and unchecks the second; "Normal" and "Extended" check both.
void ApplyContentPreset(TBriefingOptions& options, TBriefingContent content);

// The built-in backgrounds and the one used when no other can be.
inline constexpr const char* DefaultBackground = "end01.pcx";

// Loads level's comment lines (1-based); false, lines untouched, when it has none.
using TCommentLoader = std::function<bool(int level, std::vector<std::string>& lines)>;

struct TBriefingInput {
    TBriefingOptions Options;
    TMissionInfo Info;
    int MissionLevels = 0; // rows of the Mission Wizard's level list
    int CommentLevels = 0; // rows of the wizard's own level list
    std::string Background = DefaultBackground;
    std::string Today;     // the user's short date format
    TCommentLoader Comments;
};

// The briefing's lines, in order (to be written with CR LF).
std::vector<std::string> BriefingLines(const TBriefingInput& input);
// Lines joined, each ended by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

// The entry a briefing is stored as: the name box's text, trimmed, or the archive's name
// with ".txb" when the box is empty.
std::string BriefingEntryName(const std::string& nameBox, const std::string& hogPath);
// Whether name can be an entry name: 1 to 12 characters, none of them "/" or "\".
bool UsableBriefingName(const std::string& name);
std::string UnusableBriefingNameMessage(const std::string& name);

// Copies background's low- and high-resolution pictures out of their gallery file into the
// archive as ShortName + ".pcx" and ShortName + "b.pcx" (replacing entries of those names)
// and returns the picture name for the briefing. Nothing when the background lacks a picture
// or a copy failed; the reason has been shown through feedback.
// The entries a background's copy added to an archive, and those it replaced (index and
// name), so that an abandoned briefing can take them back.
struct TAddedPictures {
    std::vector<int> Added;
    std::vector<std::pair<int, std::string>> Replaced;
};
std::optional<std::string> AddGalleryBackground(THogFile& hog, const TBackGrounds& backgrounds, int background,
                                                TFeedback& feedback, TAddedPictures* added = nullptr);
// Marks the added copies deleted and gives the replaced entries their names back.
void TakeBackPictures(THogFile& hog, const TAddedPictures& added);

enum class TBriefingStore { Stored, Declined, Failed };

// Writes text to "msntmp.$$$" beside the archive, encodes it into "msntmp2.$$$", adds that and
// renames it to name. An entry of that name already there is replaced only when ask answers
// Yes to the overwrite question; on No the added entry is marked deleted and ask shows
// "Auto-creation of briefing file aborted.". Archive and file errors go to the archive's
// feedback. The two files beside the archive are made exclusively and always removed. The
// caller refreshes the file list after Stored.
TBriefingStore StoreBriefing(THogFile& hog, const std::string& name, const std::string& text, TFeedback& ask);

// Starts of the work files' names; random letters follow.
inline constexpr const char* BriefingTextFile = "msntmp.$$$";
inline constexpr const char* BriefingEncodedFile = "msntmp2.$$$";

} // namespace tarkun
