/*
 * Checks the built-in picture catalogue against the picture manifest, the PNG files stored beside
 * it and the game's layout table, using GoogleTest and Qt. A Manifest singleton reads the JSON
 * once and finds pictures by the facts their entries carry, such as bars, strokes, tail tips,
 * faces and icon sizes, so the tests name no picture themselves. Helpers load a stored picture at
 * a scale and read its opacity pixel by pixel. The first group of tests checks the stored
 * drawings, the second the copies the program builds in for each size at which the scene shows a
 * picture.
 */
#include "art/Catalogue.h"
#include "art/BuiltInArt.h"
#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only full alpha counts as opaque; any partly transparent pixel is treated as see-through.
constexpr int kOpaque = 255;

// The picture manifest, art/pictures.json: every fact about the pictures that these tests rely on is read there.
class Manifest {
public:
    static const Manifest& instance()
    {
        // A function-local static: the file is read on the first call only, and every later call
        // shares that one object.
        static const Manifest manifest;
        return manifest;
    }

    [[nodiscard]] const QJsonObject& entry(std::string_view name) const
    {
        const auto found = m_entries.find(std::string(name));
        // A missing name records a non-fatal failure and hands back an empty object, so the
        // caller's reads give Qt's defaults (false, 0, an empty array) and the test goes on.
        if (found == m_entries.end()) {
            ADD_FAILURE() << name << " is not in the manifest";
            static const QJsonObject none;
            return none;
        }
        return found->second;
    }
    [[nodiscard]] const std::vector<std::string>& names() const { return m_names; }
    [[nodiscard]] const std::vector<int>& scales() const { return m_scales; }
    // The scale of the high-density copies: the largest the manifest lists.
    [[nodiscard]] int highDensity() const { return *std::ranges::max_element(m_scales); }

    // The pictures whose pixels are all-or-nothing.
    [[nodiscard]] std::vector<std::string> keyed() const
    {
        // An entry without the key reads as false, so only pictures marked true are returned, in
        // manifest order.
        return withEntry([](const QJsonObject& entry) { return entry.value("keyed").toBool(); });
    }
    // The faces: pictures cut from another one's top rows, each with a mouth of its own.
    [[nodiscard]] std::vector<std::string> faces() const
    {
        return withEntry([](const QJsonObject& entry) { return entry.contains("face_of"); });
    }
    // The picture whose copies the program's icon is built from.
    [[nodiscard]] std::string icon() const
    {
        const std::vector<std::string> icons =
            withEntry([](const QJsonObject& entry) { return entry.contains("icon_sizes"); });
        // Zero or several marked pictures give an empty name, which the comparison with the
        // catalogue's icon name then reports.
        return icons.size() == 1 ? icons.front() : std::string();
    }

private:
    Manifest()
    {
        QFile file(QStringLiteral(CONTALINO_ART_MANIFEST));
        // A file that cannot be opened records a failure and leaves every list empty; the tests
        // that need entries then fail on their own checks.
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << CONTALINO_ART_MANIFEST;
            return;
        }
        // Malformed JSON yields an empty object, and so no scales and no pictures.
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue scale : root.value("scales").toArray()) {
            m_scales.push_back(scale.toInt());
        }
        for (const QJsonValue picture : root.value("pictures").toArray()) {
            const std::string name = picture.toObject().value("name").toString().toStdString();
            m_names.push_back(name);
            // Names keep the manifest's order for comparison with the catalogue; a repeated name
            // is listed twice but the map keeps its first entry.
            m_entries.emplace(name, picture.toObject());
        }
    }

    template <typename Wanted> std::vector<std::string> withEntry(Wanted wanted) const
    {
        std::vector<std::string> found;
        // at() cannot miss here, since the constructor put every listed name into the map.
        std::ranges::copy_if(m_names, std::back_inserter(found),
                             [this, &wanted](const std::string& name) { return wanted(m_entries.at(name)); });
        return found;
    }

    std::vector<std::string> m_names;
    std::map<std::string, QJsonObject> m_entries;
    std::vector<int> m_scales;
};

const Manifest& manifest()
{
    return Manifest::instance();
}

// A manifest rectangle [x, y, width, height], and a manifest size [width, height].
QRect rectOf(const QJsonValue& value)
{
    const QJsonArray numbers = value.toArray();
    // Missing numbers read as 0, so an absent rectangle becomes an empty one at the origin.
    return {numbers.at(0).toInt(), numbers.at(1).toInt(), numbers.at(2).toInt(), numbers.at(3).toInt()};
}

QSize sizeOf(const QJsonValue& value)
{
    const QJsonArray numbers = value.toArray();
    return {numbers.at(0).toInt(), numbers.at(1).toInt()};
}

std::vector<QRect> bars(std::string_view sign)
{
    std::vector<QRect> found;
    // An entry without bars gives an empty list.
    for (const QJsonValue bar : manifest().entry(sign).value("bars").toArray()) {
        found.push_back(rectOf(bar));
    }
    return found;
}

// Where the hunter on the number line stands: the tail tip the manifest pins for the picture's own size, 1x.
QPoint tailTip(std::string_view hunter)
{
    const QJsonObject entry = manifest().entry(hunter);
    for (const QJsonValue pin : entry.value("tail_tip").toArray()) {
        // A picture may pin its tip at several sizes; only the pin whose size equals the picture's
        // own counts.
        if (sizeOf(pin.toObject().value("size")) == sizeOf(entry.value("size"))) {
            return {pin.toObject().value("column").toInt(), pin.toObject().value("row").toInt()};
        }
    }
    ADD_FAILURE() << hunter << " has no tail tip pinned at its own size";
    return {};
}

// The layout's pictures where these tests meet them: the background, the cursor, and the element that shows a
// picture (its first in the scene order).
std::string_view background()
{
    return scene::layoutForm().picture;
}

std::string_view cursorPicture()
{
    const auto designs = scene::layoutTable();
    const auto found =
        std::ranges::find_if(designs, [](const scene::ElementDesign& design) { return !design.mouseIcon.empty(); });
    return found == designs.end() ? std::string_view() : found->mouseIcon;
}

std::string_view firstShownPicture()
{
    const auto designs = scene::layoutTable();
    return std::ranges::find_if(designs, [](const scene::ElementDesign& design) { return !design.picture.empty(); })
        ->picture;
}

QSize shownSize(std::string_view picture)
{
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.picture == picture) {
            // The first element showing the picture decides; its size comes from rounding each
            // twip edge, as the scene does.
            const scene::PixelRect pixels = scene::toPixels(design.rect);
            return {pixels.width, pixels.height};
        }
    }
    ADD_FAILURE() << "no element shows " << picture;
    return {};
}

// The pictures that play a part, found by the facts the manifest gives them: the signs by their bars (the
// not-equals sign by its stroke), the hunter on the number line by its tail tip.
std::vector<std::string> signs(bool crossed)
{
    std::vector<std::string> found;
    for (const std::string& name : manifest().names()) {
        const QJsonObject& entry = manifest().entry(name);
        // crossed false picks the equals signs (bars, no stroke), true the not-equals signs (bars
        // and a stroke).
        if (entry.contains("bars") && entry.contains("stroke") == crossed) {
            found.push_back(name);
        }
    }
    return found;
}

std::vector<std::string> huntersOnTheLine()
{
    std::vector<std::string> found;
    std::ranges::copy_if(manifest().names(), std::back_inserter(found),
                         [](const std::string& name) { return manifest().entry(name).contains("tail_tip"); });
    return found;
}

std::string label(std::string_view name, int scale)
{
    std::string text(name);
    // At scale 2 the name is followed by " at 2x".
    text.append(" at ").append(std::to_string(scale)).append("x");
    return text;
}

// A picture as art/generate stored it, at 1x or 2x its own size.
QImage picture(std::string_view name, int scale)
{
    // A missing file gives a null image, which stays null after conversion, so callers check
    // isNull before reading pixels.
    const QString path = QStringLiteral(CONTALINO_ART_PICTURES "/%1x/%2.png").arg(scale).arg(QString::fromUtf8(name));
    // Converting to plain ARGB32 makes pixel() return unpremultiplied alpha whatever format the
    // file held.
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
    // Scanning upward from the bottom, the first row with any opaque pixel is the lowest; an image
    // with none gives no row.
    for (int y = image.height() - 1; y >= 0; --y) {
        if (!opaqueColumns(image, y).empty()) {
            return y;
        }
    }
    return std::nullopt;
}

QRect scaled(const QRect& rect, int scale)
{
    // Both the corner and the size are multiplied: (3, 4, 5, 6) at scale 2 becomes (6, 8, 10, 12).
    return {rect.topLeft() * scale, rect.size() * scale};
}

TEST(Catalogue, HoldsEveryPictureOfTheManifest)
{
    std::vector<std::string> expected = manifest().names();
    std::vector<std::string> names;
    for (const std::string_view name : art::Catalogue::names()) {
        names.emplace_back(name);
    }
    // Comparing the vectors checks the order as well as the names.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::string(art::iconName()), manifest().icon());
}

TEST(Catalogue, EveryPictureIsStoredAtItsOwnSizeAndTwiceThat)
{
    for (const std::string_view name : art::Catalogue::names()) {
        if (name == art::iconName()) {
            continue; // stored at the icon sizes instead
        }
        const QSize own = art::Catalogue::size(name);
        ASSERT_FALSE(own.isEmpty()) << name;
        for (const int scale : manifest().scales()) {
            const QImage image = picture(name, scale);
            ASSERT_FALSE(image.isNull()) << label(name, scale);
            // A stored copy is exactly its own size times the scale, with no rounding.
            EXPECT_EQ(image.size(), own * scale) << label(name, scale);
        }
    }
}

TEST(Catalogue, UnknownNamesSizesAndScalesGiveNothing)
{
    const std::string_view start = firstShownPicture();
    const QSize shown = shownSize(start);
    ASSERT_FALSE(art::Catalogue::builtIn(start, shown, 1).isNull());
    // A name not in the catalogue gives a null copy, an empty size and no key.
    EXPECT_TRUE(art::Catalogue::builtIn("squalo", shown, 1).isNull());
    // One scale above the highest listed, and a width one pixel short of the shown size, both have
    // no copy: sizes and scales must match exactly.
    EXPECT_TRUE(art::Catalogue::builtIn(start, shown, manifest().highDensity() + 1).isNull());
    EXPECT_TRUE(art::Catalogue::builtIn(start, shown - QSize(1, 0), 1).isNull());
    EXPECT_TRUE(art::Catalogue::size("squalo").isEmpty());
    EXPECT_FALSE(art::Catalogue::keyed("squalo"));
}

// The 2x picture is the same drawing: shrunk back by a majority of each 2 x 2 block, it covers nearly the same pixels.
TEST(Catalogue, TwiceTheSizeIsTheSameDrawing)
{
    constexpr double kMostMismatch = 0.08;
    constexpr int kBlockMajority = 2;
    const int highDensity = manifest().highDensity();
    for (const std::string& name : manifest().keyed()) {
        const QImage small = picture(name, 1);
        const QImage large = picture(name, highDensity);
        int mismatched = 0;
        int opaqueCount = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                int block = 0;
                for (int dy = 0; dy < highDensity; ++dy) {
                    for (int dx = 0; dx < highDensity; ++dx) {
                        // Counts the opaque pixels in the highDensity by highDensity block behind
                        // this 1x pixel; at 2x that is four pixels.
                        block += opaque(large, x * highDensity + dx, y * highDensity + dy) ? 1 : 0;
                    }
                }
                // The block counts as opaque with two or more of its pixels, a tie included; the
                // 1x pixel mismatches when its opacity differs.
                mismatched += opaque(small, x, y) != (block >= kBlockMajority) ? 1 : 0;
                opaqueCount += opaque(small, x, y) ? 1 : 0;
            }
        }
        ASSERT_GT(opaqueCount, 0) << name;
        // Mismatches are measured against the opaque 1x pixels: with 500 of them, 39 mismatches
        // pass and 40 fail.
        EXPECT_LT(double(mismatched) / opaqueCount, kMostMismatch)
            << name << ": " << mismatched << " of " << opaqueCount;
    }
}

TEST(Catalogue, BackgroundIsOpaqueEverywhere)
{
    for (const int scale : manifest().scales()) {
        const QImage image = picture(background(), scale);
        int seeThrough = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any pixel short of full alpha counts as see-through.
                seeThrough += opaque(image, x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(seeThrough, 0) << label(background(), scale);
    }
}

TEST(Catalogue, HunterOnTheLineHasItsTailTipAsLowestPixel)
{
    const std::vector<std::string> hunters = huntersOnTheLine();
    ASSERT_FALSE(hunters.empty());
    for (const std::string& hunter : hunters) {
        const QPoint tip = tailTip(hunter);
        const QImage image = picture(hunter, 1);
        // The tip's row must be the lowest opaque row and hold only the tip's own column.
        ASSERT_EQ(lowestOpaqueRow(image), tip.y()) << hunter;
        EXPECT_EQ(opaqueColumns(image, tip.y()), std::vector<int>{tip.x()}) << hunter;
    }
}

TEST(Catalogue, HunterOnTheLineAtTwiceTheSizeKeepsItsTailTip)
{
    const int highDensity = manifest().highDensity();
    for (const std::string& hunter : huntersOnTheLine()) {
        const QPoint tip = tailTip(hunter);
        const QImage image = picture(hunter, highDensity);
        const std::optional<int> lowest = lowestOpaqueRow(image);
        ASSERT_TRUE(lowest.has_value()) << hunter;
        // At 2x the tip pixel becomes a 2 by 2 block, so the lowest row may be either of its rows:
        // a tip at (7, 20) allows rows 40 and 41 and only columns 14 and 15.
        EXPECT_GE(*lowest, tip.y() * highDensity) << hunter;
        EXPECT_LE(*lowest, tip.y() * highDensity + 1) << hunter;
        const std::vector<int> columns = opaqueColumns(image, *lowest);
        const auto outside = [&tip, highDensity](int column) {
            return column < tip.x() * highDensity || column > tip.x() * highDensity + 1;
        };
        // The lowest row holds at least one opaque pixel, so front() and back() in the message
        // have an element to read.
        EXPECT_TRUE(std::none_of(columns.begin(), columns.end(), outside))
            << hunter << " from column " << columns.front() << " to " << columns.back();
    }
}

bool inBars(const std::vector<QRect>& bars, int x, int y)
{
    // Qt's bottom() and right() are the last row and column, and contains() counts them as inside,
    // as does the inclusive row test in onBarRow.
    return std::ranges::any_of(bars, [x, y](const QRect& bar) { return bar.contains(x, y); });
}

bool onBarRow(const std::vector<QRect>& bars, int y)
{
    return std::ranges::any_of(bars, [y](const QRect& bar) { return y >= bar.top() && y <= bar.bottom(); });
}

void expectOnlyBlack(const QImage& image, std::string_view name)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (opaque(image, x, y)) {
                // A QColor made from a pixel drops its alpha, so only the colour is compared.
                ASSERT_EQ(QColor(image.pixel(x, y)).rgb(), QColor(Qt::black).rgb()) << name << " at " << x << "," << y;
            }
        }
    }
}

void expectExactDouble(std::string_view name)
{
    const QImage small = picture(name, 1);
    const int highDensity = manifest().highDensity();
    const QImage large = picture(name, highDensity);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            // Integer division maps each 2x pixel to the 1x pixel it doubles, so at 2x (5, 3) must
            // equal (2, 1): the high-density copy is a pure pixel doubling.
            ASSERT_EQ(large.pixel(x, y), small.pixel(x / highDensity, y / highDensity))
                << name << " at " << x << "," << y;
        }
    }
}

TEST(Catalogue, EqualsSignIsExactlyItsBlackBars)
{
    const std::vector<std::string> found = signs(false);
    ASSERT_FALSE(found.empty());
    for (const std::string& sign : found) {
        const QImage image = picture(sign, 1);
        const std::vector<QRect> signBars = bars(sign);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Every pixel must be opaque exactly where some bar covers it.
                ASSERT_EQ(opaque(image, x, y), inBars(signBars, x, y)) << sign << " at " << x << "," << y;
            }
        }
        expectOnlyBlack(image, sign);
        expectExactDouble(sign);
    }
}

TEST(Catalogue, NotEqualsSignIsTheBarsCrossedByOneStraightStroke)
{
    const std::vector<std::string> found = signs(true);
    ASSERT_FALSE(found.empty());
    for (const std::string& sign : found) {
        const QImage image = picture(sign, 1);
        const std::vector<QRect> signBars = bars(sign);
        // The stroke, 1x: as wide on every row, from its column at the bottom row to its column at the top row.
        const QJsonObject stroke = manifest().entry(sign).value("stroke").toObject();
        const int width = stroke.value("width").toInt();
        const int bottomLeft = stroke.value("bottom_left").toInt();
        const int topLeft = stroke.value("top_left").toInt();
        const int bottom = image.height() - 1;
        for (int y = 0; y < image.height(); ++y) {
            const std::vector<int> columns = opaqueColumns(image, y);
            // Rows that carry a bar must show only the bars, with nothing of the stroke outside
            // them.
            if (onBarRow(signBars, y)) {
                for (int x = 0; x < image.width(); ++x) {
                    ASSERT_EQ(opaque(image, x, y), inBars(signBars, x, y)) << sign << " at " << x << "," << y;
                }
                continue;
            }
            // Other rows hold exactly width opaque pixels, and the span check below makes them
            // contiguous.
            ASSERT_EQ(columns.size(), std::size_t(width)) << sign << " row " << y;
            EXPECT_EQ(columns.back() - columns.front() + 1, width) << sign << " row " << y;
            // The ideal left column moves linearly from bottomLeft at the bottom row to topLeft at
            // row 0: bottomLeft 2, topLeft 10 and a bottom row of 16 give 6 at row 8, and the
            // actual column may be off by one.
            const double ideal = bottomLeft + double(topLeft - bottomLeft) * (bottom - y) / bottom;
            EXPECT_LE(std::abs(columns.front() - ideal), 1.0) << sign << " row " << y;
        }
        // The two end rows pin the stroke exactly, not within one column.
        EXPECT_EQ(opaqueColumns(image, bottom).front(), bottomLeft) << sign;
        EXPECT_EQ(opaqueColumns(image, 0).front(), topLeft) << sign;
        expectOnlyBlack(image, sign);
        expectExactDouble(sign);
    }
}

TEST(Catalogue, FacesAreTheStartPictureWithTheirOwnMouths)
{
    const std::vector<std::string> faceNames = manifest().faces();
    ASSERT_FALSE(faceNames.empty());
    for (const int scale : manifest().scales()) {
        std::vector<QImage> mouths;
        for (const std::string& face : faceNames) {
            const QJsonObject& entry = manifest().entry(face);
            // The picture the face is cut from, at the same scale, so that the pixels line up.
            const QImage start = picture(entry.value("face_of").toString().toStdString(), scale);
            // The mouth box is given at 1x and is scaled to the copy being checked.
            const QRect box = scaled(rectOf(entry.value("mouth_box")), scale);
            const QImage image = picture(face, scale);
            ASSERT_LE(image.height(), start.height());
            int sameOutside = 0;
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (!box.contains(x, y)) {
                        ++outside;
                        // Outside the mouth the face must match the start picture at the same
                        // coordinates, which holds only if the face is its top rows.
                        sameOutside += image.pixel(x, y) == start.pixel(x, y) ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(sameOutside, outside) << label(face, scale);
            // Inside the box the face must differ from the start picture.
            EXPECT_FALSE(image.copy(box) == start.copy(box)) << label(face, scale);
            mouths.push_back(image.copy(box));
        }
        // Every pair of faces must have different mouths at each scale.
        for (std::size_t i = 0; i < mouths.size(); ++i) {
            for (std::size_t j = i + 1; j < mouths.size(); ++j) {
                EXPECT_FALSE(mouths[i] == mouths[j])
                    << faceNames[i] << " and " << faceNames[j] << " at " << scale << "x";
            }
        }
    }
}

TEST(Catalogue, HandCursorHasFewColorsAndPointsWithItsFingertip)
{
    // The default hotspot is the 1x one.
    EXPECT_EQ(art::Catalogue::cursorHotspot(1), art::Catalogue::cursorHotspot());
    const int highDensity = manifest().highDensity();
    const std::string_view hand = cursorPicture();
    const QJsonObject& entry = manifest().entry(hand);
    const QJsonArray hotspot = entry.value("hotspot").toArray();
    EXPECT_EQ(art::Catalogue::cursorHotspot(), QPoint(hotspot.at(0).toInt(), hotspot.at(1).toInt()));
    // The hotspot scales with the copy: a 1x hotspot at (3, 1) becomes (6, 2) at 2x.
    EXPECT_EQ(art::Catalogue::cursorHotspot(highDensity), art::Catalogue::cursorHotspot() * highDensity);
    const auto mostColors = std::size_t(entry.value("colours").toInt());
    for (const int scale : manifest().scales()) {
        const QImage image = picture(hand, scale);
        std::set<QRgb> colors;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (opaque(image, x, y)) {
                    // Only opaque pixels count toward the colour limit.
                    colors.insert(image.pixel(x, y));
                }
            }
        }
        EXPECT_LE(colors.size(), mostColors) << label(hand, scale);
        const QPoint tip = art::Catalogue::cursorHotspot(scale);
        EXPECT_TRUE(opaque(image, tip.x(), tip.y())) << label(hand, scale);
        // The fingertip is the top of the whole hand: nothing opaque above its row, and on its row only the two
        // pixels (four at 2x) of the finger's tip, starting at the hotspot.
        for (int y = 0; y < tip.y(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                EXPECT_FALSE(opaque(image, x, y)) << label(hand, scale) << " at " << x << "," << y;
            }
        }
        const int tipWidth = 2 * scale;
        for (int x = 0; x < image.width(); ++x) {
            const bool onTip = x >= tip.x() && x < tip.x() + tipWidth;
            EXPECT_EQ(opaque(image, x, tip.y()), onTip) << label(hand, scale) << " column " << x;
        }
    }
}

// What the program draws: the copies built in for each size at which the scene shows a picture.

// Every size, in logical pixels, at which the scene shows each picture: its elements, the background, the cursor.
std::vector<std::pair<std::string_view, QSize>> shownSizes()
{
    std::vector<std::pair<std::string_view, QSize>> sizes;
    // The background and the cursor are shown at the catalogue's own size, pictures in elements at
    // their rectangle rounded to whole pixels; repeated pairs are kept and checked again.
    sizes.emplace_back(background(), art::Catalogue::size(background()));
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
        for (const int scale : manifest().scales()) {
            const QImage copy = art::Catalogue::builtIn(name, size, scale);
            ASSERT_FALSE(copy.isNull()) << label(name, scale) << " for " << size.width() << " x " << size.height();
            EXPECT_EQ(copy.size(), size * scale) << label(name, scale);
            // Keyed pictures are built with premultiplied alpha, the others as RGB32 without an
            // alpha channel.
            EXPECT_EQ(copy.format(),
                      art::Catalogue::keyed(name) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
                << label(name, scale);
        }
    }
}

// How much two keyed pictures of one size cover the same pixels: shared opaque pixels over those of either.
double overlap(const QImage& first, const QImage& second)
{
    int both = 0;
    int either = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            // A pixel counts as covered at or above the catalogue's key threshold.
            const bool inFirst = qAlpha(first.pixel(x, y)) >= art::Catalogue::keyThreshold();
            const bool inSecond = qAlpha(second.pixel(x, y)) >= art::Catalogue::keyThreshold();
            both += inFirst && inSecond ? 1 : 0;
            either += inFirst || inSecond ? 1 : 0;
        }
    }
    // Shared over either: 30 pixels in both and 40 in either give 0.75; two pictures with nothing
    // covered give 0 rather than a division by zero.
    return either == 0 ? 0.0 : double(both) / either;
}

// The faces are one drawing but for the mouth: they count as the picture they are cut from.
std::string family(std::string_view name)
{
    const QJsonObject& entry = manifest().entry(name);
    // A face maps to the picture named by face_of; any other picture stands for itself.
    return entry.contains("face_of") ? entry.value("face_of").toString().toStdString() : std::string(name);
}

// A copy drawn for another size keeps its picture's shape: of all the stored pictures squeezed to the copy's size,
// its own covers its pixels best (a copy made from the wrong drawing would match another better).
TEST(BuiltInCopies, EachCopyIsItsPicturesDrawing)
{
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        // Only keyed pictures are compared, since coverage is read from alpha.
        if (!art::Catalogue::keyed(entry.name)) {
            continue;
        }
        const QImage copy = art::Catalogue::builtIn(entry.name, QSize(entry.width, entry.height), entry.scale);
        std::string best;
        double bestOverlap = -1.0;
        for (const std::string& other : manifest().keyed()) {
            // Each candidate starts from its high-density stored copy and is smoothly scaled,
            // aspect ignored, to the copy's exact size.
            const QImage squeezed = picture(other, manifest().highDensity())
                                        .scaled(copy.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double shared = overlap(copy, squeezed);
            // The strict comparison keeps the earliest manifest picture on a tie.
            if (shared > bestOverlap) {
                bestOverlap = shared;
                best = other;
            }
        }
        // Comparing families lets a face's copy match its start picture or another face without
        // failing.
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
    // Without compression, the resource's data() points at the packed bytes themselves, which the
    // address comparison below relies on.
    ASSERT_EQ(packed.compressionAlgorithm(), QResource::NoCompression);
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        const QImage copy = art::Catalogue::builtIn(entry.name, QSize(entry.width, entry.height), entry.scale);
        ASSERT_FALSE(copy.isNull()) << label(entry.name, entry.scale);
        // Equal addresses show that the image wraps the resource's bytes rather than holding a
        // buffer of its own.
        EXPECT_EQ(copy.constBits(), packed.data() + entry.offset) << label(entry.name, entry.scale);
        // NOLINTNEXTLINE(*-reinterpret-cast): only the address's alignment is read
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.constBits()) % alignof(QRgb), 0U)
            << label(entry.name, entry.scale);
        // The copy's bytes must end within the resource.
        EXPECT_LE(entry.offset + static_cast<std::size_t>(copy.sizeInBytes()), static_cast<std::size_t>(packed.size()))
            << label(entry.name, entry.scale);
    }
}

TEST(BuiltInCopies, PicturesShownAtTheirOwnSizeAreBuiltInAsStored)
{
    for (const std::string_view name : {background(), cursorPicture()}) {
        for (const int scale : manifest().scales()) {
            const QImage copy = art::Catalogue::builtIn(name, art::Catalogue::size(name), scale);
            // Converted to plain ARGB32 like the stored picture, the built-in copy must match it
            // pixel for pixel.
            EXPECT_EQ(copy.convertToFormat(QImage::Format_ARGB32), picture(name, scale)) << label(name, scale);
        }
    }
}

// The icon is built in at the sizes of the manifest that a title bar uses, from the smallest up.
TEST(BuiltInCopies, TheIconIsBuiltInAtTheTitleBarsSizes)
{
    std::vector<int> listed;
    for (const QJsonValue size : manifest().entry(art::iconName()).value("icon_sizes").toArray()) {
        listed.push_back(size.toInt());
    }
    ASSERT_FALSE(listed.empty());
    std::vector<int> builtIn;
    for (const art::BuiltInPicture& entry : art::builtInPictures()) {
        if (entry.name == art::iconName()) {
            // Icon copies are square, so the width stands for the side.
            builtIn.push_back(entry.width);
        }
    }
    ASSERT_FALSE(builtIn.empty());
    // The smallest built-in side must be the smallest listed, and every built side must be one of
    // the listed ones.
    EXPECT_EQ(std::ranges::min(builtIn), std::ranges::min(listed));
    for (const int side : builtIn) {
        EXPECT_NE(std::ranges::find(listed, side), listed.end()) << side;
        const QImage copy = art::Catalogue::builtIn(art::iconName(), QSize(side, side), 1);
        ASSERT_FALSE(copy.isNull()) << side;
        EXPECT_TRUE(copy.hasAlphaChannel()) << side;
        // At every side the corner is fully transparent and the centre fully opaque.
        EXPECT_EQ(qAlpha(copy.pixel(0, 0)), 0) << "a corner shows what lies beneath at " << side;
        EXPECT_EQ(qAlpha(copy.pixel(side / 2, side / 2)), kOpaque) << "the middle is the head at " << side;
    }
}

} // namespace
