/*
 * Prints a fixed JSON line and exits with code 0.
 */
#include <cstdio>

int main() {
    std::puts("{\"frames\":0}");
    return 0;
}
