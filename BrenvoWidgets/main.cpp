/*
 * Writes a "not built yet" notice to standard error and exits with status 2.
 */
#include <cstdio>

int main()
{
    std::fputs("not built yet\n", stderr);
    return 2;
}
