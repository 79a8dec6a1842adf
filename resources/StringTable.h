// The program's string table. String 1 is the program title that the About box shows; the other
// entries are empty.
#pragma once

enum : int {
    IDS_TITLE = 1,
};

// String `id` of the table; an empty text for any id without one.
constexpr const char* WinLoadString(int id) {
    return id == IDS_TITLE ? "ORBINAX/2  for OS/2  v1.2" : "";
}
