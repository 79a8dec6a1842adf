// The run's first data file, read on a thread of its own while the window toolkit starts: the
// reader needs nothing of the toolkit, and on two cores the start then takes the longer of the two
// instead of both. The file is read into the run's plot state, made on that thread too; what the
// reader would have said is kept and said when the start-up loop asks for that file, so that the
// loop sees the same read in the same order, only sooner.
#pragma once

#include "plot/MessageSink.h"
#include "plot/reader/DataSource.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

struct PlotState;

class ReadAhead {
  public:
    // Starts making a fresh plot state and reading `path` into it as `options` say; an empty path
    // (the file dialog comes first) reads nothing.
    explicit ReadAhead(std::string path, ReadOptions options = {});
    ~ReadAhead(); // waits for the read
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Waits for the read and hands over the state it was read into, once.
    std::unique_ptr<PlotState> state();

    // After state(), once, for the file read ahead: says its messages to `messages` and returns
    // whether the reader accepted it, with its set count in `nset`. Nothing for any other file or
    // a second time: that read is the caller's.
    std::optional<bool> take(const char* path, int& nset, MessageSink& messages);

    // After state(), once, the source read ahead when it is named `name`: a stream gives its data
    // only once, so the start-up loop takes this one instead of making its own.
    std::optional<DataSource> source(const std::string& name);

  private:
    void wait();

    std::string m_path;
    ReadOptions m_options;
    DataSource m_source;
    std::unique_ptr<PlotState> m_state;
    RecordingSink m_messages;
    int m_nset = 0;
    bool m_accepted = false;
    bool m_taken = false;
    bool m_sourceTaken = false;
    std::thread m_thread;
};
