// Prints the game's layout for the scripts that drive or check the game from outside, in logical pixels, from the
// game's own layout table. The first line is the window: "client WIDTH HEIGHT BACKGROUND CAPTION" (the caption
// is the rest of the line); then one line for every label and picture:
// "NAME CENTRE_X CENTRE_Y LEFT TOP WIDTH HEIGHT PICTURE CURSOR", with "-" for no picture or no cursor of its own.
#include "ElementNames.h"

#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string orDash(std::string_view name)
{
    return name.empty() ? std::string("-") : std::string(name);
}

} // namespace

int main()
{
    const scene::FormDesign& form = scene::layoutForm();
    const std::string caption(form.caption);
    std::printf("client %d %d %s %s\n", scene::toPixels(form.clientWidth), scene::toPixels(form.clientHeight),
                orDash(form.picture).c_str(), caption.c_str());
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind == scene::ElementKind::Line) {
            continue;
        }
        const std::string name = testsupport::displayName(design);
        const scene::PixelRect rect = scene::toPixels(design.rect);
        std::printf("%s %d %d %d %d %d %d %s %s\n", name.c_str(),
                    scene::toPixels(design.rect.left + design.rect.width / 2),
                    scene::toPixels(design.rect.top + design.rect.height / 2), rect.left, rect.top, rect.width,
                    rect.height, orDash(design.picture).c_str(), orDash(design.mouseIcon).c_str());
    }
    return 0;
}
