// The yardstick for the game's start-up time: an empty Qt window of the game's size, shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    constexpr int kWidth = 792;
    constexpr int kHeight = 566;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("reference window"));
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
