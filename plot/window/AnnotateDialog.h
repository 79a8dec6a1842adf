// The annotation editor: ten entry fields, one per annotation text of the plot, with OK, Cancel
// and "Clear All". A field takes no more than the 149 bytes its text keeps, and a line under the
// fields shows how much room is left in the one being edited. It changes the plot state only when
// OK or "Clear All" closes it; the caller records the picture anew and repaints afterwards,
// whichever button was used.
#pragma once

#include "plot/PlotState.h"

#include <QDialog>
#include <QString>

#include <array>
#include <string>

class QLabel;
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
    QLabel* roomLine() const { return m_room; } // the room left in the field being edited

    void accept() override; // OK: the field texts become the annotations

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clearAll();
    std::string storedText(int i) const;
    void fitEdit(int i, const QString& text); // keeps field i within its bytes
    void showRoom(int i);

    PlotState& m_state;
    std::array<QLineEdit*, kAnnotations> m_fields{};
    std::array<QString, kAnnotations> m_opened;    // texts as shown at opening
    std::array<std::string, kAnnotations> m_shown; // texts as shown now, UTF-8
    QPushButton* m_clearAll = nullptr;
    QLabel* m_room = nullptr;
};

// The bytes an annotation field holds: UTF-8, at most 149 bytes, never cut inside a character.
std::string annotationFieldBytes(const QString& text);
