#include "host/PictureCache.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "host/PictureSource.h"
#include "scene/CopyScale.h"
#include "scene/LayoutTable.h"
#include "scene/Scene.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The size at which the scene shows a picture: that of the first element showing it.
QSize shownSize(std::string_view picture)
{
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.picture == picture) {
            return host::qRectOf(design.rect).size();
        }
    }
    return {};
}

// The size of the hunter's copies on the number line, and of its smallest copies, the decorations'.
QSize hunterOnTheLine()
{
    return shownSize("predatore_diagonale");
}

QSize smallestHunter()
{
    QSize smallest = hunterOnTheLine();
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        const QSize size = host::qRectOf(design.rect).size();
        if (design.picture == "predatore_diagonale" &&
            size.width() * size.height() < smallest.width() * smallest.height()) {
            smallest = size;
        }
    }
    return smallest;
}

// A source that has lost one picture and holds another at the wrong size; the rest come from the program.
class DamagedPictures final : public host::PictureSource {
public:
    [[nodiscard]] QImage copy(std::string_view name, QSize logicalSize, int scale) const override
    {
        if (name == "nanna") {
            return {};
        }
        const QImage copy = host::BuiltInPictures::instance().copy(name, logicalSize, scale);
        return name == "uguale" ? copy.copy(0, 0, copy.width() - 1, copy.height()) : copy;
    }
};

// Screen ratios for which the build makes no copies ready: the window scales them itself.
constexpr double kOddRatio = 2.5;
constexpr double kOtherOddRatio = 1.1;

bool builtReady(double ratio)
{
    const std::vector<double> ready = art::Catalogue::readyRatios();
    return std::ranges::find(ready, ratio) != ready.end();
}

// Every keyed picture an element shows, at each size it shows it.
std::vector<std::pair<std::string, QSize>> keyedCopiesShown()
{
    std::vector<std::pair<std::string, QSize>> copies;
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        const QSize size = host::qRectOf(design.rect).size();
        const std::pair<std::string, QSize> copy{std::string(design.picture), size};
        if (!design.picture.empty() && art::Catalogue::keyed(design.picture) &&
            std::ranges::find(copies, copy) == copies.end()) {
            copies.push_back(copy);
        }
    }
    return copies;
}

} // namespace

// The pictures as the window draws them: at ratios 1 and 2 the built-in copies as they are, at any other ratio
// scaled once per size (by the build, at the common ratios), keeping their shapes, sharp-edged, never partly
// transparent.
class PictureCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scaledPicturesKeepTheirCoverage_data();
    void scaledPicturesKeepTheirCoverage();
    void atOneAndTwoTheBuiltInCopiesAreDrawnAsTheyAre();
    void atTheCommonRatiosTheBuildsScaledCopiesAreDrawnAsTheyAre();
    void scalesOncePerSizeAndRatio();
    void scalingIsSmoothAndKeyed();
    void picturesThatCannotBeMadeReadyAreNamed();
};

void PictureCacheTest::scaledPicturesKeepTheirCoverage_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    std::set<std::pair<std::string, std::pair<int, int>>> seen;
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind != scene::ElementKind::Image) {
            continue;
        }
        const QSize size = host::qRectOf(design.rect).size();
        if (!seen.insert({std::string(design.picture), {size.width(), size.height()}}).second) {
            continue;
        }
        // The ratios at which the copies are scaled: at 1 and 2 they are drawn as built in.
        for (const double ratio : {1.25, 1.5, 3.0, kOddRatio}) {
            QTest::addRow("%s %dx%d at %g", std::string(design.picture).c_str(), size.width(), size.height(), ratio)
                << QString::fromUtf8(design.picture) << size << ratio;
        }
    }
}

void PictureCacheTest::scaledPicturesKeepTheirCoverage()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const std::string name = picture.toStdString();
    host::PictureCache cache(host::BuiltInPictures::instance());
    const QImage& prepared = cache.picture(name, size, scene::pictureCopyScale(ratio), ratio);
    QCOMPARE(prepared.size(), host::PictureCache::deviceSize(size, ratio));

    bool binary = false;
    const double share = opaqueShare(prepared, binary);
    bool sourceBinary = false;
    // Against the copy it is made from.
    const int scale = scene::pictureCopyScale(ratio);
    const double sourceShare = opaqueShare(art::Catalogue::builtIn(name, size, scale), sourceBinary);
    QVERIFY2(std::abs(share - sourceShare) <= kCoverageTolerance,
             qPrintable(
                 QStringLiteral("opaque share %1 against %2 in the %3x copy").arg(share).arg(sourceShare).arg(scale)));
}

void PictureCacheTest::atOneAndTwoTheBuiltInCopiesAreDrawnAsTheyAre()
{
    const scene::Scene scene = scene::Scene::fromLayout();
    host::PictureCache cache(host::BuiltInPictures::instance());
    for (const int ratio : {1, 2}) {
        QVERIFY(cache.prepare(scene, ratio));
        const QSize hunter = hunterOnTheLine();
        // The very pixels built into the program: nothing decoded, converted or copied.
        QCOMPARE(cache.picture("predatore_diagonale", hunter, scene::pictureCopyScale(ratio), ratio).constBits(),
                 art::Catalogue::builtIn("predatore_diagonale", hunter, ratio).constBits());
        QCOMPARE(
            cache.picture("sfondo", art::Catalogue::size("sfondo"), scene::pictureCopyScale(ratio), ratio).constBits(),
            art::Catalogue::builtIn("sfondo", art::Catalogue::size("sfondo"), ratio).constBits());
    }
    QCOMPARE(cache.scaledCount(), 0);
}

// At the manifest's common ratios the window scales nothing as it starts: the build has scaled every keyed copy,
// and to the very pixels the window would make of it.
void PictureCacheTest::atTheCommonRatiosTheBuildsScaledCopiesAreDrawnAsTheyAre()
{
    const std::vector<double> ratios = art::Catalogue::readyRatios();
    QVERIFY(!ratios.empty());
    const scene::Scene scene = scene::Scene::fromLayout();
    for (const double ratio : ratios) {
        host::PictureCache cache(host::BuiltInPictures::instance());
        QVERIFY(cache.prepare(scene, ratio));
        const int scale = scene::pictureCopyScale(ratio);
        for (const auto& [name, size] : keyedCopiesShown()) {
            const QSize device = host::PictureCache::deviceSize(size, ratio);
            const QImage& drawn = cache.picture(name, size, scale, ratio);
            const QString what = QStringLiteral("%1 %2x%3 at %4")
                                     .arg(QString::fromStdString(name))
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(ratio);
            QVERIFY2(drawn.constBits() == art::Catalogue::readyScaled(name, size, scale, device).constBits(),
                     qPrintable(what));
            QVERIFY2(drawn == host::PictureCache::scaleKeyed(art::Catalogue::builtIn(name, size, scale), device),
                     qPrintable(what));
        }
        QCOMPARE(cache.scaledCount(), 0);
    }
}

void PictureCacheTest::scalesOncePerSizeAndRatio()
{
    QVERIFY(!builtReady(kOddRatio) && !builtReady(kOtherOddRatio));
    host::PictureCache cache(host::BuiltInPictures::instance());
    const QSize hunter = hunterOnTheLine();
    const QSize smallest = smallestHunter();
    QVERIFY(smallest != hunter);
    const int scale = scene::pictureCopyScale(kOddRatio);
    const qint64 first = cache.picture("predatore_diagonale", hunter, scale, kOddRatio).cacheKey();
    QCOMPARE(cache.picture("predatore_diagonale", hunter, scale, kOddRatio).cacheKey(), first);
    QCOMPARE(cache.scaledCount(), 1);
    static_cast<void>(cache.picture("predatore_diagonale", hunter, scene::pictureCopyScale(2.0), 2.0));
    const int otherScale = scene::pictureCopyScale(kOtherOddRatio);
    static_cast<void>(cache.picture("predatore_diagonale", smallest, otherScale, kOtherOddRatio));
    static_cast<void>(cache.picture("predatore_diagonale", smallest, otherScale, kOtherOddRatio));
    QCOMPARE(cache.scaledCount(), 2);
}

void PictureCacheTest::picturesThatCannotBeMadeReadyAreNamed()
{
    const scene::Scene scene = scene::Scene::fromLayout();
    const DamagedPictures source;
    for (const double ratio : {1.0, 1.5}) {
        host::PictureCache cache(source);
        QVERIFY(!cache.prepare(scene, ratio));
        QCOMPARE(cache.failures(), QStringList({QStringLiteral("uguale"), QStringLiteral("nanna")}));
        QVERIFY(cache.picture("nanna", shownSize("nanna"), scene::pictureCopyScale(ratio), ratio).isNull());
        QVERIFY(!cache.picture("pronto", shownSize("pronto"), scene::pictureCopyScale(ratio), ratio).isNull());
    }
}

void PictureCacheTest::scalingIsSmoothAndKeyed()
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

    // Scaled smoothly, the border's edge is partly transparent: keying is what leaves none of it.
    bool smoothBinary = true;
    static_cast<void>(opaqueShare(
        source.scaled(QSize(kScaled, kScaled), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), smoothBinary));
    QVERIFY(!smoothBinary);
    const QImage scaled = host::PictureCache::scaleKeyed(source, QSize(kScaled, kScaled));
    bool binary = false;
    static_cast<void>(opaqueShare(scaled, binary));
    QVERIFY(binary);
    bool mixed = false;
    for (int y = 0; y < kScaled; ++y) {
        for (int x = 0; x < kScaled; ++x) {
            const QColor color = scaled.pixelColor(x, y);
            mixed = mixed || (color.alpha() == kOpaque && color.red() > kMixed && color.blue() > kMixed);
        }
    }
    QVERIFY(mixed);
}

QTEST_MAIN(PictureCacheTest)
#include "PictureCacheTest.moc"
