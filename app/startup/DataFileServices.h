// The reading half of the program's start-up services, the same with or without the toolkit: the
// data file goes through the reader, its messages to the program's boxes, and a file the reader
// accepts becomes the one no picture output may replace.
#pragma once

#include "app/startup/StartupLoop.h"
#include "plot/window/core/MessageBoxSink.h"

class DataFileServices : public StartupServices {
  public:
    bool readFile(PlotState& state, const char* input_file, int& nset) override;

  protected:
    MessageBoxSink m_boxes;
};
