// Saving modified data (File menu, "Save Modified Data As" and "Save Mod Data Transposed"): the
// sets as they are plotted, offsets added and filtered points left out, written back as a data
// file the reader takes again. The file is written in text mode as the program always wrote it,
// so every line ends in CR LF and the last line, "###", has no line end. Axis letters, filters,
// the right-axis caption and the annotation boxes are not part of the file.
#pragma once

#include <string>

struct PlotState;

enum class DataLayout {
    Columns,    // one block per set, a row "X<tab>Y" per point
    Transposed, // one block per set: "xytransposed", the X line, the Y line
};

// The whole file as it is written; a table's data is written as a table whatever the layout.
std::string modifiedDataText(const PlotState& state, DataLayout layout);

// Writes the file so that an existing one is replaced only by a complete new file; on failure the
// old file stays and `error` says what failed and why.
bool writeModifiedData(const PlotState& state, DataLayout layout, const std::string& path,
                       std::string& error);

// Commands IDM_SAVE_DATA and IDM_SAVE_TRANSPOSED: asks for the file, writes it, and tells the user
// in a message box when it could not be written. Any other command does nothing, and so does
// IDM_SAVE_TRANSPOSED on a table.
void saveModifiedData(const PlotState& state, int command);

// The title of the box that reports a file the program could not write.
inline constexpr const char* kSaveErrorTitle = "ORBINAX/2 Error";
