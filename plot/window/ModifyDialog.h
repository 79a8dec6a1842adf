// The Modify Plot Values dialog: the offsets, plot moduli and polar circle, and under "Autoscale
// Override" the axis limits and grid steps, as fourteen "%g" entry fields (on a time axis X-Min and
// X-Max as date-times). OK stores what converts, unless a value cannot be drawn: then a message
// names the field and the dialog stays open with that field selected. The caller records the
// picture anew and repaints after the dialog closes.
#pragma once

#include "plot/PlotState.h"

#include <QDialog>

#include <array>

class MessageSink;
class QLineEdit;

class ModifyDialog final : public QDialog {
    Q_OBJECT
  public:
    // `messages` shows why a value cannot be taken.
    ModifyDialog(PlotState& state, MessageSink& messages, QWidget* owner = nullptr);

    // Runs the dialog modally, centred on the screen. Returns 1 whatever the user chose, as the
    // caller does not look at the result.
    static int run(PlotState& state, MessageSink& messages, QWidget* owner);

    QLineEdit* field(int k) const { return m_fields[k]; } // row k of mod_msg, control id 101 + k

    void accept() override; // OK

  private:
    PlotState& m_state;
    MessageSink& m_messages;
    std::array<QLineEdit*, kModifyFields> m_fields{};
};
