// Packs the game's pictures into the program at build time: every copy the scene draws, at each of the manifest's
// scales, decoded here once so the game never decodes a picture while it starts.
//
//     picture_pack MANIFEST COPIES PICTURES_FOLDER BYTE_ORDER OUT_PIXELS OUT_SOURCE
//
// Reads the manifest (art/pictures.json), the copies that the manifest's module lists (art/pipeline/manifest.py
// copies: the one place that says which copies the game draws and what their files are called) and the generated
// pictures, checks the list against the scene's layout (each picture at every size an element shows it, and no size
// that nothing shows), and writes the pixels of all copies
// into OUT_PIXELS and the C++ tables that find them into OUT_SOURCE (see art/BuiltInArt.h). For each of the
// manifest's ready ratios it also scales and keys every keyed copy an element draws, as the program would there.
// BYTE_ORDER is the byte order of the machine the game is built for, as CMake names it (LITTLE_ENDIAN or
// BIG_ENDIAN): each pixel is written as a 32-bit word in that order, as QImage holds it there.
#include "art/KeyedScaling.h"
#include "scene/CopyScale.h"
#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QSaveFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kOpaque = 255;
constexpr int kBytesPerPixel = 4;
constexpr int kLargestWindowIcon = 128; // larger icons are for the desktop, not the title bar
const QString kIconSizes = QStringLiteral("icon_sizes");
const QString kDrawn = QStringLiteral("drawn");
const QString kIcon = QStringLiteral("icon");

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& message)
{
    throw Failure(message.toStdString());
}

struct Picture {
    QString name;
    QSize size; // stored, at 1x
    bool keyed = false;
};

struct Manifest {
    std::vector<Picture> pictures;
    std::vector<int> scales;         // each copy the scene draws is built in at each of these
    std::vector<double> readyRatios; // the keyed copies the elements draw are also built in scaled for these
    int keyThreshold = 0;
    QPoint hotspot;
    QString icon;

    [[nodiscard]] const Picture& picture(const QString& name) const
    {
        for (const Picture& picture : pictures) {
            if (picture.name == name) {
                return picture;
            }
        }
        fail(QStringLiteral("the scene shows the picture %1, which the manifest does not name").arg(name));
    }
};

QSize sizeFrom(const QJsonValue& value, const QString& what)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || pair[0].toInt() <= 0 || pair[1].toInt() <= 0) {
        fail(QStringLiteral("%1: a size must be [width, height]").arg(what));
    }
    return {pair[0].toInt(), pair[1].toInt()};
}

Manifest readManifest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read the manifest %1").arg(path));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull()) {
        fail(QStringLiteral("%1: %2").arg(path, error.errorString()));
    }
    const QJsonObject root = document.object();
    Manifest manifest;
    manifest.keyThreshold = root.value(QStringLiteral("key_threshold")).toInt(-1);
    if (manifest.keyThreshold < 1 || manifest.keyThreshold > kOpaque) {
        fail(QStringLiteral("%1: key_threshold must lie in 1..255").arg(path));
    }
    for (const QJsonValue scale : root.value(QStringLiteral("scales")).toArray()) {
        const int factor = scale.toInt();
        if (factor < 1 || std::ranges::find(manifest.scales, factor) != manifest.scales.end()) {
            fail(QStringLiteral("%1: the scales must be distinct whole numbers from 1 up").arg(path));
        }
        manifest.scales.push_back(factor);
    }
    if (manifest.scales.empty()) {
        fail(QStringLiteral("%1: no scales").arg(path));
    }
    for (const QJsonValue ratio : root.value(QStringLiteral("ready_ratios")).toArray()) {
        const double value = ratio.toDouble();
        if (value <= 0.0 || std::ranges::find(manifest.readyRatios, value) != manifest.readyRatios.end()) {
            fail(QStringLiteral("%1: the ready ratios must be distinct and above 0").arg(path));
        }
        // At a scale's own ratio its copies are drawn as they are: nothing to make ready.
        const bool aScale = std::ranges::any_of(manifest.scales, [value](int scale) { return scale == value; });
        if (!aScale) {
            manifest.readyRatios.push_back(value);
        }
    }
    for (const QJsonValue entry : root.value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject object = entry.toObject();
        Picture picture;
        picture.name = object.value(QStringLiteral("name")).toString();
        picture.size = sizeFrom(object.value(QStringLiteral("size")), picture.name);
        picture.keyed = object.value(QStringLiteral("keyed")).toBool();
        if (object.contains(QStringLiteral("hotspot"))) {
            const QJsonArray hotspot = object.value(QStringLiteral("hotspot")).toArray();
            manifest.hotspot = QPoint(hotspot[0].toInt(), hotspot[1].toInt());
        }
        if (object.contains(kIconSizes)) {
            manifest.icon = picture.name;
        }
        manifest.pictures.push_back(picture);
    }
    if (manifest.pictures.empty() || manifest.icon.isEmpty()) {
        fail(QStringLiteral("%1: no pictures, or no icon among them").arg(path));
    }
    return manifest;
}

// One copy to build in, and the file it comes from.
struct Copy {
    QString kind; // drawn by the scene, or the icon
    QString name;
    QSize logical;
    int scale = 1;
    bool keyed = false;
    QString file;
};

QString nameOf(std::string_view name)
{
    return QString::fromUtf8(name);
}

// The copies the manifest's module lists, one a line: "<kind> <picture> <width> <height> <scale> <file>", the file
// under the pictures' folder.
std::vector<Copy> readCopies(const QString& path, const Manifest& manifest, const QString& folder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read the list of copies %1").arg(path));
    }
    std::vector<Copy> copies;
    constexpr int kFields = 6;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(' '));
        bool numbers = fields.size() == kFields;
        const auto number = [&](int at) {
            bool read = false;
            const int value = numbers ? fields[at].toInt(&read) : 0;
            numbers = numbers && read && value > 0;
            return value;
        };
        const QSize logical(number(2), number(3));
        const int scale = number(4);
        if (!numbers || (fields[0] != kDrawn && fields[0] != kIcon)) {
            fail(QStringLiteral("%1: cannot read the line \"%2\"").arg(path, line));
        }
        const Picture& picture = manifest.picture(fields[1]);
        copies.push_back(
            {fields[0], picture.name, logical, scale, picture.keyed, QStringLiteral("%1/%2").arg(folder, fields[5])});
    }
    return copies;
}

// Every copy that the scene draws, checked against the list: each picture at each element's size, the background
// and the cursor at their own size, each at every scale of the manifest. Then the icon at the sizes a title bar uses.
std::vector<Copy> copiesToBuild(const Manifest& manifest, const std::vector<Copy>& listed)
{
    std::set<std::pair<QString, std::pair<int, int>>> needed;
    const QString background = nameOf(scene::layoutForm().picture);
    const QSize backgroundSize = manifest.picture(background).size;
    needed.insert({background, {backgroundSize.width(), backgroundSize.height()}});
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (!design.picture.empty()) {
            const scene::PixelRect pixels = scene::toPixels(design.rect);
            needed.insert({nameOf(design.picture), {pixels.width, pixels.height}});
        }
        if (design.pointer == scene::MousePointer::Custom && !design.mouseIcon.empty()) {
            const QSize size = manifest.picture(nameOf(design.mouseIcon)).size;
            needed.insert({nameOf(design.mouseIcon), {size.width(), size.height()}});
        }
    }

    std::vector<Copy> copies;
    std::set<std::tuple<QString, std::pair<int, int>, int>> drawn;
    for (const Copy& copy : listed) {
        const std::pair<int, int> size{copy.logical.width(), copy.logical.height()};
        if (copy.kind == kIcon) {
            if (copy.name == manifest.icon && copy.scale == 1 && size.first == size.second &&
                size.first <= kLargestWindowIcon) {
                copies.push_back(copy);
            }
            continue;
        }
        if (!needed.contains({copy.name, size})) {
            fail(QStringLiteral("the manifest lists %1 at %2 x %3, which nothing in the scene shows")
                     .arg(copy.name)
                     .arg(size.first)
                     .arg(size.second));
        }
        drawn.insert({copy.name, size, copy.scale});
        copies.push_back(copy);
    }
    for (const auto& [name, size] : needed) {
        for (const int scale : manifest.scales) {
            if (!drawn.contains({name, size, scale})) {
                fail(QStringLiteral("the scene shows %1 at %2 x %3, a size missing from the manifest at %4x")
                         .arg(name)
                         .arg(size.first)
                         .arg(size.second)
                         .arg(scale));
            }
        }
    }
    return copies;
}

// One keyed copy scaled at build time for a screen ratio, from the copy the scene would draw there.
struct ReadyCopy {
    Copy from;
    double ratio = 1.0;
    QSize pixels;
};

// Every keyed copy an element draws (the cursor is the window system's to scale), at each ready ratio.
std::vector<ReadyCopy> readyCopiesToBuild(const Manifest& manifest, const std::vector<Copy>& copies)
{
    std::set<std::pair<QString, std::pair<int, int>>> drawn;
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (!design.picture.empty() && manifest.picture(nameOf(design.picture)).keyed) {
            const scene::PixelRect pixels = scene::toPixels(design.rect);
            drawn.insert({nameOf(design.picture), {pixels.width, pixels.height}});
        }
    }
    std::vector<ReadyCopy> ready;
    for (const double ratio : manifest.readyRatios) {
        const int scale = scene::pictureCopyScale(ratio);
        if (std::ranges::find(manifest.scales, scale) == manifest.scales.end()) {
            fail(QStringLiteral("the ready ratio %1 is drawn from the %2x copies, which the manifest lacks")
                     .arg(ratio)
                     .arg(scale));
        }
        for (const auto& element : drawn) {
            const QString& name = element.first;
            const QSize logical(element.second.first, element.second.second);
            const auto from = std::ranges::find_if(copies, [&](const Copy& copy) {
                return copy.kind == kDrawn && copy.name == name && copy.logical == logical && copy.scale == scale;
            });
            // copiesToBuild has checked that every copy an element draws is there.
            ready.push_back(
                {*from, ratio,
                 QSize(scene::devicePixels(logical.width(), ratio), scene::devicePixels(logical.height(), ratio))});
        }
    }
    return ready;
}

// The copy's pixels as the program draws them; refuses a file that is missing, undecodable, of the wrong size,
// or keyed with a partly transparent pixel.
QImage pixelsOf(const Copy& copy)
{
    if (!QFileInfo::exists(copy.file)) {
        fail(QStringLiteral("the picture %1 is missing: no %2").arg(copy.name, copy.file));
    }
    QImage image(copy.file);
    if (image.isNull()) {
        fail(QStringLiteral("the picture %1 cannot be decoded from %2").arg(copy.name, copy.file));
    }
    const QSize expected = copy.logical * copy.scale;
    if (image.size() != expected) {
        fail(QStringLiteral("%1 is %2 x %3, not %4 x %5")
                 .arg(copy.file)
                 .arg(image.width())
                 .arg(image.height())
                 .arg(expected.width())
                 .arg(expected.height()));
    }
    if (!copy.keyed) {
        // The icon keeps its soft edges; the background is opaque.
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha != 0 && alpha != kOpaque) {
                fail(QStringLiteral("%1 is keyed but its pixel (%2, %3) is partly transparent")
                         .arg(copy.file)
                         .arg(x)
                         .arg(y));
            }
        }
    }
    return image;
}

// The byte order of the machine the game is built for.
enum class ByteOrder {
    Little,
    Big,
};

ByteOrder byteOrderFrom(const QString& name)
{
    if (name == QLatin1String("LITTLE_ENDIAN")) {
        return ByteOrder::Little;
    }
    if (name == QLatin1String("BIG_ENDIAN")) {
        return ByteOrder::Big;
    }
    fail(QStringLiteral("the byte order must be LITTLE_ENDIAN or BIG_ENDIAN, not %1").arg(name));
}

// The image's pixels, row after row, each its 32-bit value in the given byte order.
QByteArray pixelBytes(const QImage& image, ByteOrder order)
{
    QByteArray bytes(static_cast<qsizetype>(image.width()) * image.height() * kBytesPerPixel, Qt::Uninitialized);
    char* out = bytes.data();
    for (int y = 0; y < image.height(); ++y) {
        // NOLINTNEXTLINE(*-reinterpret-cast): a row of 32-bit pixels
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (order == ByteOrder::Little) {
                qToLittleEndian(line[x], out);
            } else {
                qToBigEndian(line[x], out);
            }
            out += kBytesPerPixel;
        }
    }
    return bytes;
}

void write(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

void commit(QSaveFile& file)
{
    if (!file.commit()) {
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
}

struct Outputs {
    QString pixels;
    QString source;
};

struct Inputs {
    QString manifest;
    QString copies; // the manifest module's list of the copies the game draws
    QString folder; // the pictures that art/generate makes
};

void pack(const Inputs& inputs, ByteOrder order, const Outputs& outputs)
{
    const QString& manifestPath = inputs.manifest;
    const Manifest manifest = readManifest(manifestPath);
    const std::vector<Copy> copies = copiesToBuild(manifest, readCopies(inputs.copies, manifest, inputs.folder));
    const std::vector<ReadyCopy> readyCopies = readyCopiesToBuild(manifest, copies);

    QSaveFile pixels(outputs.pixels);
    if (!pixels.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(outputs.pixels));
    }
    QStringList entries;
    qsizetype offset = 0;
    for (const Copy& copy : copies) {
        const QImage image = pixelsOf(copy);
        const bool opaque = image.format() == QImage::Format_RGB32;
        entries.append(QStringLiteral("    {\"%1\", %2, %3, %4, PixelFormat::%5, %6},")
                           .arg(copy.name)
                           .arg(copy.logical.width())
                           .arg(copy.logical.height())
                           .arg(copy.scale)
                           .arg(opaque ? QStringLiteral("Opaque") : QStringLiteral("Keyed"))
                           .arg(offset));
        const QByteArray bytes = pixelBytes(image, order);
        write(pixels, bytes);
        offset += bytes.size();
    }
    QStringList readyEntries;
    for (const ReadyCopy& copy : readyCopies) {
        const QImage image = art::scaleKeyed(pixelsOf(copy.from), copy.pixels, manifest.keyThreshold);
        readyEntries.append(QStringLiteral("    {\"%1\", %2, %3, %4, %5, %6, %7},")
                                .arg(copy.from.name)
                                .arg(copy.from.logical.width())
                                .arg(copy.from.logical.height())
                                .arg(copy.from.scale)
                                .arg(image.width())
                                .arg(image.height())
                                .arg(offset));
        const QByteArray bytes = pixelBytes(image, order);
        write(pixels, bytes);
        offset += bytes.size();
    }
    commit(pixels);
    QStringList ratios;
    for (const double ratio : manifest.readyRatios) {
        ratios.append(QString::number(ratio, 'g', 17));
    }

    QStringList facts;
    for (const Picture& picture : manifest.pictures) {
        facts.append(QStringLiteral("    {\"%1\", %2, %3, %4},")
                         .arg(picture.name)
                         .arg(picture.size.width())
                         .arg(picture.size.height())
                         .arg(picture.keyed ? QStringLiteral("true") : QStringLiteral("false")));
    }

    QString source = QStringLiteral(R"(// Made by picture_pack (art/pack) from @MANIFEST@: do not edit.
#include "art/BuiltInArt.h"

#include <array>
#include <bit>

// The pixels were packed for a @ORDER@-endian machine.
static_assert(std::endian::native == std::endian::@ORDER@, "the pictures were packed in another byte order");

namespace art {

namespace {

constexpr std::array<PictureFacts, @FACT_COUNT@> kFacts{{
@FACTS@
}};

constexpr std::array<BuiltInPicture, @COPY_COUNT@> kBuiltIn{{
@COPIES@
}};

constexpr std::array<double, @RATIO_COUNT@> kReadyRatios{@RATIOS@};

constexpr std::array<ReadyScaledPicture, @READY_COUNT@> kReadyScaled{{
@READY@
}};

} // namespace

std::span<const PictureFacts> pictureFacts() { return kFacts; }
std::span<const BuiltInPicture> builtInPictures() { return kBuiltIn; }
std::span<const double> readyRatios() { return kReadyRatios; }
std::span<const ReadyScaledPicture> readyScaledPictures() { return kReadyScaled; }
int keyThreshold() { return @THRESHOLD@; }
Hotspot cursorHotspot() { return {@HOTSPOT_X@, @HOTSPOT_Y@}; }
std::string_view iconName() { return "@ICON@"; }

} // namespace art
)");
    // The tables first, the path last: a path never holds a placeholder that is filled after it.
    const std::vector<std::pair<QString, QString>> fills{
        {QStringLiteral("@ORDER@"), order == ByteOrder::Little ? QStringLiteral("little") : QStringLiteral("big")},
        {QStringLiteral("@FACT_COUNT@"), QString::number(facts.size())},
        {QStringLiteral("@FACTS@"), facts.join(QLatin1Char('\n'))},
        {QStringLiteral("@COPY_COUNT@"), QString::number(entries.size())},
        {QStringLiteral("@COPIES@"), entries.join(QLatin1Char('\n'))},
        {QStringLiteral("@RATIO_COUNT@"), QString::number(ratios.size())},
        {QStringLiteral("@RATIOS@"), ratios.join(QStringLiteral(", "))},
        {QStringLiteral("@READY_COUNT@"), QString::number(readyEntries.size())},
        {QStringLiteral("@READY@"), readyEntries.join(QLatin1Char('\n'))},
        {QStringLiteral("@THRESHOLD@"), QString::number(manifest.keyThreshold)},
        {QStringLiteral("@HOTSPOT_X@"), QString::number(manifest.hotspot.x())},
        {QStringLiteral("@HOTSPOT_Y@"), QString::number(manifest.hotspot.y())},
        {QStringLiteral("@ICON@"), manifest.icon},
        {QStringLiteral("@MANIFEST@"), manifestPath},
    };
    for (const auto& [placeholder, text] : fills) {
        source.replace(placeholder, text);
    }
    QSaveFile sourceFile(outputs.source);
    if (!sourceFile.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(outputs.source));
    }
    write(sourceFile, source.toUtf8());
    commit(sourceFile);
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    constexpr int kArgumentCount = 7;
    if (arguments.size() != kArgumentCount) {
        std::fputs("usage: picture_pack MANIFEST COPIES PICTURES_FOLDER BYTE_ORDER OUT_PIXELS OUT_SOURCE\n", stderr);
        return 2;
    }
    try {
        pack({arguments[1], arguments[2], arguments[3]}, byteOrderFrom(arguments[4]), {arguments[5], arguments[6]});
    } catch (const Failure& failure) {
        std::fputs((std::string("picture_pack: ") + failure.what() + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}
