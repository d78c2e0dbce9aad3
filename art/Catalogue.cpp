#include "art/Catalogue.h"

#include <QString>

#include <algorithm>
#include <array>

namespace art {

namespace {

struct Entry {
    std::string_view name;
    int width;
    int height;
};

// Every picture with its own size in pixels.
constexpr std::array<Entry, 12> kEntries{{
    {"sfondo", 800, 600},
    {"pronto", 117, 164},
    {"predatore_diagonale", 227, 290},
    {"pesciolino", 137, 208},
    {"busto_attesa", 117, 92},
    {"busto_triste", 117, 92},
    {"busto_felice", 117, 92},
    {"uguale", 54, 47},
    {"diverso", 54, 47},
    {"nanna", 243, 128},
    {"predatore_orizzontale", 316, 193},
    {"manina", 32, 32},
}};

constexpr std::array<std::string_view, kEntries.size()> kNames = [] {
    std::array<std::string_view, kEntries.size()> names{};
    std::transform(kEntries.begin(), kEntries.end(), names.begin(), [](const Entry& e) { return e.name; });
    return names;
}();

constexpr QPoint kCursorHotspot{12, 1};

// The pictures are stored at their own size and at this multiple of it.
constexpr int kHighDensityScale = 2;

const Entry* entry(std::string_view name)
{
    const auto* found =
        std::find_if(kEntries.begin(), kEntries.end(), [name](const Entry& e) { return e.name == name; });
    return found == kEntries.end() ? nullptr : found;
}

} // namespace

std::span<const std::string_view> Catalogue::names()
{
    return kNames;
}

QImage Catalogue::picture(std::string_view name, int scale)
{
    if (entry(name) == nullptr || (scale != 1 && scale != kHighDensityScale)) {
        return {};
    }
    const QString path = QStringLiteral(":/art/%1x/%2.png").arg(scale).arg(QString::fromUtf8(name));
    return QImage(path);
}

QSize Catalogue::size(std::string_view name)
{
    const Entry* found = entry(name);
    return found == nullptr ? QSize() : QSize(found->width, found->height);
}

QPoint Catalogue::cursorHotspot()
{
    return kCursorHotspot;
}

QPoint Catalogue::cursorHotspot(int scale)
{
    return scale == kHighDensityScale ? kCursorHotspot * kHighDensityScale : kCursorHotspot;
}

} // namespace art
