#include "host/PictureCache.h"
#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "scene/LayoutTable.h"

#include <QPainter>
#include <QTest>

#include <set>
#include <string>
#include <utility>

namespace {

constexpr int kOpaque = 255;
constexpr double kCoverageTolerance = 0.08; // share of the area that may change opacity by scaling

// The share of opaque pixels; false in `binary` if any pixel is partly transparent.
double opaqueShare(const QImage& image, bool& binary)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    long opaque = 0;
    binary = true;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            opaque += alpha == kOpaque ? 1 : 0;
            binary = binary && (alpha == 0 || alpha == kOpaque);
        }
    }
    return static_cast<double>(opaque) / (static_cast<double>(argb.width()) * argb.height());
}

} // namespace

// The pictures as the window draws them: scaled once per size and ratio, sharp-edged, never partly transparent.
class PictureCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elementPicturesStayAllOrNothing_data();
    void elementPicturesStayAllOrNothing();
    void naturalSizeKeepsTheArtworkPixels_data();
    void naturalSizeKeepsTheArtworkPixels();
    void scalesOncePerSizeAndRatio();
    void scalingIsSmooth();
};

void PictureCacheTest::elementPicturesStayAllOrNothing_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    std::set<std::pair<std::string, std::pair<int, int>>> seen;
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind != scene::ElementKind::Image) {
            continue;
        }
        const QSize size = host::pixelRect(design.rect).size();
        if (!seen.insert({std::string(design.picture), {size.width(), size.height()}}).second) {
            continue;
        }
        for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            QTest::addRow("%s %dx%d at %g", std::string(design.picture).c_str(), size.width(), size.height(), ratio)
                << QString::fromUtf8(design.picture) << size << ratio;
        }
    }
}

void PictureCacheTest::elementPicturesStayAllOrNothing()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const std::string name = picture.toStdString();
    host::PictureCache cache;
    const QPixmap& prepared = cache.picture(name, size, ratio);
    QCOMPARE(prepared.size(), host::PictureCache::deviceSize(size, ratio));
    QCOMPARE(prepared.devicePixelRatio(), ratio);

    bool binary = false;
    const double share = opaqueShare(prepared.toImage(), binary);
    QVERIFY2(binary, "a pixel is partly transparent");
    bool sourceBinary = false;
    const double sourceShare =
        opaqueShare(art::Catalogue::picture(name, host::PictureCache::artworkScale(ratio)), sourceBinary);
    QVERIFY2(std::abs(share - sourceShare) <= kCoverageTolerance,
             qPrintable(QStringLiteral("opaque share %1 against %2 in the artwork").arg(share).arg(sourceShare)));
}

void PictureCacheTest::naturalSizeKeepsTheArtworkPixels_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("scale");
    for (const std::string_view name : art::Catalogue::names()) {
        for (const int scale : {1, 2}) {
            QTest::addRow("%s at %dx", std::string(name).c_str(), scale) << QString::fromUtf8(name) << scale;
        }
    }
}

void PictureCacheTest::naturalSizeKeepsTheArtworkPixels()
{
    QFETCH(QString, picture);
    QFETCH(int, scale);
    const std::string name = picture.toStdString();
    host::PictureCache cache;
    QImage drawn = cache.picture(name, art::Catalogue::size(name), scale).toImage();
    QCOMPARE(drawn.devicePixelRatio(), static_cast<qreal>(scale));
    drawn.setDevicePixelRatio(1.0);
    const QImage artwork = art::Catalogue::picture(name, scale);
    QCOMPARE(drawn.size(), artwork.size());
    QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), artwork.convertToFormat(QImage::Format_ARGB32));
}

void PictureCacheTest::scalesOncePerSizeAndRatio()
{
    host::PictureCache cache;
    const QSize hunter(80, 259);
    const qint64 first = cache.picture("predatore_diagonale", hunter, 1.0).cacheKey();
    QCOMPARE(cache.picture("predatore_diagonale", hunter, 1.0).cacheKey(), first);
    QCOMPARE(cache.preparedCount(), 1);
    static_cast<void>(cache.picture("predatore_diagonale", hunter, 2.0));
    static_cast<void>(cache.picture("predatore_diagonale", QSize(27, 58), 2.0));
    static_cast<void>(cache.picture("predatore_diagonale", QSize(27, 58), 2.0));
    QCOMPARE(cache.preparedCount(), 3);
}

void PictureCacheTest::scalingIsSmooth()
{
    // Red and blue halves inside a transparent border: a smooth scale mixes them where they meet.
    constexpr int kSide = 40;
    constexpr int kBorder = 4;
    constexpr int kScaled = 15;
    constexpr int kMixed = 40;
    QImage source(kSide, kSide, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    QPainter painter(&source);
    painter.fillRect(kBorder, kBorder, kSide / 2 - kBorder, kSide - 2 * kBorder, Qt::red);
    painter.fillRect(kSide / 2, kBorder, kSide / 2 - kBorder, kSide - 2 * kBorder, Qt::blue);
    painter.end();

    const QImage scaled = host::PictureCache::scaleKeyed(source, QSize(kScaled, kScaled));
    bool binary = false;
    static_cast<void>(opaqueShare(scaled, binary));
    QVERIFY(binary);
    bool mixed = false;
    for (int y = 0; y < kScaled; ++y) {
        for (int x = 0; x < kScaled; ++x) {
            const QColor colour = scaled.pixelColor(x, y);
            mixed = mixed || (colour.alpha() == kOpaque && colour.red() > kMixed && colour.blue() > kMixed);
        }
    }
    QVERIFY(mixed);
}

QTEST_MAIN(PictureCacheTest)
#include "PictureCacheTest.moc"
