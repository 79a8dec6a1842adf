/*
 * Compares each stamp with the version in force, the refused one and a waiting candidate, and
 * restarts the wait whenever the candidate changes.
 */
#include "plot/window/reload/ChangeDebounce.h"

ChangeDebounce::Step ChangeDebounce::look(Milliseconds now, const FileStamp& seen) {
    if (!seen.exists) {
        m_candidate.reset();
        return {Step::LookAgain, kMissingPoll};
    }
    if (seen == m_inForce || seen == m_refused) {
        m_candidate.reset();
        return {};
    }
    if (!m_candidate || *m_candidate != seen) {
        m_candidate = seen;
        m_candidateSince = now;
        return {Step::LookAgain, kStableFor};
    }
    const Milliseconds unchanged = now - m_candidateSince;
    if (unchanged >= kStableFor) return {Step::Reload, Milliseconds{0}};
    // A candidate first seen at 0 ms and unchanged at 60 ms is looked at again after 40 ms.
    return {Step::LookAgain, kStableFor - unchanged};
}

void ChangeDebounce::taken(const FileStamp& stamp) {
    m_inForce = stamp;
    m_refused.reset();
    m_candidate.reset();
}

void ChangeDebounce::refused(const FileStamp& stamp) {
    m_refused = stamp;
    m_candidate.reset();
}
