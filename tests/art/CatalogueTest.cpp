#include "art/Catalogue.h"
#include "art/BuiltInArt.h"
#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QResource>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<int, 2> kScales{1, 2};
constexpr int kHighDensity = 2;
constexpr int kOpaque = 255;

// The pictures whose pixels are all-or-nothing: everything but the background photograph.
constexpr std::array<std::string_view, 11> kKeyedPictures{
    "pronto",       "predatore_diagonale",   "pesciolino", "busto_attesa",
    "busto_triste", "busto_felice",          "uguale",     "diverso",
    "nanna",        "predatore_orizzontale", "manina"};

constexpr std::array<std::string_view, 3> kFaces{"busto_attesa", "busto_triste", "busto_felice"};

// The faces are the top rows of the start picture; only the box around the mouth differs (1x).
constexpr QRect kMouthBox{45, 55, 18, 16};

// The equals bars, 1x.
constexpr std::array<QRect, 2> kBars{{{7, 7, 37, 10}, {7, 27, 37, 10}}};

// The not-equals stroke, 1x: 5 px on every row, from column 7 at the bottom row to column 39 at the top row.
constexpr int kStrokeWidth = 5;
constexpr int kStrokeBottomLeft = 7;
constexpr int kStrokeTopLeft = 39;

// The hunter on the number line stands on the tip of its tail, its lowest opaque pixel.
constexpr QPoint kTailTip{21, 285};

constexpr int kCursorMaxColours = 16;

std::string label(std::string_view name, int scale)
{
    std::string text(name);
    text.append(" at ").append(std::to_string(scale)).append("x");
    return text;
}

// A picture as art/generate stored it, at 1x or 2x its own size.
QImage picture(std::string_view name, int scale)
{
    const QString path = QStringLiteral(CONTALINO_ART_PICTURES "/%1x/%2.png").arg(scale).arg(QString::fromUtf8(name));
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

bool opaque(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == kOpaque;
}

std::vector<int> opaqueColumns(const QImage& image, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (opaque(image, x, y)) {
            columns.push_back(x);
        }
    }
    return columns;
}

std::optional<int> lowestOpaqueRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        if (!opaqueColumns(image, y).empty()) {
            return y;
        }
    }
    return std::nullopt;
}

// How many pixels of a picture are fully opaque, fully transparent, or neither.
struct AlphaCount {
    int opaque = 0;
    int transparent = 0;
    int partial = 0;
};

AlphaCount countAlpha(const QImage& image)
{
    AlphaCount count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            count.opaque += alpha == kOpaque ? 1 : 0;
            count.transparent += alpha == 0 ? 1 : 0;
            count.partial += (alpha != 0 && alpha != kOpaque) ? 1 : 0;
        }
    }
    return count;
}

QRect scaled(const QRect& rect, int scale)
{
    return {rect.topLeft() * scale, rect.size() * scale};
}

TEST(Catalogue, HoldsTheTwelvePicturesAndTheIcon)
{
    std::vector<std::string_view> expected(kKeyedPictures.begin(), kKeyedPictures.end());
    expected.insert(expected.begin(), "sfondo");
    expected.push_back(art::iconName());
    std::vector<std::string_view> names = art::Catalogue::names();
    std::ranges::sort(names);
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);
}

TEST(Catalogue, EveryPictureIsStoredAtItsOwnSizeAndTwiceThat)
{
    for (const std::string_view name : art::Catalogue::names()) {
        if (name == art::iconName()) {
            continue; // stored at the icon sizes instead
        }
        const QSize own = art::Catalogue::size(name);
        ASSERT_FALSE(own.isEmpty()) << name;
        for (const int scale : kScales) {
            const QImage image = picture(name, scale);
            ASSERT_FALSE(image.isNull()) << label(name, scale);
            EXPECT_EQ(image.size(), own * scale) << label(name, scale);
        }
    }
}

TEST(Catalogue, UnknownNamesSizesAndScalesGiveNothing)
{
    EXPECT_TRUE(art::Catalogue::builtIn("squalo", QSize(61, 140), 1).isNull());
    EXPECT_TRUE(art::Catalogue::builtIn("pronto", QSize(61, 140), 3).isNull());
    EXPECT_TRUE(art::Catalogue::builtIn("pronto", QSize(60, 140), 1).isNull());
    EXPECT_TRUE(art::Catalogue::size("squalo").isEmpty());
    EXPECT_FALSE(art::Catalogue::keyed("squalo"));
}

TEST(Catalogue, KeyedPicturesAreOpaqueOrTransparentAndShowSomething)
{
    for (const std::string_view name : kKeyedPictures) {
        for (const int scale : kScales) {
            const AlphaCount count = countAlpha(picture(name, scale));
            EXPECT_EQ(count.partial, 0) << label(name, scale);
            EXPECT_GT(count.opaque, 0) << label(name, scale);
            EXPECT_GT(count.transparent, 0) << label(name, scale);
        }
    }
}

// The 2x picture is the same drawing: shrunk back by a majority of each 2 x 2 block, it covers nearly the same pixels.
TEST(Catalogue, TwiceTheSizeIsTheSameDrawing)
{
    constexpr double kMostMismatch = 0.08;
    constexpr int kBlockMajority = 2;
    for (const std::string_view name : kKeyedPictures) {
        const QImage small = picture(name, 1);
        const QImage large = picture(name, kHighDensity);
        int mismatched = 0;
        int opaqueCount = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                int block = 0;
                for (int dy = 0; dy < kHighDensity; ++dy) {
                    for (int dx = 0; dx < kHighDensity; ++dx) {
                        block += opaque(large, x * kHighDensity + dx, y * kHighDensity + dy) ? 1 : 0;
                    }
                }
                mismatched += opaque(small, x, y) != (block >= kBlockMajority) ? 1 : 0;
                opaqueCount += opaque(small, x, y) ? 1 : 0;
            }
        }
        ASSERT_GT(opaqueCount, 0) << name;
        EXPECT_LT(double(mismatched) / opaqueCount, kMostMismatch)
            << name << ": " << mismatched << " of " << opaqueCount;
    }
}

TEST(Catalogue, BackgroundIsOpaqueEverywhere)
{
    for (const int scale : kScales) {
        const QImage image = picture("sfondo", scale);
        int seeThrough = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                seeThrough += opaque(image, x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(seeThrough, 0) << label("sfondo", scale);
    }
}

TEST(Catalogue, HunterOnTheLineHasItsTailTipAsLowestPixel)
{
    const QImage image = picture("predatore_diagonale", 1);
    ASSERT_EQ(lowestOpaqueRow(image), kTailTip.y());
    EXPECT_EQ(opaqueColumns(image, kTailTip.y()), std::vector<int>{kTailTip.x()});
}

TEST(Catalogue, HunterOnTheLineAtTwiceTheSizeKeepsItsTailTip)
{
    const QImage image = picture("predatore_diagonale", kHighDensity);
    const std::optional<int> lowest = lowestOpaqueRow(image);
    ASSERT_TRUE(lowest.has_value());
    EXPECT_GE(*lowest, kTailTip.y() * kHighDensity);
    EXPECT_LE(*lowest, kTailTip.y() * kHighDensity + 1);
    const std::vector<int> columns = opaqueColumns(image, *lowest);
    const auto outside = [](int column) {
        return column < kTailTip.x() * kHighDensity || column > kTailTip.x() * kHighDensity + 1;
    };
    EXPECT_TRUE(std::none_of(columns.begin(), columns.end(), outside))
        << "from column " << columns.front() << " to " << columns.back();
}

bool inBars(int x, int y)
{
    return std::any_of(kBars.begin(), kBars.end(), [x, y](const QRect& bar) { return bar.contains(x, y); });
}

bool onBarRow(int y)
{
    return std::any_of(kBars.begin(), kBars.end(),
                       [y](const QRect& bar) { return y >= bar.top() && y <= bar.bottom(); });
}

void expectOnlyBlack(const QImage& image, std::string_view name)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (opaque(image, x, y)) {
                ASSERT_EQ(QColor(image.pixel(x, y)).rgb(), QColor(Qt::black).rgb()) << name << " at " << x << "," << y;
            }
        }
    }
}

void expectExactDouble(std::string_view name)
{
    const QImage small = picture(name, 1);
    const QImage large = picture(name, kHighDensity);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            ASSERT_EQ(large.pixel(x, y), small.pixel(x / kHighDensity, y / kHighDensity))
                << name << " at " << x << "," << y;
        }
    }
}

TEST(Catalogue, EqualsSignIsExactlyTwoBlackBars)
{
    const QImage image = picture("uguale", 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(opaque(image, x, y), inBars(x, y)) << x << "," << y;
        }
    }
    expectOnlyBlack(image, "uguale");
    expectExactDouble("uguale");
}

TEST(Catalogue, NotEqualsSignIsTheBarsCrossedByOneStraightStroke)
{
    const QImage image = picture("diverso", 1);
    const int bottom = image.height() - 1;
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<int> columns = opaqueColumns(image, y);
        if (onBarRow(y)) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_EQ(opaque(image, x, y), inBars(x, y)) << x << "," << y;
            }
            continue;
        }
        ASSERT_EQ(columns.size(), std::size_t{kStrokeWidth}) << "row " << y;
        EXPECT_EQ(columns.back() - columns.front() + 1, kStrokeWidth) << "row " << y;
        const double ideal = kStrokeBottomLeft + double(kStrokeTopLeft - kStrokeBottomLeft) * (bottom - y) / bottom;
        EXPECT_LE(std::abs(columns.front() - ideal), 1.0) << "row " << y;
    }
    EXPECT_EQ(opaqueColumns(image, bottom).front(), kStrokeBottomLeft);
    EXPECT_EQ(opaqueColumns(image, 0).front(), kStrokeTopLeft);
    expectOnlyBlack(image, "diverso");
    expectExactDouble("diverso");
}

TEST(Catalogue, FacesAreTheStartPictureWithTheirOwnMouths)
{
    for (const int scale : kScales) {
        const QImage pronto = picture("pronto", scale);
        const QRect box = scaled(kMouthBox, scale);
        std::vector<QImage> faces;
        for (const std::string_view face : kFaces) {
            const QImage image = picture(face, scale);
            ASSERT_LE(image.height(), pronto.height());
            int sameOutside = 0;
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (!box.contains(x, y)) {
                        ++outside;
                        sameOutside += image.pixel(x, y) == pronto.pixel(x, y) ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(sameOutside, outside) << label(face, scale);
            EXPECT_FALSE(image.copy(box) == pronto.copy(box)) << label(face, scale);
            faces.push_back(image.copy(box));
        }
        for (std::size_t i = 0; i < faces.size(); ++i) {
            for (std::size_t j = i + 1; j < faces.size(); ++j) {
                EXPECT_FALSE(faces[i] == faces[j]) << kFaces[i] << " and " << kFaces[j] << " at " << scale << "x";
            }
        }
    }
}

TEST(Catalogue, HandCursorHasFewColoursAndPointsWithItsFingertip)
{
    EXPECT_EQ(art::Catalogue::cursorHotspot(1), art::Catalogue::cursorHotspot());
    EXPECT_EQ(art::Catalogue::cursorHotspot(kHighDensity), art::Catalogue::cursorHotspot() * kHighDensity);
    for (const int scale : kScales) {
        const QImage image = picture("manina", scale);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (opaque(image, x, y)) {
                    colours.insert(image.pixel(x, y));
                }
            }
        }
        EXPECT_LE(colours.size(), std::size_t{kCursorMaxColours}) << label("manina", scale);
        const QPoint tip = art::Catalogue::cursorHotspot(scale);
        EXPECT_TRUE(opaque(image, tip.x(), tip.y())) << label("manina", scale);
        // The fingertip is the top of the whole hand: nothing opaque above its row, and on its row only the two
        // pixels (four at 2x) of the finger's tip, starting at the hotspot.
        for (int y = 0; y < tip.y(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                EXPECT_FALSE(opaque(image, x, y)) << label("manina", scale) << " at " << x << "," << y;
            }
        }
        const int tipWidth = 2 * scale;
        for (int x = 0; x < image.width(); ++x) {
            const bool onTip = x >= tip.x() && x < tip.x() + tipWidth;
            EXPECT_EQ(opaque(image, x, tip.y()), onTip) << label("manina", scale) << " column " << x;
        }
    }
}

// What the program draws: the copies built in for each size at which the scene shows a picture.

// Every size, in logical pixels, at which the scene shows each picture: its elements, the background, the cursor.
std::vector<std::pair<std::string_view, QSize>> shownSizes()
{
    std::vector<std::pair<std::string_view, QSize>> sizes;
    const std::string_view background = scene::layoutForm().picture;
    sizes.emplace_back(background, art::Catalogue::size(background));
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (!design.picture.empty()) {
            const scene::PixelRect pixels = scene::toPixels(design.rect);
            sizes.emplace_back(design.picture, QSize(pixels.width, pixels.height));
        }
        if (!design.mouseIcon.empty()) {
            sizes.emplace_back(design.mouseIcon, art::Catalogue::size(design.mouseIcon));
        }
    }
    return sizes;
}

TEST(BuiltInCopies, EveryPictureIsBuiltInAtEverySizeTheSceneShowsIt)
{
    for (const auto& [name, size] : shownSizes()) {
        for (const int scale : kScales) {
            const QImage copy = art::Catalogue::builtIn(name, size, scale);
            ASSERT_FALSE(copy.isNull()) << label(name, scale) << " for " << size.width() << " x " << size.height();
            EXPECT_EQ(copy.size(), size * scale) << label(name, scale);
            EXPECT_EQ(copy.format(),
                      art::Catalogue::keyed(name) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
                << label(name, scale);
        }
    }
}

TEST(BuiltInCopies, KeyedCopiesAreOpaqueOrTransparentAndShowSomething)
{
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        if (!art::Catalogue::keyed(entry.name)) {
            continue;
        }
        const AlphaCount count =
            countAlpha(art::Catalogue::builtIn(entry.name, QSize(entry.width, entry.height), entry.scale));
        EXPECT_EQ(count.partial, 0) << label(entry.name, entry.scale) << " at " << entry.width << " x " << entry.height;
        EXPECT_GT(count.opaque, 0) << label(entry.name, entry.scale) << " at " << entry.width << " x " << entry.height;
    }
}

// How much two keyed pictures of one size cover the same pixels: shared opaque pixels over those of either.
double overlap(const QImage& first, const QImage& second)
{
    int both = 0;
    int either = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const bool inFirst = qAlpha(first.pixel(x, y)) >= art::Catalogue::keyThreshold();
            const bool inSecond = qAlpha(second.pixel(x, y)) >= art::Catalogue::keyThreshold();
            both += inFirst && inSecond ? 1 : 0;
            either += inFirst || inSecond ? 1 : 0;
        }
    }
    return either == 0 ? 0.0 : double(both) / either;
}

// The three faces are one drawing but for the mouth.
std::string_view family(std::string_view name)
{
    return std::ranges::find(kFaces, name) != kFaces.end() ? kFaces.front() : name;
}

// A copy drawn for another size keeps its picture's shape: of all the stored pictures squeezed to the copy's size,
// its own covers its pixels best (a copy made from the wrong drawing would match another better).
TEST(BuiltInCopies, EachCopyIsItsPicturesDrawing)
{
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        if (!art::Catalogue::keyed(entry.name)) {
            continue;
        }
        const QImage copy = art::Catalogue::builtIn(entry.name, QSize(entry.width, entry.height), entry.scale);
        std::string_view best;
        double bestOverlap = -1.0;
        for (const std::string_view other : kKeyedPictures) {
            const QImage squeezed =
                picture(other, kHighDensity).scaled(copy.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double shared = overlap(copy, squeezed);
            if (shared > bestOverlap) {
                bestOverlap = shared;
                best = other;
            }
        }
        EXPECT_EQ(family(best), family(entry.name))
            << label(entry.name, entry.scale) << " at " << entry.width << " x " << entry.height;
    }
}

// The game draws the program's own read-only pixels: each copy is wrapped where the packed pixels lie, aligned for
// 32-bit pixels, never decoded or copied as the game starts.
TEST(BuiltInCopies, AreThePackedPixelsWrappedWhereTheyLie)
{
    const QResource packed(QStringLiteral(":/art/pictures.bin"));
    ASSERT_TRUE(packed.isValid());
    ASSERT_EQ(packed.compressionAlgorithm(), QResource::NoCompression);
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        const QImage copy = art::Catalogue::builtIn(entry.name, QSize(entry.width, entry.height), entry.scale);
        ASSERT_FALSE(copy.isNull()) << label(entry.name, entry.scale);
        EXPECT_EQ(copy.constBits(), packed.data() + entry.offset) << label(entry.name, entry.scale);
        // NOLINTNEXTLINE(*-reinterpret-cast): only the address's alignment is read
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.constBits()) % alignof(QRgb), 0U)
            << label(entry.name, entry.scale);
        EXPECT_LE(entry.offset + static_cast<std::size_t>(copy.sizeInBytes()), static_cast<std::size_t>(packed.size()))
            << label(entry.name, entry.scale);
    }
}

TEST(BuiltInCopies, PicturesShownAtTheirOwnSizeAreBuiltInAsStored)
{
    for (const std::string_view name : {std::string_view("sfondo"), std::string_view("manina")}) {
        for (const int scale : kScales) {
            const QImage copy = art::Catalogue::builtIn(name, art::Catalogue::size(name), scale);
            EXPECT_EQ(copy.convertToFormat(QImage::Format_ARGB32), picture(name, scale)) << label(name, scale);
        }
    }
}

TEST(BuiltInCopies, TheIconIsBuiltInAtTheTitleBarsSizes)
{
    for (const int side : {16, 24, 32, 48, 64}) {
        const QImage copy = art::Catalogue::builtIn(art::iconName(), QSize(side, side), 1);
        ASSERT_FALSE(copy.isNull()) << side;
        EXPECT_TRUE(copy.hasAlphaChannel()) << side;
        EXPECT_EQ(qAlpha(copy.pixel(0, 0)), 0) << "a corner shows what lies beneath at " << side;
        EXPECT_EQ(qAlpha(copy.pixel(side / 2, side / 2)), kOpaque) << "the middle is the head at " << side;
    }
}

} // namespace
