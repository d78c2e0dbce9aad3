#pragma once

#include <QApplication>
#include <QTimer>

namespace hosttest {

// The status with which a guarded event loop ends when the game failed to end it.
inline constexpr int kGuardStatus = 99;
inline constexpr int kGuardMilliseconds = 5000;

// Runs the application's event loop around a step, as the game's main does; returns the loop's status.
template <typename Step> int runEventLoop(Step step)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kGuardStatus); });
    guard.start(kGuardMilliseconds);
    QTimer::singleShot(0, step);
    const int status = QApplication::exec();
    guard.stop();
    return status;
}

} // namespace hosttest
