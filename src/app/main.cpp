#include <cstdio>
#include <cstring>

#ifndef TARKUN_VERSION
#define TARKUN_VERSION "0"
#endif

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tarkun %s\n", TARKUN_VERSION);
            return 0;
        }
    }
    std::printf("Usage: tarkun [ARCHIVE]\n");
    return 0;
}
