/*
 * Reads one file on a worker thread and hands out its state, source and verdict separately. The
 * members the thread writes carry no lock; joining the thread in state() is what makes them
 * readable, so state() has to come before source() and take().
 */
#include "app/startup/ReadAhead.h"

#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"

ReadAhead::ReadAhead(std::string path, ReadOptions options)
    : m_path(std::move(path)), m_options(std::move(options)) {
    m_thread = std::thread([this] {
        // Made even for an empty path, so state() has one to hand over.
        m_state = std::make_unique<PlotState>();
        if (m_path.empty()) return;
        m_source = dataSourceNamed(m_path, m_options);
        m_accepted = readDataSource(*m_state, m_source, m_nset, m_messages);
    });
}

ReadAhead::~ReadAhead() {
    wait();
}

void ReadAhead::wait() {
    if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<PlotState> ReadAhead::state() {
    wait();
    return std::move(m_state);
}

std::optional<bool> ReadAhead::take(const char* path, int& nset, MessageSink& messages) {
    // Joinable means state() has not yet waited, so the results may still be changing.
    if (m_taken || m_thread.joinable() || m_path.empty() || m_path != path) return std::nullopt;
    m_taken = true;
    for (const RecordingSink::Message& message : m_messages.messages)
        messages.message(message.title, message.text, message.line);
    nset = m_nset;
    return m_accepted;
}

std::optional<DataSource> ReadAhead::source(const std::string& name) {
    if (m_sourceTaken || m_thread.joinable() || m_path.empty() || m_path != name) return std::nullopt;
    m_sourceTaken = true;
    return std::move(m_source);
}
