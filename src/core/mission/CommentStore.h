#pragma once
// The Briefing Wizard's comment store: a scratch archive in a temporary file holding one
// entry per level ("1" for the first level of the list) with that level's comment lines.
// It lives for the whole run and its file is removed when it goes.

#include "hog/HogArchive.h"

#include <string>
#include <vector>

namespace tarkun {

class CommentStore : public HogArchive {
public:
    // Makes the scratch archive; a failure is reported through feedback and leaves the
    // store without a file (storing then does nothing, loading finds nothing).
    explicit CommentStore(Feedback& feedback);
    ~CommentStore() override;
    CommentStore(const CommentStore&) = delete;
    CommentStore& operator=(const CommentStore&) = delete;

    // The level whose comment was last loaded (0 at start).
    int currentLevel = 0;

    // Replaces level's comment with lines (each written with CR LF). Nothing for level <= 0.
    // False when the comment could not be stored (the reason has been shown).
    bool storeText(int level, const std::vector<std::string>& lines);
    // Sets currentLevel to level. True, with lines replaced by the stored comment, when level
    // has one; false with lines unchanged otherwise.
    bool loadText(int level, std::vector<std::string>& lines);

private:
    // Drops deleted entries so that the directory never fills up with old comments.
    bool compact();
};

} // namespace tarkun
