#include "common/File.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

TEST(File, ErrorsNameThePathAndTheReason)
{
    TempDir dir;
    const std::string missing = dir.file("missing");
    try {
        File f(missing, File::Mode::Read);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing + ".\nNo such file or directory");
        EXPECT_EQ(e.code(), ENOENT);
    }
    try {
        File f(dir.file("no/such"), File::Mode::Create);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file " + dir.file("no/such") + ".", 0), 0u);
    }

    writeFile(dir.file("short"), "abc");
    File f(dir.file("short"), File::Mode::Read);
    char buffer[8];
    EXPECT_EQ(f.readAt(1, buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    try {
        f.readExact(buffer, 4);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Stream read error in " + dir.file("short") + ".\n", 0), 0u) << e.what();
    }
}

TEST(File, CreateExclusiveNeverReusesOrFollows)
{
    TempDir dir;
    writeFile(dir.file("target"), "keep");
    // Exclusive creation must fail on the link itself; following it would open the target.
    std::filesystem::create_symlink(dir.file("target"), dir.file("link"));
    for (const char* name : {"target", "link"}) {
        try {
            File f(dir.file(name), File::Mode::CreateExclusive);
            FAIL() << name;
        } catch (const FileError& e) {
            EXPECT_EQ(e.code(), EEXIST) << name;
        }
    }
    EXPECT_EQ(readFile(dir.file("target")), "keep");
    File fresh(dir.file("fresh"), File::Mode::CreateExclusive);
    struct stat st {};
    ::fstat(fresh.descriptor(), &st);
    // A new file made this way is readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(File, CopyFromMovesExactRangesAndReportsAShortSource)
{
    TempDir dir;
    std::string data(3 << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 131 % 251);
    writeFile(dir.file("src"), data);
    File src(dir.file("src"), File::Mode::Read);
    File out(dir.file("out"), File::Mode::Create);
    out.write("head");
    src.seek(10);
    out.copyFrom(src, static_cast<int64_t>(data.size()) - 20);
    EXPECT_EQ(src.position(), static_cast<int64_t>(data.size()) - 10);
    EXPECT_THROW(out.copyFrom(src, 11), FileError); // 10 bytes left
    out.close();
    std::string got = readFile(dir.file("out"));
    EXPECT_EQ(got.substr(0, 4 + data.size() - 20), "head" + data.substr(10, data.size() - 20));
}

TEST(File, PositionedCopiesAndWritesLeaveBothPositionsAlone)
{
    TempDir dir;
    std::string data(3 << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 131 % 251);
    writeFile(dir.file("src"), data);
    File src(dir.file("src"), File::Mode::Read);
    EXPECT_EQ(src.sizeAtOpen(), static_cast<int64_t>(data.size()));
    EXPECT_TRUE(src.isRegular());
    File out(dir.file("out"), File::Mode::Create);
    out.writeAt(2, "ab", 2);
    out.copyRangeFrom(src, 5, 4, (2 << 20) + 3);
    // Through the buffer as well: the read seam turns the kernel's copy off.
    setReadFault([](const std::string&, int64_t, size_t) { return 0; });
    out.copyRangeFrom(src, 100, 4 + (2 << 20) + 3, 7000);
    setReadFault(nullptr);
    EXPECT_EQ(src.position(), 0);
    EXPECT_EQ(out.position(), 0);
    File other(dir.file("other"), File::Mode::Create);
    EXPECT_THROW(other.copyRangeFrom(src, static_cast<int64_t>(data.size()) - 3, 0, 4), FileError); // 3 left
    out.close();
    EXPECT_EQ(readFile(dir.file("out")).substr(0, 4 + (2 << 20) + 3 + 7000),
              std::string(2, '\0') + "ab" + data.substr(5, (2 << 20) + 3) + data.substr(100, 7000));
}

TEST(File, WriteFileAtomicallyKeepsModeAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    writeFile(path, "old");
    ::chmod(path.c_str(), 0640);
    writeFileAtomically(path, "new");
    EXPECT_EQ(readFile(path), "new");
    struct stat st {};
    ::stat(path.c_str(), &st);
    // A replacement file would have a mode of its own, so the old file's 0640 must be carried
    // over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_THROW(writeFileAtomically(dir.file("no/such/file"), "x"), FileError);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // One file is left after a success and a failure: settings.ini itself.
    EXPECT_EQ(files, 1u);

    // Through a link: the target gets the bytes, the link stays a link.
    std::filesystem::create_directory(dir.path() / "real");
    const std::string target = dir.file("real/target.ini");
    writeFile(target, "old");
    const std::string link = dir.file("link.ini");
    std::filesystem::create_symlink(target, link);
    writeFileAtomically(link, "via link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "via link");
    // The target's own folder is counted as well, since a temporary file for a linked path could
    // be left there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "real"),
                            std::filesystem::directory_iterator()),
              1);

    // A read-only file is not replaced, as it could not be written in place.
    ::chmod(dir.path().c_str(), 0777);
    ::chmod((dir.path() / "real").c_str(), 0777); // only the file refuses
    ::chmod(target.c_str(), 0444);
    // Root ignores permission bits, so the attempt runs without privileges. It returns 0 for the
    // expected refusal, 2 for another message and 1 if the write went through.
    EXPECT_EQ(runUnprivileged([&] {
                  try {
                      writeFileAtomically(target, "new");
                  } catch (const FileError& e) {
                      return std::string(e.what()).rfind("Cannot create file " + target + ".", 0) == 0 ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    EXPECT_EQ(readFile(target), "via link");
}

TEST(File, WriteFileAtomicallyReplacesNoFifoOrFolder)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.file("link");
    std::filesystem::create_symlink(fifo, link);
    std::filesystem::create_directory(dir.path() / "folder");
    // A rename over a fifo would quietly turn it into a plain file, so it is refused both directly
    // and through the link.
    for (const std::string& path : {fifo, link, dir.file("folder")})
        EXPECT_THROW(writeFileAtomically(path, "x"), FileError) << path;
    struct stat st {};
    // lstat looks at the name itself, so a link put in the fifo's place would be noticed.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
    // Three entries are the fifo, the link and the folder, with no temporary file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 3);
}

} // namespace
} // namespace tarkun::test
