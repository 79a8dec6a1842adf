// The data-file reader: reads one data file from its first line to the end marker "###" into the
// plot state's table `dat`, the captions `label` and the annotation texts `anno_msg`, and counts
// the sets. Every fault it finds goes through ErrorMsg to the caller's message sink at the moment it
// is found, with the 1-based line of the file that caused it, or 0 when no single line did.
//
//   bool readDataFile(PlotState& state, const char* path, int& nsets, MessageSink& messages);
//       The program's entry: one reader for the whole run. True when the file is accepted, with
//       `nsets` set to the number of sets in dat[0 .. nsets-1]; false when it is rejected (a
//       message has been shown). The caller clears `label` and `err_flag` before each file;
//       `state.nsets` is left for the plot stage to set from `nsets`.
//
//   DataReader reader;            // about 270 KB: static storage or the heap, never the stack
//   reader.readFile(state, path, messages)  // the same, with a ReadResult; "-" reads standard input
//   reader.readText(state, text, messages)  // the same, for the text of a file already in memory
//   reader.readKeptText(state, text, messages) // the same for a stream's kept text; null: unreadable
//
// Beyond the plain rules, the reader keeps every input inside its storage: texts longer than their
// field are cut to 149 characters; numbers past the 1250th of a line, points past the 1250th of a
// set and sets past the 65th record are counted but not stored, so the limit checks at the end
// still see the full counts; a number beyond the float range shows "Error In Data Set" / "Number
// out of range in a line of data set" and the file is rejected at the end.
#pragma once

#include "plot/reader/TextLineSource.h"

#include <string>
#include <string_view>

class MessageSink;
struct PlotState;

struct ReadResult {
    bool accepted = false;   // the table holds the file's sets
    bool unreadable = false; // the file could not be opened or read (a message was shown)
    int nsets = 0;           // the reader's set count, also when rejected
};

class DataReader {
  public:
    ReadResult readFile(PlotState& state, const char* path, MessageSink& messages);
    ReadResult readText(PlotState& state, std::string_view text, MessageSink& messages);
    ReadResult readKeptText(PlotState& state, const std::string* text, MessageSink& messages);

    static constexpr int kLineSize = 200000; // line buffer, terminator included
    static constexpr int kRowSize = 1250;    // numbers kept from one line

  private:
    enum class LineKind { Other, Taken, EndMarker };

    ReadResult readLines(PlotState& state);
    void startFile(PlotState& state);
    void startBlock(PlotState& state);
    LineKind takeMarkedLine(PlotState& state, int length);
    void readModulus(PlotState& state);
    void readAxisMap(PlotState& state, int length);
    void readFilter(PlotState& state);
    std::string_view quotedText(int length) const;
    static void copyText(char* field, std::string_view text);
    int readRow(PlotState& state);
    void readNumericLine(PlotState& state, int m);
    void storeColumnRow(PlotState& state, int m);
    void storeTransposedRow(PlotState& state, int m);
    float wrapX(PlotState& state, float raw);
    void closeBlock(PlotState& state);
    void chooseXColumn(PlotState& state, int setCount, int n_pts) const;
    void applyFilter(PlotState& state, int setCount, int& n_pts);
    void applyAxisLetters(PlotState& state, int setCount, int n_pts);
    char columnLetter(int column) const;
    ReadResult finishFile(PlotState& state);
    void error(PlotState& state, const char* title, const char* text); // ErrorMsg at the current line
    void reportOutOfRange(PlotState& state);

    TextLineSource m_source;
    MessageSink* m_messages = nullptr; // the sink of the running read
    int m_currentLine = 0;             // line of the file being read, 0 outside a line
    bool m_outOfRangeShown = false;    // the current line has shown its range message

    // Per line.
    char instring[kLineSize];
    float a[kRowSize];

    // Per file.
    int nsets = 0; // sets of the closed blocks; in a transposed block, the set being filled
    int n_label = 0;
    int anno_count = 0;
    int n_assig = 0;

    // Per block.
    int n_sets_prev = 0; // index of the block's first set
    int n_lines = 0;     // numeric lines so far
    int n_nums = 0;      // numbers on the previous numeric line
    bool XYTRANSPOSED = false;
    int n_cyc = 0;     // X wraps counted
    float x_last = 0;  // previous raw X value
    int filter_no = 0; // filter column; 0 = none
    float lo_limit = 0, hi_limit = 0;
    char plot_assig[65]; // axis letter of each column
};

bool readDataFile(PlotState& state, const char* path, int& nsets, MessageSink& messages);
// The same run-long reader for the text a stream gave; null when the stream could not be read.
bool readKeptText(PlotState& state, const std::string* text, int& nsets, MessageSink& messages);
