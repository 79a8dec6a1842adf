// When a watched file has changed enough to be read again. Watchers report every write, and a
// program may write its file in several pieces or replace it by renaming a new one over it; the
// file is read once it differs from the version last read and has stayed the same for a short
// while. Nothing here waits or reads the clock: the caller passes the time and the file's stamp
// each time it looks, and is told when to look again.
//
// A version is read at most once: once the caller has read it (or been refused it), only a new
// change leads to another reload, so reading never loops. A missing file is looked at again now
// and then until it is back.
#pragma once

#include "plot/window/reload/FileStamp.h"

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
            Reload,    // read the file now, then call loaded() with the stamp passed to look()
        } kind = Idle;
        Milliseconds after{0};
        friend bool operator==(const Step&, const Step&) = default;
    };

    // `loaded`: the file as it was when the plot in force was read.
    explicit ChangeDebounce(const FileStamp& loaded = {}) : m_loaded(loaded) {}

    // The watcher reported something, or the time asked for by the last step has come.
    Step look(Milliseconds now, const FileStamp& seen);

    // The version `stamp` has been read, whether it was taken or refused.
    void loaded(const FileStamp& stamp);

  private:
    FileStamp m_loaded;
    std::optional<FileStamp> m_candidate; // a new version, waiting to stay the same
    Milliseconds m_candidateSince{0};
};
