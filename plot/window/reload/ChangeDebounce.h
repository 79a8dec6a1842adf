// When a watched file has changed enough to be read again. Watchers report every write, and a
// program may write its file in several pieces or replace it by renaming a new one over it; the
// file is read once it differs from the version last read and has stayed the same for a short
// while. Nothing here waits or reads the clock: the caller passes the time and the file's stamp
// each time it looks, and is told when to look again.
//
// A version is read at most once: once the caller has read it (or been refused it), only a new
// change leads to another reload, so reading never loops. A version that was refused does not
// become the one in force, so the file changing back to it is still a change. A missing file is
// looked at again now and then until it is back.
#pragma once

#include "plot/FileStamp.h"

#include <chrono>
#include <optional>

class ChangeDebounce {
  public:
    using Milliseconds = std::chrono::milliseconds;

    static constexpr Milliseconds kStableFor{100};   // unchanged this long before a reload
    static constexpr Milliseconds kMissingPoll{500}; // how often a missing file is looked for

    struct Step {
        enum Kind {
            Idle,      // nothing to do until the watcher reports again
            LookAgain, // look again after `after`
            Reload,    // read the file now, then call taken() or refused()
        } kind = Idle;
        Milliseconds after{0};
        friend bool operator==(const Step&, const Step&) = default;
    };

    // `inForce`: the version of the file the plot in force was read from.
    explicit ChangeDebounce(const FileStamp& inForce = {}) : m_inForce(inForce) {}

    // The watcher reported something, or the time asked for by the last step has come.
    Step look(Milliseconds now, const FileStamp& seen);

    // The version `stamp` was read and is now the plot in force.
    void taken(const FileStamp& stamp);
    // The version `stamp` could not be read or was not accepted: the plot in force stays.
    void refused(const FileStamp& stamp);

  private:
    FileStamp m_inForce;
    std::optional<FileStamp> m_refused;
    std::optional<FileStamp> m_candidate; // a new version, waiting to stay the same
    Milliseconds m_candidateSince{0};
};
