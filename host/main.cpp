#include <cstdio>

int main()
{
    std::puts("Contalino: the window is still being built.");
    return 0;
}
