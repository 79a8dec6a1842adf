// The reader's messages about one data file. Where the program shows boxes they are boxes as ever;
// where they go to standard error (a batch run, no display) each is one line that starts with the
// file's name and, where one line of it caused the message, that line, as compilers place theirs:
// "voltage.dat:5: Error In Data Set: Number out of range in a line of data set".
#pragma once

#include "plot/MessageSink.h"

#include <string>

class PlacedMessages final : public MessageSink {
  public:
    explicit PlacedMessages(MessageSink& boxes) : m_boxes(boxes) {}
    void setPlace(std::string file) { m_file = std::move(file); } // the file the next messages are about
    void message(std::string_view title, std::string_view text, int line) override;

  private:
    MessageSink& m_boxes;
    std::string m_file;
};
