// The plot window's client area. A paint pass runs the window procedure's paint into a frame
// image, outside Qt's own painting, so that the message boxes and file dialogs a paint may show
// never open inside a paint event; the widget's paint only shows the last frame. A pass is queued
// by every invalidation and by a resize. A resize records the picture anew only in the clear style,
// whose texts are sized for the client's size and device pixel ratio.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class ClientMouse;
struct ClientWndProc;

class PlotClient final : public QWidget {
    Q_OBJECT
  public:
    explicit PlotClient(QWidget* parent = nullptr);
    ~PlotClient() override;

    // Connects the window procedure; the client sends it its size and paints through it.
    void attach(ClientWndProc& proc);
    void invalidate();                              // queues a paint pass
    const QImage& frame() const { return m_frame; } // the picture as last painted
    QSize sizeHint() const override { return {500, 375}; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void paintPass();

    ClientWndProc* m_proc = nullptr;
    std::unique_ptr<ClientMouse> m_mouse;
    QImage m_frame;
    bool m_passQueued = false;
    bool m_inPass = false;    // a modal loop of the running pass may dispatch another
    bool m_passAgain = false; // an invalidation arrived during the running pass
};
