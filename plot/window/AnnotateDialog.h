// The annotation editor: ten entry fields, one per annotation text of the plot, with OK, Cancel
// and "Clear All". It changes the plot state only when OK or "Clear All" closes it; the caller
// records the picture anew and repaints afterwards, whichever button was used.
#pragma once

#include "plot/PlotState.h"

#include <QDialog>
#include <QString>

#include <array>
#include <string>

class QLineEdit;
class QPushButton;

class AnnotateDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit AnnotateDialog(PlotState& state, QWidget* owner = nullptr);

    // Runs the editor modally, centred on the screen. Returns 1 whatever the user chose, as the
    // caller does not look at the result.
    static int run(PlotState& state, QWidget* owner);

    QLineEdit* field(int i) const { return m_fields[i]; } // annotation i, control id 101 + i
    QPushButton* clearAllButton() const { return m_clearAll; }

    void accept() override; // OK: the field texts become the annotations

  private:
    void clearAll();
    std::string storedText(int i) const;

    PlotState& m_state;
    std::array<QLineEdit*, kAnnotations> m_fields{};
    std::array<QString, kAnnotations> m_opened; // texts as shown at opening
    QPushButton* m_clearAll = nullptr;
};

// The bytes an annotation field holds: UTF-8, at most 149 bytes, never cut inside a character.
std::string annotationFieldBytes(const QString& text);
