#include "art/Catalogue.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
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

QImage picture(std::string_view name, int scale)
{
    return art::Catalogue::picture(name, scale).convertToFormat(QImage::Format_ARGB32);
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

QRect scaled(const QRect& rect, int scale)
{
    return {rect.topLeft() * scale, rect.size() * scale};
}

TEST(Catalogue, EveryPictureHasItsOwnSizeAndTwiceThat)
{
    ASSERT_EQ(art::Catalogue::names().size(), std::size_t{12});
    for (const std::string_view name : art::Catalogue::names()) {
        const QSize own = art::Catalogue::size(name);
        ASSERT_FALSE(own.isEmpty()) << name;
        for (const int scale : kScales) {
            const QImage image = art::Catalogue::picture(name, scale);
            ASSERT_FALSE(image.isNull()) << label(name, scale);
            EXPECT_EQ(image.size(), own * scale) << label(name, scale);
        }
    }
}

TEST(Catalogue, UnknownNamesAndScalesGiveNothing)
{
    EXPECT_TRUE(art::Catalogue::picture("squalo", 1).isNull());
    EXPECT_TRUE(art::Catalogue::picture("pronto", 3).isNull());
    EXPECT_TRUE(art::Catalogue::picture("pronto", 0).isNull());
    EXPECT_TRUE(art::Catalogue::size("squalo").isEmpty());
}

TEST(Catalogue, KeyedPicturesAreOpaqueOrTransparentAndShowSomething)
{
    for (const std::string_view name : kKeyedPictures) {
        for (const int scale : kScales) {
            const QImage image = picture(name, scale);
            int partial = 0;
            int opaqueCount = 0;
            int transparentCount = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    partial += (alpha != 0 && alpha != kOpaque) ? 1 : 0;
                    opaqueCount += alpha == kOpaque ? 1 : 0;
                    transparentCount += alpha == 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(partial, 0) << label(name, scale);
            EXPECT_GT(opaqueCount, 0) << label(name, scale);
            EXPECT_GT(transparentCount, 0) << label(name, scale);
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

} // namespace
