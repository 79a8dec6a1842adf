#include "plot/window/reload/ChangeDebounce.h"

ChangeDebounce::Step ChangeDebounce::look(Milliseconds now, const FileStamp& seen) {
    if (!seen.exists) {
        m_candidate.reset();
        return {Step::LookAgain, kMissingPoll};
    }
    if (seen == m_loaded) {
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
    return {Step::LookAgain, kStableFor - unchanged};
}

void ChangeDebounce::loaded(const FileStamp& stamp) {
    m_loaded = stamp;
    m_candidate.reset();
}
