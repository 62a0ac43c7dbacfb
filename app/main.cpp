// Parlour's entry point: reads the command line and runs the game.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("parlour " PARLOUR_VERSION);
    return 0;
}
