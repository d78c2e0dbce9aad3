#include "host/DisplayGuard.h"
#include "host/GameWindow.h"
#include "host/Lifetime.h"
#include "host/MessageBoxReport.h"
#include "host/ProgramName.h"
#include "host/Startup.h"

#include <QApplication>
#include <QGuiApplication>

#include <array>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

int main()
{
    // Fractional screen scales (1.25, 1.5) are honoured as they are, so the scene keeps its layout everywhere.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    // The game takes no command line: Qt sees the program's name alone.
    static std::string programName{host::kProgramName};
    static std::array<char*, 2> arguments{programName.data(), nullptr};
    static int argumentCount = 1;
    std::optional<QApplication> application;
    {
        // Where no window can be opened the guard ends the program with one plain line instead of an abort.
        const host::DisplayGuard guard;
        application.emplace(argumentCount, arguments.data());
    }
    // The window's close button ends the game through the window itself, with status 0.
    QApplication::setQuitOnLastWindowClosed(false);
    // Docks match the window with the game's menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.contalino.Contalino"));

    try {
        host::MessageBoxReport report;
        host::Lifetime lifetime(report);
        const auto window = host::GameWindow::withSystemSources(lifetime);
        return host::runGame(*window);
    } catch (const std::exception& error) { // the handlers' errors are the game's; this is anything else
        std::cerr << host::kProgramName << ": " << error.what() << std::endl;
        return host::Lifetime::kStatusFailed;
    }
}
