// The reading half of the program's start-up services, the same with or without the toolkit: the
// data file goes through the reader, its messages to the program's boxes (or, without them, placed
// lines on standard error), and a file the reader
// accepts becomes the one no picture output may replace.
#pragma once

#include "app/startup/PlacedMessages.h"
#include "app/startup/StartupLoop.h"
#include "plot/window/core/MessageBoxSink.h"

class ReadAhead;

class DataFileServices : public StartupServices {
  public:
    // `readAhead`, when given, holds the run's first file read already.
    explicit DataFileServices(ReadAhead* readAhead = nullptr) : m_readAhead(readAhead) {}
    DataSource dataSource(const std::string& name, const ReadOptions& options) override;
    bool readFile(PlotState& state, const DataSource& source, int& nset) override;
    void takeReadFile(PlotState& state, const DataSource& source, const ReadPlot& read, int& nset) override;

  protected:
    MessageBoxSink m_boxes;

  private:
    PlacedMessages m_readerMessages{m_boxes};
    ReadAhead* m_readAhead;
};
