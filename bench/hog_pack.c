/* The peer of `tarkun-cli add` of many small files: a plain packer that writes a new HOG
 * file of the files named, through stdio, as the simplest packing program does: for each
 * file a stat, an open, one read of the whole file and buffered writes of its header and
 * data. No locks, no checks of the archive. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: hog_pack HOGFILE FILE...\n");
        return 2;
    }
    FILE* hog = fopen(argv[1], "wb");
    if (!hog || fwrite("DHF", 3, 1, hog) != 1)
        return 1;
    for (int i = 2; i < argc; ++i) {
        struct stat st;
        if (stat(argv[i], &st) != 0 || !S_ISREG(st.st_mode))
            return 1;
        const char* base = strrchr(argv[i], '/');
        base = base ? base + 1 : argv[i];
        char name[13] = {0};
        strncpy(name, base, 12);
        const unsigned size = (unsigned)st.st_size;
        const unsigned char le[4] = {size & 0xFF, (size >> 8) & 0xFF, (size >> 16) & 0xFF, size >> 24};
        FILE* in = fopen(argv[i], "rb");
        char* data = malloc(size ? size : 1);
        if (!in || !data || (size && fread(data, size, 1, in) != 1))
            return 1;
        fclose(in);
        if (fwrite(name, 13, 1, hog) != 1 || fwrite(le, 4, 1, hog) != 1 || (size && fwrite(data, size, 1, hog) != 1))
            return 1;
        free(data);
    }
    return fclose(hog) == 0 ? 0 : 1;
}
