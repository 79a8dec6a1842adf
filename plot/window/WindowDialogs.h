// The plot window's dialogs that edit the plot state, and its mouse handling of annotation boxes.
// Declared here for the window; defined by the annotation side of the program.
#pragma once

#include <memory>

class MessageSink;
class QMouseEvent;
class QWheelEvent;
class QPainter;
class QWidget;
struct ClientWndProc;
struct PlotState;

// The annotation editor and the Modify Plot Values dialog, modal over `owner`. The caller records
// the picture anew and repaints afterwards, whatever the user chose. `messages` shows why a
// modified value cannot be taken.
void runAnnotateDialog(PlotState& state, QWidget* owner);
void runModifyDialog(PlotState& state, MessageSink& messages, QWidget* owner);

// The mouse over the client: moving and sizing annotation boxes, a double click opening the
// editor. `proc` holds the scale of the last paint and re-records when a box changed.
class ClientMouse {
  public:
    virtual ~ClientMouse() = default;
    virtual void mouseEvent(QMouseEvent& event) = 0;   // press, release, move and double click
    virtual void wheelEvent(QWheelEvent& event) = 0;   // zooms
    virtual void repainted() = 0;                      // the picture was drawn anew
    virtual void paintFeedback(QPainter& painter) = 0; // over the picture, client pixels
};

std::unique_ptr<ClientMouse> makeClientMouse(ClientWndProc& proc, QWidget& client);
