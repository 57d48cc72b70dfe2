/* The floor of a whole-program listing: PhysicsFS mounts the archive, enumerates it and
   prints each name with its size. Plain C, so the program loads only libc and PhysicsFS. */
#include <physfs.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2 || !PHYSFS_init(argv[0]) || !PHYSFS_mount(argv[1], NULL, 0))
        return 1;
    char** names = PHYSFS_enumerateFiles("/");
    for (char** n = names; *n; ++n) {
        PHYSFS_Stat st;
        if (!PHYSFS_stat(*n, &st))
            return 1;
        printf("%-13s %10lld\n", *n, (long long)st.filesize);
    }
    PHYSFS_freeList(names);
    PHYSFS_deinit();
    return 0;
}
