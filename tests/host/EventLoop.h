#pragma once

#include <QApplication>
#include <QTimer>

namespace hosttest {

// The status with which a guarded event loop ends when the game failed to end it.
inline constexpr int kGuardStatus = 99;
inline constexpr int kGuardMilliseconds = 5000;

// Runs something that runs the application's event loop (the game's own run, or a bare loop), ending that loop
// with kGuardStatus should the game fail to end it in time; returns the status the run returned.
template <typename Run> int runGuarded(Run run)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kGuardStatus); });
    guard.start(kGuardMilliseconds);
    const int status = run();
    guard.stop();
    return status;
}

// Runs the application's event loop around a step, as the game's main does; returns the loop's status.
template <typename Step> int runEventLoop(Step step)
{
    return runGuarded([&step] {
        QTimer::singleShot(0, step);
        return QApplication::exec();
    });
}

} // namespace hosttest
