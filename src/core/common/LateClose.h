#pragma once
// The last close of a file that no name points to any more (the archive a re-write has
// replaced). The kernel frees the file's blocks then, and on a disk mounted with discard it
// waits for the disk while it does: some 70 ms for 200 MB here, 0.7 s for 2 GB. The
// program need not wait for that: the close is done by another thread, or, for a
// command-line program that ends soon after, by a process of its own that outlives it.

namespace tarkun {

class File;

enum class LateClose {
    Here,         // closed at once, on the caller's time
    Thread,       // closed by a thread of this process (the default)
    ChildProcess, // closed by a short-lived process that holds nothing else
};

// How closeReplaced closes; set once at the start of the program.
void setLateClose(LateClose how);

// Gives up file's lock at once, so that a program waiting for it goes on, then closes it
// as setLateClose says; file is closed when this returns, as far as this program sees.
void closeReplaced(File&& file);

} // namespace tarkun
