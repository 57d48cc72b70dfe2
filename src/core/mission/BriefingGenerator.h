#pragma once
// The Briefing Wizard's model: the answers it collects, the briefing text built from them
// and the Mission Wizard's answers, and storing that text as the archive's briefing entry.

#include "common/Feedback.h"
#include "gallery/BackgroundGallery.h"
#include "hog/HogArchive.h"
#include "mission/MissionInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

enum class BriefingTiming { BeforeFirstLevel = 0, AfterLastLevel = 1 };
enum class BriefingContent { Basic = 0, Normal = 1, Extended = 2 };

// Which mission facts the briefing states. First group: mission name, creator, comments,
// revision; second group: compatibility, creation date, e-mail, homepage.
struct BriefingOptions {
    BriefingTiming timing = BriefingTiming::BeforeFirstLevel;
    bool missionName = true;
    bool creator = true;
    bool web = true;
    bool comments = true;
    bool creationDate = true;
    bool missionIdea = true;
    bool revision = true;
    bool eMail = true;
};

// "Basic" checks the first group and unchecks the second; "Normal" and "Extended" check both.
void applyContentPreset(BriefingOptions& options, BriefingContent content);

// The built-in backgrounds and the one used when no other can be.
inline constexpr const char* DefaultBackground = "end01.pcx";

// Loads level's comment lines (1-based); false, lines untouched, when it has none.
using CommentLoader = std::function<bool(int level, std::vector<std::string>& lines)>;

struct BriefingInput {
    BriefingOptions options;
    MissionInfo info;
    int missionLevels = 0; // rows of the Mission Wizard's level list
    int commentLevels = 0; // rows of the wizard's own level list
    std::string background = DefaultBackground;
    std::string today;     // the user's short date format
    CommentLoader comments;
};

// The briefing's lines, in order (to be written with CR LF).
std::vector<std::string> briefingLines(const BriefingInput& input);
// Lines joined, each ended by CR LF.
std::string joinCrLf(const std::vector<std::string>& lines);

// The entry a briefing is stored as: the name box's text, trimmed, or the archive's name
// with ".txb" when the box is empty.
std::string briefingEntryName(const std::string& nameBox, const std::string& hogPath);
// Whether name can be an entry name: 1 to 12 characters, none of them "/" or "\".
bool usableBriefingName(const std::string& name);
std::string unusableBriefingNameMessage(const std::string& name);

// Copies background's low- and high-resolution pictures out of their gallery file into the
// archive as shortName + ".pcx" and shortName + "b.pcx" (replacing entries of those names)
// and returns the picture name for the briefing. Nothing when the background lacks a picture
// or a copy failed; the reason has been shown through feedback.
// The entries a background's copy added to an archive, and those it replaced (index and
// name), so that an abandoned briefing can take them back.
struct AddedPictures {
    std::vector<int> added;
    std::vector<std::pair<int, std::string>> replaced;
};
std::optional<std::string> addGalleryBackground(HogArchive& hog, const BackgroundGallery& backgrounds, int background,
                                                Feedback& feedback, AddedPictures* added = nullptr);
// Marks the added copies deleted and gives the replaced entries their names back.
void takeBackPictures(HogArchive& hog, const AddedPictures& added);

enum class BriefingStore { Stored, Declined, Failed };

// Writes text to "msntmp.$$$" beside the archive, encodes it into "msntmp2.$$$", adds that and
// renames it to name. An entry of that name already there is replaced only when ask answers
// Yes to the overwrite question; on No the added entry is marked deleted and ask shows
// "Auto-creation of briefing file aborted.". Archive and file errors go to the archive's
// feedback. The two files beside the archive are made exclusively and always removed. The
// caller refreshes the file list after Stored.
BriefingStore storeBriefing(HogArchive& hog, const std::string& name, const std::string& text, Feedback& ask);

// Starts of the work files' names; random letters follow.
inline constexpr const char* BriefingTextFile = "msntmp.$$$";
inline constexpr const char* BriefingEncodedFile = "msntmp2.$$$";

} // namespace tarkun
