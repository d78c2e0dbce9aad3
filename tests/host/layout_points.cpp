// Prints where the real-window test points the mouse: the client size and the centre of every label and
// picture, in logical pixels, from the game's own layout table.
#include "scene/LayoutTable.h"
#include "scene/Units.h"

#include <cstdio>
#include <string>

int main()
{
    const scene::FormSpec& form = scene::layoutForm();
    std::printf("client %d %d\n", scene::toPixels(form.clientWidth), scene::toPixels(form.clientHeight));
    for (const scene::ElementSpec& spec : scene::layoutTable()) {
        if (spec.kind == scene::ElementKind::Line) {
            continue;
        }
        std::string name(spec.name);
        if (spec.isArrayMember()) {
            name += "(" + std::to_string(spec.index) + ")";
        }
        std::printf("%s %d %d\n", name.c_str(), scene::toPixels(spec.rect.left + spec.rect.width / 2),
                    scene::toPixels(spec.rect.top + spec.rect.height / 2));
    }
    return 0;
}
