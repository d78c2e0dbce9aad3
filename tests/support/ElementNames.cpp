#include "ElementNames.h"

namespace testsupport {

// The names are built by appending to one string: a chain of "(" + std::to_string(...) sets off a false alarm of
// GCC 12's -Wrestrict in optimised builds.

std::string numbered(std::string_view prefix, int number)
{
    std::string name(prefix);
    name.append(std::to_string(number));
    return name;
}

std::string member(std::string_view array, int index)
{
    std::string name(array);
    name.append("(").append(std::to_string(index)).append(")");
    return name;
}

std::string displayName(const scene::ElementDesign& design)
{
    return design.isArrayMember() ? member(design.name, design.index) : std::string(design.name);
}

std::string numberLabel(int k)
{
    return numbered("Label", k + 1);
}

} // namespace testsupport
