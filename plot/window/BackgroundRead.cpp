#include "plot/window/BackgroundRead.h"

#include "plot/window/ReadProgress.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Shared by the window and one reading thread, which may outlive the window: the thread hands its
// outcome over only while the window still waits for it, and wakes the wait.
struct Handover {
    std::mutex mutex;
    QEventLoop* wait = nullptr; // null once the window no longer waits
    std::optional<ReadOutcome> outcome;
};

std::function<void()>& testGate() {
    static std::function<void()> gate;
    return gate;
}

} // namespace

BackgroundRead::BackgroundRead(QMainWindow& window)
    : QObject(&window), m_window(window), m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &BackgroundRead::cancel);
}

BackgroundRead::~BackgroundRead() = default;

void BackgroundRead::setGateForTesting(std::function<void()> gate) {
    testGate() = std::move(gate);
}

const ReadProgress* BackgroundRead::progress() const {
    return m_progress;
}

void BackgroundRead::setCommandsEnabled(bool on) {
    // Every command works on the plot in force, which the read may replace: the menus (and their
    // shortcuts), the plot's mouse and keys, and a file dropped on the window wait until the read
    // has ended.
    m_window.menuBar()->setEnabled(on);
    m_window.setAcceptDrops(on);
    if (QWidget* plot = m_window.centralWidget()) plot->setEnabled(on);
    m_escape->setEnabled(!on);
}

std::optional<ReadOutcome> BackgroundRead::run(const Job& job, const QString& name) {
    auto handover = std::make_shared<Handover>();
    QEventLoop wait;
    handover->wait = &wait;
    try {
        std::thread([handover, job, gate = testGate()] {
            if (gate) gate();
            ReadOutcome outcome = job();
            const std::lock_guard lock(handover->mutex);
            if (!handover->wait) return; // given up: the outcome ends here, on this thread
            handover->outcome = std::move(outcome);
            QMetaObject::invokeMethod(handover->wait, &QEventLoop::quit, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        return job(); // no thread to be had: read here rather than not at all
    }

    m_wait = &wait;
    m_cancelled = false;
    setCommandsEnabled(false);
    QTimer quiet;
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, this, [this, &name] {
        if (QWidget* plot = m_window.centralWidget()) m_progress = new ReadProgress(*plot, name);
    });
    quiet.start(kQuietMs);
    // Ends when the thread hands its outcome over, when the read is given up, or when the program
    // ends (every event loop is told to end then).
    wait.exec();

    std::optional<ReadOutcome> outcome;
    {
        const std::lock_guard lock(handover->mutex);
        handover->wait = nullptr;
        outcome = std::exchange(handover->outcome, std::nullopt);
    }
    delete m_progress;
    m_progress = nullptr;
    setCommandsEnabled(true);
    m_wait = nullptr;
    if (m_cancelled) return std::nullopt;
    return outcome;
}

void BackgroundRead::cancel() {
    if (!m_wait) return;
    m_cancelled = true;
    m_wait->quit();
}
