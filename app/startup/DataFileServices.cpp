/*
 * Gives the start-up loop its data file, from the read-ahead when that holds the named file and
 * otherwise by reading it now. The place is set before any message is delivered, and a file
 * becomes the protected one only after it was accepted.
 */
#include "app/startup/DataFileServices.h"

#include "app/startup/ReadAhead.h"
#include "platform/files/PlottedDataFile.h"
#include "plot/reader/DataSource.h"
#include "plot/window/reload/WindowSession.h"

DataSource DataFileServices::dataSource(const std::string& name, const ReadOptions& options) {
    if (m_readAhead)
        if (std::optional<DataSource> readAlready = m_readAhead->source(name)) return std::move(*readAlready);
    return StartupServices::dataSource(name, options);
}

bool DataFileServices::readFile(PlotState& state, const DataSource& source, int& nset) {
    m_readerMessages.setPlace(source.title);
    // An empty result means the file was not read ahead and is read here; a false one means it was
    // read and refused, so it is not read again.
    const std::optional<bool> readAlready =
        m_readAhead ? m_readAhead->take(source.name.c_str(), nset, m_readerMessages) : std::nullopt;
    const bool accepted = readAlready ? *readAlready : readDataSource(state, source, nset, m_readerMessages);
    if (!accepted) return false;
    setPlottedDataFile(source.name); // no picture output may replace it
    return true;
}

void DataFileServices::takeReadFile(PlotState& state, const DataSource& source, const ReadPlot& read,
                                    int& nset) {
    m_readerMessages.setPlace(source.title);
    for (const RecordingSink::Message& message : read.messages)
        m_readerMessages.message(message.title, message.text, message.line);
    StartupServices::takeReadFile(state, source, read, nset);
    setPlottedDataFile(source.name); // no picture output may replace it
}
