// The floor for the game's first frame: a bare Qt window of the game's size that paints one picture at its own size
// (the game's own background, built in and drawn without any decoding) and one line of bold text, as plainly as Qt
// allows.
#include "art/Catalogue.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include <string_view>

namespace {

constexpr QSize kClientSize{792, 566};
constexpr std::string_view kPicture = "sfondo";
constexpr QRect kTextLine{0, 24, 793, 33};
constexpr int kTextPixels = 21;

class BareWindow final : public QWidget {
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("bare window"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kClientSize);
        m_font.setPixelSize(kTextPixels);
        m_font.setBold(true);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const int scale = devicePixelRatioF() > 1.0 ? 2 : 1;
        const QSize size = art::Catalogue::size(kPicture);
        const QImage picture = art::Catalogue::builtIn(kPicture, size, scale);
        QPainter painter(this);
        painter.drawImage(QRect(QPoint(), size), picture);
        painter.setFont(m_font);
        painter.setPen(Qt::cyan);
        painter.drawText(kTextLine, Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("AIUTA IL VINDARO A CATTURARE IL PESCIOLINO"));
    }

private:
    QFont m_font{QStringLiteral("Arial")};
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
