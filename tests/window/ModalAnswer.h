// Answers a modal dialog that some action opens: a timer looks for the active modal widget of the
// expected type and hands it to `answer`, which must close it. If none appears within the time
// limit, whatever modal is open is rejected so that the test never hangs, and the result is false.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

template <typename Dialog>
bool answerModal(const std::function<void()>& open, const std::function<void(Dialog&)>& answer,
                 int timeoutMs = 5000) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            answered = true;
            answer(*dialog);
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        poll.stop();
        if (auto* stray = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stray->reject();
    });
    poll.start();
    giveUp.start(timeoutMs);
    open();
    (void)QTest::qWaitFor([&] { return answered || !giveUp.isActive(); }, timeoutMs + 500);
    return answered;
}
