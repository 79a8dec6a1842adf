// The plot window's procedure: its size, the paint that replays the recording scaled to the client,
// and the menu commands. Plain code over the plot state; the window around it is a WindowHost and
// a paint draws on a PaintSurface, so all of it runs without a display.
//
// A command sets its option codes, rescales when an axis kind changed, records the picture anew
// and invalidates the client; the paint only replays, and hands the output requests pending in the
// plot state to the window, which carries them out after it. A paint never scales or records.
#pragma once

#include "plot/MessageSink.h"
#include "plot/render/target_geometry.h"
#include "plot/window/core/ViewNavigator.h"
#include "plot/window/core/WindowHost.h"

#include <cstdint>
#include <string>

struct PlotState;

// What a menu command does beyond its own effect: the columns of the command table.
struct CommandSteps {
    bool rescale = false;  // autoscale with the new axis kinds
    bool rerecord = false; // hmf = makemetafile
    bool repaint = false;  // invalidate the client
    friend bool operator==(const CommandSteps&, const CommandSteps&) = default;
};

// The steps that follow command `id`; ids outside the table do nothing.
CommandSteps commandSteps(int id);

// The output requests a paint hands to the window, to be carried out after it in this order.
struct PaintOutputs {
    bool copyMetafile = false; // Copy_Meta: the recording to the clipboard
    bool copyBitmap = false;   // Copy_Bitmap: the picture as a bitmap to the clipboard
    bool saveBitmap = false;   // Save_Bitmap: the picture into a bitmap file
    friend bool operator==(const PaintOutputs&, const PaintOutputs&) = default;
};

struct ClientWndProc {
    // `messages` takes what the scaling of a command says: message boxes in the program.
    ClientWndProc(PlotState& state, WindowHost& host, Recording hmf, MessageSink& messages);

    PlotState& state;
    WindowHost& host;

    RECTL rcl;                   // client rectangle, pels
    long cx = 0, cy = 0;         // client width and height, pels
    long transform_x = 0;        // page to client scale, 16.16: (cx * 65536) / 500
    long transform_y = 0;        // (cy * 65536) / 375
    double devicePixelRatio = 1; // device pixels per client pel, which the clear style records for
    Recording hmf;               // the current recording of the whole picture
    std::string errormsg;        // the last playback message
    std::uint32_t errorid = 0;   // error of the last playback: whole id,
    std::uint32_t errorcode = 0; // its low 16 bits
    std::uint32_t errorsev = 0;  // and its high 16 bits
    long ok = 0;                 // result of the last playback
    long recording_count = 0;    // recordings made since the window opened
    MessageSink& messages;       // where the scaling of a command shows its messages
    ViewNavigator view{state};   // zoom, pan and their history

    void onCreate(const RECTL& client); // WM_CREATE
    // WM_SIZE: new size, whole client invalidated; the clear style records its picture anew for it.
    void onSize(const RECTL& client);
    void onCommand(int id);                      // WM_COMMAND
    PaintOutputs onPaint(PaintSurface& surface); // WM_PAINT: replays; returns the pending outputs

    // A click at page point `page` on an entry of the legend hides that entry's set, or shows it
    // again, and records and repaints the picture at the same scale. False, doing nothing, for a
    // click anywhere else.
    bool clickLegend(POINTL page);

    // Scales to the client, fills it white and plays the recording; a failed playback is reported
    // in a message box. Also the drawing of a bitmap capture.
    void paintPicture(PaintSurface& surface);

    // The output requests of the plot state, cleared there: they are the caller's to carry out.
    PaintOutputs takePaintOutputs();

    void rerecord(); // hmf from the current plot state, for the client's size and ratio
    // The target the window's recordings are made for: the client's size and device pixel ratio.
    TargetGeometry target() const;
    // The picture as a file or the clipboard takes it: the window's recording in the classic style,
    // in the clear style one made for the page, whose texts keep their shape at the page's size.
    Recording fileRecording();
    void rerecordAndRepaint(); // after a dialog, a command or the end of a drag
};
