// Prints where the real-window test points the mouse: the client size and the centre of every label and
// picture, in logical pixels, from the game's own layout table.
#include "ElementNames.h"

#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <cstdio>
#include <string>

int main()
{
    const scene::FormDesign& form = scene::layoutForm();
    std::printf("client %d %d\n", scene::toPixels(form.clientWidth), scene::toPixels(form.clientHeight));
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind == scene::ElementKind::Line) {
            continue;
        }
        const std::string name = testsupport::displayName(design);
        std::printf("%s %d %d\n", name.c_str(), scene::toPixels(design.rect.left + design.rect.width / 2),
                    scene::toPixels(design.rect.top + design.rect.height / 2));
    }
    return 0;
}
