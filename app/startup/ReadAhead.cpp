#include "app/startup/ReadAhead.h"

#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"

ReadAhead::ReadAhead(std::string path) : m_path(std::move(path)) {
    m_thread = std::thread([this] {
        m_state = std::make_unique<PlotState>();
        if (!m_path.empty()) m_accepted = readDataFile(*m_state, m_path.c_str(), m_nset, m_messages);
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
    if (m_taken || m_thread.joinable() || m_path.empty() || m_path != path) return std::nullopt;
    m_taken = true;
    for (const RecordingSink::Message& message : m_messages.messages)
        messages.message(message.title, message.text, message.line);
    nset = m_nset;
    return m_accepted;
}
